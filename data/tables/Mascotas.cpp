/*
 * Builds the animals' searches and runs the reads and the one write on single animals and owners.
 * The functions returning ConsultaPaginas only assemble the select text, the values for its
 * placeholders and the captions to page by, so nothing reaches the server until the caller runs
 * them. The others run at once on the server connection through Modulo_Abrir::ejecutar. The inner
 * joins also act as filters: an animal lacking a row in a joined table drops out, so the set of
 * joins in each text decides which animals it can find.
 */
#include "Mascotas.h"

#include "Modulo_Abrir.h"

using Modulo_Abrir::Conexion;

namespace Mascotas {

namespace {

// The animal registry's search: its columns, and the conditions joining its
// tables, which each field's search names as its own.
const QString columnasBusqueda =
    QStringLiteral("SELECT m.idmascota as ID, m.nombre as NOMBRE, m.chip as CHIP,m.fnacimiento as "
                   "FECHA_NACIMIENTO, "
                   "p.si_no as PEDRIGI,m.sexo as SEXO, m.color as COLOR, m.peso as "
                   "PESO,m.descripcion as DESCRIPCION, "
                   "m.cedulafk as CEDULA_CLIENTE, r.raza as RAZA,e.especie as ESPECIE ");
// Comes right after "where ", so it opens without an "and", and its closing space lets the field's
// own condition follow. It relies on the aliases m, r, e and p, which each FROM text used with it
// must declare.
const QString uniones = QStringLiteral(
    "m.idrazafk=r.idrazapk and m.idespeciefk=e.idespeciepk and p.id_pedigri=m.pedigri ");

// The searches the clients part offers to other parts: their columns and joins.
const QString columnasMascota = QStringLiteral(
    "select m.idmascota as ID,m.nombre as NOMBRE,m.chip as CHIP,m.fnacimiento as FECHA_NACIMIENTO,"
    "pe.si_no as PEDRIGI,m.sexo as SEXO,m.color as COLOR,m.peso as PESO,m.descripcion as "
    "DESCRIPCION,"
    "m.cedulafk as CEDULA_CLIENTE,r.raza as RAZA,e.especie as ESPECIE "
    "from mascotas m inner join razas r on m.idrazafk=r.idrazapk "
    "inner join especies e on m.idespeciefk=e.idespeciepk "
    "inner join pedigri pe on pe.id_pedigri=m.pedigri ");

} // namespace

// The order and the limit stand in the text itself, so no values and no paging captions go with
// it. The fixed join order with primary-key lookups lets the server walk the animals from the
// highest number down and stop at the tenth active one. The columns peso and status carry no
// alias, so no other table joined here may have a column of either name.
ConsultaPaginas ultimasActivas()
{
    return {QStringLiteral("SELECT m.idmascota as ID, m.nombre as NOMBRE, m.chip as "
                           "CHIP,m.fnacimiento as FECHA_NACIMIENTO, "
                           "p.si_no as PEDRIGI,m.sexo as SEXO, m.color as COLOR, peso as "
                           "PESO,m.descripcion as DESCRIPCION, "
                           "m.cedulafk as CEDULA_CLIENTE, r.raza as RAZA,e.especie as "
                           "ESPECIE,m.placa as PLACA FROM mascotas "
                           "m straight_join razas r force index (primary) straight_join "
                           "especies e force index (primary) straight_join pedigri p force "
                           "index (primary) where m.idrazafk=r.idrazapk and "
                           "m.idespeciefk=e.idespeciepk and "
                           "p.id_pedigri=m.pedigri and status='activo' ORDER BY(ID) desc limit 10"),
            {},
            {}};
}

// Each case picks a FROM text and one condition holding a single placeholder, which the pattern
// fills. The switch has no default: a new Campo needs a case of its own, or the select would be
// left without tables and condition.
ConsultaPaginas delRegistroPor(Campo campo, const QString &patron)
{
    // The animals first, each then joined to its breed, species, pedigree
    // and owner by their keys: the server walks the animals in the order the
    // grid pages them (or the names' index) and stops at a page's end,
    // rather than starting from the few species and sorting every animal.
    // Each lookup is by its primary key: left to itself the server reads a
    // table of two or three rows (the pedigree's) into a join buffer, which
    // loses the animals' order, and then sorts every match to give a page.
    const QString desde = QStringLiteral(
        "FROM mascotas m straight_join razas r force index (primary) straight_join especies e "
        "force index (primary) straight_join pedigri p force index (primary) ");
    // The owners are joined for the searches by surname and name alone. Joined everywhere, they
    // would hide an animal without an owner row from the searches by chip, breed or animal's name;
    // the search by owner's key reads m.cedulafk and needs no owner row.
    const QString desdeDueno = QStringLiteral(
        "FROM mascotas m straight_join razas r force index (primary) straight_join especies e "
        "force index (primary) straight_join pedigri p force index (primary) straight_join "
        "propietarios o force index (primary) ");
    // Goes with desdeDueno: without this condition each animal would be paired with every owner
    // whose name matches.
    const QString dueno = QStringLiteral("and o.cedulapk=m.cedulafk ");
    QString de, condicion;
    // Captions of the select, not column names. The number closes the order in each search, so
    // rows keep their place from one page to the next.
    QStringList orden{QStringLiteral("ID")};
    switch (campo) {
    case Campo::CedulaPropietario:
        de = desde;
        condicion = QStringLiteral("and m.cedulafk like ? escape '!'");
        break;
    case Campo::ApellidoPropietario:
        de = desdeDueno;
        condicion = dueno + QStringLiteral("and o.apellido like ? escape '!'");
        break;
    // The replacement looks for the exact opening of desde, its last space included. If that text
    // is changed in one place only, nothing is replaced and the index hint is lost without an
    // error. It works on a copy because replace changes the string it is called on.
    case Campo::Nombre:
        // Through the names' index even when the beginning typed matches
        // most animals: the server then stops at a page's end instead of
        // reading and sorting them all.
        de = QString(desde).replace(
            QStringLiteral("FROM mascotas m "),
            QStringLiteral("FROM mascotas m force index (ix_mascotas_nombre) "));
        condicion = QStringLiteral("and m.nombre like ? escape '!'");
        // Gives NOMBRE, ID: two animals both called Luna, numbers 12 and 40, come in that order on
        // every reading, which the name alone would not settle.
        orden.prepend(QStringLiteral("NOMBRE"));
        break;
    case Campo::Chip:
        de = desde;
        condicion = QStringLiteral("and m.chip like ? escape '!'");
        break;
    case Campo::NombrePropietario:
        de = desdeDueno;
        condicion = dueno + QStringLiteral("and o.nombre like ? escape '!'");
        break;
    case Campo::Raza:
        de = desde;
        condicion = QStringLiteral("and r.raza like ? escape '!'");
        break;
    }
    // For Campo::Chip this gives the columns, the FROM of desde, "where ", the three joins and
    // "and m.chip like ? escape '!'", with the pattern as the one value and ID as the order.
    return {
        columnasBusqueda + de + QStringLiteral("where ") + uniones + condicion, {patron}, orden};
}

// The column's name comes from the two fixed texts here and goes into the statement, while the
// pattern is bound as a value.
std::optional<ConsultaPaginas> conReferenciasPor(Campo campo, const QVariant &patron)
{
    QString columna;
    if (campo == Campo::Nombre)
        columna = QStringLiteral("m.nombre");
    else if (campo == Campo::Chip)
        columna = QStringLiteral("m.chip");
    else
        return std::nullopt;
    // The arg call applies to the where clause alone, before it is appended to columnasMascota.
    return ConsultaPaginas{
        columnasMascota + QStringLiteral("where %1 like ? escape '!'").arg(columna), {patron}, {}};
}

// The key is compared with "=", so a % or _ in it has no special meaning, unlike in the pattern
// searches.
ConsultaPaginas activasDe(const QVariant &cedula)
{
    return {
        columnasMascota + QStringLiteral("where m.status='activo' and m.cedulafk=?"), {cedula}, {}};
}

// Here p is the owners' table, not the pedigrees'. Breed and species are not joined, so an animal
// lacking either is still listed, but one without an owner row is not.
ConsultaPaginas conDuenoPorNombre(const QVariant &patron)
{
    return {QStringLiteral("select m.idmascota as ID,m.nombre as MASCOTA,p.nombre as "
                           "PROPIETARIO,p.apellido as APELLIDO from mascotas m inner join "
                           "propietarios p on m.cedulafk=p.cedulapk where m.nombre like ? "
                           "escape '!'"),
            {patron},
            {QStringLiteral("ID")}};
}

ConsultaPaginas especies()
{
    return {QStringLiteral("SELECT idespeciepk as ID,especie as ESPECIE,descripcion as "
                           "DESCRIPCION FROM especies "),
            {},
            {}};
}

ConsultaPaginas razas()
{
    return {
        QStringLiteral("SELECT idrazapk as ID,raza as RAZA,descripcion as DESCRIPCION FROM razas "),
        {},
        {}};
}

bool hayConDueno()
{
    // The same join the list makes: an animal without an owner row is never on it.
    RecordsetPtr q = Modulo_Abrir::ejecutar(
        Conexion, QStringLiteral("select 1 from mascotas m inner join propietarios p on "
                                 "p.cedulapk = m.cedulafk limit 1"));
    // With limit 1 the server can stop at the first match, and whether a row came back is the
    // whole answer.
    return !q->eof();
}

// The breed and species joins supply no column; they are there to leave out an animal whose breed
// or species row is missing. The pedigree is not required.
std::optional<ConDueno> conDueno(int idMascota)
{
    RecordsetPtr r = Modulo_Abrir::ejecutar(
        Conexion,
        QStringLiteral("select m.nombre as NOMBRE, m.sexo as SEXO, m.fnacimiento as FNACIMIENTO, "
                       "m.cedulafk as CEDULA_CLIENTE, p.nombre as NOMBRE_CLIENTE, p.apellido as "
                       "APELLIDO_CLIENTE "
                       "from mascotas m inner join razas r on m.idrazafk=r.idrazapk "
                       "inner join especies e on m.idespeciefk=e.idespeciepk "
                       "inner join propietarios p on p.cedulapk=m.cedulafk where m.idmascota=?"),
        {idMascota});
    if (r->eof())
        return std::nullopt;
    // A null column comes out as an empty string.
    auto texto = [&](const char *columna) {
        return r->field(QString::fromLatin1(columna)).toString();
    };
    // The values are matched to ConDueno's members by position. Five of them are strings, so
    // reordering the struct without this list would still compile and swap, say, the owner's name
    // and surname.
    return ConDueno{texto("NOMBRE"),         texto("SEXO"),
                    texto("NOMBRE_CLIENTE"), texto("APELLIDO_CLIENTE"),
                    texto("CEDULA_CLIENTE"), r->field(QStringLiteral("FNACIMIENTO")).toDate()};
}

// Filters by the same joins as conDueno but hands over the recordset itself, so the caller must
// test eof before reading a field.
RecordsetPtr facturada(int idMascota)
{
    return Modulo_Abrir::ejecutar(
        Conexion,
        QStringLiteral("select mascotas.cedulafk,mascotas.nombre from mascotas "
                       "inner join razas on mascotas.idrazafk=razas.idrazapk "
                       "inner join especies on mascotas.idespeciefk=especies.idespeciepk "
                       "inner join propietarios on propietarios.cedulapk=mascotas.cedulafk "
                       "where mascotas.idmascota=?"),
        {idMascota});
}

// With no joins, this finds an animal even when facturada gives no row for it. The two columns
// come in the opposite order to facturada's, which matters to code reading them by position.
RecordsetPtr porNumero(int idMascota)
{
    return Modulo_Abrir::ejecutar(
        Conexion, QStringLiteral("select nombre,cedulafk from mascotas where idmascota=?"),
        {idMascota});
}

// The new key comes first, then the former one; both are strings, so swapped arguments would
// compile. cambiarDueno("B", "A") moves A's animals to B. If B already had animals, the two groups
// can no longer be told apart by key afterwards.
void cambiarDueno(const QString &clave, const QString &claveAnterior)
{
    Modulo_Abrir::ejecutar(Conexion,
                           QStringLiteral("update mascotas set cedulafk = ? where cedulafk = ?"),
                           {clave, claveAnterior});
}

std::optional<CabeceraConsulta> cabeceraConsulta(int idMascota)
{
    RecordsetPtr h = Modulo_Abrir::ejecutar(
        Modulo_Abrir::Conexion,
        QStringLiteral(
            "select m.placa as PLACA, m.nombre as NOMBRE, m.chip as CHIP, m.sexo as SEXO, "
            "m.color as COLOR, m.peso as PESO, m.fnacimiento as FNACIMIENTO, p.direccionh as "
            "DIRECCION, m.cedulafk as CEDULA_CLIENTE, r.raza as RAZA, e.especie as ESPECIE, "
            "p.nombre as NOMBRE_CLIENTE, p.apellido as APELLIDO_CLIENTE, p.tlfcasa as "
            "TLF_CLIENTE, p.email as EMAIL from mascotas m inner join razas r on "
            "m.idrazafk=r.idrazapk inner join especies e on m.idespeciefk=e.idespeciepk inner join "
            "propietarios p on p.cedulapk=m.cedulafk where m.idmascota=?"),
        {idMascota});
    if (h->eof())
        return std::nullopt;
    auto texto = [&h](const char *columna) {
        return h->field(QString::fromLatin1(columna)).toString();
    };
    // Filled by caption, so the order of the select's columns is free, but each caption must match
    // the name asked for here.
    CabeceraConsulta c;
    c.nombre = texto("NOMBRE");
    c.chip = texto("CHIP");
    c.sexo = texto("SEXO");
    c.color = texto("COLOR");
    c.placa = texto("PLACA");
    c.nacimiento = h->field(QStringLiteral("FNACIMIENTO")).toDate();
    c.cedula = texto("CEDULA_CLIENTE");
    c.raza = texto("RAZA");
    c.especie = texto("ESPECIE");
    c.nombreCliente = texto("NOMBRE_CLIENTE");
    c.apellidoCliente = texto("APELLIDO_CLIENTE");
    c.telefono = texto("TLF_CLIENTE");
    c.email = texto("EMAIL");
    c.direccion = texto("DIRECCION");
    return c;
}

// The joins supply no column and serve as the filter on breed, species and pedigree. An owner with
// no such animals gives an empty list.
QList<QPair<QVariant, QString>> activasDePropietario(const QString &cedula)
{
    RecordsetPtr r = Modulo_Abrir::ejecutar(
        Modulo_Abrir::Conexion,
        QStringLiteral(
            "select m.idmascota, m.nombre from mascotas m inner join razas r on "
            "m.idrazafk=r.idrazapk inner join especies e on m.idespeciefk=e.idespeciepk inner join "
            "pedigri d on d.id_pedigri=m.pedigri where m.cedulafk=? and m.status='activo' "
            "order by m.idmascota"),
        {cedula});
    QList<QPair<QVariant, QString>> mascotas;
    for (; !r->eof(); r->moveNext())
        mascotas.append(
            {r->field(QStringLiteral("idmascota")), r->field(QStringLiteral("nombre")).toString()});
    return mascotas;
}

} // namespace Mascotas
