/*
 * Wraps the adding and changing of a consultation in a transaction, and reports a missing row as a
 * DbError. A new row gets its number inside the transaction that stores it.
 */
#include "GuardadoConsulta.h"

#include "DbError.h"
#include "HistoriaClinica.h"
#include "Historias.h"
#include "Modulo_Abrir.h"
#include "Transaccion.h"

namespace GuardadoConsulta {

using Modulo_Abrir::Conexion;

namespace {

// The first matching column wins; an absent one gives an invalid value, which toInt turns into 0.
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
    // Replaces the number where the column is present; the column is not added when missing.
    for (auto &[columna, valor] : valores)
        if (columna == QLatin1String("nroconsulta"))
            valor = numero;
    const int id = Historias::agregarConsulta(valores);
    t.commit();
    return id;
}

void modificar(int idConsulta, const Valores &valores)
{
    Transaccion t(Conexion);
    if (!Historias::bloquearConsulta(idConsulta))
        throw DbError(0, QStringLiteral("la consulta ya no existe"));
    Historias::escribirConsulta(idConsulta, valores);
    t.commit();
}

void eliminar(int idConsulta)
{
    // The count of deleted rows shows whether the consultation was still there.
    if (Historias::borrarConsulta(idConsulta) != 1)
        throw DbError(0, QStringLiteral("la consulta ya no existe"));
}

} // namespace GuardadoConsulta
