#pragma once

#include <QString>
#include <QStringList>

#include <vector>

// What an action of the benchmark costs: the bytes the server sent, the
// reads it left running behind it, and what it asked the server.
namespace ActionMeasure {

// Bytes the server sent on every connection: the program's two and the
// ones its grids count on (the server serves the benchmark alone).
double bytesSent();
// Statements running on connections of this account other than the one
// asking, and connections beyond the program's two.
bool backgroundBusy();
// Waits for the reads an action left running behind it (the grids' counts on
// connections of their own) and for their results to reach the windows; the
// number of probes of the server it took.
int awaitBackground();

// The statements the program's connections send, kept by the server's
// general log (as a table, through the instance's root on its socket) while
// it is on: on for one run of an action, off for the timed ones.
class StatementLog
{
public:
    // False when the root connection cannot be opened; the log stays off.
    bool open(const QString &socket);
    void start();
    // The statements of the program's account since start(), the log off
    // again: each distinct one (numbers and quoted values as "?") with how
    // many times it ran, most frequent first, and the total.
    QStringList stop(int *total);
    ~StatementLog();

private:
    bool m_open = false, m_on = false;
    QString m_since;
};

} // namespace ActionMeasure
