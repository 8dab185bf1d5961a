#include "Transaccion.h"

#include "DbError.h"
#include "Reconnect.h"

#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

static QSqlDatabase openConnection(const QString &name)
{
    QSqlDatabase db = QSqlDatabase::database(name, false);
    if (!db.isValid() || !db.isOpen())
        throw DbError(-1, QStringLiteral("La conexión %1 no está abierta").arg(name));
    return db;
}

Transaccion::Transaccion(const QString &conexion) : m_conexion(conexion)
{
    // Beginning changes nothing yet: on a lost connection it may begin again.
    Reconnect::run(conexion, [&] {
        QSqlDatabase db = openConnection(conexion);
        if (!db.transaction())
            throw DbError::from(db.lastError());
    });
    Reconnect::transactionBegun(conexion);
}

Transaccion::~Transaccion()
{
    if (!m_done) {
        // A rollback that fails (the connection is gone) leaves nothing
        // behind either: the server drops an unfinished transaction.
        QSqlDatabase db = QSqlDatabase::database(m_conexion, false);
        if (db.isValid() && db.isOpen())
            db.rollback();
    }
    if (!m_ended)
        Reconnect::transactionEnded(m_conexion);
}

void Transaccion::commit()
{
    try {
        Reconnect::run(m_conexion, [&] {
            QSqlDatabase db = openConnection(m_conexion);
            if (!db.commit())
                throw DbError::from(db.lastError());
        });
    } catch (const DbError &e) {
        if (!Reconnect::isLost(e.number()))
            throw; // refused: the destructor rolls back
        // The transaction is over either way, committed or dropped with the
        // connection: nothing is left to roll back, and the connection may be
        // opened again at once to ask what became of it.
        m_done = true;
        m_ended = true;
        Reconnect::transactionEnded(m_conexion);
        throw DbError::commitIncierto(e);
    }
    m_done = true;
}

int tomarSiguienteNumero(const QString &conexion, const QString &table, const QString &column)
{
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!identifier.match(table).hasMatch() || !identifier.match(column).hasMatch())
        throw DbError(-1, QStringLiteral("Nombre de contador no válido"));
    int taken = 0;
    // A write: on a lost connection it is said, not taken again.
    Reconnect::run(conexion, [&] {
        QSqlQuery q(openConnection(conexion));
        // LAST_INSERT_ID(expr) keeps the new value for this connection alone:
        // the increment and the read are one atomic step on the row.
        if (!q.exec(QStringLiteral("update `%1` set `%2` = last_insert_id(coalesce(`%2`, 0) + 1)")
                        .arg(table, column)))
            throw DbError::from(q.lastError());
        if (q.numRowsAffected() < 1)
            throw DbError(-1, QStringLiteral("El contador %1 no tiene su fila").arg(table));
        if (!q.exec(QStringLiteral("select last_insert_id()")) || !q.next())
            throw DbError::from(q.lastError());
        taken = q.value(0).toInt();
    });
    return taken;
}
