/*
 * Routes what the catalogue windows ask to Catalogos. The two searched lists pick the full listing
 * or the pattern one by whether the word is empty, the paged ones open a Catalogos listing in the
 * caller's model, and nothing is caught here, so a DbError reaches the window that asked.
 */
#include "CatalogosDatos.h"

#include "Cajas.h"
#include "ModeloPaginas.h"
#include "Modulo_Abrir.h"

namespace CatalogosDatos {

void medicamentos(RecordsetModel &modelo, const QString &palabra)
{
    if (palabra.isEmpty())
        Catalogos::medicamentos(modelo);
    else
        Catalogos::medicamentosComo(modelo, Cajas::patronEmpieza(palabra));
}

void recomendaciones(RecordsetModel &modelo, const QString &palabra)
{
    // With a word two patterns go down: "dol" is searched as "dol" and as "DOL".
    if (palabra.isEmpty())
        Catalogos::recomendaciones(modelo);
    else
        Catalogos::recomendacionesComo(modelo, Cajas::patronEmpieza(palabra),
                                       Cajas::patronEmpieza(palabra.toUpper()));
}

void vacunas(ModeloPaginas &modelo)
{
    modelo.abrir(Catalogos::vacunas());
}

void releerTiempos()
{
    Modulo_Abrir::Abrir(QStringLiteral("tiempos"));
}

void tiposConsulta(ModeloPaginas &modelo)
{
    modelo.abrir(Catalogos::listaTiposConsulta());
}

QList<Catalogos::Nombrada> tiposConsultaDelRegistro()
{
    return Catalogos::tiposConsulta();
}

void modificarTiempo(const QVariantList &original, const QString &tiempo, const QString &indicacion)
{
    Catalogos::modificarTiempo(original, tiempo, indicacion);
}

void eliminarTiempo(const QVariantList &original)
{
    Catalogos::eliminarTiempo(original);
}

} // namespace CatalogosDatos
