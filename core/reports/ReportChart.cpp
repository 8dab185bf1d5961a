#include "ReportChart.h"

#include "Conversiones.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>

QImage ReportChart::draw(const Bars &bars, const QSizeF &size, double scale)
{
    QImage img((size * scale).toSize(), QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::white);
    // The page lays it out at its size in page units, drawn finer.
    img.setDevicePixelRatio(scale);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);

    QFont font = p.font();
    font.setPointSizeF(8);
    p.setFont(font);
    const QFontMetricsF fm(font, &img);

    if (bars.isEmpty()) {
        p.drawText(QRectF(QPointF(0, 0), size), Qt::AlignCenter, QStringLiteral("Sin datos"));
        return img;
    }

    double labelWidth = 0;
    double amountWidth = 0;
    double maxValue = 0;
    for (const auto &b : bars) {
        labelWidth = std::max(labelWidth, fm.horizontalAdvance(b.first));
        amountWidth = std::max(amountWidth, fm.horizontalAdvance(Conversiones::moneda(b.second)));
        maxValue = std::max(maxValue, std::abs(b.second));
    }
    labelWidth = std::min(labelWidth + 8, size.width() * 0.35);
    amountWidth += 8;
    const double barArea = std::max(10.0, size.width() - labelWidth - amountWidth);
    const double rowHeight = std::min(28.0, size.height() / bars.size());
    const double barHeight = rowHeight * 0.7;

    static const QColor colours[] = {QColor(52, 101, 164), QColor(78, 154, 6), QColor(196, 160, 0),
                                     QColor(206, 92, 0),   QColor(117, 80, 123), QColor(193, 125, 17)};
    p.setPen(QColor(80, 80, 80));
    p.drawLine(QPointF(labelWidth, 0), QPointF(labelWidth, rowHeight * bars.size()));
    for (int i = 0; i < bars.size(); ++i) {
        const double y = i * rowHeight;
        const QRectF label(0, y, labelWidth - 6, rowHeight);
        p.setPen(Qt::black);
        p.drawText(label, Qt::AlignRight | Qt::AlignVCenter, fm.elidedText(bars[i].first, Qt::ElideRight, label.width()));
        const double len = maxValue > 0 ? barArea * std::abs(bars[i].second) / maxValue : 0;
        const QRectF bar(labelWidth, y + (rowHeight - barHeight) / 2, len, barHeight);
        p.fillRect(bar, colours[i % std::size(colours)]);
        p.drawText(QRectF(labelWidth + len + 4, y, amountWidth + 10, rowHeight), Qt::AlignLeft | Qt::AlignVCenter,
                   Conversiones::moneda(bars[i].second));
    }
    return img;
}
