#include "BusquedaClientesRegistro.h"

#include "Busquedas.h"

#include <QStringList>

namespace BusquedaClientes {

namespace {

const QString columnasPropietario = QStringLiteral(
    "select cedulapk as CEDULA,nombre as NOMBRE,apellido as APELLIDO,ocupacion as OCUPACION,"
    "direccionh as DIRECCION_HAB,tlfcasa as TELF_CASA,tlftrabajo as TELF_TRAB,email as EMAIL,"
    "notas as NOTA from propietarios ");

// A key contained anywhere ("%V-99%") is served by no index's order of
// beginnings: the search walks the compact index of the keys alone in their
// order and reads an owner's row only for a key that matches, where a walk of
// the table itself reads every owner's whole row.
const QString propietariosPorCedula = QStringLiteral(
    "select k.cedulapk as CEDULA,p.nombre as NOMBRE,p.apellido as APELLIDO,p.ocupacion as "
    "OCUPACION,p.direccionh as DIRECCION_HAB,p.tlfcasa as TELF_CASA,p.tlftrabajo as TELF_TRAB,"
    "p.email as EMAIL,p.notas as NOTA from propietarios k force index (ix_propietarios_cedula) "
    "straight_join propietarios p force index (primary) on p.cedulapk = k.cedulapk "
    "where k.cedulapk like ? escape '!'");

const QString columnasMascota = QStringLiteral(
    "select m.idmascota as ID,m.nombre as NOMBRE,m.chip as CHIP,m.fnacimiento as FECHA_NACIMIENTO,"
    "pe.si_no as PEDRIGI,m.sexo as SEXO,m.color as COLOR,m.peso as PESO,m.descripcion as "
    "DESCRIPCION,"
    "m.cedulafk as CEDULA_CLIENTE,r.raza as RAZA,e.especie as ESPECIE "
    "from mascotas m inner join razas r on m.idrazafk=r.idrazapk "
    "inner join especies e on m.idespeciefk=e.idespeciepk "
    "inner join pedigri pe on pe.id_pedigri=m.pedigri ");

// The column is part of the statement's text: only the search's own columns
// are taken, never what a caller passes through.
Busquedas::Armador like(const QString &columnas, const QStringList &permitidas)
{
    return [columnas, permitidas](const QString &columna,
                                  const QVariant &valor) -> std::optional<Busquedas::Busqueda> {
        if (!permitidas.contains(columna))
            return std::nullopt;
        return Busquedas::Busqueda{
            columnas + QStringLiteral("where %1 like ? escape '!'").arg(columna), {valor}};
    };
}

} // namespace

std::optional<Busquedas::Busqueda> propietarios(const QString &columna, const QVariant &patron)
{
    if (columna == QLatin1String("cedulapk"))
        return Busquedas::Busqueda{propietariosPorCedula, {patron}};
    return like(columnasPropietario,
                {QStringLiteral("nombre"), QStringLiteral("apellido")})(columna, patron);
}

void registrar()
{
    Busquedas::registrar(QStringLiteral("propietarios"), propietarios);
    Busquedas::registrar(
        QStringLiteral("mascotas"),
        like(columnasMascota, {QStringLiteral("m.nombre"), QStringLiteral("m.chip")}));
    // Exactly this owner's animals, not those whose key merely contains his.
    Busquedas::registrar(
        QStringLiteral("mascotas_de_propietario"),
        [](const QString &columna, const QVariant &cedula) -> std::optional<Busquedas::Busqueda> {
            if (!columna.isEmpty())
                return std::nullopt;
            return Busquedas::Busqueda{
                columnasMascota + QStringLiteral("where m.status='activo' and m.cedulafk=?"),
                {cedula}};
        });
}

} // namespace BusquedaClientes
