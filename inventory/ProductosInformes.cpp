#include "ProductosInformes.h"
#include "Compartidos.h"

#include "Cajas.h"
#include "Conversiones.h"
#include "ModeloGrid.h"
#include "Module_variable.h"
#include "Modulo_Abrir.h"

#include <functional>

using namespace Modulo_Abrir;

namespace ProductosInformes {

namespace {

// The recordset's rows from its first, through the staging.
void cargar(Recordset &q, CargaListado &carga,
            const std::function<QVariantList(const Recordset &)> &fila)
{
    carga.total(q.recordCount());
    for (; !q.eof(); q.moveNext())
        if (!carga.agregar(fila(q)))
            return;
}

} // namespace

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

CargaListado::Escenificado movimientos(ModeloGrid &grid, const QDate &desde, const QDate &hasta,
                                       QWidget *ventana)
{
    CargaListado carga(QStringLiteral("rpt_inventariofiscal"),
                       {QStringLiteral("producto"), QStringLiteral("cantidad"),
                        QStringLiteral("entrada"), QStringLiteral("salida"),
                        QStringLiteral("total"), QStringLiteral("costo"), QStringLiteral("fecha"),
                        QStringLiteral("fecha_inicio"), QStringLiteral("fecha_final")},
                       ventana);
    // A product deleted since keeps its movements, under its code.
    grid.abrir(Compartidos::aux1(), Conexion,
               QStringLiteral("select i.cantidad as CANTIDAD, i.entrada as ENTRADA, i.salida as "
                              "SALIDA, coalesce(p.nombre_producto, i.cod_producto) as CONCEPTO, "
                              "i.total as TOTAL, i.costo as COSTO, i.fecha as FECHA from "
                              "inventario_fiscal i left join productos p on p.cod_producto = "
                              "i.cod_producto where i.fecha between ? and ? order by i.fecha"),
               {desde, hasta});
    RecordsetPtr q = grid.recordset();
    const QString inicio = Conversiones::fechaStaging(desde);
    const QString final_ = Conversiones::fechaStaging(hasta);
    if (q->recordCount() > 0)
        q->moveFirst();
    cargar(*q, carga, [&](const Recordset &r) {
        QVariantList v{r.field(QStringLiteral("CONCEPTO"))};
        for (const char *c : {"cantidad", "entrada", "salida", "total", "costo", "fecha"})
            v << r.field(QString::fromLatin1(c));
        return v << inicio << final_;
    });
    if (q->recordCount() > 0)
        q->moveFirst();
    return carga.terminar();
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
