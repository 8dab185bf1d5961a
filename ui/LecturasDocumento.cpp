#include "LecturasDocumento.h"

#include "BufferDocumento.h"
#include "Compartidos.h"
#include "Conversiones.h"
#include "Dinero.h"
#include "Modulo_Abrir.h"
#include "ProductoPorCodigo.h"

namespace LecturasDocumento {

RecordsetPtr producto(const QString &codigo)
{
    return ProductoPorCodigo::leer(
        QStringLiteral("select p.*, g.cod_categoria as grupo_hallado, "
                       "g.categoria as nombre_del_grupo, g.porcentaje as "
                       "porcentaje_del_grupo from productos p left join categoria g "
                       "on g.cod_categoria=p.cod_categoria where p.cod_producto=?"),
        codigo);
}

RecordsetPtr lineasProcedimiento(qint64 numero)
{
    return Modulo_Abrir::ejecutar(
        Modulo_Abrir::Conexion,
        QStringLiteral("select cod_producto,cantidad from procedimientos where nu_procedimiento=?"),
        {numero});
}

RecordsetPtr productoDeLinea(const QString &codigo)
{
    return Modulo_Abrir::ejecutar(Modulo_Abrir::Conexion,
                                  QStringLiteral("select p.*, g.categoria as nombre_del_grupo "
                                                 "from productos p left join categoria g "
                                                 "on g.cod_categoria=p.cod_categoria "
                                                 "where p.cod_producto=? limit 1"),
                                  {codigo});
}

qint64 aceptadoEnBuffer(const BufferDocumento &b, const QString &estampada, const QString &guardado)
{
    const QString y = b.donde().isEmpty() ? QStringLiteral(" where ") : QStringLiteral(" and ");
    RecordsetPtr r =
        Modulo_Abrir::ejecutar(b.conexion(),
                               QStringLiteral("select nu_factura from %1%2%3(%4) limit 1")
                                   .arg(b.tabla(), b.donde(), y, estampada),
                               b.valores());
    if (r->eof())
        return 0;
    const qint64 n = r->field(QStringLiteral("nu_factura")).toLongLong();
    if (n < 1)
        return 0;
    RecordsetPtr s = Modulo_Abrir::ejecutar(Modulo_Abrir::Conexion, guardado, {n});
    return s->eof() ? 0 : n;
}

int retasar(const BufferDocumento &b, double porIva)
{
    const QString y = b.donde().isEmpty() ? QStringLiteral(" where ") : QStringLiteral(" and ");
    const QString otraTasa =
        QStringLiteral("coalesce(iva_ind,'(E)')<>'(E)' and (iva is null or iva<>?)");
    RecordsetPtr viejas = Modulo_Abrir::ejecutar(
        b.conexion(),
        QStringLiteral("select count(*) from %1%2%3").arg(b.tabla(), b.donde(), y) + otraTasa,
        b.valores() + QVariantList{porIva});
    const int n = viejas->eof() ? 0 : viejas->field(0).toInt();
    if (n == 0)
        return 0;
    const auto tasa = Dinero::centesimasTasa(porIva).value_or(0);
    Modulo_Abrir::ejecutar(
        b.conexion(),
        QStringLiteral("update %1 set iva=?, iva_ind=?, "
                       "iva_ind2=floor(round(coalesce(base, subtotal), 2) * ? / 100 + 0.5) / 100"
                       "%2%3")
                .arg(b.tabla(), b.donde(), y) +
            otraTasa,
        QVariantList{porIva, Conversiones::general(porIva), tasa} + b.valores() +
            QVariantList{porIva});
    return n;
}

namespace {

// The first row's column of a snapshot; a closed or empty one gives null.
QVariant primera(const RecordsetPtr &copia, const QString &columna)
{
    const Recordset &r = *copia;
    if (!r.isOpen() || r.eof() || r.bof())
        return {};
    return r.field(columna);
}

} // namespace

void releerConfiguracion()
{
    Modulo_Abrir::Abrir(QStringLiteral("configuracion"));
}

qint64 ultimaNotaCredito()
{
    return primera(Compartidos::configuracion(), QStringLiteral("nu_notacredito")).toLongLong();
}

double opcionPrecio()
{
    return primera(Compartidos::precios(), QStringLiteral("opcion")).toDouble();
}

} // namespace LecturasDocumento
