/*
 * Turns pairs of label and value into an HTML table whose bars are one picture stretched to
 * different widths. html() scales the bars against the largest value and only names the picture;
 * whoever renders the text must supply the image from bar() under that name.
 */
#include "ReportChart.h"

#include "Conversiones.h"

#include <QColor>
#include <algorithm>

namespace {

// Of the chart's width: the label, the bar and the amount.
constexpr double labelShare = 0.38, barShare = 0.42;
constexpr double chartShare = 0.9; // of the body's width
constexpr int barHeight = 12;

} // namespace

QString ReportChart::html(const Bars &bars, const QString &barResource, double width)
{
    // Starts at 0, so an empty chart, or one without positive values, leaves it at 0 and gets no
    // bars.
    double top = 0;
    for (const auto &b : bars)
        top = std::max(top, b.second);
    // Slightly less than the bar's column: a width of 500 gives 500 * 0.9 * 0.42 - 8, about 181.
    const double longest = width * chartShare * barShare - 8;
    QString out =
        QStringLiteral("<table align=\"center\" width=\"%1%\" cellspacing=\"0\" cellpadding=\"2\">")
            .arg(int(chartShare * 100));
    for (const auto &[label, value] : bars) {
        // In proportion to the largest value: with a longest bar of 181 and a top of 200, a value
        // of 50 gets 45. A tiny positive value still gets 1, so that it shows; zero and negative
        // ones have only their amount printed.
        const int length = top > 0 && value > 0 ? std::max(1, int(longest * value / top)) : 0;
        const QString barCell = length > 0
                                    ? QStringLiteral("<img src=\"%1\" width=\"%2\" height=\"%3\"/>")
                                          .arg(barResource.toHtmlEscaped())
                                          .arg(length)
                                          .arg(barHeight)
                                    : QString();
        out += QStringLiteral("<tr><td width=\"%1%\" valign=\"middle\">%2</td>"
                              "<td width=\"%3%\" valign=\"middle\">%4</td>"
                              "<td align=\"right\" valign=\"middle\" nowrap>%5</td></tr>")
                   .arg(int(labelShare * 100))
                   .arg(label.toHtmlEscaped())
                   .arg(int(barShare * 100))
                   .arg(barCell, Conversiones::moneda(value).toHtmlEscaped());
    }
    out += QStringLiteral("</table>");
    return out;
}

// One pixel is enough, since html() sets each bar's width and height and a plain colour stretches
// without loss.
QImage ReportChart::bar()
{
    QImage img(1, 1, QImage::Format_RGB32);
    img.fill(QColor(70, 120, 180));
    return img;
}
