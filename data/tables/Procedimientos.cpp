/*
 * Reads and renames stored procedures, clears a workstation's buffer rows and builds the list a
 * document window pages through. The reads and writes run at once, on the server connection except
 * for the buffer's delete, which takes the caller's. Only lista leaves its statement for the
 * caller to run.
 */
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

// A missing header and a null name both give an empty string, so the result cannot tell them
// apart.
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

// ---- what a document window reads of the procedures

namespace Procedimientos {

RecordsetPtr lineas(qint64 numero)
{
    return Modulo_Abrir::ejecutar(
        Conexion,
        QStringLiteral("select cod_producto,cantidad from procedimientos where nu_procedimiento=?"),
        {numero});
}

ConsultaPaginas lista(Columnas columnas, Cuales cuales, const QString &patron)
{
    QString donde;
    QVariantList valores;
    switch (cuales) {
    case Cuales::Todos:
        break;
    case Cuales::PorNombre:
        donde = QStringLiteral(" where procedimiento like ? escape '!'");
        valores << patron;
        break;
    case Cuales::PorNumero:
        // The number is compared as text, so the pattern 12% finds 12, 120 and 1234.
        donde = QStringLiteral(" where cast(nu_procedimiento as char) like ? escape '!'");
        valores << patron;
        break;
    }
    const QString leidas = columnas == Columnas::Panel ? columnasDePanel : QStringLiteral("*");
    return {QStringLiteral("SELECT %1 from procedimientos_pc%2").arg(leidas, donde),
            valores,
            {QStringLiteral("nu_procedimiento")}};
}

} // namespace Procedimientos
