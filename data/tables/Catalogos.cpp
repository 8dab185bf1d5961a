#include "Catalogos.h"

#include "Modulo_Abrir.h"

using Modulo_Abrir::Conexion;

namespace Catalogos {

// ---- the catalogue windows: rows by key, names, the vaccines' list ----------

namespace {

QList<Nombrada> nombradas(const QString &sql)
{
    QList<Nombrada> filas;
    for (RecordsetPtr r = Modulo_Abrir::ejecutar(Conexion, sql); !r->eof(); r->moveNext())
        filas.append({r->field(0).toInt(), r->field(1).toString()});
    return filas;
}

// The statement's first row, its recordset standing on it; null when it has none.
RecordsetPtr primeraFila(const QString &sql, const QVariantList &valores = {})
{
    RecordsetPtr r = Modulo_Abrir::ejecutar(Conexion, sql, valores);
    return r->eof() ? nullptr : r;
}

} // namespace

QList<Nombrada> tiposConsulta()
{
    return nombradas(QStringLiteral("select id, nombre from tipoconsultas order by id"));
}

QList<Nombrada> especies()
{
    return nombradas(
        QStringLiteral("select idespeciepk, especie from especies order by idespeciepk"));
}

ConsultaPaginas vacunas()
{
    return {QStringLiteral("select cod_vacuna, vacuna from vacunas"),
            {},
            {QStringLiteral("cod_vacuna")}};
}

RecordsetPtr primerTiempo()
{
    return primeraFila(QStringLiteral(
        "select * from tiempos order by binary tiempo, binary indicacion limit 1"));
}

RecordsetPtr ultimoTiempo()
{
    return primeraFila(QStringLiteral(
        "select * from tiempos order by binary tiempo desc, binary indicacion desc limit 1"));
}

RecordsetPtr tiempoSiguiente(const QVariantList &lugar)
{
    const QString orden = QStringLiteral(" order by binary tiempo, binary indicacion limit 1");
    RecordsetPtr r =
        lugar.isEmpty()
            ? primeraFila(QStringLiteral("select * from tiempos") + orden + QStringLiteral(" offset 1"))
            : primeraFila(QStringLiteral("select * from tiempos where (binary tiempo, binary "
                                         "indicacion) > (binary ?, binary ?)") +
                              orden,
                          {lugar.value(0), lugar.value(1)});
    return r ? r : ultimoTiempo();
}

RecordsetPtr tiempoAnterior(const QVariantList &lugar)
{
    if (lugar.isEmpty())
        return primerTiempo();
    RecordsetPtr r = primeraFila(
        QStringLiteral("select * from tiempos where (binary tiempo, binary indicacion) < "
                       "(binary ?, binary ?) order by binary tiempo desc, binary indicacion "
                       "desc limit 1"),
        {lugar.value(0), lugar.value(1)});
    return r ? r : primerTiempo();
}

} // namespace Catalogos
