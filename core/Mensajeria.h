#pragma once

#include "Guarded.h"

#include <QWidget>
#include <deque>

class QPlainTextEdit;

// The received-message window: the messages received while it is open, one
// per line, oldest first, up to the last maxText characters (older messages
// leave from the top). Closing it discards them.
class Mensajeria : public Guarded<QWidget>
{
    Q_OBJECT
public:
    static constexpr qsizetype maxText = 1024 * 1024;

    explicit Mensajeria(QWidget *parent = nullptr);

    // The text of the box Mensaje, whole: each message followed by CR LF.
    QString texto() const { return m_texto; }
    // Adds one message at the end, without laying out again what is shown.
    void agregar(const QString &mensaje);

private:
    void quitarPrimero();

    QPlainTextEdit *m_mensaje;
    // Kept apart from the box, which shows line breaks its own way.
    QString m_texto;
    // Per message kept, oldest first: its length in m_texto and in the box
    // (without the paragraph break that joins it to the one before).
    struct Largo
    {
        qsizetype texto, caja;
    };
    std::deque<Largo> m_largos;
};
