#pragma once

#include <QFont>
#include <QString>
#include <QStringView>
#include <functional>
#include <vector>

class QFontMetricsF;
class QPaintDevice;
class QPainter;

// A listing table of a report, laid out by the engine itself rather than by
// the rich-text layout: its cells are measured once, its column widths fixed
// for the whole listing, each row's height known, so that pages are cut by
// summing heights and a page draws only its own rows. It is read from a
// table of the rendered layout with class "datos" and a <thead>: the head's
// rows are repeated on every page on their grey band, the body's rows keep
// their kind (class "grupo" a group heading, class "total" a subtotal or
// total). Units are those of the page (1/96 inch).
class ReportListing
{
public:
    enum class RowKind : quint8 { Plain, Heading, Total };

    // Whether `openingTag` ("<table ...>") and what follows it make a listing.
    static bool isListing(QStringView openingTag, QStringView afterTag);
    // Reads the table from "<table" to its "</table>", in the report's base font.
    static ReportListing parse(QStringView html, const QFont &baseFont);

    // The first body row with a cell holding `text`; -1 when none does.
    int firstRowHolding(QStringView text) const;
    // Whether a cell of the column header holds `text`.
    bool headerHolds(QStringView text) const;
    // Keeps the first `rows` rows of the body (before layOut).
    void keepRows(int rows);

    // Measures the cells and fixes the columns for a body `width` wide;
    // `progress` is told the rows measured of the rows there are.
    void layOut(double width, const std::function<void(int done, int total)> &progress = {});

    int rowCount() const { return int(m_rows.size()); }
    double rowHeight(int row) const { return m_rows[row].height; }
    RowKind rowKind(int row) const { return m_rows[row].kind; }
    double headerHeight() const { return m_headerHeight; }
    // The text of a row's cells, joined by tabs (for checks of a template).
    QString rowText(int row) const;

    // Draws the column header at `top` (when `header`) and the rows
    // [first, end) under it; x 0 is the body's left edge.
    void paint(QPainter &p, double top, int first, int end, bool header) const;

    // The device that the measures are taken on: 96 points per inch.
    static const QPaintDevice *layoutDevice();
    // The font as it must be set on `device` to print at its size in page units.
    static QFont fontOn(const QFont &font, const QPaintDevice *device);

private:
    struct Cell
    {
        QString text;
        quint16 column = 0;
        quint8 span = 1;
        quint8 align = 0; // Qt::AlignmentFlag, horizontal
        bool nowrap = false;
        bool bold = false;
        bool lines = false; // wraps or holds line breaks: laid out in lines
        float width = 0;    // the text's width on one line
    };
    struct Row
    {
        quint32 firstCell = 0;
        quint16 cells = 0;
        RowKind kind = RowKind::Plain;
        bool header = false;
        bool plainGrid = false; // one cell per column: its grid is the table's
        float height = 0;
    };

    const QFont &fontOf(const Cell &c) const { return c.bold ? m_bold : m_font; }
    static double textWidth(const Cell &c, const QFontMetricsF &fm);
    double cellLeft(int column) const { return m_left[column]; }
    double cellWidth(const Cell &c) const { return m_left[c.column + c.span] - m_left[c.column]; }
    double heightOf(const Row &r);
    void paintRow(QPainter &p, const Row &r, double top, const QFont &font,
                  const QFont &bold) const;

    std::vector<Cell> m_cells;
    std::vector<Row> m_rows;       // the body's rows
    std::vector<Row> m_headerRows; // the head's rows
    int m_columns = 0;
    double m_padding = 3;
    double m_widthShare = 0; // of the body, 0 when the table takes its contents' width
    bool m_centered = false;
    QFont m_font;
    QFont m_bold;
    double m_lineHeight = 0;
    double m_ascent = 0;
    double m_x = 0;             // the table's left edge in the body
    std::vector<double> m_left; // the columns' left edges, and the table's right edge last
    double m_headerHeight = 0;
};
