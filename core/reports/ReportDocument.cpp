#include "ReportDocument.h"

#include "Conversiones.h"
#include "ReportChart.h"
#include "ReportContent.h"
#include "ReportListing.h"

#include <QAbstractTextDocumentLayout>
#include <QDateTime>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>
#include <QTextBlock>
#include <QTextDocument>
#include <QUrl>

namespace {

// The page: Letter, half-inch margins, a band for the page header and one
// for the footer, in units of 1/96 inch.
constexpr double unitsPerInch = 96.0;
constexpr double margin = 48.0;
constexpr double headerBand = 34.0;
constexpr double footerBand = 28.0;

} // namespace

ReportDocument::ReportDocument() = default;
ReportDocument::~ReportDocument() = default;

std::shared_ptr<ReportDocument> ReportDocument::start(const ReportTemplate &t)
{
    std::shared_ptr<ReportDocument> doc(new ReportDocument);
    doc->m_title = t.title;
    doc->m_landscape = t.landscape;
    doc->m_now = QDateTime::currentDateTime();
    doc->m_printedAt = Conversiones::fechaStaging(doc->m_now.date()) + ' ' +
                       doc->m_now.time().toString(QStringLiteral("HH:mm"));
    doc->layOut();
    return doc;
}

namespace {

// The charts are rich text of the layout; their bars are one picture.
std::vector<std::pair<QString, QImage>> chartsOf(const ReportTemplate &t)
{
    std::vector<std::pair<QString, QImage>> charts;
    if (!t.charts.isEmpty())
        charts.emplace_back(QStringLiteral("grafico:barra"), ReportChart::bar());
    return charts;
}

} // namespace

std::shared_ptr<ReportDocument> ReportDocument::build(const ReportTemplate &t,
                                                      const QVariantMap &parameters,
                                                      const Reading &reading)
{
    std::shared_ptr<ReportDocument> doc = start(t);
    try {
        ReportContent::Reading r;
        r.progress = reading;
        doc->m_html = ReportContent::html(t, parameters, doc->m_now, doc->m_bodySize.width(), &r);
        doc->split(chartsOf(t), false, reading);
    } catch (const ReportContent::Stopped &) {
        return nullptr; // the clerk stopped it: nothing to show
    }
    doc->cutPages();
    return doc;
}

std::shared_ptr<ReportDocument>
ReportDocument::buildFirstPages(const ReportTemplate &t, const QVariantMap &parameters, int rows)
{
    if (rows <= 0)
        return build(t, parameters);
    std::shared_ptr<ReportDocument> doc = start(t);
    ReportContent::Reading r;
    r.firstRows = rows;
    doc->m_html = ReportContent::html(t, parameters, doc->m_now, doc->m_bodySize.width(), &r);
    if (!r.partial) {
        doc->split(chartsOf(t), false, {});
        doc->cutPages();
        return doc;
    }
    if (!doc->split(chartsOf(t), true, {}))
        return build(t, parameters);
    doc->cutPages();
    // The last page of the rows read may hold more once the rest is read.
    if (doc->m_pages.size() < 2)
        return build(t, parameters);
    doc->m_pages.pop_back();
    doc->m_pageCount = int(doc->m_pages.size());
    doc->m_whole = false;
    return doc;
}

// The rendered layout in parts: each top-level listing table is laid out by
// the engine, the rich text between them each a small document of its own.
bool ReportDocument::split(const std::vector<std::pair<QString, QImage>> &charts, bool firstPages,
                           const Reading &reading)
{
    const QStringView html(m_html);
    const QString unread = ReportContent::unread();
    bool usable = true;
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(9);

    auto addFlow = [&](QStringView part) {
        if (part.trimmed().isEmpty())
            return;
        if (firstPages && part.contains(unread)) {
            usable = false; // a value not read outside a listing
            return;
        }
        auto td = std::make_unique<QTextDocument>();
        td->documentLayout()->setPaintDevice(
            const_cast<QPaintDevice *>(ReportListing::layoutDevice()));
        td->setDefaultFont(font);
        td->setDocumentMargin(0);
        td->setDefaultStyleSheet(QStringLiteral(
            "table.datos { border-collapse: collapse; border-color: #808080; }"
            "table.datos th { background-color: #e0e0e0; font-weight: bold; }"
            "td.monto, th.monto { text-align: right; }"
            "tr.total td { font-weight: bold; background-color: #f0f0f0; }"
            "tr.grupo td { font-weight: bold; }"
            "h1 { font-size: 14pt; } h2 { font-size: 12pt; } h3 { font-size: 10pt; }"));
        for (const auto &[name, image] : charts)
            if (part.contains(name))
                td->addResource(QTextDocument::ImageResource, QUrl(name), image);
        td->setHtml(part.toString());
        td->setTextWidth(m_bodySize.width());
        m_parts.emplace_back(false, int(m_flows.size()));
        m_flows.push_back(std::move(td));
    };

    // Tables nest (a layout table may hold small ones): only a listing at
    // the top level is taken out of the rich text.
    qsizetype done = 0, pos = 0;
    int depth = 0;
    qsizetype listingStart = -1;
    while (true) {
        const qsizetype open = html.indexOf(u"<table", pos);
        const qsizetype close = html.indexOf(u"</table", pos);
        if (close < 0 && open < 0)
            break;
        if (open >= 0 && (close < 0 || open < close)) {
            if (depth == 0) {
                const qsizetype tagEnd = html.indexOf('>', open);
                if (tagEnd < 0)
                    break;
                if (ReportListing::isListing(html.mid(open, tagEnd - open + 1),
                                             html.mid(tagEnd + 1, 64)))
                    listingStart = open;
            }
            ++depth;
            pos = open + 6;
            continue;
        }
        const qsizetype end = html.indexOf('>', close);
        pos = end < 0 ? html.size() : end + 1;
        if (depth > 0 && --depth == 0 && listingStart >= 0) {
            addFlow(html.mid(done, listingStart - done));
            if (!usable)
                return false;
            auto l = std::make_unique<ReportListing>(
                ReportListing::parse(html.mid(listingStart, pos - listingStart), font));
            // Of a first reading, the rows up to the first value not read.
            const int cut = firstPages ? l->firstRowHolding(unread) : -1;
            if (firstPages && l->headerHolds(unread))
                return false;
            l->keepRows(cut);
            l->layOut(m_bodySize.width(), [&](int done, int total) {
                if (reading && !reading(55 + 40 * done / std::max(1, total)))
                    throw ReportContent::Stopped{};
            });
            m_parts.emplace_back(true, int(m_listings.size()));
            m_listings.push_back(std::move(l));
            if (cut >= 0)
                return true; // what follows is not read yet
            done = pos;
            listingStart = -1;
        }
    }
    addFlow(html.mid(done));
    // A first reading whose values not read show nowhere cannot tell what of
    // it is whole.
    return usable && !firstPages;
}

// The pages cut by the parts' heights: a listing's row is never split, a
// group heading stays with the row after it and a total with the row before
// it, and each page of a listing starts with its column header. Rich text
// that does not fit starts a page; longer than a page, it is cut where its
// own pagination cuts it.
void ReportDocument::cutPages()
{
    const double room = m_bodySize.height();
    m_pages.assign(1, {});
    double y = 0;
    auto newPage = [&] {
        m_pages.emplace_back();
        y = 0;
    };
    for (const auto &[isListing, index] : m_parts) {
        if (!isListing) {
            QTextDocument &td = *m_flows[index];
            // The rich text's own layout drops the top margin of its first
            // paragraph; under a listing it keeps it.
            double gap = y > 0 ? td.begin().blockFormat().topMargin() : 0;
            const double h = td.documentLayout()->documentSize().height();
            if (y > 0 && y + gap + h > room) {
                newPage();
                gap = 0;
            }
            if (h <= room) {
                m_pages.back().push_back({false, index, y + gap, 0, h});
                y += gap + h;
                continue;
            }
            td.setPageSize(m_bodySize);
            const int n = td.pageCount();
            for (int k = 0; k < n; ++k) {
                if (k > 0)
                    newPage();
                m_pages.back().push_back({false, index, 0, k * room, room});
            }
            const double bottom = td.documentLayout()->blockBoundingRect(td.lastBlock()).bottom();
            y = std::clamp(bottom - (n - 1) * room, 0.0, room);
            continue;
        }
        const ReportListing &l = *m_listings[index];
        const double header = l.headerHeight();
        const int rows = l.rowCount();
        // The rows that must stay together, [i, next).
        auto unitEnd = [&](int i) {
            int j = i + 1;
            while (j < rows && (l.rowKind(j - 1) == ReportListing::RowKind::Heading ||
                                (l.rowKind(j) == ReportListing::RowKind::Total &&
                                 l.rowKind(j - 1) != ReportListing::RowKind::Total)))
                ++j;
            return j;
        };
        auto unitHeight = [&](int i, int j) {
            double h = 0;
            for (int k = i; k < j; ++k)
                h += l.rowHeight(k);
            return h;
        };
        int i = 0;
        int next = rows > 0 ? unitEnd(0) : 0;
        double first = rows > 0 ? unitHeight(0, next) : 0;
        if (y > 0 && y + header + first > room)
            newPage();
        PageBlock block{true, index, y, 0, 0, 0, 0};
        y += header;
        while (i < rows) {
            const double h = unitHeight(i, next);
            if (y + h > room && block.end > block.first) {
                m_pages.back().push_back(block);
                newPage();
                block = PageBlock{true, index, 0, 0, 0, i, i};
                y = header;
            }
            if (y + h <= room) {
                block.end = next;
                y += h;
            } else {
                // Taller than a page: its rows go one by one.
                for (int k = i; k < next; ++k) {
                    if (y + l.rowHeight(k) > room && block.end > block.first) {
                        m_pages.back().push_back(block);
                        newPage();
                        block = PageBlock{true, index, 0, 0, 0, k, k};
                        y = header;
                    }
                    block.end = k + 1;
                    y += l.rowHeight(k);
                }
            }
            i = next;
            if (i < rows)
                next = unitEnd(i);
        }
        m_pages.back().push_back(block);
    }
    m_pageCount = int(m_pages.size());
}

void ReportDocument::layOut()
{
    m_pageSize = m_landscape ? QSizeF(11 * unitsPerInch, 8.5 * unitsPerInch)
                             : QSizeF(8.5 * unitsPerInch, 11 * unitsPerInch);
    m_bodySize = QSizeF(m_pageSize.width() - 2 * margin,
                        m_pageSize.height() - 2 * margin - headerBand - footerBand);
}

void ReportDocument::paintPage(QPainter &p, int page) const
{
    if (page < 0 || page >= m_pageCount)
        return;
    p.save();
    p.fillRect(QRectF(QPointF(0, 0), m_pageSize), Qt::white);

    // Page header: the title and when it was printed.
    QFont small(QStringLiteral("DejaVu Sans"));
    small.setPointSizeF(8);
    small = ReportListing::fontOn(small, p.device());
    QFont bold = small;
    bold.setBold(true);
    const QRectF header(margin, margin, m_pageSize.width() - 2 * margin, headerBand - 8);
    p.setPen(Qt::black);
    p.setFont(bold);
    p.drawText(header, Qt::AlignLeft | Qt::AlignVCenter, m_title);
    p.setFont(small);
    p.drawText(header, Qt::AlignRight | Qt::AlignVCenter,
               QStringLiteral("Impreso el %1").arg(m_printedAt));
    p.setPen(QPen(QColor(128, 128, 128), 0.8));
    p.drawLine(QPointF(margin, margin + headerBand - 6),
               QPointF(m_pageSize.width() - margin, margin + headerBand - 6));

    // The body: this page's blocks, each a part's share of the page.
    const double top = margin + headerBand;
    for (const PageBlock &block : m_pages[page]) {
        p.save();
        if (block.listing) {
            p.translate(margin, top);
            m_listings[block.part]->paint(p, block.top, block.first, block.end, true);
        } else {
            p.translate(margin, top + block.top - block.from);
            const QRectF slice(0, block.from, m_bodySize.width(), block.height);
            p.setClipRect(slice);
            QAbstractTextDocumentLayout::PaintContext ctx;
            ctx.clip = slice;
            ctx.palette.setColor(QPalette::Text, Qt::black);
            m_flows[block.part]->documentLayout()->draw(&p, ctx);
        }
        p.restore();
    }

    // Footer: the page number and the page count.
    const double footerTop = m_pageSize.height() - margin - footerBand;
    p.setPen(QPen(QColor(128, 128, 128), 0.8));
    p.drawLine(QPointF(margin, footerTop + 6), QPointF(m_pageSize.width() - margin, footerTop + 6));
    p.setPen(Qt::black);
    p.setFont(small);
    p.drawText(QRectF(margin, footerTop + 8, m_pageSize.width() - 2 * margin, footerBand - 8),
               Qt::AlignCenter,
               m_whole ? QStringLiteral("Página %1 de %2").arg(page + 1).arg(m_pageCount)
                       : QStringLiteral("Página %1 de ?").arg(page + 1));
    p.restore();
}

QImage ReportDocument::pageImage(int page, double scale) const
{
    // Opaque: the view shows it as a plain copy of pixels, with no alpha to
    // blend, and the page needs none.
    QImage img((m_pageSize * scale).toSize(), QImage::Format_RGB32);
    img.fill(Qt::white);
    // Fonts take their size in page units whatever the screen's resolution.
    img.setDotsPerMeterX(3780);
    img.setDotsPerMeterY(3780);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.scale(scale, scale);
    paintPage(p, page);
    return img;
}

bool ReportDocument::print(QPrinter &printer, const Progress &progress) const
{
    printer.setFullPage(true);
    printer.setPageOrientation(m_landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    printer.setDocName(m_title);
    QPainter p;
    if (!p.begin(&printer))
        return false;
    const QRectF paper = printer.paperRect(QPrinter::DevicePixel);
    const double scale =
        std::min(paper.width() / m_pageSize.width(), paper.height() / m_pageSize.height());
    const int from = printer.fromPage() > 0 ? printer.fromPage() - 1 : 0;
    const int to =
        printer.toPage() > 0 ? std::min(printer.toPage(), m_pageCount) - 1 : m_pageCount - 1;
    for (int i = from; i <= to; ++i) {
        if (progress && !progress(i - from + 1, to - from + 1)) {
            printer.abort();
            return false;
        }
        if (i > from)
            printer.newPage();
        p.save();
        p.scale(scale, scale);
        paintPage(p, i);
        p.restore();
    }
    return p.end();
}

bool ReportDocument::exportPdf(const QString &path, QString *error, const Progress &progress) const
{
    auto fail = [&] {
        if (error)
            *error = QStringLiteral("No se puede escribir el archivo %1").arg(path);
        return false;
    };
    // Written beside the file and put in its place when whole.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return fail();
    QPdfWriter pdf(&file);
    pdf.setCreator(QStringLiteral("Dovrana"));
    pdf.setTitle(m_title);
    pdf.setResolution(int(unitsPerInch));
    pdf.setPageSize(QPageSize(QPageSize::Letter));
    pdf.setPageOrientation(m_landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter p;
    if (!p.begin(&pdf)) {
        file.cancelWriting();
        return fail();
    }
    for (int i = 0; i < m_pageCount; ++i) {
        if (progress && !progress(i + 1, m_pageCount)) {
            p.end();
            file.cancelWriting();
            if (error)
                error->clear();
            return false;
        }
        if (i > 0)
            pdf.newPage();
        paintPage(p, i);
    }
    if (!p.end() || !file.commit())
        return fail();
    return true;
}
