#pragma once

#include "LibroIva.h"

// The VAT sales book: the sale's own row per invoice, and rows the clerk adds
// by hand. Its numbers are whole numbers, and an operation number repeats
// from month to month. A change or a delete acts on the row shown, found
// again by its row number, never on the shared recordset's current row (the
// sale adds its row through rs_libro_ventas and makes it current).
class Form_LibroVentas : public LibroIva
{
    Q_OBJECT
public:
    explicit Form_LibroVentas(QWidget *parent = nullptr);

protected:
    bool claveCoincide(const QVariant &campo, const QString &buscada) const override;
    QVariant valorBuscado(const QString &buscada) const override;
    void agregarFila(Recordset &rs) override;
    void mostrarFila(const Recordset &rs) override;

    QString informe() const override { return QStringLiteral("RPT_LibroVentas"); }
    QString columnaInternas() const override { return QStringLiteral("ventas_internas"); }
    QList<QWidget *> numerosRechazados() const override;
    bool numeroEnOtraFila(const QString &clave, bool alModificar) override;
    QVariant numeroGuardado(int caja) const override;
};
