/*
 * Shows a frameless start window and hands over to the login once, at whichever comes first: the
 * four-second timer, a key press or a click on the frame. All these paths end in Timer2_Timer,
 * where m_handedOver turns away a second trigger. Meanwhile a one-second timer moves the progress
 * bar.
 */
#include "frmSplash.h"

#include "WindowRegistry.h"

#include <QFrame>
#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

frmSplash::frmSplash(QWidget *parent) : Guarded(parent, Qt::FramelessWindowHint)
{
    // Lets the window itself hold the keyboard focus, for keyPressEvent.
    setFocusPolicy(Qt::StrongFocus);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_frame1 = new QFrame(this);
    m_frame1->setObjectName(QStringLiteral("Frame1"));
    m_frame1->setFrameShape(QFrame::Box);
    // The frame covers the window and has no click handler of its own, so its mouse events are
    // caught in eventFilter.
    m_frame1->installEventFilter(this);
    outer->addWidget(m_frame1);

    auto *lay = new QVBoxLayout(m_frame1);
    auto *image2 = new QLabel(m_frame1);
    image2->setObjectName(QStringLiteral("Image2"));
    image2->setAlignment(Qt::AlignCenter);
    image2->setPixmap(QIcon::fromTheme(QStringLiteral("applications-science"),
                                       style()->standardIcon(QStyle::SP_ComputerIcon))
                          .pixmap(96, 96));
    auto *label1 = new QLabel(
        QStringLiteral("Sistema para Veterinarias          ....:::  Dovrana 3.6.9 ::::.... "),
        m_frame1);
    label1->setObjectName(QStringLiteral("Label1"));
    label1->setAlignment(Qt::AlignCenter);
    m_progressBar1 = new QProgressBar(m_frame1);
    m_progressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    // Four steps, one for each tick of the one-second timer within the four-second one.
    m_progressBar1->setRange(0, 4);
    m_progressBar1->setValue(0);
    m_progressBar1->setTextVisible(false);
    lay->addWidget(image2);
    lay->addWidget(label1);
    lay->addWidget(m_progressBar1);
    // The frame's children let clicks through to it.
    for (QWidget *w : {static_cast<QWidget *>(image2), static_cast<QWidget *>(label1),
                       static_cast<QWidget *>(m_progressBar1)})
        w->setAttribute(Qt::WA_TransparentForMouseEvents);

    setFixedSize(480, 260);
    // move() takes the top-left corner, so half the window comes off the screen's centre: on a
    // 1920 by 1080 screen at the origin, (959, 539) - (239, 129) = (720, 410).
    if (QScreen *s = QGuiApplication::primaryScreen())
        move(s->geometry().center() - rect().center());

    m_timer1 = new QTimer(this);
    m_timer1->setObjectName(QStringLiteral("Timer1"));
    m_timer1->setInterval(1000);
    connect(m_timer1, &QTimer::timeout, this, &frmSplash::Timer1_Timer);
    m_timer2 = new QTimer(this);
    m_timer2->setObjectName(QStringLiteral("Timer2"));
    m_timer2->setInterval(4000);
    connect(m_timer2, &QTimer::timeout, this, &frmSplash::Timer2_Timer);
    m_timer1->start();
    m_timer2->start();
}

void frmSplash::Timer1_Timer()
{
    // The count normally ends near 4, when Timer2_Timer stops this timer; if it ran on, it would
    // return to 0 after 59.
    m_contadorSplash = qint16((m_contadorSplash + 1) % 60);
    m_progressBar1->setValue(m_contadorSplash);
}

void frmSplash::Timer2_Timer()
{
    if (m_handedOver)
        return;
    // Set before the login is shown, so that a key or click arriving during the hand-over returns
    // at the check above.
    m_handedOver = true;
    m_timer1->stop();
    m_timer2->stop();
    // Hidden first, closed after: closing the only window before the login
    // stands would end the program.
    hide();
    WindowRegistry::show(QStringLiteral("Form_Login"));
    close();
}

// Whatever the key, the splash ends. A DbError from opening the login is shown here, because an
// exception must not pass through Qt's event delivery.
void frmSplash::keyPressEvent(QKeyEvent *)
try {
    Timer2_Timer();
} catch (const DbError &e) {
    Mensajes::mostrarError(e);
}

// The release of the button counts, not the press, and true ends its delivery. After a DbError the
// event also counts as handled.
bool frmSplash::eventFilter(QObject *watched, QEvent *event)
try {
    if (watched == m_frame1 && event->type() == QEvent::MouseButtonRelease) {
        Timer2_Timer();
        return true;
    }
    return QWidget::eventFilter(watched, event);
} catch (const DbError &e) {
    Mensajes::mostrarError(e);
    return true;
}
