#include "ProductosInformes.h"

#include "Cajas.h"
#include "InventarioDatos.h"
#include "ModeloPaginas.h"
#include "Productos.h"

namespace ProductosInformes {

CargaListado::Escenificado inventarioReal()
{
    // The viewer reads the server itself, a page at a time: only whether it
    // has a row to show is asked here, by the same join its listing makes.
    return Productos::hayInventarioReal() ? CargaListado::Escenificado::Lleno
                                          : CargaListado::Escenificado::Vacio;
}

CargaListado::Escenificado movimientos(ModeloPaginas &grid, const QDate &desde, const QDate &hasta)
{
    // The grid's first page, read by the date's index, says whether there
    // is a movement to show; the viewer reads the days itself.
    InventarioDatos::movimientos(grid, desde, hasta);
    return grid.rowCount() > 0 ? CargaListado::Escenificado::Lleno
                               : CargaListado::Escenificado::Vacio;
}

QString patronExistencias(const QString &grupo)
{
    return grupo.isEmpty() || grupo == QLatin1String("TODOS") ? QString()
                                                              : Cajas::escaparLike(grupo);
}

CargaListado::Escenificado existencias(const QString &grupo)
{
    // Every stock list, the whole one too, holds only products of an existing
    // group, as ProductosInventario.rpt lists them.
    return Productos::hayExistencias(patronExistencias(grupo)) ? CargaListado::Escenificado::Lleno
                                                               : CargaListado::Escenificado::Vacio;
}

} // namespace ProductosInformes
