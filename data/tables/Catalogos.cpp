/*
 * Reads the clinic's catalogues over Conexion, and changes or deletes dosage times. Short lists
 * come back as values, paged lists as a description of the query, and the windows' grids are
 * filled through the recordset shared in Compartidos::general(), which the single-row lookups use
 * as well. Dosage times are addressed by their code and wording together: moving between them
 * compares that pair, and writing finds the row by its original pair.
 */
#include "Catalogos.h"

#include "Compartidos.h"
#include "DbError.h"
#include "Modulo_Abrir.h"
#include "RecordsetModel.h"

using Modulo_Abrir::Conexion;

namespace Catalogos {

// ---- the catalogue windows: rows by key, names, the vaccines' list ----------

namespace {

// Columns are taken by position, so `sql` must select the number first and the name second.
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
    // Callers can read fields from a non-null result at once, with no eof() check of their own.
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
    // Nothing runs here: the caller gets the statement's text, its values (none) and the column
    // name, and the text has no order or limit of its own.
    return {QStringLiteral("select cod_vacuna, vacuna from vacunas"),
            {},
            {QStringLiteral("cod_vacuna")}};
}

namespace {

// The dosage times' order: the code, then the wording, byte for byte, a null
// as an empty text; and a row's place in it, or the place of a pair bound.
const QString ordenTiempos =
    QStringLiteral(" order by binary ifnull(tiempo, ''), binary ifnull(indicacion, '')");
// Both columns must be descending for this to be the exact reverse of ordenTiempos; the last and
// previous rows are found by taking the first row of this order.
const QString ordenTiemposAlReves =
    QStringLiteral(" order by binary ifnull(tiempo, '') desc, binary ifnull(indicacion, '') desc");
// Pairs compare like words, the second part deciding only when the first is equal: ('8h', 'b')
// comes after ('8h', 'a') and before ('9h', 'a'). Expression and order must stay in step, or
// moving would skip or repeat rows.
const QString lugarTiempo =
    QStringLiteral("(binary ifnull(tiempo, ''), binary ifnull(indicacion, ''))");
// The bound pair gets the same ifnull as the row. Without it a null value would make the
// comparison null, and no row would be found.
const QString lugarDado = QStringLiteral("(binary ifnull(?, ''), binary ifnull(?, ''))");

} // namespace

RecordsetPtr primerTiempo()
{
    return primeraFila(QStringLiteral("select * from tiempos") + ordenTiempos +
                       QStringLiteral(" limit 1"));
}

RecordsetPtr ultimoTiempo()
{
    return primeraFila(QStringLiteral("select * from tiempos") + ordenTiemposAlReves +
                       QStringLiteral(" limit 1"));
}

RecordsetPtr tiempoSiguiente(const QVariantList &lugar)
{
    // An empty `lugar` stands for the first row, so the next one is the second, at offset 1.
    // Otherwise the strict comparison also steps over rows with an identical pair, which share one
    // place.
    const RecordsetPtr r = lugar.isEmpty()
                               ? primeraFila(QStringLiteral("select * from tiempos") +
                                             ordenTiempos + QStringLiteral(" limit 1 offset 1"))
                               : primeraFila(QStringLiteral("select * from tiempos where ") +
                                                 lugarTiempo + QStringLiteral(" > ") + lugarDado +
                                                 ordenTiempos + QStringLiteral(" limit 1"),
                                             {lugar.value(0), lugar.value(1)});
    // Past the end it stays on the last row; the result is null only when the table is empty.
    return r ? r : ultimoTiempo();
}

RecordsetPtr tiempoAnterior(const QVariantList &lugar)
{
    // With no place given, the position is the first row and there is nothing before it.
    if (lugar.isEmpty())
        return primerTiempo();
    // The reversed order makes limit 1 take the nearest row below. From C among A, B and C it
    // gives B; in ascending order it would give A.
    const RecordsetPtr r = primeraFila(QStringLiteral("select * from tiempos where ") +
                                           lugarTiempo + QStringLiteral(" < ") + lugarDado +
                                           ordenTiemposAlReves + QStringLiteral(" limit 1"),
                                       {lugar.value(0), lugar.value(1)});
    return r ? r : primerTiempo();
}

// ---- the catalogues' own windows: their lists and the dosage times' writes ---

namespace {

// The row found by its original values byte for byte: the table's collation
// would also take "8H" for "8h", or "8h " for "8h", which are other codes.
const QString mismaFila =
    QStringLiteral("where binary tiempo <=> binary ? and binary indicacion <=> binary ? limit 1");

// An update or delete that matches nothing is no error to the server, so zero rows is turned into
// one here. That is how a caller learns that the row it had read is no longer there with those
// values.
void exigirFila(const Recordset &r)
{
    if (r.rowsAffected() < 1)
        throw DbError::filaNoEncontrada();
}

void enGeneral(RecordsetModel &modelo, const QString &sentencia, const QVariantList &valores)
{
    // The grids opened this way all go through the one shared recordset, not one of their own.
    modelo.abrir(Compartidos::general(), Conexion, sentencia, valores);
}

} // namespace

void medicamentos(RecordsetModel &modelo)
{
    // The join leaves out a medicine whose presentation does not exist.
    enGeneral(modelo,
              QStringLiteral(
                  "SELECT m.id_medicamento,m.medicamento,m.indicacion,p.presentacion,m.cantidad "
                  "FROM medicamentos m,presentaciones p Where  "
                  "p.id_presentacion=m.id_presentacion  order by m.medicamento asc   "),
              {});
}

void medicamentosComo(RecordsetModel &modelo, const QString &patron)
{
    // `patron` arrives complete, wildcards included, with '!' before any character meant
    // literally: "50!%%" finds names that start with "50%".
    enGeneral(modelo,
              QStringLiteral(
                  "SELECT m.id_medicamento,m.medicamento,m.indicacion,p.presentacion,m.cantidad "
                  "FROM medicamentos m,presentaciones p Where  p.id_presentacion=m.id_presentacion "
                  "and m.medicamento like ? escape '!' order by m.medicamento asc   "),
              {patron});
}

void recomendaciones(RecordsetModel &modelo)
{
    enGeneral(modelo,
              QStringLiteral("SELECT * FROM recomendaciones  order by recomendacion asc   "), {});
}

void recomendacionesComo(RecordsetModel &modelo, const QString &patron,
                         const QString &patronMayusculas)
{
    // A row that fits both patterns is still listed once, since they are joined by `or` in one
    // condition.
    enGeneral(modelo,
              QStringLiteral("SELECT * FROM recomendaciones where recomendacion like ? escape '!' "
                             "or recomendacion like ? escape '!' order by recomendacion asc   "),
              {patron, patronMayusculas});
}

ConsultaPaginas listaTiposConsulta()
{
    // The aliases become the names of the result's columns, so changing one changes what the
    // reader of the result sees.
    return {QStringLiteral(
                "SELECT id as Id,nombre as Nombre,descripcion as Descripcion FROM tipoconsultas"),
            {},
            {}};
}

void modificarTiempo(const QVariantList &original, const QString &tiempo, const QString &indicacion)
{
    // The values follow the placeholders: the new pair first, then the original one. `<=>` lets a
    // null original find a null column, which `=` would not; here null and empty text are
    // different, unlike in the ordering. With identical rows, the limit changes just one.
    exigirFila(*Modulo_Abrir::ejecutar(
        Conexion, QStringLiteral("update tiempos set tiempo = ?, indicacion = ? ") + mismaFila,
        {tiempo, indicacion, original.value(0), original.value(1)}));
}

void eliminarTiempo(const QVariantList &original)
{
    // `original` must hold the code first and the wording second, as read from the row; of several
    // identical rows one is deleted.
    exigirFila(*Modulo_Abrir::ejecutar(Conexion, QStringLiteral("delete from tiempos ") + mismaFila,
                                       {original.value(0), original.value(1)}));
}

namespace {

// The statement's rows read into the shared rs_general, which a failure
// leaves holding a fresh closed recordset.
const RecordsetPtr &leerEnGeneral(const QString &sql, const QVariantList &valores)
{
    // A reference to the shared pointer itself, so the assignment below replaces what everyone
    // else sees in general(). The returned reference follows later replacements too: read what is
    // needed before the next call that uses it.
    RecordsetPtr &r = Compartidos::general();
    r = Modulo_Abrir::nuevo(Modulo_Abrir::Conexion);
    r->open(sql, valores);
    return r;
}

// A column of the row read, as text.
QString texto(const RecordsetPtr &r, const char *columna)
{
    // A null column comes out as an empty text.
    return r->field(QString::fromLatin1(columna)).toString();
}

} // namespace

void buscarMedicamentos(RecordsetModel &modelo, const QString &patron)
{
    // No join with the presentations, so this search also finds a medicine that medicamentosComo()
    // leaves out for lack of one.
    modelo.abrir(Compartidos::general(), Modulo_Abrir::Conexion,
                 QStringLiteral("select id_medicamento, medicamento from medicamentos "
                                "where medicamento like ? escape '!' order by medicamento asc"),
                 {patron});
}

void buscarRecomendaciones(RecordsetModel &modelo, const QString &patron)
{
    modelo.abrir(Compartidos::general(), Modulo_Abrir::Conexion,
                 QStringLiteral("select id_recomendacion, recomendacion from recomendaciones "
                                "where recomendacion like ? escape '!' order by recomendacion asc"),
                 {patron});
}

std::optional<Medicamento> medicamento(int clave)
{
    // Because of the inner join, a medicine that exists but whose presentation does not is
    // reported as not found.
    const RecordsetPtr &r = leerEnGeneral(
        QStringLiteral(
            "select m.id_medicamento, m.medicamento, m.indicacion, p.presentacion, p.tipo, "
            "m.cantidad from medicamentos m inner join presentaciones p on "
            "p.id_presentacion=m.id_presentacion where m.id_medicamento=?"),
        {clave});
    if (r->eof())
        return std::nullopt;
    // The members are filled by position, so this order must match their declaration. The texts
    // are copied out here, and a later use of the shared recordset does not affect them.
    return Medicamento{texto(r, "medicamento"), texto(r, "indicacion"), texto(r, "presentacion"),
                       texto(r, "tipo"), texto(r, "cantidad")};
}

std::optional<Recomendacion> recomendacion(int clave)
{
    // A single table with no join: an empty result means simply that no row has this key.
    const RecordsetPtr &r = leerEnGeneral(
        QStringLiteral(
            "select r.id_recomendacion, r.recomendacion, r.descripcion from recomendaciones r "
            "where r.id_recomendacion=?"),
        {clave});
    if (r->eof())
        return std::nullopt;
    return Recomendacion{texto(r, "recomendacion"), texto(r, "descripcion")};
}

} // namespace Catalogos
