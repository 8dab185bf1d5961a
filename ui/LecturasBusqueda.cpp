/*
 * Passes each list request of the search panels to the data module that owns its query, with the
 * caller's model to fill; no error is caught here.
 */
#include "LecturasBusqueda.h"

#include "Cajas.h"
#include "Compartidos.h"
#include "ModeloPaginas.h"
#include "Modulo_Abrir.h"
#include "Productos.h"
#include "RecordsetModel.h"

namespace LecturasBusqueda {

void abrirEnGeneral(RecordsetModel &modelo, const QString &sentencia, const QVariantList &valores)
{
    modelo.abrir(Compartidos::general(), Modulo_Abrir::Conexion, sentencia, valores);
}

void productosDelGrupo(RecordsetModel &modelo, const QString &grupo)
{
    // The name goes in as a LIKE pattern: unescaped, the group "A_1" would also bring the products
    // of "AB1".
    Productos::delGrupo(modelo, Cajas::escaparLike(grupo));
}

void productosPorDescripcion(RecordsetModel &modelo, const QString &patron,
                             const QString &patronMayusculas)
{
    Productos::abrirPorDescripcion(modelo, patron, patronMayusculas);
}

void procedimientos(ModeloPaginas &modelo, ::Procedimientos::Columnas columnas,
                    Procedimientos cuales, const QString &patron)
{
    // The leading :: reaches the data module, since inside this namespace Procedimientos is the
    // alias of Cuales.
    modelo.abrir(::Procedimientos::lista(columnas, cuales, patron));
}

} // namespace LecturasBusqueda
