#pragma once

#include "ReportTemplate.h"

#include <QDateTime>
#include <QImage>
#include <QSizeF>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <vector>

class QPainter;
class QPrinter;
class QTextDocument;
class ReportListing;

// A report laid out in pages: the template's statements run on their
// connection with the parameters bound, the layout filled with the rows, and
// the result cut into pages with the title and the page numbers on each.
// The listing tables of the layout are laid out by the engine (ReportListing)
// and the pages cut by their rows' heights; the text around them (titles,
// filters, totals) is rich text. A layout without a listing is one rich-text
// document cut into pages as it flows.
// Units are those of a page at 96 points per inch.
class ReportDocument
{
public:
    // Told before each page is written (1-based) with the page count;
    // returning false stops the writing.
    using Progress = std::function<bool(int page, int count)>;

    ~ReportDocument();

    // Told how far the reading and the layout have come, in percent;
    // returning false stops them.
    using Reading = std::function<bool(int percent)>;

    // Reads the data and lays out the pages; raises DbError when a statement
    // fails and ReportError when the layout does not parse. Null when
    // `reading` stopped it.
    static std::shared_ptr<ReportDocument>
    build(const ReportTemplate &t, const QVariantMap &parameters, const Reading &reading = {});
    // The first pages of a long listing from its first rows: each statement
    // without a limit of its own reads `rows` rows at most. When one has
    // more, the document holds only the pages that the rows read fill and
    // that show nothing the rest could change but the listing's column
    // widths (and so its row heights): no total, count or subtotal of rows
    // not all read, and a listing page only when rows read follow it. Such a
    // document is not whole and says so in each page's number ("Página 1 de
    // ?"). When the rows read are all there are it is the whole report; when
    // they fill no such page, the whole report is read.
    static std::shared_ptr<ReportDocument> buildFirstPages(const ReportTemplate &t,
                                                           const QVariantMap &parameters, int rows);

    // False for the first pages of a report whose rows were not all read.
    bool isWhole() const { return m_whole; }

    QString title() const { return m_title; }
    // The pages laid out: every page of a whole report.
    int pageCount() const { return m_pageCount; }
    QSizeF pageSize() const { return m_pageSize; }
    bool landscape() const { return m_landscape; }

    // Paints one page (0-based) with the painter in page units.
    void paintPage(QPainter &painter, int page) const;
    // The page as a picture, `scale` device pixels per page unit.
    QImage pageImage(int page, double scale) const;

    // Prints the printer's page range; false when stopped or not printed.
    bool print(QPrinter &printer, const Progress &progress = {}) const;
    // Writes every page to a PDF file; false with the reason when it cannot,
    // false with no reason when `progress` stopped it. The file appears only
    // once it is whole: a failed or stopped export leaves none.
    bool exportPdf(const QString &path, QString *error = nullptr,
                   const Progress &progress = {}) const;

    // The rich text the layout produced (for checks of a template).
    QString html() const { return m_html; }
    // The listing tables laid out by the engine, in the layout's order.
    int listingCount() const { return int(m_listings.size()); }
    const ReportListing &listing(int i) const { return *m_listings[i]; }

private:
    // A block of a page: what one page shows of one part of the body, a
    // slice of a rich-text part or a run of a listing's rows under its
    // column header. A page is its blocks from top to bottom.
    struct PageBlock
    {
        bool listing = false;
        int part = 0;           // index into m_flows or m_listings
        double top = 0;         // on the page body
        double from = 0;        // rich text: where the slice starts in the part
        double height = 0;      // rich text: the slice's height
        int first = 0, end = 0; // listing: the rows [first, end)
    };

    ReportDocument();
    static std::shared_ptr<ReportDocument> start(const ReportTemplate &t);
    void layOut();
    // The parts of the rendered layout. With `firstPages`, up to the first
    // value not read, which must be in a listing's body: false when it is not.
    bool split(const std::vector<std::pair<QString, QImage>> &charts, bool firstPages,
               const Reading &reading);
    void cutPages();

    QString m_title;
    QString m_html;
    QString m_printedAt;
    QDateTime m_now;
    bool m_whole = true;
    bool m_landscape = false;
    QSizeF m_pageSize;
    QSizeF m_bodySize;
    int m_pageCount = 0;
    // The body's parts in order: rich text (flow) or a listing.
    std::vector<std::pair<bool, int>> m_parts;
    std::vector<std::unique_ptr<QTextDocument>> m_flows;
    std::vector<std::unique_ptr<ReportListing>> m_listings;
    std::vector<std::vector<PageBlock>> m_pages;
};
