#include "ReportChart.h"

#include "Conversiones.h"

#include <QGraphicsScene>
#include <QPainter>
#include <QtCharts/QBarCategoryAxis>
#include <QtCharts/QBarSet>
#include <QtCharts/QChart>
#include <QtCharts/QHorizontalBarSeries>
#include <QtCharts/QValueAxis>
#include <algorithm>

QImage ReportChart::draw(const Bars &bars, const QSizeF &size, double scale)
{
    QImage img((size * scale).toSize(), QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::white);
    // The page lays it out at its size in page units, drawn finer.
    img.setDevicePixelRatio(scale);

    // One bar per label, the first label at the top, each with its amount.
    auto *chart = new QChart;
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->legend()->hide();
    chart->setBackgroundVisible(false);
    chart->setMargins(QMargins(4, 4, 4, 4));
    auto *set = new QBarSet(QString());
    QStringList labels;
    double top = 0;
    for (auto it = bars.crbegin(); it != bars.crend(); ++it) {
        labels << it->first + QStringLiteral("  ") + Conversiones::moneda(it->second);
        *set << it->second;
        top = std::max(top, it->second);
    }
    set->setColor(QColor(70, 120, 180));
    auto *series = new QHorizontalBarSeries;
    series->append(set);
    chart->addSeries(series);
    auto *categories = new QBarCategoryAxis;
    categories->append(labels);
    auto *values = new QValueAxis;
    values->setRange(0, top > 0 ? top * 1.05 : 1);
    values->setLabelFormat(QStringLiteral("%.0f"));
    QFont font;
    font.setPointSizeF(7);
    categories->setLabelsFont(font);
    values->setLabelsFont(font);
    chart->addAxis(categories, Qt::AlignLeft);
    chart->addAxis(values, Qt::AlignBottom);
    series->attachAxis(categories);
    series->attachAxis(values);

    QGraphicsScene scene; // owns the chart
    scene.addItem(chart);
    chart->resize(size);
    scene.setSceneRect(QRectF(QPointF(0, 0), size));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    scene.render(&p, QRectF(QPointF(0, 0), size), scene.sceneRect());
    return img;
}
