#include "Procedimientos.h"

#include "Modulo_Abrir.h"

namespace Procedimientos {

using Modulo_Abrir::Conexion;

RecordsetPtr lineasGuardadas(qint64 numero)
{
    return Modulo_Abrir::ejecutar(
        Conexion, QStringLiteral("select * from procedimientos where nu_procedimiento=?"),
        {numero});
}

void vaciarTemporalDeEstacion(const QString &conexion, const QString &estacion)
{
    Modulo_Abrir::ejecutar(
        conexion, QStringLiteral("delete from procedimientos_temp where estacion=?"), {estacion});
}

QString nombreGuardado(qint64 numero)
{
    RecordsetPtr pc = Modulo_Abrir::ejecutar(
        Conexion,
        QStringLiteral("select procedimiento from procedimientos_pc where nu_procedimiento=?"),
        {numero});
    if (pc->eof())
        return QString();
    const QVariant v = pc->field(QStringLiteral("procedimiento"));
    return v.isNull() ? QString() : v.toString();
}

void renombrarGuardado(qint64 numero, const QString &nombre)
{
    Modulo_Abrir::ejecutar(
        Conexion,
        QStringLiteral("update procedimientos_pc set procedimiento=? where nu_procedimiento=?"),
        {nombre, numero});
}

} // namespace Procedimientos
