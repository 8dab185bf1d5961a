/*
 * Builds short select statements from table and column names and runs them on the shared server
 * connection, with the values bound separately. Single-row reads mostly go through primeraFila,
 * which turns an empty result into null, while conClave, clavesIguales and paraAlta hand back the
 * recordset even without rows. The navigation steps join the fragments of filas, enOrden and
 * alReves; siguiente and anterior fall back on ultima and primera.
 */
#include "LecturasRegistro.h"

#include "Modulo_Abrir.h"

namespace LecturasRegistro {

namespace {

// The statement's first row, its recordset standing on it; null when it has none.
RecordsetPtr primeraFila(const QString &sql, const QVariantList &valores = {})
{
    RecordsetPtr r = Modulo_Abrir::ejecutar(Modulo_Abrir::Conexion, sql, valores);
    return r->eof() ? nullptr : r;
}

QString filas(const QString &tabla)
{
    return QStringLiteral("select * from ") + tabla;
}

QString enOrden(const QString &clave)
{
    // Ends in the limit so that siguiente can append an offset to it.
    return QStringLiteral(" order by %1 limit 1").arg(clave);
}

QString alReves(const QString &clave)
{
    return QStringLiteral(" order by %1 desc limit 1").arg(clave);
}

} // namespace

RecordsetPtr conClave(const QString &tabla, const QString &columna, const QString &orden,
                      const QVariant &valor)
{
    return Modulo_Abrir::ejecutar(
        Modulo_Abrir::Conexion,
        QStringLiteral("select * from %1 where %2 = ? order by %3").arg(tabla, columna, orden),
        {valor});
}

bool vacia(const QString &tabla)
{
    return Modulo_Abrir::ejecutar(Modulo_Abrir::Conexion,
                                  QStringLiteral("select 1 from %1 limit 1").arg(tabla))
        ->eof();
}

RecordsetPtr fila(const QString &tabla, const QString &columna, const QVariant &valor)
{
    return primeraFila(QStringLiteral("select * from %1 where %2 = ?").arg(tabla, columna),
                       {valor});
}

RecordsetPtr clavesIguales(const QString &tabla, const QString &id, const QString &columna,
                           const QVariant &valor)
{
    return Modulo_Abrir::ejecutar(
        Modulo_Abrir::Conexion,
        QStringLiteral("select %1, %2 from %3 where %2 = ?").arg(id, columna, tabla), {valor});
}

RecordsetPtr filaExacta(const QString &tabla, const QString &columna, const QVariant &valor)
{
    // In SQL a null equals no row, so the query is spared.
    if (valor.isNull())
        return nullptr;
    RecordsetPtr r = Modulo_Abrir::ejecutar(
        Modulo_Abrir::Conexion, QStringLiteral("select * from %1 where %2 = ?").arg(tabla, columna),
        {valor});
    // The server may match "abc" with "ABC"; the walk stops at the first exactly equal row, and
    // the caller receives the recordset standing there.
    for (; !r->eof(); r->moveNext())
        if (iguales(r->field(columna), valor))
            return r;
    return nullptr;
}

RecordsetPtr paraAlta(const QString &tabla)
{
    return Modulo_Abrir::ejecutar(Modulo_Abrir::Conexion,
                                  QStringLiteral("select * from %1 where 1 = 0").arg(tabla));
}

bool iguales(const QVariant &a, const QVariant &b)
{
    if (a.isNull() || b.isNull())
        return false;
    // One text side makes it a text comparison: "10" equals the number 10, but "010" does not.
    const bool aText = a.typeId() == QMetaType::QString, bText = b.typeId() == QMetaType::QString;
    if (aText || bText)
        return a.toString() == b.toString();
    // An integer 5 and a double 5.0 are equal here; values that do not convert, such as dates, go
    // on to the last comparison.
    bool okA = false, okB = false;
    const double x = a.toDouble(&okA), y = b.toDouble(&okB);
    if (okA && okB)
        return x == y;
    return a == b;
}

bool localizar(Recordset &rs, const QString &columna, const QVariant &valor)
{
    if (!rs.isOpen() || rs.recordCount() == 0)
        return false;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        if (iguales(rs.field(columna), valor))
            return true;
    rs.moveFirst();
    return false;
}

RecordsetPtr primera(const QString &tabla, const QString &clave)
{
    return primeraFila(filas(tabla) + enOrden(clave));
}

RecordsetPtr ultima(const QString &tabla, const QString &clave)
{
    return primeraFila(filas(tabla) + alReves(clave));
}

RecordsetPtr siguiente(const QString &tabla, const QString &clave, const QVariant &lugar)
{
    // With keys 3, 5 and 9, place 5 gives 9, and a deleted 4 gives 5. Place 9 finds nothing and
    // falls back on the last row, as does a null place in a table of one row.
    const RecordsetPtr r =
        lugar.isNull() ? primeraFila(filas(tabla) + enOrden(clave) + QStringLiteral(" offset 1"))
                       : primeraFila(filas(tabla) + QStringLiteral(" where %1 > ?").arg(clave) +
                                         enOrden(clave),
                                     {lugar});
    return r ? r : ultima(tabla, clave);
}

RecordsetPtr anterior(const QString &tabla, const QString &clave, const QVariant &lugar)
{
    // Sorting downwards puts the nearest smaller key first: with keys 3, 5 and 9, place 9 gives 5,
    // not 3.
    RecordsetPtr r;
    if (!lugar.isNull())
        r = primeraFila(filas(tabla) + QStringLiteral(" where %1 < ?").arg(clave) + alReves(clave),
                        {lugar});
    return r ? r : primera(tabla, clave);
}

} // namespace LecturasRegistro
