#pragma once

#include <QElapsedTimer>
#include <QString>

#include <memory>

class QProgressDialog;
class QWidget;

// The progress of a long job: nothing for a short one; once the job has run
// longer than the delay, the dialog "progreso" with its "Cancelar" button,
// moved on at each step.
class Progreso
{
public:
    Progreso(QWidget *ventana, const QString &titulo, int demoraMs = demora());
    ~Progreso();
    Progreso(const Progreso &) = delete;
    Progreso &operator=(const Progreso &) = delete;

    // Step `hecho` of `total`, with its text; false once "Cancelar" was pressed.
    bool paso(int hecho, int total, const QString &texto);

    // The delay of the progress that jobs not given one wait before they
    // show it (a second; the tests shorten it).
    static int demora();
    static void fijarDemora(int ms);

private:
    std::unique_ptr<QProgressDialog> m_dialogo;
    QElapsedTimer m_reloj;
    int m_demora;
};
