#include "ListadoMascotas.h"

#include "Modulo_Abrir.h"

namespace ListadoMascotas {

bool hayMascotas()
{
    // The same join the list makes: an animal without an owner row is never on it.
    RecordsetPtr q = Modulo_Abrir::ejecutar(
        Modulo_Abrir::Conexion,
        QStringLiteral("select 1 from mascotas m inner join propietarios p on "
                       "p.cedulapk = m.cedulafk limit 1"));
    return !q->eof();
}

} // namespace ListadoMascotas
