#pragma once

// What the recordset's reading (Recordset.cpp) and its writing
// (RecordsetEditing.cpp) both say to the database: the connection a statement
// runs on, a name quoted as an identifier, values bound by position, and the
// column a name or a number stands for. For the recordset's own files.

#include "DbError.h"
#include "Recordset.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>

namespace RecordsetSql {

inline QString quoteIdentifier(const QString &name)
{
    QString n = name;
    n.replace('`', "``");
    return '`' + n + '`';
}

inline QSqlDatabase connectionOf(const QString &name)
{
    QSqlDatabase db = QSqlDatabase::database(name, false);
    if (!db.isValid() || !db.isOpen())
        throw DbError(-1, QStringLiteral("La conexión %1 no está abierta").arg(name));
    return db;
}

inline void bindAll(QSqlQuery &q, const QVariantList &params)
{
    for (int i = 0; i < params.size(); ++i)
        q.bindValue(i, params[i]);
}

// A column by its number; one the statement does not have raises a DbError.
inline void requireColumn(const Recordset &r, int column)
{
    if (column < 0 || column >= r.columnCount())
        throw DbError(
            3265,
            QStringLiteral("No se encontró el elemento en la colección (columna %1).").arg(column));
}

// A column by its name; one the statement does not have raises a DbError.
inline int columnNamed(const Recordset &r, const QString &name)
{
    const int c = r.columnIndex(name);
    if (c < 0)
        throw DbError(3265,
                      QStringLiteral("No se encontró el elemento en la colección (%1).").arg(name));
    return c;
}

} // namespace RecordsetSql
