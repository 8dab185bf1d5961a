#include "GuardadoConsulta.h"

#include "DbError.h"
#include "HistoriaClinica.h"
#include "Modulo_Abrir.h"
#include "Transaccion.h"

#include <QStringList>

namespace GuardadoConsulta {

using Modulo_Abrir::Conexion;

namespace {

QVariant valorDe(const Valores &valores, const QString &columna)
{
    for (const auto &[c, v] : valores)
        if (c == columna)
            return v;
    return {};
}

} // namespace

int agregar(Valores valores)
{
    Transaccion t(Conexion);
    // The number is taken again under the history's lock.
    const int numero = HistoriaClinica::tomarNumero(
        Conexion, valorDe(valores, QStringLiteral("idhistoria")).toInt());
    for (auto &[columna, valor] : valores)
        if (columna == QLatin1String("nroconsulta"))
            valor = numero;
    FilaNueva::insertar(Conexion, QStringLiteral("consultas"), valores);
    RecordsetPtr clave =
        Modulo_Abrir::ejecutar(Conexion, QStringLiteral("select last_insert_id()"));
    const int id = clave->field(0).toInt();
    t.commit();
    return id;
}

void modificar(int idConsulta, const Valores &valores)
{
    Transaccion t(Conexion);
    RecordsetPtr r = Modulo_Abrir::ejecutar(
        Conexion, QStringLiteral("select idconsulta from consultas where idconsulta=? for update"),
        {idConsulta});
    if (r->eof())
        throw DbError(0, QStringLiteral("la consulta ya no existe"));
    QStringList sets;
    QVariantList params;
    for (const auto &[columna, valor] : valores) {
        sets << columna + QStringLiteral("=?");
        params << valor;
    }
    params << idConsulta;
    Modulo_Abrir::ejecutar(
        Conexion, QStringLiteral("update consultas set %1 where idconsulta=?").arg(sets.join(',')),
        params);
    t.commit();
}

void eliminar(int idConsulta)
{
    RecordsetPtr r = Modulo_Abrir::ejecutar(
        Conexion, QStringLiteral("delete from consultas where idconsulta=?"), {idConsulta});
    if (r->rowsAffected() != 1)
        throw DbError(0, QStringLiteral("la consulta ya no existe"));
}

} // namespace GuardadoConsulta
