/*
 * Turns one HTML table into a grid that can be painted a few rows at a time. Parsing reads the
 * table into one flat list of cells, and each row, header or body, keeps the index of its first
 * cell and a count. The layout then measures the cells, settles the column edges and gives each
 * row its height; painting relies on those stored numbers, so it must come after the layout. Rows
 * can be dropped in between, before anything is measured. Measuring is done at 96 dots per inch
 * whatever the output, and painting scales the fonts to match.
 */
#include "ReportListing.h"

#include <QFontMetricsF>
#include <QImage>
#include <QLineF>
#include <QPainter>
#include <QTextLayout>
#include <QVarLengthArray>
#include <algorithm>
#include <numeric>

namespace {

// The same greys as the table.datos rules in ReportDocument's style sheet, so a listing and a
// small rich-text table look alike; change them together.
const QColor headerBand(0xe0, 0xe0, 0xe0);
const QColor totalBand(0xf0, 0xf0, 0xf0);
const QColor gridColor(0x80, 0x80, 0x80);

// The tag between "<" and ">": its name and its attributes.
struct Tag
{
    // Views into the parsed text, not copies: a Tag must not outlive the HTML it was read from.
    QStringView name;
    QVarLengthArray<std::pair<QStringView, QStringView>, 6> attributes;

    // Empty both for a missing attribute and for one written without a value; has() tells them
    // apart, as nowrap needs.
    QStringView value(QStringView attribute) const
    {
        for (const auto &a : attributes)
            if (a.first.compare(attribute, Qt::CaseInsensitive) == 0)
                return a.second;
        return {};
    }
    bool has(QStringView attribute) const
    {
        for (const auto &a : attributes)
            if (a.first.compare(attribute, Qt::CaseInsensitive) == 0)
                return true;
        return false;
    }
    bool is(QStringView n) const { return name.compare(n, Qt::CaseInsensitive) == 0; }
};

// Reads one tag in a single pass. A closing tag keeps its slash in the name ("/tr"), so the caller
// can match it directly, while the slash of "br/" ends the name and is skipped.
Tag readTag(QStringView text)
{
    Tag t;
    qsizetype i = 0;
    const qsizetype n = text.size();
    auto skipBlanks = [&] {
        while (i < n && text[i].isSpace())
            ++i;
    };
    skipBlanks();
    qsizetype start = i;
    if (i < n && text[i] == '/') // a closing tag: "/tr"
        ++i;
    while (i < n && !text[i].isSpace() && text[i] != '/')
        ++i;
    t.name = text.mid(start, i - start);
    while (i < n) {
        skipBlanks();
        start = i;
        while (i < n && text[i] != '=' && !text[i].isSpace() && text[i] != '/')
            ++i;
        const QStringView key = text.mid(start, i - start);
        // A stray "/" or "=" gives an empty key; stepping over it is what keeps the loop moving
        // forward.
        if (key.isEmpty()) {
            ++i;
            continue;
        }
        skipBlanks();
        QStringView value;
        if (i < n && text[i] == '=') {
            ++i;
            skipBlanks();
            if (i < n && (text[i] == '"' || text[i] == '\'')) {
                const QChar quote = text[i++];
                start = i;
                while (i < n && text[i] != quote)
                    ++i;
                value = text.mid(start, i - start);
                // Steps past the closing quote. If the quote was not closed, the value runs to the
                // end and i passes n, which ends the loop.
                ++i;
            } else {
                start = i;
                while (i < n && !text[i].isSpace())
                    ++i;
                value = text.mid(start, i - start);
            }
        }
        t.attributes.append({key, value});
    }
    return t;
}

// A null character means the entity is not known, and the caller then keeps the text as written.
// Both "&#65;" and "&#x41;" give "A"; a code of 0x10000 or more does not fit in one QChar and
// counts as unknown.
QChar entity(QStringView name)
{
    if (name == u"amp")
        return '&';
    if (name == u"lt")
        return '<';
    if (name == u"gt")
        return '>';
    if (name == u"quot")
        return '"';
    if (name == u"apos")
        return '\'';
    if (name == u"nbsp")
        return QChar(0xa0);
    if (name.startsWith('#')) {
        bool ok = false;
        const uint code = name.size() > 1 && (name[1] == 'x' || name[1] == 'X')
                              ? name.mid(2).toUInt(&ok, 16)
                              : name.mid(1).toUInt(&ok);
        if (ok && code < 0x10000)
            return QChar(char16_t(code));
    }
    return QChar();
}

// A cell's rich text as the text it shows: blanks collapsed as in HTML, a
// <br/> a line break, entities read; bold when it holds <b>.
QString cellText(QStringView html, bool *bold, bool *breaks)
{
    QString out;
    out.reserve(html.size());
    // A blank still owed to the output. It is written when a visible character follows, so blanks
    // at the start, at the end and around a line break vanish, and a run of them becomes one space
    // even across a tag.
    bool blank = false;
    const qsizetype n = html.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = html[i];
        if (c == '<') {
            const qsizetype end = html.indexOf('>', i);
            if (end < 0)
                break;
            const Tag t = readTag(html.mid(i + 1, end - i - 1));
            if (t.is(u"br")) {
                out += QChar::LineSeparator;
                blank = false;
                *breaks = true;
            } else if (t.is(u"b") || t.is(u"strong")) {
                *bold = true;
            }
            i = end;
            continue;
        }
        if (c == ' ' || c == '\n' || c == '\t' || c == '\r') {
            blank = !out.isEmpty() && out.back() != QChar::LineSeparator;
            continue;
        }
        if (blank)
            out += ' ';
        blank = false;
        if (c == '&') {
            const qsizetype end = html.indexOf(';', i);
            // An "&" with no ";" within ten characters is plain text, so a loose ampersand does
            // not swallow what follows it.
            if (end > i && end - i <= 10) {
                const QChar e = entity(html.mid(i + 1, end - i - 1));
                if (!e.isNull()) {
                    out += e;
                    i = end;
                    continue;
                }
            }
        }
        out += c;
    }
    return out;
}

// An explicit align wins over the class; without either, heading cells are centred and the others
// go left.
Qt::Alignment alignmentOf(const Tag &t, bool header)
{
    const QStringView a = t.value(u"align");
    if (a.compare(u"right", Qt::CaseInsensitive) == 0)
        return Qt::AlignRight;
    if (a.compare(u"center", Qt::CaseInsensitive) == 0)
        return Qt::AlignHCenter;
    if (a.compare(u"left", Qt::CaseInsensitive) == 0)
        return Qt::AlignLeft;
    if (t.value(u"class").contains(u"monto"))
        return Qt::AlignRight;
    return header ? Qt::AlignHCenter : Qt::AlignLeft;
}

// A cell laid out in lines `width` wide, breaking between words, or within a
// word longer than the line.
void layOutLines(QTextLayout &layout, double width, Qt::Alignment align)
{
    QTextOption option(align);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    double y = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // A column narrower than its padding and border leaves no room at all; one unit is the
        // least a line is given.
        line.setLineWidth(std::max(1.0, width));
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    layout.endLayout();
}

} // namespace

// A one-pixel image made on the first call and kept, so the pointer stays valid. Its 3780 dots per
// metre are 96 per inch, which makes text measured on it come out in page units.
const QPaintDevice *ReportListing::layoutDevice()
{
    static const QImage device = [] {
        QImage i(1, 1, QImage::Format_ARGB32_Premultiplied);
        i.setDotsPerMeterX(3780); // 96 points per inch
        i.setDotsPerMeterY(3780);
        return i;
    }();
    return &device;
}

// Keeps the text the same size in page units on another device: 9 points is 12 dots at 96 dpi, and
// at 1200 dpi the font becomes 0.72 points, again 12 dots, which the painter's own scale then
// enlarges. A font sized in pixels has no point size and is returned as it is.
QFont ReportListing::fontOn(const QFont &font, const QPaintDevice *device)
{
    const int dpi = device ? device->logicalDpiY() : 96;
    if (dpi == 96 || dpi <= 0 || font.pointSizeF() <= 0)
        return font;
    QFont f = font;
    f.setPointSizeF(font.pointSizeF() * 96.0 / dpi);
    return f;
}

// Takes the whole opening tag, with its angle brackets, and the first characters after it. A table
// needs both the class and a <thead> right behind the tag to qualify; otherwise it stays rich
// text.
bool ReportListing::isListing(QStringView openingTag, QStringView afterTag)
{
    const qsizetype end = openingTag.indexOf('>');
    const Tag t = readTag(openingTag.mid(1, end < 0 ? -1 : end - 1));
    if (!t.is(u"table"))
        return false;
    // Split into words, so a class that merely contains "datos" does not match.
    const QList<QStringView> classes = t.value(u"class").split(' ', Qt::SkipEmptyParts);
    if (!classes.contains(QStringView(u"datos")))
        return false;
    return afterTag.trimmed().startsWith(u"<thead", Qt::CaseInsensitive);
}

ReportListing ReportListing::parse(QStringView html, const QFont &baseFont)
{
    ReportListing l;
    const qsizetype tagEnd = html.indexOf('>');
    const Tag table = readTag(html.mid(1, tagEnd - 1));
    bool ok = false;
    const double padding = table.value(u"cellpadding").toDouble(&ok);
    l.m_padding = ok ? padding : 1;
    // A width counts when given in percent: "50%" becomes a share of 0.5. Any other width is
    // ignored and the columns take their natural size.
    const QStringView width = table.value(u"width");
    if (width.endsWith('%'))
        l.m_widthShare = std::clamp(width.chopped(1).toDouble() / 100.0, 0.0, 1.0);
    l.m_centered = table.value(u"align").compare(u"center", Qt::CaseInsensitive) == 0;
    l.m_font = baseFont;
    const QStringView style = table.value(u"style");
    const qsizetype size = style.indexOf(u"font-size:");
    if (size >= 0) {
        QStringView v = style.mid(size + 10).trimmed();
        const qsizetype pt = v.indexOf(u"pt");
        const double points = pt > 0 ? v.left(pt).toDouble(&ok) : 0;
        if (ok && points > 0)
            l.m_font.setPointSizeF(points);
    }
    l.m_bold = l.m_font;
    l.m_bold.setBold(true);

    bool inHead = false;
    bool inRow = false;
    Row row;
    int column = 0;
    qsizetype pos = tagEnd + 1;
    // Closes the open row, if there is one. It runs at </tr> but also at the next <tr>, at
    // </thead> and at the end, so a row whose closing tag is left out is still kept.
    auto endRow = [&] {
        if (!inRow)
            return;
        row.cells = quint16(l.m_cells.size() - row.firstCell);
        // Counts grid columns, not cells: a cell spanning three columns adds three. The widest row
        // sets the number for the table.
        l.m_columns = std::max(l.m_columns, column);
        (row.header ? l.m_headerRows : l.m_rows).push_back(row);
        inRow = false;
    };
    while (pos < html.size()) {
        const qsizetype lt = html.indexOf('<', pos);
        if (lt < 0)
            break;
        const qsizetype gt = html.indexOf('>', lt);
        if (gt < 0)
            break;
        const Tag t = readTag(html.mid(lt + 1, gt - lt - 1));
        pos = gt + 1;
        if (t.is(u"thead")) {
            inHead = true;
        } else if (t.is(u"/thead")) {
            endRow();
            inHead = false;
        } else if (t.is(u"tr")) {
            endRow();
            row = Row();
            row.firstCell = quint32(l.m_cells.size());
            row.header = inHead;
            const QStringView cls = t.value(u"class");
            if (cls.contains(u"grupo"))
                row.kind = RowKind::Heading;
            else if (cls.contains(u"total"))
                row.kind = RowKind::Total;
            column = 0;
            inRow = true;
        } else if (t.is(u"/tr")) {
            endRow();
        } else if (t.is(u"td") || t.is(u"th")) {
            if (!inRow) { // a cell without its <tr>: a row of its own
                row = Row();
                row.firstCell = quint32(l.m_cells.size());
                row.header = inHead;
                column = 0;
                inRow = true;
            }
            const bool headCell = t.is(u"th");
            // Ends the cell at the next closing tag that begins with "</t". In "<td>x</tr>" that
            // is the row's own end, which is consumed with the cell, and the row is then closed by
            // the next <tr> or by the end.
            qsizetype close = html.indexOf(u"</t", pos);
            if (close < 0)
                close = html.size();
            Cell c;
            bool breaks = false;
            c.text = cellText(html.mid(pos, close - pos), &c.bold, &breaks);
            c.lines = breaks;
            c.bold = c.bold || headCell || row.header || row.kind != RowKind::Plain;
            c.nowrap = t.has(u"nowrap");
            c.align = quint8(alignmentOf(t, headCell).toInt());
            // A missing or unreadable colspan reads as 0 and is raised to 1; 255 is the most the
            // field holds.
            const int span = t.value(u"colspan").toInt();
            c.span = quint8(std::clamp(span, 1, 255));
            // The grid column where the cell starts: after a cell with colspan 3 in column 0, the
            // next one is in column 3.
            c.column = quint16(column);
            column += c.span;
            l.m_cells.push_back(std::move(c));
            const qsizetype after = html.indexOf('>', close);
            pos = after < 0 ? html.size() : after + 1;
        } else if (t.is(u"/table")) {
            break;
        }
    }
    endRow();
    l.m_columns = std::max(l.m_columns, 1);
    // Decided after the last row, because the number of columns is not known before. A plain grid
    // row has exactly one cell per column, which lets paint() draw its column lines together with
    // its neighbours'.
    for (auto *rows : {&l.m_rows, &l.m_headerRows})
        for (Row &r : *rows) {
            bool plain = r.cells == l.m_columns;
            for (quint32 i = r.firstCell; plain && i < r.firstCell + r.cells; ++i)
                plain = l.m_cells[i].span == 1;
            r.plainGrid = plain;
        }
    return l;
}

// The index doubles as the number of rows before the match, so it can go straight to keepRows(): 0
// keeps no row, and -1, for no match, keeps them all.
int ReportListing::firstRowHolding(QStringView text) const
{
    for (int i = 0; i < int(m_rows.size()); ++i) {
        const Row &r = m_rows[i];
        for (quint32 c = r.firstCell; c < r.firstCell + r.cells; ++c)
            if (m_cells[c].text.contains(text))
                return i;
    }
    return -1;
}

bool ReportListing::headerHolds(QStringView text) const
{
    for (const Row &r : m_headerRows)
        for (quint32 c = r.firstCell; c < r.firstCell + r.cells; ++c)
            if (m_cells[c].text.contains(text))
                return true;
    return false;
}

// Must run before layOut(), which measures whatever cells are left. A negative count, or one that
// drops nothing, leaves the listing alone. The number of columns stays that of the full table,
// even if the rows that needed them are gone.
void ReportListing::keepRows(int rows)
{
    if (rows < 0 || rows >= int(m_rows.size()))
        return;
    m_rows.resize(rows);
    // Only the cells of the rows kept are measured.
    std::vector<Cell> cells;
    // The kept cells move to a new list, header first, and each row's first index is rewritten to
    // its new place; the old indexes would point at the wrong cells.
    for (auto *list : {&m_headerRows, &m_rows})
        for (Row &r : *list) {
            const quint32 first = quint32(cells.size());
            for (quint32 i = r.firstCell; i < r.firstCell + r.cells; ++i)
                cells.push_back(std::move(m_cells[i]));
            r.firstCell = first;
        }
    m_cells = std::move(cells);
}

// For a text with line breaks, the width of its widest line, since the lines stand one under the
// other.
double ReportListing::textWidth(const Cell &c, const QFontMetricsF &fm)
{
    if (!c.lines)
        return fm.horizontalAdvance(c.text);
    double w = 0;
    for (QStringView line : QStringView(c.text).split(QChar::LineSeparator))
        w = std::max(w, fm.horizontalAdvance(line.toString()));
    return w;
}

// Widths first, heights after, as the number of lines in a cell depends on its column's width. The
// progress call returns nothing: ReportDocument stops a layout by throwing from it, which leaves
// this listing half measured and not fit to paint.
void ReportListing::layOut(double width, const std::function<void(int done, int total)> &progress)
{
    const QFontMetricsF regular(m_font, layoutDevice());
    const QFontMetricsF bold(m_bold, layoutDevice());
    // One line height and one baseline for both fonts, so regular and bold cells in a row line up.
    m_lineHeight = std::max(regular.height(), bold.height());
    m_ascent = regular.ascent();
    const double frame = 2 * m_padding + 1; // the padding on both sides and one border
    const double tableWidth = m_widthShare > 0 ? width * m_widthShare : width;

    // The widest text of each column, and where the columns must shrink the
    // widest word (or whole text that may not wrap).
    std::vector<double> widest(m_columns, frame), narrowest(m_columns, frame);
    const int cells = int(m_cells.size());
    for (int i = 0; i < cells; ++i) {
        if (progress && i % 8000 == 7999)
            progress(i, cells);
        Cell &c = m_cells[i];
        // Measured with the listing's two metrics, made once, not a pair a cell.
        c.width = float(c.text.isEmpty() ? 0 : textWidth(c, c.bold ? bold : regular));
        // A cell spanning several columns does not widen them; if its text does not fit their
        // joint width, it wraps.
        if (c.span == 1)
            widest[c.column] = std::max(widest[c.column], c.width + frame);
    }
    const double sumWidest = std::accumulate(widest.begin(), widest.end(), 0.0);
    // The second pass is needed just when the natural widths do not fit; otherwise the narrowest
    // widths stay at the bare frame and are not used.
    if (sumWidest > tableWidth) {
        for (const Cell &c : m_cells) {
            // Text that fits whole in the minimum found so far cannot raise it, which spares
            // splitting most repeated values into words.
            if (c.span != 1 || c.width + frame <= narrowest[c.column])
                continue;
            double least = c.width;
            if (!c.nowrap) {
                // The widest word is among the longest: measure those.
                const QList<QStringView> words = QStringView(c.text).split(' ', Qt::SkipEmptyParts);
                qsizetype longest = 0;
                for (QStringView w : words)
                    longest = std::max(longest, w.size());
                const QFontMetricsF &fm = c.bold ? bold : regular;
                // With a longest word of 12 characters, those of 10 or more are measured, since a
                // slightly shorter word can be wider in a proportional font.
                least = 0;
                for (QStringView w : words)
                    if (w.size() + 2 >= longest)
                        least = std::max(least, fm.horizontalAdvance(w.toString()));
            }
            narrowest[c.column] = std::max(narrowest[c.column], least + frame);
        }
    }

    // Each column its widest text when the table has room, the room left
    // shared out by the same measure; otherwise each its narrowest and the
    // rest by what it lacks; when even that does not fit, the widest are
    // capped to a common width and their text wraps anywhere.
    std::vector<double> widths(m_columns);
    const double sumNarrowest = std::accumulate(narrowest.begin(), narrowest.end(), 0.0);
    if (sumWidest <= tableWidth) {
        const double room = m_widthShare > 0 ? tableWidth - sumWidest : 0;
        // With 600 to fill and natural widths of 100 and 300, the 200 left over is split 50 and
        // 150, giving 150 and 450. Without a percent width there is nothing to share out.
        for (int c = 0; c < m_columns; ++c)
            widths[c] = widest[c] + room * widest[c] / sumWidest;
    } else if (sumNarrowest <= tableWidth) {
        // Above zero here, as the widest do not fit and the narrowest do. With widest 100 and 300,
        // narrowest 60 and 140, and a table of 300, the spare 100 goes 20 and 80: the columns
        // become 80 and 220.
        const double lacking = sumWidest - sumNarrowest;
        for (int c = 0; c < m_columns; ++c)
            widths[c] =
                narrowest[c] + (tableWidth - sumNarrowest) * (widest[c] - narrowest[c]) / lacking;
    } else {
        std::vector<double> sorted = narrowest;
        std::sort(sorted.begin(), sorted.end());
        // Goes from the smallest column up, letting each keep its width while it is within an
        // equal share of what remains. For 50, 100 and 400 in 300, the shares are 100, 125 and
        // 150: the first two fit, the last is capped to 150, and the sum is 300.
        double cap = tableWidth / m_columns, below = 0;
        for (int k = 0; k < m_columns; ++k) {
            const double c = (tableWidth - below) / (m_columns - k);
            if (sorted[k] > c) {
                cap = c;
                break;
            }
            below += sorted[k];
            cap = sorted[k];
        }
        for (int c = 0; c < m_columns; ++c)
            widths[c] = std::min(narrowest[c], cap);
    }
    // Holds one edge more than there are columns: widths 50, 100 and 150 give 0, 50, 150 and 300.
    // The last is the table's right edge, and a spanning cell's width is a difference of two
    // edges.
    m_left.assign(m_columns + 1, 0);
    for (int c = 0; c < m_columns; ++c)
        m_left[c + 1] = m_left[c] + widths[c];
    m_x = m_centered ? std::max(0.0, (width - m_left.back()) / 2) : 0;

    // Each row as high as its tallest cell; a cell wider than its column
    // is laid out in lines.
    for (auto *rows : {&m_headerRows, &m_rows})
        for (Row &r : *rows) {
            int lines = 1;
            for (quint32 i = r.firstCell; i < r.firstCell + r.cells; ++i) {
                Cell &c = m_cells[i];
                // The widest cell of a column may get exactly its own width, so the small
                // tolerance below keeps rounding from wrapping it.
                const double room = cellWidth(c) - frame;
                if (!c.lines && c.width <= room + 0.01)
                    continue;
                // Remembered for paintRow(), which must lay the cell out in lines again instead of
                // drawing it as one.
                c.lines = true;
                QTextLayout layout(c.text, fontOf(c), layoutDevice());
                layOutLines(layout, room, Qt::Alignment::fromInt(c.align));
                lines = std::max(lines, layout.lineCount());
            }
            // Three lines of 14 with a padding of 1 make 3 * 14 + 3 = 45.
            r.height = float(lines * m_lineHeight + frame);
        }
    // Kept apart because the page cutter sets this height aside on each page where the listing
    // appears.
    m_headerHeight = 0;
    for (const Row &r : m_headerRows)
        m_headerHeight += r.height;
}

// Body rows only, joined by tabs; an empty cell keeps its place, so the position still tells the
// column.
QString ReportListing::rowText(int row) const
{
    const Row &r = m_rows[row];
    QStringList out;
    for (quint32 i = r.firstCell; i < r.firstCell + r.cells; ++i)
        out << m_cells[i].text;
    return out.join('\t');
}

void ReportListing::paintRow(QPainter &p, const Row &r, double top, const QFont &font,
                             const QFont &bold) const
{
    // Half of the frame that layOut() added: the padding plus half the border, as grid lines are
    // centred on the column edges.
    const double inset = m_padding + 0.5;
    for (quint32 i = r.firstCell; i < r.firstCell + r.cells; ++i) {
        const Cell &c = m_cells[i];
        if (c.text.isEmpty())
            continue;
        const double left = m_x + m_left[c.column] + inset;
        const double room = cellWidth(c) - 2 * m_padding - 1;
        if (c.lines) {
            // Same font, device and width as in layOut(), so the text breaks where it did when the
            // row's height was set.
            QTextLayout layout(c.text, fontOf(c), layoutDevice());
            layOutLines(layout, room, Qt::Alignment::fromInt(c.align));
            layout.draw(&p, QPointF(left, top + inset));
            continue;
        }
        const QFont &f = c.bold ? bold : font;
        if (p.font() != f)
            p.setFont(f);
        // Placed with the width measured in layOut(), not measured again: with room for 80 and a
        // text of 50, right alignment shifts it 30 and centring 15.
        double x = left;
        if (c.align == Qt::AlignRight)
            x += room - c.width;
        else if (c.align == Qt::AlignHCenter)
            x += (room - c.width) / 2;
        // Drawing at a point takes the baseline, hence the ascent added to the top.
        p.drawText(QPointF(x, top + inset + m_ascent), c.text);
    }
}

// Paints rows [first, end) from `top` down, with the column header above them if asked. The range
// must lie within the rows; an empty one paints the header alone.
void ReportListing::paint(QPainter &p, double top, int first, int end, bool header) const
{
    p.save();
    const QFont font = fontOn(m_font, p.device());
    const QFont bold = fontOn(m_bold, p.device());
    p.setFont(font);
    p.setPen(Qt::black);
    const double left = m_x, right = m_x + m_left.back();

    // The bands first, then the texts, then the grid over them.
    double y = top;
    // Keeps each row with its position, so the later passes over texts and grid use the same
    // places as the bands.
    std::vector<std::pair<const Row *, double>> rows;
    rows.reserve((header ? m_headerRows.size() : 0) + std::max(0, end - first));
    if (header)
        for (const Row &r : m_headerRows) {
            p.fillRect(QRectF(left, y, right - left, r.height), headerBand);
            rows.emplace_back(&r, y);
            y += r.height;
        }
    for (int i = first; i < end; ++i) {
        const Row &r = m_rows[i];
        if (r.kind == RowKind::Total)
            p.fillRect(QRectF(left, y, right - left, r.height), totalBand);
        rows.emplace_back(&r, y);
        y += r.height;
    }
    for (const auto &[r, at] : rows)
        paintRow(p, *r, at, font, bold);

    // The grid: a line under each row; the columns' lines drawn once for a
    // run of rows that have one cell per column.
    QList<QLineF> lines;
    lines.reserve(qsizetype(rows.size()) * 2 + m_columns + 4);
    if (!rows.empty())
        lines << QLineF(left, top, right, top);
    double runTop = top;
    bool inRun = false;
    // Draws the column lines of the plain rows gathered so far as single strokes: forty rows of
    // five columns take six lines. Does nothing when no run is open.
    auto endRun = [&](double bottom) {
        if (inRun)
            for (int c = 0; c <= m_columns; ++c)
                lines << QLineF(m_x + m_left[c], runTop, m_x + m_left[c], bottom);
        inRun = false;
    };
    for (const auto &[r, at] : rows) {
        const double bottom = at + r->height;
        lines << QLineF(left, bottom, right, bottom);
        if (r->plainGrid) {
            if (!inRun)
                runTop = at;
            inRun = true;
            continue;
        }
        // A row with spans breaks the run at its top and draws its own verticals: both outer edges
        // and the left side of each cell after the first, so no line crosses a spanning cell.
        endRun(at);
        lines << QLineF(left, at, left, bottom) << QLineF(right, at, right, bottom);
        for (quint32 i = r->firstCell + 1; i < r->firstCell + r->cells; ++i) {
            const double x = m_x + m_left[m_cells[i].column];
            lines << QLineF(x, at, x, bottom);
        }
    }
    // The last run has no row after it to close it, so it ends at the bottom of what was painted.
    endRun(y);
    p.setPen(QPen(gridColor, 1));
    p.drawLines(lines);
    p.restore();
}
