#include "ModificacionPropietario.h"

#include "ClientesDatos.h"
#include "DbError.h"
#include "LecturasRegistro.h"
#include "Modulo_Abrir.h"
#include "Transaccion.h"

using Modulo_Abrir::Conexion;

namespace ModificacionPropietario {

void escribir(const Entrada &entrada)
{
    // The owner's row and his animals' pointer to it change together; his
    // row is read by the key he had, and only it.
    Transaccion t(Conexion);
    const RecordsetPtr r = LecturasRegistro::filaExacta(
        QStringLiteral("propietarios"), QStringLiteral("cedulapk"), entrada.claveAnterior);
    if (!r)
        throw DbError::filaNoEncontrada();
    try {
        for (const auto &[column, value] : entrada.campos)
            r->setField(column, value);
        r->update();
        if (entrada.clave != entrada.claveAnterior)
            ClientesDatos::cambiarDuenoDeMascotas(entrada.clave, entrada.claveAnterior);
        t.commit();
    } catch (const DbError &) {
        r->cancelUpdate();
        throw;
    }
}

} // namespace ModificacionPropietario
