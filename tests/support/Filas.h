#pragma once

#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

// The rows of a statement already run, each as its values joined by '|':
// what a test compares a table with.
inline QStringList filasUnidas(QSqlQuery &q)
{
    QStringList out;
    while (q.next()) {
        QStringList campos;
        for (int c = 0; c < q.record().count(); ++c)
            campos << q.value(c).toString();
        out << campos.join(u'|');
    }
    return out;
}
