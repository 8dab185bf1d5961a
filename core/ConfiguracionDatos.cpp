/*
 * Rereads the settings and VAT tables by name and hands out chosen settings columns; leer rereads
 * before it looks, so it does not answer from an earlier read.
 */
#include "ConfiguracionDatos.h"
#include "Compartidos.h"

#include "Modulo_Abrir.h"

namespace ConfiguracionDatos {

void releer()
{
    Modulo_Abrir::Abrir(QStringLiteral("configuracion"));
}

void releerIva()
{
    Modulo_Abrir::Abrir(QStringLiteral("iva"));
}

QVariantList leer(const QStringList &columnas)
{
    releer();
    const RecordsetPtr conf = Compartidos::configuracion();
    QVariantList valores;
    if (!conf->isOpen() || conf->eof())
        return valores;
    for (const QString &c : columnas)
        valores << conf->field(c);
    return valores;
}

} // namespace ConfiguracionDatos
