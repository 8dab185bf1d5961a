#include "RecordatoriosDatos.h"

#include "Modulo_Abrir.h"

namespace RecordatoriosDatos {

RecordsetPtr pendientes(const QDate &desde, const QDate &hasta)
{
    return Modulo_Abrir::ejecutar(
        Modulo_Abrir::Conexion,
        QStringLiteral(
            "select pr.nombre as NOMBRE, pr.apellido as `APÈLLIDO`, pr.cedulapk as CEDULA, "
            "pr.tlfcasa as TLFCASA, pr.telf_cel as CELULAR, r.nombre as RECORDATORIO, "
            "r.fecha2 as Fecha_Estimada "
            "from recordatorios r inner join historias h on r.idhistoria = h.idhistoria "
            "inner join mascotas m on h.idmascota = m.idmascota "
            "inner join propietarios pr on pr.cedulapk = m.cedulafk "
            "where r.fecha2 between ? and ? and r.status = 'Por aplicar' "
            "order by r.fecha2, pr.nombre"),
        {desde, hasta});
}

} // namespace RecordatoriosDatos
