#include "DiagnosticoStaging.h"

#include "Modulo_Abrir.h"
#include "Modulo_CalcularEdad.h"
#include "Transaccion.h"

using Modulo_Abrir::Conexion;
using Modulo_Abrir::Conexion_Local;
using Modulo_Abrir::ejecutar;

namespace DiagnosticoStaging {

namespace {

const QString mascotaElegida = QStringLiteral(
    "select m.nombre as NOMBRE, m.sexo as SEXO, m.fnacimiento as FNACIMIENTO, "
    "m.cedulafk as CEDULA_CLIENTE, p.nombre as NOMBRE_CLIENTE, p.apellido as APELLIDO_CLIENTE "
    "from mascotas m inner join razas r on m.idrazafk=r.idrazapk "
    "inner join especies e on m.idespeciefk=e.idespeciepk "
    "inner join propietarios p on p.cedulapk=m.cedulafk where m.idmascota=?");

} // namespace

std::optional<Mascota> mascota(int idMascota)
{
    RecordsetPtr r = ejecutar(Conexion, mascotaElegida, {idMascota});
    if (r->eof())
        return std::nullopt;
    auto texto = [&](const char *columna) {
        return r->field(QString::fromLatin1(columna)).toString();
    };
    return Mascota{texto("NOMBRE"),         texto("SEXO"),
                   texto("NOMBRE_CLIENTE"), texto("APELLIDO_CLIENTE"),
                   texto("CEDULA_CLIENTE"), r->field(QStringLiteral("FNACIMIENTO")).toDate()};
}

bool preparar(const Hoja &hoja)
{
    const std::optional<Mascota> a = mascota(hoja.idMascota);
    if (!a)
        return false;
    // Without a birth date there is no age to print.
    const QString edad =
        a->nacimiento.isValid() ? Modulo_CalcularEdad::CalcularEdad(a->nacimiento) : QString();
    {
        Transaccion t(Conexion_Local);
        ejecutar(Conexion_Local, QStringLiteral("DELETE from rpt_formato_diagnositco"));
        ejecutar(Conexion_Local,
                 QStringLiteral("insert into rpt_formato_diagnositco (mascota, cliente_nombre, "
                                "cliente_apellido, cliente_cedula, sexo, edad, medico, motivo) "
                                "values (?, ?, ?, ?, ?, ?, ?, ?)"),
                 {a->nombre, a->clienteNombre, a->clienteApellido, a->clienteCedula, a->sexo, edad,
                  hoja.medico, hoja.motivo});
        t.commit();
    }
    // Only once committed: after a failure the shared copy keeps what it
    // held, which is what is stored.
    Modulo_Abrir::Abrir(QStringLiteral("rpt_formato_diagnositco"));
    return true;
}

} // namespace DiagnosticoStaging
