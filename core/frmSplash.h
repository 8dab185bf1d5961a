#pragma once

#include "Guarded.h"

#include <QWidget>

class QFrame;
class QProgressBar;
class QTimer;

// The first window of every run: it shows for four seconds, or until a key
// is pressed or its frame clicked, and then hands over to the login.
class frmSplash : public Guarded<QWidget>
{
    Q_OBJECT
public:
    explicit frmSplash(QWidget *parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Timer1_Timer();
    // What Timer2 does: close the splash, then show the login.
    void Timer2_Timer();

    QFrame *m_frame1;
    QProgressBar *m_progressBar1;
    QTimer *m_timer1;
    QTimer *m_timer2;
    qint16 m_contadorSplash = 0;
    bool m_handedOver = false;
};
