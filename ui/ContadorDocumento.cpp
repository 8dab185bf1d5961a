/*
 * Proposes a document's next number from the counter's shared recordset, without writing it back.
 */
#include "ContadorDocumento.h"
#include "Compartidos.h"

#include "Modulo_Abrir.h"

namespace ContadorDocumento {

void releer(const QString &tabla)
{
    Modulo_Abrir::Abrir(tabla);
}

qint64 siguiente(const QString &tabla)
{
    qint64 numero = 0;
    Recordset &contador = *Compartidos::deTabla(tabla);
    // A recordset that is not open also leaves 0, so 1 is proposed.
    if (contador.isOpen() && !contador.eof() && !contador.bof())
        numero = contador.field(QStringLiteral("numero")).toLongLong();
    return numero + 1;
}

} // namespace ContadorDocumento
