#include "ProductosInformes.h"

#include "Cajas.h"
#include "Conversiones.h"
#include "ModeloGrid.h"
#include "Modulo_Abrir.h"

using namespace Modulo_Abrir;

namespace ProductosInformes {

namespace {

// A fresh scratch recordset on the server with the statement's rows.
RecordsetPtr consulta(const QString &variable, const QString &sql, const QVariantList &params = {})
{
    RecordsetPtr &r = rs(variable);
    r = nuevo(Conexion);
    r->open(sql, params);
    return r;
}

RecordsetPtr vaciarStaging(const QString &tabla)
{
    // The table names are the system's own, never typed.
    RecordsetPtr &r = rs(QStringLiteral("rs_") + tabla);
    r = nuevo(Conexion_Local);
    r->open(QStringLiteral("delete from %1").arg(tabla));
    Abrir(tabla);
    return rs(QStringLiteral("rs_") + tabla);
}

} // namespace

bool inventarioReal()
{
    RecordsetPtr q =
        consulta(QStringLiteral("rs_general"),
                 QStringLiteral("select p.cod_producto, p.nombre_producto, p.cantidad, p.costo, "
                                "c.categoria from productos p inner join categoria c on "
                                "p.cod_categoria = c.cod_categoria where p.id_tipoproducto = 1"));
    RecordsetPtr st = vaciarStaging(QStringLiteral("rpt_inventario_real"));
    bool hay = false;
    for (; !q->eof(); q->moveNext()) {
        st->addNew();
        st->setField(QStringLiteral("codigo"), q->field(QStringLiteral("cod_producto")));
        st->setField(QStringLiteral("nombre_producto"),
                     q->field(QStringLiteral("nombre_producto")));
        st->setField(QStringLiteral("categoria"), q->field(QStringLiteral("categoria")));
        st->setField(QStringLiteral("cantidad"), q->field(QStringLiteral("cantidad")));
        st->setField(QStringLiteral("costo"), q->field(QStringLiteral("costo")));
        st->setField(QStringLiteral("empresa"), QStringLiteral("..:: Morvania ::.."));
        st->update();
        hay = true;
    }
    return hay;
}

bool movimientos(ModeloGrid &grid, const QDate &desde, const QDate &hasta)
{
    // A product deleted since keeps its movements, under its code.
    grid.abrir(QStringLiteral("rs_aux1"), Conexion,
               QStringLiteral("select i.cantidad as CANTIDAD, i.entrada as ENTRADA, i.salida as "
                              "SALIDA, coalesce(p.nombre_producto, i.cod_producto) as CONCEPTO, "
                              "i.total as TOTAL, i.costo as COSTO, i.fecha as FECHA from "
                              "inventario_fiscal i left join productos p on p.cod_producto = "
                              "i.cod_producto where i.fecha between ? and ? order by i.fecha"),
               {desde, hasta});
    RecordsetPtr q = grid.recordset();
    RecordsetPtr st = vaciarStaging(QStringLiteral("rpt_inventariofiscal"));
    bool hay = false;
    for (q->moveFirst(); !q->eof(); q->moveNext()) {
        st->addNew();
        st->setField(QStringLiteral("producto"), q->field(QStringLiteral("CONCEPTO")));
        for (const char *c : {"cantidad", "entrada", "salida", "total", "costo", "fecha"})
            st->setField(QString::fromLatin1(c), q->field(QString::fromLatin1(c)));
        st->setField(QStringLiteral("fecha_inicio"), Conversiones::fechaStaging(desde));
        st->setField(QStringLiteral("fecha_final"), Conversiones::fechaStaging(hasta));
        st->update();
        hay = true;
    }
    if (q->recordCount() > 0)
        q->moveFirst();
    return hay;
}

bool existencias(const QString &grupo)
{
    const QDate hoy = QDate::currentDate();
    // Every stock list, the whole one too, holds only products of an existing group.
    const QString enGrupo =
        QStringLiteral("select p.cod_producto, p.nombre_producto, p.cantidad, p.precio, "
                       "c.categoria from productos p inner join categoria c on p.cod_categoria = "
                       "c.cod_categoria");
    RecordsetPtr q =
        grupo.isEmpty() || grupo == QLatin1String("TODOS")
            ? consulta(QStringLiteral("rs_aux1"), enGrupo)
            : consulta(QStringLiteral("rs_aux1"),
                       enGrupo + QStringLiteral(" where c.categoria like ? escape '!'"),
                       {Cajas::escaparLike(grupo)});
    RecordsetPtr st = vaciarStaging(QStringLiteral("RPT_venta_productos"));
    bool hay = false;
    for (; !q->eof(); q->moveNext()) {
        st->addNew();
        for (const char *c : {"cod_producto", "nombre_producto", "cantidad", "precio", "categoria"})
            st->setField(QString::fromLatin1(c), q->field(QString::fromLatin1(c)));
        st->setField(QStringLiteral("fecha"), hoy);
        st->setField(QStringLiteral("fecha_inicio"), Conversiones::fechaStaging(hoy));
        st->setField(QStringLiteral("fecha_final"), Conversiones::fechaStaging(hoy));
        st->update();
        hay = true;
    }
    return hay;
}

} // namespace ProductosInformes
