/*
 * Draws an icon with an optional caption beneath it and a one-pixel border held in m_borde. The
 * mouse handlers switch that border and leave clicking itself to QAbstractButton, while areaImagen
 * and tamanoImagen give painting and callers the same picture size.
 */
#include "Boton_Imagen.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

Boton_Imagen::Boton_Imagen(QWidget *parent, Relieve relieve)
    : QAbstractButton(parent), m_relieve(relieve)
{
    setFocusPolicy(Qt::NoFocus); // image controls take no focus
    setCursor(Qt::PointingHandCursor);
}

QSize Boton_Imagen::sizeHint() const
{
    const QSize icon = iconSize();
    const int textWidth = text().isEmpty() ? 0 : fontMetrics().horizontalAdvance(text()) + 8;
    const int w = std::max(icon.width() + 8, textWidth);
    // An icon size of 32x32 without a caption gives 40 by 38; a caption adds its line height plus
    // 4. Neither side goes below 24.
    const int h = (icon.isEmpty() || icon.height() == 0 ? 0 : icon.height() + 6) +
                  (text().isEmpty() ? 0 : fontMetrics().height() + 4);
    return {std::max(w, 24), std::max(h, 24)};
}

void Boton_Imagen::setBorde(bool on)
{
    if (m_borde == on)
        return;
    m_borde = on;
    update();
}

void Boton_Imagen::mousePressEvent(QMouseEvent *e)
{
    if (m_relieve != Relieve::Ninguno && e->button() == Qt::LeftButton)
        setBorde(true);
    QAbstractButton::mousePressEvent(e);
}

void Boton_Imagen::mouseReleaseEvent(QMouseEvent *e)
{
    if (e->button() == Qt::LeftButton)
        setBorde(false);
    // The base class comes last because it emits clicked: a border that a click handler sets
    // through setBorderStyle then stays, as it was already cleared above.
    QAbstractButton::mouseReleaseEvent(e);
}

void Boton_Imagen::mouseDoubleClickEvent(QMouseEvent *e)
{
    // The second press of a double click is not a click: the button is not
    // put down, so its release runs no second action.
    if (m_relieve == Relieve::Completo && e->button() == Qt::LeftButton)
        setBorde(true);
    e->accept();
}

QRect Boton_Imagen::areaImagen() const
{
    QRect area = rect().adjusted(2, 2, -2, -2);
    if (!text().isEmpty())
        area.setBottom(area.bottom() - fontMetrics().height() - 2);
    return area;
}

QSize Boton_Imagen::tamanoImagen() const
{
    if (icon().isNull())
        return {};
    // The icon size is first cut to the free area, so a 48-pixel icon in a 40-pixel area is asked
    // for at 40.
    return icon().actualSize(iconSize().boundedTo(areaImagen().size()));
}

void Boton_Imagen::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    QRect area = rect().adjusted(2, 2, -2, -2);
    const QIcon::Mode mode = isEnabled() ? QIcon::Normal : QIcon::Disabled;
    if (!icon().isNull()) {
        const QRect iconArea = areaImagen();
        icon().paint(
            &p, QStyle::alignedRect(layoutDirection(), Qt::AlignCenter, tamanoImagen(), iconArea),
            Qt::AlignCenter, mode);
        area.setTop(iconArea.bottom());
    }
    if (!text().isEmpty()) {
        p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled,
                                 QPalette::WindowText));
        // A caption alone breaks between its words where the button is too narrow for it.
        p.drawText(area, Qt::AlignCenter | (icon().isNull() ? Qt::TextWordWrap : 0), text());
    }
    if (m_borde) {
        p.setPen(QPen(palette().color(QPalette::WindowText), 1));
        // A one-pixel outline extends one pixel past the rectangle's size, so the rectangle is
        // reduced to keep the right and bottom edges visible.
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}
