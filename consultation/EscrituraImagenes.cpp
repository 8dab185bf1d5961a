/*
 * Runs the picture writes of Historias in one transaction each, committing only after the write
 * has returned, so an exception skips the commit. The two writes that go through a recordset also
 * cancel its pending row before they pass the DbError on.
 */
#include "EscrituraImagenes.h"

#include "DbError.h"
#include "Modulo_Abrir.h"
#include "Transaccion.h"

using Modulo_Abrir::Conexion;

namespace EscrituraImagenes {

int agregar(Recordset &nuevas, const Tabla &tabla, int mascota, const Imagen &imagen)
{
    try {
        Transaccion t(Conexion);
        const int clave =
            Historias::agregarImagen(nuevas, tabla, mascota, imagen.ruta, imagen.descripcion);
        t.commit();
        return clave;
    } catch (const DbError &) {
        nuevas.cancelUpdate(); // the row not stored is dropped
        throw;
    }
}

void modificar(Recordset &lista, const Tabla &tabla, const Imagen &imagen)
{
    try {
        Transaccion t(Conexion);
        Historias::escribirImagen(lista, tabla, imagen.ruta, imagen.descripcion);
        t.commit();
    } catch (const DbError &) {
        lista.cancelUpdate(); // the change not stored is dropped
        throw;
    }
}

qint64 eliminar(const Tabla &tabla, int clave)
{
    // No recordset takes part here, so a DbError goes straight to the caller with no pending row
    // to cancel.
    Transaccion t(Conexion);
    const qint64 borradas = Historias::borrarImagen(tabla, clave);
    t.commit();
    return borradas;
}

} // namespace EscrituraImagenes
