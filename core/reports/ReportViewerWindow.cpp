#include "ReportViewerWindow.h"

#include "CursorEspera.h"
#include "DbError.h"
#include "Mensajes.h"
#include "Report.h"
#include "ReportError.h"
#include "ReportViewer.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>

namespace {

} // namespace

ReportViewerWindow::ReportViewerWindow(Member member, QWidget *parent)
    : Guarded(parent), m_member(std::move(member))
{
    setWindowTitle(m_member.caption);
    m_viewer = new ReportViewer(this);
    resize(900, 680);
}

ReportViewerWindow::~ReportViewerWindow() = default;

void ReportViewerWindow::PasarParametros(QString &texto, int &numero)
{
    pasarValores(texto, numero);
}

void ReportViewerWindow::pasarValores(const QVariant &parametro1, const QVariant &parametro2)
{
    m_parametro1 = parametro1;
    m_parametro2 = parametro2;
    m_parametersPassed = true;
}

void ReportViewerWindow::cargar()
{
    if (m_loading)
        return;
    m_loading = true;
    m_loaded = true;
    m_parametersPassed = false;
    m_viewer->clear();
    m_report.reset();

    CursorEspera hourglass;
    try {
        m_path = Report::folder() + '/' + m_member.templateFile();
        auto report = std::make_shared<Report>();
        report->open(m_path);
        m_report = report;
        for (const QString &name : report->parameterNames()) {
            if (name == QLatin1String("Parametro1"))
                report->setParameterValue(name, m_parametro1);
            else if (name == QLatin1String("Parametro2"))
                report->setParameterValue(name, m_parametro2);
        }
        m_viewer->setReportSource(report);
        if (m_member.fitPageWidth)
            m_viewer->fitPageWidth();
        m_viewer->setDisplayGroupTree(false);
        m_viewer->viewReport();
        hourglass.quitar();
    } catch (const ReportError &e) {
        hourglass.quitar();
        m_viewer->clear();
        m_report.reset();
        Mensajes::MsgBox(e.number() == ReportError::templateNotFound
                             ? QStringLiteral("El archivo de reporte no se encuentra, restáurelo "
                                              "de los discos de instalación")
                             : e.description(),
                         Mensajes::vbCritical);
    } catch (const DbError &e) {
        hourglass.quitar();
        m_viewer->clear();
        m_report.reset();
        Mensajes::mostrarFallo(QStringLiteral("El reporte no se pudo mostrar"), e);
    }
    m_loading = false;
    // The calls that make up this one showing are over once the events run.
    m_settling = true;
    QTimer::singleShot(0, this, [this] { m_settling = false; });
}

void ReportViewerWindow::setVisible(bool visible)
{
    const bool wasVisible = isVisible();
    if (visible) {
        QWidget *foco = QApplication::focusWidget();
        // Neither this window, nor its frame, nor a control of its own.
        if (foco && foco != this && !isAncestorOf(foco) && !foco->isAncestorOf(this))
            m_abridor = foco;
    }
    QWidget::setVisible(visible);
    if (!visible) {
        if (wasVisible && m_abridor)
            volverAlAbridor();
        return;
    }
    if (m_loading)
        return;
    // The report loads when the window first shows, and again when it is
    // asked for while open or after new parameters: a preview never shows
    // the data of an earlier request. One request may show the window more
    // than once (its frame, then itself); it loads once.
    if (!m_loaded || m_parametersPassed || (wasVisible && !m_settling))
        cargar();
}

void ReportViewerWindow::volverAlAbridor()
{
    // After the close is over: the area then activates a window of its own
    // choosing, which this one replaces.
    QTimer::singleShot(0, this, [abridor = m_abridor] {
        if (!abridor || !abridor->isVisible())
            return;
        for (QWidget *w = abridor; w; w = w->parentWidget())
            if (auto *sub = qobject_cast<QMdiSubWindow *>(w); sub && sub->mdiArea()) {
                sub->mdiArea()->setActiveSubWindow(sub);
                break;
            }
        abridor->window()->activateWindow();
        abridor->setFocus(Qt::OtherFocusReason);
    });
}

void ReportViewerWindow::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    // Top, left, height, width: the viewer fills the inner area exactly.
    m_viewer->move(0, 0);
    m_viewer->resize(width(), height());
}
