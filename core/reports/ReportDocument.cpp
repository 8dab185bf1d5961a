#include "ReportDocument.h"

#include "Conversiones.h"
#include "DbError.h"
#include "Modulo_Abrir.h"
#include "ReportChart.h"
#include "ReportError.h"
#include "ReportListing.h"

#include <QAbstractTextDocumentLayout>
#include <QDateTime>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTextBlock>
#include <QTextDocument>
#include <QUrl>

#include <kainjow/mustache.hpp>

namespace mustache = kainjow::mustache;

namespace {

// The page: Letter, half-inch margins, a band for the page header and one
// for the footer, in units of 1/96 inch.
constexpr double unitsPerInch = 96.0;
constexpr double margin = 48.0;
constexpr double headerBand = 34.0;
constexpr double footerBand = 28.0;

std::string utf8(const QString &s)
{
    return s.toStdString();
}

bool isNumber(const QVariant &v)
{
    switch (v.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

// A value as the report prints it: amounts in the clinic's currency format,
// other numbers with a decimal comma, dates as the staging tables hold them.
QString shown(const QVariant &v, bool amount)
{
    if (v.isNull())
        return QString();
    switch (v.metaType().id()) {
    case QMetaType::QDate:
        return Conversiones::fechaStaging(v.toDate());
    case QMetaType::QDateTime: {
        const QDateTime d = v.toDateTime();
        return Conversiones::fechaStaging(d.date()) + ' ' +
               d.time().toString(QStringLiteral("HH:mm"));
    }
    case QMetaType::QTime:
        return v.toTime().toString(QStringLiteral("HH:mm"));
    case QMetaType::Double:
    case QMetaType::Float:
        return amount ? Conversiones::moneda(v.toDouble()) : Conversiones::general(v.toDouble());
    default:
        break;
    }
    if (isNumber(v))
        return amount ? Conversiones::moneda(v.toDouble()) : v.toString();
    // Amounts kept as text (the daily sales figures) are already formatted.
    return v.toString();
}

struct Rows
{
    QStringList columns;
    QList<QVariantList> rows;
};

QString connectionName(ReportTemplate::Connection c)
{
    return c == ReportTemplate::Connection::Server ? Modulo_Abrir::Conexion
                                                   : Modulo_Abrir::Conexion_Local;
}

Rows fetch(const QString &connection, const ReportQuery &q, const QVariantMap &parameters)
{
    // Every value reaches the statement bound, never as part of its text;
    // only the parameters the statement names are given to it.
    QVariantMap used;
    for (auto it = parameters.begin(); it != parameters.end(); ++it) {
        const QRegularExpression named(
            QStringLiteral(":%1\\b").arg(QRegularExpression::escape(it.key())));
        if (named.match(q.statement).hasMatch())
            used.insert(it.key(), it.value());
    }
    // Through the system's recordset: a lost connection is opened again as
    // for any window's statement.
    const RecordsetPtr r = Modulo_Abrir::nuevo(connection);
    r->open(q.statement, used);
    Rows out;
    out.columns = r->columnNames();
    const int columns = r->columnCount();
    out.rows.reserve(r->recordCount());
    for (int row = 0; row < r->recordCount(); ++row) {
        QVariantList values;
        values.reserve(columns);
        for (int c = 0; c < columns; ++c) {
            QVariant v = r->value(row, c);
            // Decimals come as text; they are numbers to the report.
            if (!v.isNull() && r->isNumeric(c) && !isNumber(v))
                v = v.toString().toDouble();
            values << v;
        }
        out.rows << values;
    }
    return out;
}

mustache::data rowData(const Rows &r, const QVariantList &row, const ReportQuery &q)
{
    mustache::data d{mustache::data::type::object};
    for (int c = 0; c < r.columns.size(); ++c) {
        const QString text =
            shown(row.value(c), q.amounts.contains(r.columns[c], Qt::CaseInsensitive));
        // An empty value is false, so that {{#col}} ... {{/col}} prints only when it has one.
        if (text.isEmpty())
            d.set(utf8(r.columns[c]), mustache::data(false));
        else
            d.set(utf8(r.columns[c]), utf8(text));
    }
    return d;
}

mustache::data totalsData(const Rows &r, const QList<int> &rows, const ReportQuery &q)
{
    mustache::data d{mustache::data::type::object};
    for (const QString &col : q.totals) {
        const int c = r.columns.indexOf(col);
        if (c < 0)
            throw ReportError(
                ReportError::invalidTemplate,
                QStringLiteral("La consulta «%1» no tiene la columna «%2» que totaliza")
                    .arg(q.name, col));
        double sum = 0;
        for (int i : rows) {
            const QVariant &v = r.rows[i][c];
            sum += isNumber(v) ? v.toDouble() : Conversiones::numero(v.toString()).value_or(0);
        }
        const bool amount = q.amounts.contains(col, Qt::CaseInsensitive);
        d.set(utf8(col), utf8(amount ? Conversiones::moneda(sum) : Conversiones::general(sum)));
    }
    d.set("cuenta", utf8(QString::number(rows.size())));
    return d;
}

QString escapeHtml(const QString &s)
{
    QString out = s.toHtmlEscaped();
    out.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    out.replace('\n', QLatin1String("<br/>"));
    return out;
}

} // namespace

ReportDocument::ReportDocument() = default;
ReportDocument::~ReportDocument() = default;

std::shared_ptr<ReportDocument> ReportDocument::build(const ReportTemplate &t,
                                                      const QVariantMap &parameters)
{
    std::shared_ptr<ReportDocument> doc(new ReportDocument);
    doc->m_title = t.title;
    doc->m_landscape = t.landscape;
    const QDateTime now = QDateTime::currentDateTime();
    doc->m_printedAt =
        Conversiones::fechaStaging(now.date()) + ' ' + now.time().toString(QStringLiteral("HH:mm"));

    mustache::data data{mustache::data::type::object};
    data.set("titulo", utf8(t.title));
    data.set("fecha_impresion", utf8(Conversiones::fechaStaging(now.date())));
    data.set("hora_impresion", utf8(now.time().toString(QStringLiteral("HH:mm"))));
    for (auto it = parameters.begin(); it != parameters.end(); ++it)
        data.set(utf8(it.key()), utf8(shown(it.value(), false)));

    const QString connection = connectionName(t.connection);
    QHash<QString, Rows> fetched;
    for (const ReportQuery &q : t.queries) {
        const Rows r = fetch(connection, q, parameters);
        fetched.insert(q.name, r);
        mustache::data list{mustache::data::type::list};
        QList<int> all;
        for (int i = 0; i < r.rows.size(); ++i) {
            list.push_back(rowData(r, r.rows[i], q));
            all << i;
        }
        data.set(utf8(q.name), list);
        data.set(utf8(q.name + QStringLiteral("_total")), totalsData(r, all, q));
        data.set(utf8(q.name + QStringLiteral("_cuenta")), utf8(QString::number(r.rows.size())));
        if (!q.groupBy.isEmpty()) {
            const int g = r.columns.indexOf(q.groupBy);
            if (g < 0)
                throw ReportError(
                    ReportError::invalidTemplate,
                    QStringLiteral("La consulta «%1» no tiene la columna «%2» que agrupa")
                        .arg(q.name, q.groupBy));
            mustache::data groups{mustache::data::type::list};
            int i = 0;
            while (i < r.rows.size()) {
                const QString key =
                    shown(r.rows[i][g], q.amounts.contains(q.groupBy, Qt::CaseInsensitive));
                mustache::data members{mustache::data::type::list};
                QList<int> inGroup;
                while (i < r.rows.size() &&
                       shown(r.rows[i][g], q.amounts.contains(q.groupBy, Qt::CaseInsensitive)) ==
                           key) {
                    members.push_back(rowData(r, r.rows[i], q));
                    inGroup << i;
                    ++i;
                }
                mustache::data group{mustache::data::type::object};
                group.set("grupo", utf8(key));
                group.set("filas", members);
                group.set("total", totalsData(r, inGroup, q));
                groups.push_back(group);
            }
            data.set(utf8(q.name + QStringLiteral("_grupos")), groups);
        }
    }

    // Each chart is the value {{{grafico_<query>}}} of the layout.
    for (const ReportChartSpec &c : t.charts) {
        const Rows &r = fetched[c.query];
        const int l = r.columns.indexOf(c.labelColumn);
        const int v = r.columns.indexOf(c.valueColumn);
        if (l < 0 || v < 0)
            throw ReportError(
                ReportError::invalidTemplate,
                QStringLiteral("El gráfico de «%1» usa columnas que la consulta no tiene")
                    .arg(c.query));
        ReportChart::Bars bars;
        for (const QVariantList &row : r.rows)
            bars << qMakePair(row[l].toString(), row[v].toDouble());
        doc->layOut();
        data.set(utf8(QStringLiteral("grafico_") + c.query),
                 utf8(ReportChart::html(bars, QStringLiteral("grafico:barra"),
                                        doc->m_bodySize.width())));
    }

    mustache::mustache layout(utf8(t.layout));
    if (!layout.is_valid())
        throw ReportError(ReportError::invalidTemplate,
                          QStringLiteral("Plantilla de reporte no válida (%1): %2")
                              .arg(t.fileName, QString::fromStdString(layout.error_message())));
    layout.set_custom_escape(
        [](const std::string &s) { return utf8(escapeHtml(QString::fromStdString(s))); });
    doc->m_html = QString::fromStdString(layout.render(data));
    if (!layout.is_valid())
        throw ReportError(ReportError::invalidTemplate,
                          QStringLiteral("Plantilla de reporte no válida (%1): %2")
                              .arg(t.fileName, QString::fromStdString(layout.error_message())));

    doc->layOut();

    // The charts are rich text of the layout; their bars are one picture.
    std::vector<std::pair<QString, QImage>> charts;
    if (!t.charts.isEmpty())
        charts.emplace_back(QStringLiteral("grafico:barra"), ReportChart::bar());
    doc->split(charts);
    doc->cutPages();
    return doc;
}

// The rendered layout in parts: each top-level listing table is laid out by
// the engine, the rich text between them each a small document of its own.
void ReportDocument::split(const std::vector<std::pair<QString, QImage>> &charts)
{
    const QStringView html(m_html);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(9);

    auto addFlow = [&](QStringView part) {
        if (part.trimmed().isEmpty())
            return;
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
            auto l = std::make_unique<ReportListing>(
                ReportListing::parse(html.mid(listingStart, pos - listingStart), font));
            l->layOut(m_bodySize.width());
            m_parts.emplace_back(true, int(m_listings.size()));
            m_listings.push_back(std::move(l));
            done = pos;
            listingStart = -1;
        }
    }
    addFlow(html.mid(done));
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
        Piece piece{true, index, y, 0, 0, 0, 0};
        y += header;
        while (i < rows) {
            const double h = unitHeight(i, next);
            if (y + h > room && piece.end > piece.first) {
                m_pages.back().push_back(piece);
                newPage();
                piece = Piece{true, index, 0, 0, 0, i, i};
                y = header;
            }
            if (y + h <= room) {
                piece.end = next;
                y += h;
            } else {
                // Taller than a page: its rows go one by one.
                for (int k = i; k < next; ++k) {
                    if (y + l.rowHeight(k) > room && piece.end > piece.first) {
                        m_pages.back().push_back(piece);
                        newPage();
                        piece = Piece{true, index, 0, 0, 0, k, k};
                        y = header;
                    }
                    piece.end = k + 1;
                    y += l.rowHeight(k);
                }
            }
            i = next;
            if (i < rows)
                next = unitEnd(i);
        }
        m_pages.back().push_back(piece);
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

    // The body: this page's pieces of the parts.
    const double top = margin + headerBand;
    for (const Piece &piece : m_pages[page]) {
        p.save();
        if (piece.listing) {
            p.translate(margin, top);
            m_listings[piece.part]->paint(p, piece.top, piece.first, piece.end, true);
        } else {
            p.translate(margin, top + piece.top - piece.from);
            const QRectF slice(0, piece.from, m_bodySize.width(), piece.height);
            p.setClipRect(slice);
            QAbstractTextDocumentLayout::PaintContext ctx;
            ctx.clip = slice;
            ctx.palette.setColor(QPalette::Text, Qt::black);
            m_flows[piece.part]->documentLayout()->draw(&p, ctx);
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
               Qt::AlignCenter, QStringLiteral("Página %1 de %2").arg(page + 1).arg(m_pageCount));
    p.restore();
}

QImage ReportDocument::pageImage(int page, double scale) const
{
    QImage img((m_pageSize * scale).toSize(), QImage::Format_ARGB32_Premultiplied);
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
