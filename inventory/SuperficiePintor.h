#pragma once

#include "SuperficieDibujo.h"

#include <QPainter>

class QImage;
class QPrinter;

// A barcode drawn through a painter: on a picture in pixels (the preview)
// or on a printer's page in twips (1/1440 inch).
class SuperficiePintor : public SuperficieDibujo
{
public:
    explicit SuperficiePintor(QImage &imagen); // cleared to white
    explicit SuperficiePintor(QPrinter &impresora);

    bool activa() const { return m_pintor.isActive(); }

    void rectangulo(double x, double y, double ancho, double alto, const QColor &color) override;
    void tamanoLetra(int puntos) override;
    void imprimir(const QString &texto) override;

private:
    QPainter m_pintor;
    double m_escalaLetra = 1.0; // font points in the surface's units
};
