#include "BufferCompras.h"
#include "Compartidos.h"

#include "Modulo_Abrir.h"
#include "RecordsetModel.h"
#include "Settings.h"
#include "Transaccion.h"

// The identity is read at each statement: the settings file may name the workstation anew.
BufferCompras::BufferCompras()
    : m_lineas(
          QStringLiteral("temp_compras"), Modulo_Abrir::Conexion, QStringLiteral("estacion"),
          [] { return WorkstationSettings::identidadEstacion(); }, QString())
{
}

void BufferCompras::mostrar(RecordsetModel &grid) const
{
    grid.abrir(Compartidos::aux10(), Modulo_Abrir::Conexion,
               m_lineas.seleccion(QStringLiteral("producto,costo,cantidad,subtotal")), valores());
}

BufferCompras::Rangos BufferCompras::rangos()
{
    auto rango = [](const char *columna) {
        return Esquema::rango(Modulo_Abrir::Conexion, QStringLiteral("temp_compras"),
                              QString::fromLatin1(columna));
    };
    Rangos r;
    r.costo = rango("costo");
    r.cantidad = rango("cantidad");
    r.subtotal = rango("subtotal");
    return r;
}

BufferCompras::Sumas BufferCompras::sumas() const
{
    auto suma = [this](const char *exento) {
        RecordsetPtr r = Modulo_Abrir::ejecutar(
            Modulo_Abrir::Conexion,
            QStringLiteral("select sum(subtotal) as subtotal from temp_compras "
                           "where exento=? and estacion=?"),
            QVariantList{QString::fromLatin1(exento)} + valores());
        const double v = r->eof() ? 0.0 : numeroDe(r->field(QStringLiteral("subtotal")));
        return v > 0 ? v : 0.0;
    };
    Sumas s;
    s.gravado = suma("NO");
    s.exento = suma("SI");
    return s;
}

QList<BufferCompras::Leida> BufferCompras::lineas() const
{
    RecordsetPtr r =
        m_lineas.abrir(QStringLiteral("cod_producto, producto, costo, cantidad, subtotal, exento"));
    QList<Leida> lineas;
    for (; !r->eof(); r->moveNext())
        lineas << Leida{r->field(QStringLiteral("cod_producto")),
                        r->field(QStringLiteral("producto")),
                        r->field(QStringLiteral("subtotal")),
                        r->field(QStringLiteral("exento")),
                        numeroDe(r->field(QStringLiteral("costo"))),
                        numeroDe(r->field(QStringLiteral("cantidad")))};
    return lineas;
}

void BufferCompras::agregar(const Linea &l) const
{
    m_lineas.agregar(
        {QStringLiteral("nu_factura"), QStringLiteral("cod_proveedor"), QStringLiteral("fecha"),
         QStringLiteral("condicion"), QStringLiteral("cod_producto"), QStringLiteral("producto"),
         QStringLiteral("costo"), QStringLiteral("cantidad"), QStringLiteral("subtotal"),
         QStringLiteral("exento"), QStringLiteral("fecha_vigencia")},
        {l.nu_factura, l.cod_proveedor, l.fecha, l.condicion, l.cod_producto, l.producto, l.costo,
         l.cantidad, l.costo * l.cantidad, l.exento, l.fecha_vigencia});
}

std::optional<BufferCompras::Compra> BufferCompras::pendiente() const
{
    RecordsetPtr r = m_lineas.abrir(
        QStringLiteral("nu_factura, cod_proveedor, fecha, condicion, fecha_vigencia"));
    if (r->eof())
        return std::nullopt;
    r->moveLast();
    return Compra{r->field(QStringLiteral("nu_factura")), r->field(QStringLiteral("cod_proveedor")),
                  r->field(QStringLiteral("fecha")), r->field(QStringLiteral("condicion")),
                  r->field(QStringLiteral("fecha_vigencia"))};
}

void BufferCompras::vaciar() const
{
    Modulo_Abrir::ejecutar(Modulo_Abrir::Conexion,
                           QStringLiteral("delete from temp_compras") + m_lineas.donde(),
                           valores());
}

std::optional<BufferCompras::Compra> BufferCompras::tomarCompra(const QString &clave) const
{
    Transaccion t(Modulo_Abrir::Conexion);
    vaciar();
    // Read from the server: the shared copy of the purchases may be older than this one.
    RecordsetPtr c = Modulo_Abrir::ejecutar(
        Modulo_Abrir::Conexion, QStringLiteral("select * from compras where id_compra=?"), {clave});
    if (c->eof()) {
        t.commit();
        return std::nullopt;
    }
    Compra compra{c->field(QStringLiteral("nu_factura")), c->field(QStringLiteral("cod_proveedor")),
                  c->field(QStringLiteral("fecha")), c->field(QStringLiteral("condicion")),
                  c->field(QStringLiteral("fecha_vigencia"))};
    Modulo_Abrir::ejecutar(
        Modulo_Abrir::Conexion,
        QStringLiteral(
            "insert into temp_compras (nu_factura, cod_proveedor, fecha, condicion, cod_producto, "
            "producto, costo, cantidad, subtotal, exento, estacion) select ?, ?, ?, ?, "
            "cod_producto, producto, precio, cantidad, subtotal, exento, ? from "
            "compras_productos where id_compra=?"),
        {compra.nu_factura, compra.cod_proveedor, compra.fecha, compra.condicion,
         m_lineas.ventana(), clave});
    t.commit();
    return compra;
}
