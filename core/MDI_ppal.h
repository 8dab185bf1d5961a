#pragma once

#include "Guarded.h"

#include <QMainWindow>

class MessageListener;
class QAction;
class QLabel;
class QMdiArea;
class QMenu;
class QTimer;
class QToolBar;
class StationAnnouncement;

// The one main window: the menus and the toolbar that open every other
// window (subject to the level checks), the status bar, the timer that
// re-reads the settings row, the message listener and the exit.
class MDI_ppal : public Guarded<QMainWindow>
{
    Q_OBJECT
public:
    struct Entry;

    explicit MDI_ppal(QWidget *parent = nullptr);
    ~MDI_ppal() override;

    // The listener's two public operations.
    void abrirpuerto();
    // Appends the received text to the received-message window, shows it
    // and listens again; the label is not shown.
    void Agrego_Texto(const QString &etiqueta, const QString &recibido);

    // Every 20 seconds: the settings row as another workstation may have left it.
    void Timer1_Timer();

    // Closes the window without the exit question or any exit step (tests).
    void closeWithoutAsking();

    // The desktop calculators looked for, in order; starts the first found,
    // detached. False when none is installed.
    static const QStringList &calculators();
    static bool startCalculator();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void buildMenus();
    void buildToolbar();
    void buildStatusBar();
    QAction *addEntry(QMenu *menu, const Entry &e);
    void run(const Entry &e);
    void refreshEntries();
    void followToolbarFlag();
    void updateStatusBar();
    void reabrirpuerto();
    int readFiscalSwitch();

    QMdiArea *m_mdi;
    QToolBar *m_toolbar = nullptr;
    QTimer *m_timer1;
    QTimer *m_clock;
    MessageListener *m_tcp;
    StationAnnouncement *m_anuncio;
    QList<QLabel *> m_panels;
    QList<QPair<QAction *, const Entry *>> m_entries;
    bool m_closeWithoutAsking = false;
    bool m_timerFailing = false; // the timer's last re-read failed and was said
};
