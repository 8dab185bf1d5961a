/*
 * Shows one page of a report at a time as an image in a scroll area, with a bar for moving,
 * zooming, printing and PDF export. A source is attached first, then viewReport() reads its first
 * rows into m_document; page moves past those pages, printing and export go through readWhole(),
 * which replaces that document with the complete one. The document, the zero-based m_page (-1 when
 * nothing is shown) and the zoom mode are the shared state. Whatever changes them ends in
 * render(), which redraws the page and brings the bar up to date through updateControls().
 */
#include "ReportViewer.h"

#include "Progreso.h"

#include "CursorEspera.h"
#include "DbError.h"
#include "Mensajes.h"
#include "Report.h"
#include "ReportDocument.h"
#include "ReportError.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <QScrollArea>
#include <QScrollBar>
#include <QStandardPaths>
#include <QToolButton>
#include <QVBoxLayout>
#include <limits>

namespace {

// The object name is what findChild() looks a button up by, as the tests do with "exportar", so it
// must stay stable even if the visible text changes.
QToolButton *button(QWidget *parent, const QString &name, const QString &text, const QString &tip)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(text);
    b->setToolTip(tip);
    b->setAutoRaise(true);
    return b;
}

const int zoomSteps[] = {25, 50, 75, 100, 125, 150, 200, 300};

} // namespace

ReportViewer::ReportViewer(QWidget *parent) : Guarded(parent)
{
    setObjectName(QStringLiteral("crViewer"));
    auto *bar = new QWidget(this);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(4, 2, 4, 2);
    m_print = button(bar, QStringLiteral("imprimir"), QStringLiteral("Imprimir"),
                     QStringLiteral("Imprimir el reporte"));
    m_export = button(bar, QStringLiteral("exportar"), QStringLiteral("Exportar PDF"),
                      QStringLiteral("Exportar el reporte a PDF"));
    m_first = button(bar, QStringLiteral("primera"), QStringLiteral("|<"),
                     QStringLiteral("Primera página"));
    m_previous = button(bar, QStringLiteral("anterior"), QStringLiteral("<"),
                        QStringLiteral("Página anterior"));
    m_pageLabel = new QLabel(bar);
    m_pageLabel->setObjectName(QStringLiteral("pagina"));
    m_next = button(bar, QStringLiteral("siguiente"), QStringLiteral(">"),
                    QStringLiteral("Página siguiente"));
    m_last = button(bar, QStringLiteral("ultima"), QStringLiteral(">|"),
                    QStringLiteral("Última página"));
    m_zoom = new QComboBox(bar);
    m_zoom->setObjectName(QStringLiteral("zoom"));
    m_zoom->setToolTip(QStringLiteral("Zoom"));
    for (int z : zoomSteps)
        m_zoom->addItem(QStringLiteral("%1%").arg(z), z);
    // The two fit entries carry negative data, which no percentage can equal; the activated
    // handler and updateControls() both tell them apart by -1 and -2.
    m_zoom->addItem(QStringLiteral("Ancho de página"), int(-1));
    m_zoom->addItem(QStringLiteral("Página completa"), int(-2));
    row->addWidget(m_print);
    row->addWidget(m_export);
    row->addSpacing(12);
    row->addWidget(m_first);
    row->addWidget(m_previous);
    row->addWidget(m_pageLabel);
    row->addWidget(m_next);
    row->addWidget(m_last);
    row->addSpacing(12);
    row->addWidget(m_zoom);
    row->addStretch();

    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("paginas"));
    m_scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_scroll->setBackgroundRole(QPalette::Dark);
    m_view = new QLabel;
    m_view->setObjectName(QStringLiteral("vista"));
    // The label is created without a parent because setWidget() makes the scroll area its owner.
    m_scroll->setWidget(m_view);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(bar);
    column->addWidget(m_scroll, 1);

    connect(m_first, &QToolButton::clicked, this, &ReportViewer::showFirstPage);
    connect(m_previous, &QToolButton::clicked, this, &ReportViewer::showPreviousPage);
    connect(m_next, &QToolButton::clicked, this, &ReportViewer::showNextPage);
    connect(m_last, &QToolButton::clicked, this, &ReportViewer::showLastPage);
    connect(m_print, &QToolButton::clicked, this, &ReportViewer::printReport);
    connect(m_export, &QToolButton::clicked, this, &ReportViewer::exportReport);
    // `activated` comes only from the user's choice, not from setCurrentIndex(), so
    // updateControls() can select an entry without starting another render().
    connect(m_zoom, &QComboBox::activated, this, [this](int index) {
        const int z = m_zoom->itemData(index).toInt();
        if (z == -1)
            fitPageWidth();
        else if (z == -2)
            fitWholePage();
        else
            setZoom(z);
    });
    updateControls();
}

ReportViewer::~ReportViewer() = default;

// Only attaches the report: with no document and page -1, render() blanks the view until
// viewReport() is called.
void ReportViewer::setReportSource(std::shared_ptr<Report> report)
{
    m_source = std::move(report);
    m_document.reset();
    m_page = -1;
    render();
}

// The old document is dropped before the reading starts. If runFirstPages() raises, the viewer
// holds no document and render() is not reached, so the caller has to catch the error and call
// clear(), as ReportViewerWindow::cargar() does. Without an open source the view simply ends up
// blank.
void ReportViewer::viewReport()
{
    m_document.reset();
    m_page = -1;
    if (m_source && m_source->isOpen()) {
        m_document = m_source->runFirstPages(firstRows);
        m_page = 0;
    }
    render();
}

bool ReportViewer::isWhole() const
{
    return !m_document || m_document->isWhole();
}

// Runs the source again from the start into a second document and swaps it in only on success, so
// a stop or a failure leaves the first pages on screen. Callers must give up when it returns
// false; with nothing shown it is false too.
bool ReportViewer::readWhole()
{
    if (!m_document)
        return false;
    if (m_document->isWhole())
        return true;
    const auto source = m_source; // the viewer may be given another meanwhile
    const auto shown = m_document;
    std::shared_ptr<ReportDocument> whole;
    CursorEspera hourglass;
    try {
        Progreso progreso(this, QStringLiteral("Leer reporte"), m_progressDelay);
        // The value paso() returns goes back to the reading, which is how the progress dialog can
        // stop it.
        whole = source->run([&](int percent) {
            return progreso.paso(percent, 100, QStringLiteral("Leyendo el reporte…"));
        });
    } catch (const ReportError &e) {
        // The wait cursor goes before the message box opens, so that the user answers it with the
        // normal one.
        hourglass.quitar();
        Mensajes::MsgBox(e.description(), Mensajes::vbCritical);
        return false;
    } catch (const DbError &e) {
        hourglass.quitar();
        Mensajes::mostrarFallo(QStringLiteral("El reporte no se pudo leer entero"), e);
        return false;
    }
    hourglass.quitar();
    if (!whole || m_document != shown)
        return false; // stopped, or another report came meanwhile
    m_document = whole;
    // The second reading may give fewer pages than the first: with index 2 shown and 2 pages in
    // the whole report, the page becomes min(2, 1) = 1, the last one.
    m_page = std::min(m_page, m_document->pageCount() - 1);
    render();
    return true;
}

void ReportViewer::clear()
{
    m_source.reset();
    m_document.reset();
    m_page = -1;
    render();
}

int ReportViewer::pageCount() const
{
    return m_document ? m_document->pageCount() : 0;
}

void ReportViewer::showFirstPage()
{
    showPage(1);
}
void ReportViewer::showPreviousPage()
{
    showPage(currentPage() - 1);
}
void ReportViewer::showNextPage()
{
    showPage(currentPage() + 1);
}
// Until the report is whole, pageCount() counts just the pages its first rows fill, so the rest
// must be read before the last page is known.
void ReportViewer::showLastPage()
{
    if (!readWhole())
        return;
    showPage(pageCount());
}

// Takes a 1-based page and clamps it, so 0 shows page 1. With 3 pages from the first rows, asking
// for 4 reads the whole report: if that has 12 pages, page 4 is shown; if it still has 3, the
// request falls back to 3 and, when that page is already up, nothing more is drawn.
void ReportViewer::showPage(int page)
{
    if (!m_document)
        return;
    if (page > pageCount() && !readWhole())
        return;
    const int p = std::clamp(page, 1, pageCount()) - 1;
    if (p == m_page)
        return;
    m_page = p;
    render();
    m_scroll->verticalScrollBar()->setValue(0);
}

void ReportViewer::setZoom(int percent)
{
    m_zoomMode = Zoom::Percent;
    m_percent = std::clamp(percent, 10, 400);
    render();
}

// Stores the mode, not a percentage: zoomPercent() works it out again at each render(), and
// m_percent keeps the last fixed zoom.
void ReportViewer::fitPageWidth()
{
    m_zoomMode = Zoom::PageWidth;
    render();
}

void ReportViewer::fitWholePage()
{
    m_zoomMode = Zoom::WholePage;
    render();
}

int ReportViewer::zoomPercent() const
{
    if (m_zoomMode == Zoom::Percent || !m_document)
        return m_percent;
    const QSizeF page = m_document->pageSize();
    // 24 pixels are held back in each direction, so the fitted page does not fill the viewport to
    // its edges.
    const QSize room = m_scroll->viewport()->size() - QSize(24, 24);
    double f = room.width() / page.width();
    if (m_zoomMode == Zoom::WholePage)
        f = std::min(f, room.height() / page.height());
    // With 800 pixels of room and a page 600 wide, 1.333 becomes 133; cutting the fraction keeps
    // the page within the room. The floor of 10 matters in a tiny viewport, where the room can be
    // zero or negative.
    return std::max(10, int(f * 100));
}

// The whole report is read before the dialog opens, because the page range offered there comes
// from pageCount().
void ReportViewer::printReport()
{
    if (!readWhole())
        return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setFromTo(1, pageCount());
    QPrintDialog dialog(&printer, this);
    dialog.setMinMax(1, pageCount());
    if (dialog.exec() != QDialog::Accepted)
        return;
    const auto document = m_document; // the viewer may be given another meanwhile
    withProgress(QStringLiteral("Imprimir reporte"), [&](const ReportDocument::Progress &progress) {
        return document->print(printer, progress);
    });
}

void ReportViewer::exportReport()
{
    if (!readWhole())
        return;
    QString path = Mensajes::GuardarArchivo(
        QStringLiteral("Exportar reporte"), QStringLiteral("Documento PDF (*.pdf)"),
        QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    if (path.isEmpty())
        return;
    if (!path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        path += QStringLiteral(".pdf");
    QString error;
    const auto document = m_document; // the viewer may be given another meanwhile
    const bool written = withProgress(QStringLiteral("Exportar reporte"),
                                      [&](const ReportDocument::Progress &progress) {
                                          return document->exportPdf(path, &error, progress);
                                      });
    // A false result without an error text means the export was stopped, which needs no message.
    if (!written && !error.isEmpty())
        Mensajes::MsgBox(error, Mensajes::vbCritical);
}

bool ReportViewer::withProgress(
    const QString &title, const std::function<bool(const std::function<bool(int, int)> &)> &job)
{
    Progreso progreso(this, title, m_progressDelay);
    return job([&](int page, int count) {
        // `page` is the one about to be written, so page - 1 are done: the first of 5 reports 0 of
        // 5 and the last 4 of 5.
        return progreso.paso(page - 1, count,
                             QStringLiteral("Exportando página %1 de %2").arg(page).arg(count));
    });
}

void ReportViewer::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    // A fixed percentage does not depend on the window's size, so only the fit modes need a new
    // image.
    if (m_zoomMode != Zoom::Percent)
        render();
}

void ReportViewer::render()
{
    if (!m_document || m_page < 0) {
        m_view->setPixmap(QPixmap());
        m_view->resize(0, 0);
        updateControls();
        return;
    }
    const double scale = zoomPercent() / 100.0;
    const double ratio = devicePixelRatioF();
    // The page is drawn in device pixels and shown in logical ones: at a ratio of 2, an image 1600
    // wide gives a label 800 wide, and stays sharp. `shown` has to be taken before the image is
    // moved into the pixmap.
    QImage img = m_document->pageImage(m_page, scale * ratio);
    img.setDevicePixelRatio(ratio);
    const QSize shown = (QSizeF(img.size()) / ratio).toSize();
    // The page's pixels become the pixmap's, not a copy of them.
    m_view->setPixmap(QPixmap::fromImage(std::move(img)));
    m_view->resize(shown);
    updateControls();
}

void ReportViewer::updateControls()
{
    const bool shown = m_document != nullptr;
    const bool whole = isWhole();
    m_first->setEnabled(shown && m_page > 0);
    m_previous->setEnabled(shown && m_page > 0);
    // While the report is not whole, further pages may follow the last one known, so these two
    // stay enabled there; pressing them reads the rest.
    m_next->setEnabled(shown && (m_page < pageCount() - 1 || !whole));
    m_last->setEnabled(shown && (m_page < pageCount() - 1 || !whole));
    m_print->setEnabled(shown);
    m_export->setEnabled(shown);
    m_zoom->setEnabled(shown);
    // Until the report is whole its page count is not known.
    m_pageLabel->setText(!shown ? QString()
                         : whole
                             ? QStringLiteral("Página %1 de %2").arg(currentPage()).arg(pageCount())
                             : QStringLiteral("Página %1 de ?").arg(currentPage()));
    int index = -1;
    if (m_zoomMode == Zoom::PageWidth)
        index = m_zoom->findData(-1);
    else if (m_zoomMode == Zoom::WholePage)
        index = m_zoom->findData(-2);
    else
        index = m_zoom->findData(m_percent);
    if (index >= 0)
        m_zoom->setCurrentIndex(index);
    else
        m_zoom->setEditText(QStringLiteral("%1%").arg(m_percent));
}
