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

    int number() const { return m_number; }
    QString description() const { return m_description; }

private:
    int m_number;
    QString m_description;
};
