#include "HistoriaClinica.h"

#include "DbError.h"
#include "Modulo_Abrir.h"

#include <QDate>
#include <QVariant>

namespace HistoriaClinica {

namespace {

constexpr int duplicateKey = 1062;

// The first column of the first row, or `ninguno` without a row.
int primero(const RecordsetPtr &r, int ninguno)
{
    return r->isOpen() && !r->eof() ? r->field(0).toInt() : ninguno;
}

int historiaDe(const QString &conexion, int idMascota)
{
    return primero(
        Modulo_Abrir::ejecutar(
            conexion,
            QStringLiteral(
                "select idhistoria from historias where idmascota=? order by idhistoria limit 1"),
            {idMascota}),
        0);
}

} // namespace

int buscarOCrear(const QString &conexion, int idMascota)
{
    if (const int h = historiaDe(conexion, idMascota))
        return h;
    try {
        Modulo_Abrir::ejecutar(
            conexion, QStringLiteral("insert into historias (fecha, idmascota) values (?, ?)"),
            {QDate::currentDate(), idMascota});
    } catch (const DbError &e) {
        // Another workstation created it between the look-up and the insert.
        if (e.number() != duplicateKey)
            throw;
    }
    const int h = historiaDe(conexion, idMascota);
    if (!h)
        throw DbError(
            -1, QStringLiteral("No se encontró la historia de la mascota después de crearla."));
    return h;
}

int numeroPropuesto(const QString &conexion, int idHistoria)
{
    return primero(
        Modulo_Abrir::ejecutar(
            conexion,
            QStringLiteral(
                "select coalesce(max(nroconsulta), 0) + 1 from consultas where idhistoria=?"),
            {idHistoria}),
        1);
}

int tomarNumero(const QString &conexion, int idHistoria)
{
    Modulo_Abrir::ejecutar(
        conexion, QStringLiteral("select idhistoria from historias where idhistoria=? for update"),
        {idHistoria});
    return numeroPropuesto(conexion, idHistoria);
}

} // namespace HistoriaClinica
