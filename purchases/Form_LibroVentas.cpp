#include "Form_LibroVentas.h"

#include <optional>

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
    return LecturasCompras::otraVentaConOperacion(*n, alModificar ? identidadMostrada().value(0)
                                                                  : QVariant());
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
