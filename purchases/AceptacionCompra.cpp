#include "AceptacionCompra.h"

#include "DbError.h"
#include "Modulo_Abrir.h"
#include "Transaccion.h"

using Modulo_Abrir::Conexion;

const QString AceptacionCompra::textoDuplicada =
    QStringLiteral(" El número del factura ya exíste en otro registro");

namespace {

Rechazo duplicada()
{
    return {AceptacionCompra::textoDuplicada, Rechazo::Caja::Critica,
            QStringLiteral("Información")};
}

} // namespace

AceptacionCompra::AceptacionCompra(Entrada entrada) : m_e(std::move(entrada)) {}

Resultado<void> AceptacionCompra::guardar() const
{
    Transaccion t(Conexion);
    // Asked of the server, inside the save: a purchase stored at another workstation a moment
    // ago counts.
    if (!Modulo_Abrir::ejecutar(
             Conexion,
             QStringLiteral("select id_compra from compras where nu_factura=? and "
                            "cod_proveedor=? for update"),
             {m_e.numero, m_e.proveedor})
             ->eof())
        return duplicada();
    if (m_e.numero.isEmpty() || m_e.proveedor.isEmpty())
        return Rechazo{QStringLiteral(" Debe llenar los registros en Amarillo necesariamennte"),
                       Rechazo::Caja::Critica, QStringLiteral("Informacion del Sistema")};
    const QString clave = m_e.numero + '-' + m_e.proveedor;
    try {
        Modulo_Abrir::ejecutar(
            Conexion,
            QStringLiteral("insert into compras (id_compra, nu_factura, cod_proveedor, fecha, "
                           "condicion, fecha_vigencia) values (?,?,?,?,?,?)"),
            {clave, m_e.numero, m_e.proveedor, m_e.fecha, m_e.condicion, m_e.vigencia});
    } catch (const DbError &e) {
        if (e.number() != 1062) // the key taken meanwhile: the same duplicate
            throw;
        return duplicada();
    }
    RecordsetPtr config =
        Modulo_Abrir::ejecutar(Conexion, QStringLiteral("select p1,p2,p3,p4 from configuracion"));
    double p[4] = {0, 0, 0, 0};
    if (!config->eof())
        for (int i = 0; i < 4; ++i)
            p[i] = BufferCompras::numeroDe(config->field(QStringLiteral("p%1").arg(i + 1)));
    const double iva = m_e.porIva();
    for (const BufferCompras::Leida &l : m_e.lineas) {
        Modulo_Abrir::ejecutar(
            Conexion,
            QStringLiteral("insert into compras_productos (id_compra, cod_producto, "
                           "producto, precio, cantidad, subtotal, exento) values "
                           "(?,?,?,?,?,?,?)"),
            {clave, l.cod_producto, l.producto, l.costo, l.cantidad, l.subtotal, l.exento});
        // Level 1 is the cost plus its margin; levels 2 to 4 are each taken off level 1, and
        // each has its price with VAT.
        const double n1 = l.costo + l.costo * p[0] / 100;
        const double niveles[4] = {n1, n1 - n1 * p[1] / 100, n1 - n1 * p[2] / 100,
                                   n1 - n1 * p[3] / 100};
        QVariantList valores{l.cantidad, l.costo};
        for (double n : niveles)
            valores << n;
        for (double n : niveles)
            valores << n + n * iva / 100;
        valores << l.cod_producto;
        // The stock moves by the quantity, so a sale made meanwhile elsewhere stays counted.
        Modulo_Abrir::ejecutar(
            Conexion,
            QStringLiteral("update productos set cantidad=coalesce(cantidad,0)+?, costo=?, "
                           "precio=?, precio1=?, precio2=?, precio3=?, preciofinal=?, "
                           "preciofinal2=?, preciofinal3=?, preciofinal4=? where "
                           "cod_producto=?"),
            valores);
        RecordsetPtr producto = Modulo_Abrir::ejecutar(
            Conexion,
            QStringLiteral("select cantidad, id_tipoproducto from productos where cod_producto=?"),
            {l.cod_producto});
        if (!producto->eof() && producto->field(QStringLiteral("id_tipoproducto")).toInt() == 1)
            Modulo_Abrir::ejecutar(
                Conexion,
                QStringLiteral("insert into inventario_fiscal (cod_producto, entrada, salida, "
                               "cantidad, total, fecha, costo) values (?,'X','',?,?,?,?)"),
                {l.cod_producto, l.cantidad, producto->field(QStringLiteral("cantidad")),
                 QDate::currentDate(), l.costo});
    }
    m_e.buffer.vaciar();
    t.commit();
    return {};
}

void AceptacionCompra::eliminar(const QString &clave)
{
    Transaccion t(Conexion);
    RecordsetPtr lineas = Modulo_Abrir::ejecutar(
        Conexion,
        QStringLiteral(
            "select cod_producto, cantidad, precio from compras_productos where id_compra=?"),
        {clave});
    for (; !lineas->eof(); lineas->moveNext()) {
        const QVariant codigo = lineas->field(QStringLiteral("cod_producto"));
        const double cantidad = BufferCompras::numeroDe(lineas->field(QStringLiteral("cantidad")));
        Modulo_Abrir::ejecutar(
            Conexion,
            QStringLiteral(
                "update productos set cantidad=coalesce(cantidad,0)-? where cod_producto=?"),
            {cantidad, codigo});
        RecordsetPtr producto = Modulo_Abrir::ejecutar(
            Conexion,
            QStringLiteral("select cantidad, id_tipoproducto from productos where cod_producto=?"),
            {codigo});
        // The stock taken back is a movement of the journal like any other.
        if (!producto->eof() && producto->field(QStringLiteral("id_tipoproducto")).toInt() == 1)
            Modulo_Abrir::ejecutar(
                Conexion,
                QStringLiteral(
                    "insert into inventario_fiscal (cod_producto, entrada, salida, cantidad, "
                    "total, fecha, costo) values (?,'X','',?,?,?,?)"),
                {codigo, -cantidad, producto->field(QStringLiteral("cantidad")),
                 QDate::currentDate(),
                 BufferCompras::numeroDe(lineas->field(QStringLiteral("precio")))});
    }
    RecordsetPtr cabecera = Modulo_Abrir::ejecutar(
        Conexion, QStringLiteral("delete from compras where id_compra=?"), {clave});
    if (cabecera->rowsAffected() < 1)
        throw DbError::filaNoEncontrada();
    Modulo_Abrir::ejecutar(
        Conexion, QStringLiteral("delete from compras_productos where id_compra=?"), {clave});
    t.commit();
}
