#pragma once

#include "LibroIva.h"

// The VAT purchase book: one row per supplier's document, typed by the clerk.
// The operation number is a text, taken once and compared exactly.
class Form_LibroCompra : public LibroIva
{
    Q_OBJECT
public:
    explicit Form_LibroCompra(QWidget *parent = nullptr);

protected:
    void agregarFila(Recordset &rs) override;
    QString informe() const override { return QStringLiteral("RPT_LibroCompras"); }
    QString columnaInternas() const override { return QStringLiteral("compras_internas"); }
    QList<QWidget *> numerosRechazados() const override;
    bool numeroEnOtraFila(const QString &clave, bool alModificar) override;
    QVariant numeroGuardado(int caja) const override;
};
