#include "LecturaPropietario.h"

#include "Modulo_Abrir.h"

namespace LecturaPropietario {

std::optional<Propietario> porClave(const QString &cedula)
{
    const RecordsetPtr r = Modulo_Abrir::ejecutar(
        Modulo_Abrir::Conexion,
        QStringLiteral("select cedulapk, nombre, apellido from propietarios where cedulapk=?"),
        {cedula});
    if (r->eof())
        return std::nullopt;
    return Propietario{r->field(QStringLiteral("cedulapk")).toString(),
                       r->field(QStringLiteral("nombre")).toString(),
                       r->field(QStringLiteral("apellido")).toString()};
}

} // namespace LecturaPropietario
