#pragma once

#include <QImage>
#include <QList>
#include <QPair>
#include <QString>

// The bar chart a template asks for with @grafico: one row per label, first
// label at the top, with the label, its bar (its length the value) and the
// amount. Labels and amounts are the page's own text, wrapped where long, so
// that they read whole on screen, in print and in an exported PDF.
class ReportChart
{
public:
    using Bars = QList<QPair<QString, double>>;

    // The chart as rich text for a body `width` units wide; its bars are the
    // image resource `barResource` (see bar()) stretched to their lengths.
    static QString html(const Bars &bars, const QString &barResource, double width);
    // The picture every bar is drawn with.
    static QImage bar();
};
