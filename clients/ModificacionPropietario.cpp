#include "ModificacionPropietario.h"

#include "DbError.h"
#include "Formulario_Registro.h"
#include "Modulo_Abrir.h"
#include "Transaccion.h"

using Modulo_Abrir::Conexion;

namespace ModificacionPropietario {

void escribir(const Entrada &entrada)
{
    Recordset &r = *Modulo_Abrir::rs(QStringLiteral("rs_propietarios"));
    try {
        // The owner's row and his animals' pointer to it change together.
        Transaccion t(Conexion);
        if (!Formulario_Registro::localizar(r, QStringLiteral("cedulapk"), entrada.claveAnterior))
            throw DbError::filaNoEncontrada();
        for (const auto &[column, value] : entrada.campos)
            r.setField(column, value);
        r.update();
        if (entrada.clave != entrada.claveAnterior)
            Modulo_Abrir::ejecutar(
                Conexion, QStringLiteral("update mascotas set cedulafk = ? where cedulafk = ?"),
                {entrada.clave, entrada.claveAnterior});
        t.commit();
    } catch (const DbError &) {
        r.cancelUpdate();
        throw;
    }
}

} // namespace ModificacionPropietario
