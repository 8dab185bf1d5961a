/*
 * Joins the window's words to a database error's explanation, as returned text or in a message
 * box.
 */
#include "FalloConsulta.h"

#include "DbError.h"
#include "Mensajes.h"

namespace FalloConsulta {

QString texto(const QString &palabras, const DbError &e)
{
    return palabras + e.explicacion();
}

void avisar(const QString &palabras, const DbError &e)
{
    QString queNoSeHizo = palabras.trimmed();
    // A heading such as "No se pudo guardar: " becomes "No se pudo guardar".
    if (queNoSeHizo.endsWith(QLatin1Char(':')))
        queNoSeHizo.chop(1);
    Mensajes::mostrarFallo(queNoSeHizo, e, Mensajes::tituloPrograma);
}

} // namespace FalloConsulta
