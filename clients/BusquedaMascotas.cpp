#include "BusquedaMascotas.h"

#include "Cajas.h"
#include "ModeloPaginas.h"

namespace BusquedaMascotas {

namespace {

const QString columnasBusqueda =
    QStringLiteral("SELECT m.idmascota as ID, m.nombre as NOMBRE, m.chip as CHIP,m.fnacimiento as "
                   "FECHA_NACIMIENTO, "
                   "p.si_no as PEDRIGI,m.sexo as SEXO, m.color as COLOR, m.peso as "
                   "PESO,m.descripcion as DESCRIPCION, "
                   "m.cedulafk as CEDULA_CLIENTE, r.raza as RAZA,e.especie as ESPECIE ");
const QString uniones = QStringLiteral(
    "m.idrazafk=r.idrazapk and m.idespeciefk=e.idespeciepk and p.id_pedigri=m.pedigri ");

} // namespace

void ultimas(ModeloPaginas &modelo)
{
    modelo.abrir(
        {QStringLiteral("SELECT m.idmascota as ID, m.nombre as NOMBRE, m.chip as "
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
         {}});
}

void porCampo(ModeloPaginas &modelo, const QString &campo, const QString &word)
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
    const QString desdeDueno = QStringLiteral(
        "FROM mascotas m straight_join razas r force index (primary) straight_join especies e "
        "force index (primary) straight_join pedigri p force index (primary) straight_join "
        "propietarios o force index (primary) ");
    const QString dueno = QStringLiteral("and o.cedulapk=m.cedulafk ");
    QString de, condicion;
    QString patron = Cajas::patronEmpieza(word);
    if (campo == QStringLiteral("Cédula Propietario")) {
        de = desde;
        condicion = QStringLiteral("and m.cedulafk like ? escape '!'");
        patron = Cajas::patronContiene(word);
    } else if (campo == QStringLiteral("Apellido Propietario")) {
        de = desdeDueno;
        condicion = dueno + QStringLiteral("and o.apellido like ? escape '!'");
    } else if (campo == QStringLiteral("Nombre Mascota")) {
        // Through the names' index even when the beginning typed matches
        // most animals: the server then stops at a page's end instead of
        // reading and sorting them all.
        de = QString(desde).replace(
            QStringLiteral("FROM mascotas m "),
            QStringLiteral("FROM mascotas m force index (ix_mascotas_nombre) "));
        condicion = QStringLiteral("and m.nombre like ? escape '!'");
    } else if (campo == QStringLiteral("Chip")) {
        de = desde;
        condicion = QStringLiteral("and m.chip like ? escape '!'");
    } else if (campo == QStringLiteral("Nombre Propietario")) {
        de = desdeDueno;
        condicion = dueno + QStringLiteral("and o.nombre like ? escape '!'");
    } else if (campo == QStringLiteral("Raza")) {
        de = desde;
        condicion = QStringLiteral("and r.raza like ? escape '!'");
    } else {
        return;
    }
    QStringList orden{QStringLiteral("ID")};
    if (campo == QStringLiteral("Nombre Mascota"))
        orden.prepend(QStringLiteral("NOMBRE"));
    modelo.abrir(
        {columnasBusqueda + de + QStringLiteral("where ") + uniones + condicion, {patron}, orden});
}

} // namespace BusquedaMascotas
