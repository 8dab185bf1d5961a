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
        nuevas.addNew();
        nuevas.setField(QLatin1String(tabla.ruta), imagen.ruta);
        nuevas.setField(QLatin1String(tabla.descripcion), imagen.descripcion);
        nuevas.setField(QStringLiteral("idmascota"), mascota);
        nuevas.update();
        const int clave = nuevas.field(QLatin1String(tabla.clave)).toInt();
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
        lista.setField(QLatin1String(tabla.ruta), imagen.ruta);
        lista.setField(QLatin1String(tabla.descripcion), imagen.descripcion);
        lista.update();
        t.commit();
    } catch (const DbError &) {
        lista.cancelUpdate(); // the change not stored is dropped
        throw;
    }
}

qint64 eliminar(const Tabla &tabla, int clave)
{
    Transaccion t(Conexion);
    const qint64 borradas = Historias::borrarImagen(tabla, clave);
    t.commit();
    return borradas;
}

} // namespace EscrituraImagenes
