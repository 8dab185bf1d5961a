/*
 * Swaps single text lines with the coordinator over the standard streams, and asks the server
 * itself for the connection's id.
 */
#include "Coordinacion.h"

#include "Modulo_Abrir.h"

#include <cstdio>
#include <iostream>
#include <string>

namespace Coordinacion {

QString esperarOrden()
{
    std::string line;
    if (!std::getline(std::cin, line))
        return {};
    return QString::fromStdString(line).trimmed();
}

void decir(const QString &s)
{
    std::fputs(qPrintable(s + QLatin1Char('\n')), stdout);
    // Output to a pipe is block-buffered, so without the flush the coordinator could wait forever.
    std::fflush(stdout);
}

int conexionServidor()
{
    RecordsetPtr r = Modulo_Abrir::nuevo(Modulo_Abrir::Conexion);
    r->open(QStringLiteral("select connection_id() as id"));
    return r->field(QStringLiteral("id")).toInt();
}

} // namespace Coordinacion
