#include "BloqueoNombrado.h"

#include "DbError.h"
#include "Reconnect.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <algorithm>

BloqueoNombrado::BloqueoNombrado(const QString &conexion, const QString &nombre, int segundos)
    : m_conexion(conexion), m_nombre(nombre)
{
    // Nothing is held yet: on a lost connection it may be asked for again.
    Reconnect::run(conexion, [&] {
        QSqlDatabase db = QSqlDatabase::database(conexion, false);
        if (!db.isValid() || !db.isOpen())
            throw DbError(-1, QStringLiteral("La conexión %1 no está abierta").arg(conexion));
        QSqlQuery q(db);
        if (!q.prepare(QStringLiteral("select get_lock(?, ?)")))
            throw DbError::from(q.lastError());
        q.addBindValue(nombre);
        // Never longer than the connection's other lock waits, so that the
        // wait ends before the statement's own time-out.
        const int limite = Reconnect::lockTimeout(conexion);
        q.addBindValue(limite > 0 ? std::min(segundos, limite) : segundos);
        if (!q.exec())
            throw DbError::from(q.lastError());
        if (!q.next() || q.value(0).isNull() || q.value(0).toInt() != 1)
            throw DbError(-1, QStringLiteral("Otro puesto está escribiendo en %1; vuelva a "
                                             "intentarlo en un momento.")
                                  .arg(nombre));
    });
}

BloqueoNombrado::~BloqueoNombrado()
{
    // A release that fails (the connection is gone) leaves nothing held: the
    // server frees a session's locks when the session ends.
    QSqlDatabase db = QSqlDatabase::database(m_conexion, false);
    if (!db.isValid() || !db.isOpen())
        return;
    QSqlQuery q(db);
    if (q.prepare(QStringLiteral("select release_lock(?)"))) {
        q.addBindValue(m_nombre);
        q.exec();
    }
}
