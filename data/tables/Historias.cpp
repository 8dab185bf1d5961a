#include "Historias.h"

#include "Compartidos.h"
#include "Modulo_Abrir.h"
#include "RecordsetModel.h"

using Modulo_Abrir::Conexion;
using Modulo_Abrir::Conexion_Local;

namespace Historias {

void abrirConsultasDelDia(RecordsetModel &modelo, const QDate &dia)
{
    modelo.abrir(
        Compartidos::general(), Conexion,
        QStringLiteral("SELECT idconsulta,m.nombre as mascota,p.nombre as propietario_nombre,"
                       "p.apellido,c.veterinario,hora FROM consultas c, mascotas m, propietarios p "
                       "where m.idmascota=c.idmascota and p.cedulapk=m.cedulafk and c.fecha = ?"),
        {dia});
}

int mascotaDeConsulta(int idConsulta)
{
    // Read by the visit's key: the clinic's history is never read whole.
    const RecordsetPtr r = Modulo_Abrir::ejecutar(
        Conexion, QStringLiteral("select idmascota from consultas where idconsulta = ?"),
        {idConsulta});
    return r->eof() ? 0 : r->field(0).toInt();
}

void reemplazarHojaDiagnostico(const HojaDiagnostico &hoja)
{
    Modulo_Abrir::ejecutar(Conexion_Local, QStringLiteral("DELETE from rpt_formato_diagnositco"));
    Modulo_Abrir::ejecutar(
        Conexion_Local,
        QStringLiteral("insert into rpt_formato_diagnositco (mascota, cliente_nombre, "
                       "cliente_apellido, cliente_cedula, sexo, edad, medico, motivo) "
                       "values (?, ?, ?, ?, ?, ?, ?, ?)"),
        {hoja.mascota, hoja.clienteNombre, hoja.clienteApellido, hoja.clienteCedula, hoja.sexo,
         hoja.edad, hoja.medico, hoja.motivo});
}

} // namespace Historias
