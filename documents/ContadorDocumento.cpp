/*
 * Rereads a counter table and derives the next number from its shared recordset, without writing
 * it back.
 */
#include "ContadorDocumento.h"
#include "Compartidos.h"

#include "DbError.h"
#include "Modulo_Abrir.h"

namespace ContadorDocumento {

qint64 siguiente(const QString &tabla, void (*fallo)(const DbError &))
{
    try {
        Modulo_Abrir::Abrir(tabla);
    } catch (const DbError &e) {
        fallo(e);
    }
    qint64 numero = 0;
    Recordset &contador = *Compartidos::deTabla(tabla);
    // A counter at 41 gives 42; a closed or empty one, 1.
    if (contador.isOpen() && !contador.eof() && !contador.bof())
        numero = contador.field(QStringLiteral("numero")).toLongLong();
    return numero + 1;
}

} // namespace ContadorDocumento
