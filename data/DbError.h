#pragma once

#include <QString>
#include <stdexcept>

class QSqlError;

// A failure of the database: its error number and the driver's description,
// raised to whoever asked for the statement, the connection or the row.
class DbError : public std::runtime_error
{
public:
    DbError(int number, const QString &description)
        : std::runtime_error(description.toStdString()), m_number(number),
          m_description(description)
    {
    }

    static DbError from(const QSqlError &e);

    // The row a write addressed is no longer as it was read: another
    // workstation changed or deleted it. Not an error of the database, so it
    // carries no number of one; windows tell it in words of their own.
    static DbError filaNoEncontrada()
    {
        DbError e(0, QStringLiteral("No se encontró la fila para actualizar: "
                                    "otro usuario la modificó o la eliminó."));
        e.m_filaNoEncontrada = true;
        return e;
    }
    bool esFilaNoEncontrada() const { return m_filaNoEncontrada; }

    // A COMMIT whose answer never came (the connection was lost or timed out
    // once it was sent): the server may have committed or not, and only
    // asking it again tells which. The error keeps its number and words.
    static DbError commitIncierto(const DbError &causa)
    {
        DbError e = causa;
        e.m_commitIncierto = true;
        return e;
    }
    bool esCommitIncierto() const { return m_commitIncierto; }

    int number() const { return m_number; }
    // The driver's own words (the server's English for a server error); for
    // a log, not for the clerk.
    QString description() const { return m_description; }

    // The cause as the clerk reads it: the common server and client errors in
    // Spanish, each naming the table, column or value the server named, with
    // its number kept: "se perdió la comunicación con el servidor (Error
    // 2013)". An error of this system's own is its own text, with its number
    // when it has one.
    QString explicacion() const;
    // The connection failed (it could not be opened, was lost or was killed),
    // not the statement: every further statement of the same action meets
    // the same fault.
    bool esDeConexion() const;

private:
    int m_number;
    QString m_description;
    bool m_filaNoEncontrada = false;
    bool m_commitIncierto = false;
};
