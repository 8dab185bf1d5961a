#pragma once

#include <QColor>
#include <QString>

// A surface a barcode is drawn on, in its own units: filled rectangles, a
// font size, a current position and a text printed there.
class SuperficieDibujo
{
public:
    virtual ~SuperficieDibujo() = default;
    virtual void rectangulo(double x, double y, double ancho, double alto, const QColor &color) = 0;
    virtual void tamanoLetra(int puntos) = 0;
    void posicion(double x, double y)
    {
        m_x = x;
        m_y = y;
    }
    virtual void imprimir(const QString &texto) = 0; // at the current position

protected:
    double m_x = 0, m_y = 0;
};
