#pragma once

#include <QApplication>

// The hourglass over the whole program while a long read or write runs; put
// back when it goes out of scope, or earlier by quitar() (before a message
// box, which waits for the clerk).
class CursorEspera
{
public:
    CursorEspera() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~CursorEspera() { quitar(); }
    CursorEspera(const CursorEspera &) = delete;
    CursorEspera &operator=(const CursorEspera &) = delete;
    void quitar()
    {
        if (m_puesto)
            QApplication::restoreOverrideCursor();
        m_puesto = false;
    }

private:
    bool m_puesto = true;
};
