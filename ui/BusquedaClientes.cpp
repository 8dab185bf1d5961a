#include "BusquedaClientes.h"
#include "Compartidos.h"

#include "ModeloGrid.h"
#include "Modulo_Abrir.h"

namespace BusquedaClientes {

void abrir(ModeloGrid &modelo, const QString &columna, const QString &patron)
{
    modelo.abrir(Compartidos::general(), Modulo_Abrir::Conexion,
                 QStringLiteral("select cedulapk as CEDULA,nombre as NOMBRE,apellido as "
                                "APELLIDO,direccionH as DIRECCION_HAB,tlfcasa as TELEFONO "
                                "from propietarios where %1 like ? escape '!'")
                     .arg(columna),
                 {patron});
}

std::optional<Propietario> buscar(const QString &clave)
{
    // One row by its key, as it stands now on the server. The key column's
    // collation ignores case and trailing blanks: the key compares exactly here.
    RecordsetPtr p = Modulo_Abrir::ejecutar(
        Modulo_Abrir::Conexion,
        QStringLiteral("select cedulapk,nombre,apellido,direccionh,tlfcasa,tipo_precio "
                       "from propietarios where cedulapk=?"),
        {clave});
    for (; !p->eof(); p->moveNext()) {
        if (p->field(0).toString() != clave)
            continue;
        const auto campo = [&p](int c) {
            const QVariant v = p->field(c);
            return v.isNull() ? QString() : v.toString();
        };
        return Propietario{campo(1), campo(2), campo(3), campo(4), campo(5)};
    }
    return std::nullopt;
}

} // namespace BusquedaClientes
