#include "DiagnosticoStaging.h"

#include "Historias.h"
#include "Modulo_Abrir.h"
#include "Modulo_CalcularEdad.h"
#include "Transaccion.h"

namespace DiagnosticoStaging {

std::optional<Mascota> mascota(int idMascota)
{
    return Mascotas::conDueno(idMascota);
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
        Transaccion t(Modulo_Abrir::Conexion_Local);
        Historias::reemplazarHojaDiagnostico({a->nombre, a->clienteNombre, a->clienteApellido,
                                              a->clienteCedula, a->sexo, edad, hoja.medico,
                                              hoja.motivo});
        t.commit();
    }
    // Only once committed: after a failure the shared copy keeps what it
    // held, which is what is stored.
    Modulo_Abrir::Abrir(QStringLiteral("rpt_formato_diagnositco"));
    return true;
}

} // namespace DiagnosticoStaging
