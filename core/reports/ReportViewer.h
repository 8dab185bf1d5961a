#pragma once

#include "Guarded.h"

#include <QWidget>
#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QScrollArea;
class QToolButton;
class Report;
class ReportDocument;

// The report viewer control: shows an open report's pages with zoom, fit,
// page moves, printing (the system's print dialog) and export to PDF.
class ReportViewer : public Guarded<QWidget>
{
    Q_OBJECT
public:
    enum class Zoom { Percent, PageWidth, WholePage };

    explicit ReportViewer(QWidget *parent = nullptr);
    ~ReportViewer() override;

    // The open report it shows; running it happens at viewReport().
    void setReportSource(std::shared_ptr<Report> report);
    std::shared_ptr<Report> reportSource() const { return m_source; }
    // Kept for the window's steps; this viewer has no group tree.
    void setDisplayGroupTree(bool on) { m_groupTree = on; }
    bool displayGroupTree() const { return m_groupTree; }
    // Reads the report's first rows and shows its first page; raises DbError
    // or ReportError. A long listing shows the pages its first rows fill,
    // numbered "de ?" until the rest is read: that happens when the clerk
    // asks for a page past them, the last page, printing or export.
    void viewReport();
    // How many rows of each statement a report is first shown from.
    static constexpr int firstRows = 100;
    // Whether the report shown is whole (or nothing is shown).
    bool isWhole() const;
    // Reads the rest of a report shown from its first rows, with the wait
    // cursor and, past the progress delay, the progress with "Cancelar".
    // False when it was stopped or failed (the failure shown): the first
    // pages stay.
    bool readWhole();
    // Drops the report and shows nothing.
    void clear();

    std::shared_ptr<ReportDocument> document() const { return m_document; }
    // The pages it can show now: every page once the report is whole.
    int pageCount() const;
    int currentPage() const { return m_page + 1; } // 1-based; 0 when empty

    void showFirstPage();
    void showPreviousPage();
    void showNextPage();
    void showLastPage();
    void showPage(int page); // 1-based

    void setZoom(int percent);
    void fitPageWidth();
    void fitWholePage();
    Zoom zoomMode() const { return m_zoomMode; }
    int zoomPercent() const;

    // The system's print dialog, then the printer.
    void printReport();
    // Asks for the file and writes the pages to it as PDF.
    void exportReport();
    // How long an export or a print runs before it shows its progress, with
    // the button that stops it.
    void setProgressDelay(int ms) { m_progressDelay = ms; }

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    void render();
    void updateControls();
    // Runs `job` with the progress dialog it is given once it has taken longer
    // than the delay; false when it stopped.
    bool withProgress(const QString &title,
                      const std::function<bool(const std::function<bool(int, int)> &)> &job);

    std::shared_ptr<Report> m_source;
    std::shared_ptr<ReportDocument> m_document;
    bool m_groupTree = true;
    int m_page = -1;
    Zoom m_zoomMode = Zoom::Percent;
    int m_percent = 100;
    int m_progressDelay = 1000;

    QToolButton *m_first = nullptr;
    QToolButton *m_previous = nullptr;
    QToolButton *m_next = nullptr;
    QToolButton *m_last = nullptr;
    QLabel *m_pageLabel = nullptr;
    QComboBox *m_zoom = nullptr;
    QToolButton *m_print = nullptr;
    QToolButton *m_export = nullptr;
    QScrollArea *m_scroll = nullptr;
    QLabel *m_view = nullptr;
};
