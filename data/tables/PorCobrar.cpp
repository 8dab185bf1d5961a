/*
 * Lists, locks, changes and deletes pending invoices, each a header row and its lines tied by
 * nu_factura. The functions combine into a change under lock: bloquear holds the header,
 * quitarFilas removes lines, importesBloqueados reads what is left, and fijarTotales writes the
 * sums the caller worked out. The locks last only as long as the transaction open on the
 * connection passed in, so the steps must share both.
 */
#include "PorCobrar.h"

#include "Modulo_Abrir.h"

#include <QVariantList>

namespace PorCobrar {

RecordsetPtr deClientes(std::optional<Propietarios::Campo> campo, const QString &patron)
{
    return Propietarios::documentosDeClientes(
        {QStringLiteral("facturas_fpc"), QStringLiteral("nu_factura"),
         QStringLiteral("facturas_fpc.fecha desc, facturas_fpc.nu_factura desc")},
        campo, patron);
}

} // namespace PorCobrar

namespace PorCobrar {

bool bloquear(const QString &conexion, qint64 numero)
{
    return !Modulo_Abrir::ejecutar(
                conexion,
                QStringLiteral("select nu_factura from facturas_fpc where nu_factura=? for update"),
                {numero})
                ->eof();
}

// Lines go first: should the second delete fail outside a transaction, a header without lines
// remains, not lines without a header.
void quitar(const QString &conexion, int numero)
{
    quitarLineas(conexion, numero);
    quitarCabecera(conexion, numero);
}

// Builds one placeholder per key, with the invoice number bound first: invoice 5 with keys 7 and 9
// gives "in (?,?)" and the values 5, 7, 9. A key belonging to another invoice is not deleted and
// not counted. The list must hold at least one key, as MySQL does not accept "in ()".
qint64 quitarFilas(const QString &conexion, int numero, const QList<qint64> &filas)
{
    QStringList marcas;
    QVariantList valores{numero};
    for (const qint64 f : filas) {
        marcas << QStringLiteral("?");
        valores << f;
    }
    return Modulo_Abrir::ejecutar(
               conexion,
               QStringLiteral("delete from facturasporcobrar where nu_factura=? and "
                              "id_facturaporcobrar in (%1)")
                   .arg(marcas.join(',')),
               valores)
        ->rowsAffected();
}

qint64 quitarCabecera(const QString &conexion, int numero)
{
    return Modulo_Abrir::ejecutar(
               conexion, QStringLiteral("delete from facturas_fpc where nu_factura=?"), {numero})
        ->rowsAffected();
}

void quitarLineas(const QString &conexion, int numero)
{
    Modulo_Abrir::ejecutar(
        conexion, QStringLiteral("delete from facturasporcobrar where nu_factura=?"), {numero});
}

// A locking read takes the latest committed rows, where a plain select could answer from the
// transaction's earlier snapshot.
QList<Importe> importesBloqueados(const QString &conexion, int numero)
{
    RecordsetPtr quedan =
        Modulo_Abrir::ejecutar(conexion,
                               QStringLiteral("select subtotal, iva_ind, iva from "
                                              "facturasporcobrar where nu_factura=? for update"),
                               {numero});
    QList<Importe> out;
    for (; !quedan->eof(); quedan->moveNext())
        out << Importe{quedan->field(QStringLiteral("subtotal")).toDouble(),
                       quedan->field(QStringLiteral("iva_ind")).toString(),
                       quedan->field(QStringLiteral("iva")).toDouble()};
    return out;
}

void fijarTotales(const QString &conexion, int numero, double subtotal, double iva, double total)
{
    Modulo_Abrir::ejecutar(conexion,
                           QStringLiteral("update facturas_fpc set subtotal=?, iva=?, total=? "
                                          "where nu_factura=?"),
                           {subtotal, iva, total, numero});
}

RecordsetPtr lineas(int numero)
{
    return Modulo_Abrir::ejecutar(
        Modulo_Abrir::Conexion,
        QStringLiteral("select precio, descripcion, cantidad from facturasporcobrar "
                       "where nu_factura=? order by id_facturaporcobrar"),
        {numero});
}

// Column names cannot be bound as values, so they are joined into the text; at least one is needed
// after the key's comma.
RecordsetPtr filas(int numero, const QStringList &columnas)
{
    return Modulo_Abrir::ejecutar(
        Modulo_Abrir::Conexion,
        QStringLiteral("select id_facturaporcobrar, %1 from facturasporcobrar where "
                       "nu_factura=? order by id_facturaporcobrar")
            .arg(columnas.join(',')),
        {numero});
}

} // namespace PorCobrar
