#include "ProductosInformes.h"

#include "Cajas.h"
#include "InventarioDatos.h"
#include "ModeloPaginas.h"
#include "Modulo_Abrir.h"

using namespace Modulo_Abrir;

namespace ProductosInformes {

CargaListado::Escenificado inventarioReal()
{
    // The viewer reads the server itself, a page at a time: only whether it
    // has a row to show is asked here, by the same join its listing makes.
    RecordsetPtr q =
        ejecutar(Conexion, QStringLiteral("select 1 from productos p inner join categoria c on "
                                          "p.cod_categoria = c.cod_categoria where "
                                          "p.id_tipoproducto = 1 limit 1"));
    return q->eof() ? CargaListado::Escenificado::Vacio : CargaListado::Escenificado::Lleno;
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
    const QString patron = patronExistencias(grupo);
    const QString enGrupo = QStringLiteral("select 1 from productos p inner join categoria c on "
                                           "p.cod_categoria = c.cod_categoria");
    RecordsetPtr q =
        patron.isEmpty()
            ? ejecutar(Conexion, enGrupo + QStringLiteral(" limit 1"))
            : ejecutar(Conexion,
                       enGrupo + QStringLiteral(" where c.categoria like ? escape '!' limit 1"),
                       {patron});
    return q->eof() ? CargaListado::Escenificado::Vacio : CargaListado::Escenificado::Lleno;
}

} // namespace ProductosInformes
