#pragma once

#include <QImage>
#include <QList>
#include <QPair>
#include <QSizeF>
#include <QString>

// The bar chart a template asks for with @grafico: one bar per label, its
// length the value, the amount written beside it.
class ReportChart
{
public:
    using Bars = QList<QPair<QString, double>>;

    // Drawn at `scale` pixels per page unit so that it prints sharply.
    static QImage draw(const Bars &bars, const QSizeF &size, double scale = 3.0);
};
