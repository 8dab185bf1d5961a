#pragma once

#include "ReportTemplate.h"

#include <QImage>
#include <QSizeF>
#include <QString>
#include <QVariantMap>
#include <memory>

class QPainter;
class QPrinter;
class QTextDocument;

// A report laid out in pages: the template's statements run on their
// connection with the parameters bound, the layout filled with the rows, and
// the result cut into pages with the title and the page numbers on each.
// Units are those of a page at 96 points per inch.
class ReportDocument
{
public:
    ~ReportDocument();

    // Reads the data and lays out the pages; raises DbError when a statement
    // fails and ReportError when the layout does not parse.
    static std::shared_ptr<ReportDocument> build(const ReportTemplate &t, const QVariantMap &parameters);

    QString title() const { return m_title; }
    int pageCount() const { return m_pageCount; }
    QSizeF pageSize() const { return m_pageSize; }
    bool landscape() const { return m_landscape; }

    // Paints one page (0-based) with the painter in page units.
    void paintPage(QPainter &painter, int page) const;
    // The page as a picture, `scale` device pixels per page unit.
    QImage pageImage(int page, double scale) const;

    void print(QPrinter &printer) const;
    // Writes every page to a PDF file; false with the reason when it cannot.
    bool exportPdf(const QString &path, QString *error = nullptr) const;

    // The rich text the layout produced (for checks of a template).
    QString html() const { return m_html; }

private:
    ReportDocument();
    void layOut();

    QString m_title;
    QString m_html;
    QString m_printedAt;
    bool m_landscape = false;
    QSizeF m_pageSize;
    QSizeF m_bodySize;
    int m_pageCount = 0;
    std::unique_ptr<QTextDocument> m_doc;
};
