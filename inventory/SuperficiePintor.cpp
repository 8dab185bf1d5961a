/*
 * Draws a barcode's rectangles and texts through one QPainter, on an image in its pixels or on a
 * printer in units of 1/1440 inch. When painting cannot begin, rectangles and texts are dropped.
 */
#include "SuperficiePintor.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPrinter>

SuperficiePintor::SuperficiePintor(QImage &imagen)
{
    imagen.fill(Qt::white);
    m_pintor.begin(&imagen);
}

SuperficiePintor::SuperficiePintor(QPrinter &impresora)
{
    if (!m_pintor.begin(&impresora))
        return;
    const double escala = impresora.resolution() / 1440.0;
    // At 600 dots per inch the scale is 600 / 1440, about 0.417, and a 10-point letter is set as
    // 24 to come out at 10.
    m_pintor.scale(escala, escala);
    // Font sizes stay in points on the page, whatever the painter's scale.
    m_escalaLetra = 1.0 / escala;
}

void SuperficiePintor::rectangulo(double x, double y, double ancho, double alto,
                                  const QColor &color)
{
    if (m_pintor.isActive())
        m_pintor.fillRect(QRectF(x, y, ancho, alto), color);
}

void SuperficiePintor::tamanoLetra(int puntos)
{
    QFont f = m_pintor.font();
    f.setPointSizeF(puntos * m_escalaLetra);
    m_pintor.setFont(f);
}

void SuperficiePintor::imprimir(const QString &texto)
{
    if (!m_pintor.isActive())
        return;
    // The current position is the text's top-left corner.
    const QFontMetricsF fm(m_pintor.font(), m_pintor.device());
    m_pintor.setPen(Qt::black);
    // drawText takes the baseline, hence the ascent added.
    m_pintor.drawText(QPointF(m_x, m_y + fm.ascent()), texto);
}
