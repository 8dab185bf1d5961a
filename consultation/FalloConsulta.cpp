#include "FalloConsulta.h"

#include "DbError.h"
#include "Mensajes.h"

namespace FalloConsulta {

QString texto(const QString &palabras, const DbError &e)
{
    return palabras + QString::number(e.number()) + QLatin1Char(' ') + e.description();
}

void avisar(const QString &palabras, const DbError &e)
{
    Mensajes::MsgBox(texto(palabras, e), Mensajes::vbCritical, Mensajes::tituloPrograma);
}

} // namespace FalloConsulta
