/*
 * Wraps a QProgressDialog that stays hidden until paso() finds the job's clock past the delay. The
 * clock starts in the constructor, and the job must keep calling paso(), which shows the dialog,
 * moves it and reports a cancellation.
 */
#include "Progreso.h"

#include <QApplication>
#include <QCoreApplication>
#include <QProgressDialog>

#include <limits>

namespace {
// One value for the whole program, read as the default argument when a Progreso is built; changing
// it leaves those already built as they are.
int g_demora = 1000;
}

int Progreso::demora()
{
    return g_demora;
}

void Progreso::fijarDemora(int ms)
{
    g_demora = ms;
}

Progreso::Progreso(QWidget *ventana, const QString &titulo, int demoraMs)
    : m_dialogo(
          std::make_unique<QProgressDialog>(ventana ? ventana : QApplication::activeWindow())),
      m_demora(demoraMs)
{
    // The dialog shows itself only when told: a short job shows none.
    QProgressDialog &d = *m_dialogo;
    d.setObjectName(QStringLiteral("progreso"));
    d.setWindowTitle(titulo);
    d.setCancelButtonText(QStringLiteral("Cancelar"));
    d.setWindowModality(Qt::WindowModal);
    // Qt would otherwise show the dialog by its own timer; the largest int puts that off for over
    // 24 days.
    d.setMinimumDuration(std::numeric_limits<int>::max());
    // With automatic reset on, reaching the maximum would clear the cancelled state that paso()
    // returns.
    d.setAutoClose(false);
    d.setAutoReset(false);
    d.hide();
    m_reloj.start();
}

Progreso::~Progreso()
{
    m_dialogo->hide();
}

// The job should stop at false: Cancelar hides the dialog, and a further step would show it again.
bool Progreso::paso(int hecho, int total, const QString &texto)
{
    QProgressDialog &d = *m_dialogo;
    if (!d.isVisible() && m_reloj.elapsed() >= m_demora) {
        d.setRange(0, total);
        d.show();
    }
    if (d.isVisible()) {
        d.setLabelText(texto);
        d.setValue(std::min(hecho, total));
        // The job holds the thread, so the click on Cancelar is handled here, as are the program's
        // other waiting events.
        QCoreApplication::processEvents();
    }
    return !d.wasCanceled();
}
