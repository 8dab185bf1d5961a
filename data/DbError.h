#pragma once

#include <QSqlError>
#include <QString>
#include <stdexcept>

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

    static DbError from(const QSqlError &e)
    {
        bool ok = false;
        int n = e.nativeErrorCode().toInt(&ok);
        QString text = e.databaseText().isEmpty() ? e.driverText() : e.databaseText();
        if (text.isEmpty())
            text = e.text();
        return DbError(ok ? n : -1, text);
    }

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

    int number() const { return m_number; }
    QString description() const { return m_description; }

private:
    int m_number;
    QString m_description;
    bool m_filaNoEncontrada = false;
};
