/*
 * Finds, lists and adds the rows of propietarios, which are keyed by cedulapk. Some searches only
 * describe their statement in a ConsultaPaginas, others run at once and return a recordset or
 * plain structs, and one opens a grid on a shared recordset. Where the caller chooses the search
 * field, an enum is turned into a column name and the pattern is bound apart from the text. The
 * functions that add a client leave an existing row with that key unchanged, so they can be called
 * for new and known clients alike.
 */
#include "Propietarios.h"

#include "Compartidos.h"
#include "Modulo_Abrir.h"
#include "RecordsetModel.h"

using Modulo_Abrir::Conexion;

namespace Propietarios {

namespace {

// The trailing blank matters, as porNombre and porApellido append their "where" directly.
const QString columnasPropietario = QStringLiteral(
    "select cedulapk as CEDULA,nombre as NOMBRE,apellido as APELLIDO,ocupacion as OCUPACION,"
    "direccionh as DIRECCION_HAB,tlfcasa as TELF_CASA,tlftrabajo as TELF_TRAB,email as EMAIL,"
    "notas as NOTA from propietarios ");

QString texto(const QVariant &v)
{
    return v.isNull() ? QString() : v.toString();
}

} // namespace

// The ten are those with the highest cedula among the active owners, not the latest by date. The
// order and the limit are part of the statement itself, and no values or sort keys are handed
// over.
ConsultaPaginas ultimosActivos()
{
    const QString ultimos = QStringLiteral(
        "SELECT cedulapk as CEDULA,nombre as NOMBRE,apellido as APELLIDO,ocupacion as OCUPACION,"
        "direccionh as DIRECCION_HAB,tlfcasa as TELF_CASA,tlftrabajo as TELF_TRAB, email as EMAIL,"
        "notas as NOTA FROM propietarios WHERE status='activo' order by(CEDULA)  desc limit 10");
    return {ultimos, {}, {}};
}

// A null pattern finds nobody, because LIKE with null is never true. No order is set here, neither
// in the statement nor as keys.
ConsultaPaginas porNombre(const QVariant &patron)
{
    return {columnasPropietario + QStringLiteral("where nombre like ? escape '!'"), {patron}, {}};
}

ConsultaPaginas porApellido(const QVariant &patron)
{
    return {columnasPropietario + QStringLiteral("where apellido like ? escape '!'"), {patron}, {}};
}

std::optional<Propietario> porClave(const QString &cedula)
{
    const RecordsetPtr r = Modulo_Abrir::ejecutar(
        Conexion,
        QStringLiteral("select cedulapk, nombre, apellido from propietarios where cedulapk=?"),
        {cedula});
    if (r->eof())
        return std::nullopt;
    // The status is not read by this query, so its field is left empty.
    return Propietario{r->field(QStringLiteral("cedulapk")).toString(),
                       r->field(QStringLiteral("nombre")).toString(),
                       r->field(QStringLiteral("apellido")).toString(),
                       {}};
}

// Answers two questions in one trip: who has this key, and whether there is any other owner. The
// second select gives one arbitrary other row with only its key filled in. An unknown key in a
// table that is not empty therefore still yields a row, so a caller must compare the key and can't
// judge by the list being non-empty.
QList<Propietario> conClaveYOtro(const QString &clave)
{
    RecordsetPtr r = Modulo_Abrir::ejecutar(
        Conexion,
        QStringLiteral("(select cedulapk, nombre, apellido, status from propietarios "
                       "where cedulapk = ?) union all (select cedulapk, null, null, null "
                       "from propietarios where cedulapk <> ? limit 1)"),
        {clave, clave});
    QList<Propietario> filas;
    for (; !r->eof(); r->moveNext())
        filas.append({r->field(QStringLiteral("cedulapk")).toString(),
                      r->field(QStringLiteral("nombre")).toString(),
                      r->field(QStringLiteral("apellido")).toString(),
                      r->field(QStringLiteral("status")).toString()});
    return filas;
}

void abrirClientes(RecordsetModel &modelo, Campo campo, const QString &patron)
{
    // A placeholder can't stand for a column name, so the name is put into the text from these
    // three fixed choices; the pattern stays bound.
    const QString columna = campo == Campo::Cedula   ? QStringLiteral("cedulapk")
                            : campo == Campo::Nombre ? QStringLiteral("nombre")
                                                     : QStringLiteral("apellido");
    // This opens on Compartidos::general(), the same recordset that Productos::listarGrupos uses.
    modelo.abrir(Compartidos::general(), Conexion,
                 QStringLiteral("select cedulapk as CEDULA,nombre as NOMBRE,apellido as "
                                "APELLIDO,direccionH as DIRECCION_HAB,tlfcasa as TELEFONO "
                                "from propietarios where %1 like ? escape '!'")
                     .arg(columna),
                 {patron});
}

std::optional<Cliente> cliente(const QString &clave)
{
    // One row by its key, as it stands now on the server.
    RecordsetPtr p = Modulo_Abrir::ejecutar(
        Conexion,
        QStringLiteral("select cedulapk,nombre,apellido,direccionh,tlfcasa,tipo_precio "
                       "from propietarios where cedulapk=?"),
        {clave});
    for (; !p->eof(); p->moveNext()) {
        // The database may match keys more loosely than C++ does: under a collation that ignores
        // case, "v12" would also find "V12". Such a row is passed over, and the client counts as
        // missing.
        if (p->field(0).toString() != clave)
            continue;
        return Cliente{texto(p->field(1)), texto(p->field(2)), texto(p->field(3)),
                       texto(p->field(4)), texto(p->field(5))};
    }
    return std::nullopt;
}

// Lists pets with their owners, filtered by one column of either table. The inner join leaves out
// owners without pets and pets whose owner has no row.
RecordsetPtr conMascotas(Mascotas::Campo campo, const QString &patron)
{
    QString columna;
    switch (campo) {
    case Mascotas::Campo::CedulaPropietario:
        columna = QStringLiteral("mascotas.cedulafk");
        break;
    case Mascotas::Campo::Nombre:
        columna = QStringLiteral("mascotas.nombre");
        break;
    case Mascotas::Campo::Chip:
        columna = QStringLiteral("mascotas.chip");
        break;
    case Mascotas::Campo::NombrePropietario:
        columna = QStringLiteral("propietarios.nombre");
        break;
    case Mascotas::Campo::ApellidoPropietario:
        columna = QStringLiteral("propietarios.apellido");
        break;
    case Mascotas::Campo::Raza:
        // A search by breed is not served here: no statement runs and the caller gets a null
        // pointer, which it has to test before using the result.
        return nullptr;
    }
    return Modulo_Abrir::ejecutar(
        Conexion,
        QStringLiteral("select mascotas.idmascota AS ID, mascotas.nombre AS MASCOTA, "
                       "propietarios.nombre AS PROPIETARIO, propietarios.apellido AS "
                       "APELLIDO from propietarios inner join mascotas on "
                       "propietarios.cedulapk=mascotas.cedulafk where ") +
            columna + QStringLiteral(" like ? escape '!'"),
        {patron});
}

void registrarClienteCotizacion(const QString &cedula, const QString &nombre,
                                const QString &direccion, const QString &telefono)
{
    // A client already stored is left as it is, even if the name, address or phone given now
    // differ.
    if (!Modulo_Abrir::ejecutar(
             Conexion, QStringLiteral("select cedulapk from propietarios where cedulapk=?"),
             {cedula})
             ->eof())
        return;
    // This string is empty but not null, unlike a default QString, so the unknown columns are
    // given empty text.
    const QString vacio = QStringLiteral("");
    Modulo_Abrir::ejecutar(
        Conexion,
        QStringLiteral("insert into propietarios (cedulapk,nombre,apellido,direccionh,"
                       "direcciont,tlfcasa,ocupacion,notas,tlftrabajo,email,telf_cel,status) "
                       "values (?,?,?,?,?,?,?,?,?,?,?,?)"),
        {cedula, nombre, vacio, direccion, vacio, telefono, vacio, vacio, vacio, vacio, vacio,
         QStringLiteral("activo")});
}

QVariant direccionHabitacion(const QString &cedula)
{
    RecordsetPtr r = Modulo_Abrir::ejecutar(
        Modulo_Abrir::Conexion,
        QStringLiteral("select cedulapk, direccionh from propietarios where cedulapk = ?"),
        {cedula});
    for (; !r->eof(); r->moveNext())
        if (r->field(QStringLiteral("cedulapk")).toString() == cedula)
            return r->field(QStringLiteral("direccionh"));
    // A null of string type stands for a missing owner. An address stored as null looks the same
    // to a caller that tests only isNull.
    return QVariant(QMetaType(QMetaType::QString));
}

// Joins a document table chosen by the caller with the owners. The table, number column and order
// in d become part of the SQL text, since names can't be bound; only the pattern is a bound value.
// With table "t" and number "n" the text starts "select t.n, t.fecha".
RecordsetPtr documentosDeClientes(const DocumentosDeClientes &d, std::optional<Campo> campo,
                                  const QString &patron)
{
    QString sql = QStringLiteral("select %1.%2, %1.fecha AS FECHA, propietarios.nombre AS NOMBRE, "
                                 "propietarios.apellido AS APELLIDO, %1.cedula, %1.subtotal AS "
                                 "SUBTOTAL, %1.iva AS IVA, %1.total AS TOTAL from %1 inner join "
                                 "propietarios on propietarios.cedulapk=%1.cedula")
                      .arg(d.tabla, d.numero);
    QVariantList valores;
    // Without a field there is no condition and the pattern is ignored, so every document that has
    // an owner is listed.
    if (campo) {
        const QString columna = *campo == Campo::Cedula   ? d.tabla + QStringLiteral(".cedula")
                                : *campo == Campo::Nombre ? QStringLiteral("propietarios.nombre")
                                                          : QStringLiteral("propietarios.apellido");
        sql += QStringLiteral(" where ") + columna + QStringLiteral(" like ? escape '!'");
        valores << patron;
    }
    // The order is appended last because SQL wants it after the condition, which may or may not be
    // there.
    sql += QStringLiteral(" order by ") + d.orden;
    return Modulo_Abrir::ejecutar(Modulo_Abrir::Conexion, sql, valores);
}

} // namespace Propietarios

namespace Propietarios {

// Assigning cedulapk to itself on a duplicate key changes nothing, so a known client keeps the
// stored data and the call does not fail. Unlike "insert ignore", this form does not silence other
// errors. Six values are bound; the remaining columns are written as constants in the statement.
void agregarClienteDeFactura(const QString &cedula, const QString &nombre, const QString &direccion,
                             const QString &telefono, const QDate &fecha, int tipoPrecio)
{
    Modulo_Abrir::ejecutar(
        Modulo_Abrir::Conexion,
        QStringLiteral("insert into propietarios (cedulapk, nombre, apellido, direccionh, "
                       "direcciont, tlfcasa, ocupacion, notas, tlftrabajo, email, telf_cel, "
                       "status, fecha_ingreso, tipo_precio) values "
                       "(?,?,'',?,'',?,'','','','','','activo',?,?) "
                       "on duplicate key update cedulapk=cedulapk"),
        {cedula, nombre, direccion, telefono, fecha, tipoPrecio});
}

// Works like agregarClienteDeFactura but names neither fecha_ingreso nor tipo_precio, so a new row
// takes the table's defaults for both.
void agregarClienteDePorCobrar(const QString &cedula, const QString &nombre,
                               const QString &direccion, const QString &telefono)
{
    Modulo_Abrir::ejecutar(
        Modulo_Abrir::Conexion,
        QStringLiteral("insert into propietarios (cedulapk, nombre, apellido, direccionh, "
                       "direcciont, tlfcasa, ocupacion, notas, tlftrabajo, email, "
                       "telf_cel, status) values (?,?,'',?,'',?,'','','','','','activo') "
                       "on duplicate key update cedulapk=cedulapk"),
        {cedula, nombre, direccion, telefono});
}

} // namespace Propietarios
