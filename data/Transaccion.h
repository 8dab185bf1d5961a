#pragma once

#include <QString>

// Writes that stand or fall together: begun on construction, rolled back on
// destruction unless commit() ran. Raises DbError when the database refuses.
// A commit whose answer was lost (the connection gone or timed out with the
// COMMIT sent) raises a DbError that says so (esCommitIncierto): the writes
// may stand, and only the server, asked again, knows.
class Transaccion
{
public:
    explicit Transaccion(const QString &conexion);
    ~Transaccion();
    Transaccion(const Transaccion &) = delete;
    Transaccion &operator=(const Transaccion &) = delete;

    void commit();
    bool committed() const { return m_done; }

private:
    QString m_conexion;
    bool m_done = false;
    bool m_ended = false;
};

// Takes the next number of a counter (the stored one plus 1) and writes it
// back, in one statement, so two workstations never get the same number.
// `table` and `column` are fixed names of the system (checked, never typed).
int tomarSiguienteNumero(const QString &conexion, const QString &table,
                         const QString &column = QStringLiteral("numero"));
