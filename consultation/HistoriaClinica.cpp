#include "HistoriaClinica.h"

#include "DbError.h"

#include <QDate>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

namespace HistoriaClinica {

namespace {

constexpr int duplicateKey = 1062;

QSqlQuery ejecutar(const QString &conexion, const QString &sentencia, const QVariantList &valores)
{
    QSqlQuery q(QSqlDatabase::database(conexion, false));
    if (!q.prepare(sentencia))
        throw DbError::from(q.lastError());
    for (const QVariant &v : valores)
        q.addBindValue(v);
    if (!q.exec())
        throw DbError::from(q.lastError());
    return q;
}

int historiaDe(const QString &conexion, int idMascota)
{
    QSqlQuery q = ejecutar(conexion,
                           QStringLiteral("select idhistoria from historias where idmascota=? order by idhistoria limit 1"),
                           {idMascota});
    return q.next() ? q.value(0).toInt() : 0;
}

} // namespace

int buscarOCrear(const QString &conexion, int idMascota)
{
    if (const int h = historiaDe(conexion, idMascota))
        return h;
    try {
        ejecutar(conexion, QStringLiteral("insert into historias (fecha, idmascota) values (?, ?)"),
                 {QDate::currentDate(), idMascota});
    } catch (const DbError &e) {
        // Another workstation created it between the look-up and the insert.
        if (e.number() != duplicateKey)
            throw;
    }
    const int h = historiaDe(conexion, idMascota);
    if (!h)
        throw DbError(-1, QStringLiteral("historias: no row for the animal after it was created"));
    return h;
}

int numeroPropuesto(const QString &conexion, int idHistoria)
{
    QSqlQuery q = ejecutar(conexion,
                           QStringLiteral("select coalesce(max(nroconsulta), 0) + 1 from consultas where idhistoria=?"),
                           {idHistoria});
    return q.next() ? q.value(0).toInt() : 1;
}

int tomarNumero(const QString &conexion, int idHistoria)
{
    ejecutar(conexion, QStringLiteral("select idhistoria from historias where idhistoria=? for update"), {idHistoria});
    return numeroPropuesto(conexion, idHistoria);
}

} // namespace HistoriaClinica
