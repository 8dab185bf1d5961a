/*
 * Finds or creates an animal's history and numbers its consultations, leaving the queries to
 * Historias. A key of 0 from the look-up means no history.
 */
#include "HistoriaClinica.h"

#include "DbError.h"
#include "Historias.h"

namespace HistoriaClinica {

namespace {

constexpr int duplicateKey = 1062;

} // namespace

int buscarOCrear(const QString &conexion, int idMascota)
{
    if (const int h = Historias::historiaDeMascota(conexion, idMascota))
        return h;
    try {
        Historias::crearHistoria(conexion, idMascota);
    } catch (const DbError &e) {
        // Another workstation created it between the look-up and the insert.
        if (e.number() != duplicateKey)
            throw;
    }
    // Read again so that the same key comes back whichever workstation's insert succeeded.
    const int h = Historias::historiaDeMascota(conexion, idMascota);
    if (!h)
        throw DbError(
            -1, QStringLiteral("No se encontró la historia de la mascota después de crearla."));
    return h;
}

int numeroPropuesto(const QString &conexion, int idHistoria)
{
    return Historias::numeroPropuesto(conexion, idHistoria);
}

int tomarNumero(const QString &conexion, int idHistoria)
{
    // The lock must come before the read; otherwise two transactions could both read 7 as the next
    // number.
    Historias::bloquearHistoria(conexion, idHistoria);
    return Historias::numeroPropuesto(conexion, idHistoria);
}

} // namespace HistoriaClinica
