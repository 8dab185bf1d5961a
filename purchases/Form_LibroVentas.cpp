#include "Form_LibroVentas.h"

#include "Modulo_Abrir.h"

#include <optional>

using namespace Modulo_Abrir;

namespace {

// A whole number as the book's number columns hold it; blanks around it allowed.
std::optional<qlonglong> entero(const QString &text)
{
    bool ok = false;
    const qlonglong n = text.trimmed().toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return n;
}

} // namespace

Form_LibroVentas::Form_LibroVentas(QWidget *parent) : LibroIva(Libro::Ventas, parent)
{
    setObjectName(QStringLiteral("Form_LibroVentas"));
}

bool Form_LibroVentas::claveCoincide(const QVariant &campo, const QString &buscada) const
{
    // The book holds whole numbers: "07" asks for row 7.
    const std::optional<qlonglong> n = entero(buscada);
    return n && !campo.isNull() && campo.toLongLong() == *n;
}

QVariant Form_LibroVentas::valorBuscado(const QString &buscada) const
{
    const std::optional<qlonglong> n = entero(buscada);
    return n ? QVariant(*n) : QVariant();
}

bool Form_LibroVentas::numeroEnOtraFila(const QString &clave, bool alModificar)
{
    const std::optional<qlonglong> n = entero(clave);
    if (!n)
        return false; // no number: refused as a box to fill
    RecordsetPtr q = nuevo(Conexion);
    q->open(QStringLiteral("select id_libro_venta from libro_ventas where nu_operacion = ?"), {*n});
    const QVariant propio = alModificar ? identidadMostrada().value(0) : QVariant();
    for (; !q->eof(); q->moveNext())
        if (propio.isNull() || q->field(0).toLongLong() != propio.toLongLong())
            return true;
    return false;
}

QList<QWidget *> Form_LibroVentas::numerosRechazados() const
{
    // The operation number a whole number, like the invoice and control
    // numbers when they are given.
    QList<QWidget *> rechazados;
    if (texto(0).isEmpty() || !entero(texto(0)))
        rechazados << caja(0);
    for (int i : {1, 2})
        if (!texto(i).isEmpty() && !entero(texto(i)))
            rechazados << caja(i);
    return rechazados;
}

void Form_LibroVentas::agregarFila(Recordset &r)
{
    // The columns in the table's order.
    ponerDocumento(r);
    r.setField(QStringLiteral("cedulapk"), texto(10));
    // The month of the document, as the sale's own rows carry it and its
    // numbering reads it.
    r.setField(QStringLiteral("mes"), fechaDocumento().toString(QStringLiteral("MM")));
}

QVariant Form_LibroVentas::numeroGuardado(int caja) const
{
    const std::optional<qlonglong> n = entero(texto(caja));
    return n ? QVariant(*n) : QVariant();
}

void Form_LibroVentas::mostrarFila(const Recordset &r)
{
    LibroIva::mostrarFila(r);
    ponerTexto(10, textoCampo(r.field(QStringLiteral("cedulapk"))));
}

QString Form_LibroVentas::consultaListado() const
{
    // The customer is the owner whose key is the book's, letter for letter:
    // the first comparison lets the owners' key index find the candidate.
    return QStringLiteral(
        "select l.nu_operacion, l.fecha, c.nombre, l.cedulapk, l.nu_factura, l.nu_control, "
        "l.nu_nota_debito, l.nu_nota_credito, t.tipo, l.ventas_internas, l.monto, "
        "l.base_imponible, l.alicuota, l.impuesto_iva, l.id_libro_venta, "
        "case when c.cedulapk is null then '' "
        "else concat(coalesce(c.nombre, ''), ' ', coalesce(c.apellido, '')) end as "
        "cliente_impreso, coalesce(l.cedulapk, '') as rif_impreso, coalesce(t.tipo, '') as "
        "tipo_impreso "
        "from libro_ventas l "
        "left join propietarios c on c.cedulapk = l.cedulapk and binary c.cedulapk = binary "
        "l.cedulapk "
        "left join tipo_transacciones t on t.id_tipo_transaccion = l.id_tipo_transaccion "
        "where l.fecha between ? and ? order by l.fecha, l.id_libro_venta");
}
