/*
 * Registers the named owner and animal searches with Busquedas and turns each request into a query
 * or a refusal. A registered function maps the field's caption to a column or an animal field,
 * gets a Consulta for it and passes that to mostrar, which opens it in the model. An unknown field
 * travels as an empty optional and ends as false. registrar has to run before these names can be
 * looked up.
 */
#include "BusquedaClientesRegistro.h"

#include "Busquedas.h"
#include "Cajas.h"
#include "ClavesPropietarios.h"
#include "LecturasBusqueda.h"
#include "Mascotas.h"
#include "Propietarios.h"
#include "RecordsetModel.h"

#include <QStringList>

#include <initializer_list>
#include <utility>

namespace BusquedaClientes {

namespace {

// The search's column for the field as its window offers it; empty for
// another field.
QString columnaDe(const QString &campo,
                  std::initializer_list<std::pair<const char *, const char *>> campos)
{
    // Captions are compared as UTF-8 because they carry accents, as in "Cédula"; column names are
    // plain ASCII.
    for (const auto &[nombre, columna] : campos)
        if (campo == QString::fromUtf8(nombre))
            return QString::fromLatin1(columna);
    return {};
}

// A search's rows shown through rs_general; false when it has none for the field.
bool mostrar(RecordsetModel &modelo, const std::optional<ModeloPaginas::Consulta> &consulta)
{
    // Returns before the model is touched, so a refused field leaves it as it was.
    if (!consulta)
        return false;
    LecturasBusqueda::abrirEnGeneral(modelo, consulta->sentencia, consulta->valores);
    return true;
}

} // namespace

std::optional<ModeloPaginas::Consulta> propietarios(const QString &columna, const QVariant &patron)
{
    // The pattern is used as given, so wildcards are the caller's task.
    if (columna == QLatin1String("cedulapk"))
        return ClavesPropietarios::segunPatron(patron);
    if (columna == QLatin1String("nombre"))
        return Propietarios::porNombre(patron);
    if (columna == QLatin1String("apellido"))
        return Propietarios::porApellido(patron);
    return std::nullopt;
}

void registrar()
{
    Busquedas::registrar(QStringLiteral("propietarios"), [](RecordsetModel &modelo,
                                                            const QString &campo,
                                                            const QVariant &palabra) {
        // "Nombre" gives "nombre" and so porNombre. "Apellido" is not offered here: its column
        // comes back empty, propietarios returns nullopt and the search answers false.
        const QString columna = columnaDe(campo, {{"Cédula", "cedulapk"}, {"Nombre", "nombre"}});
        return mostrar(modelo, propietarios(columna, Cajas::patronEmpieza(palabra.toString())));
    });
    Busquedas::registrar(QStringLiteral("mascotas"), [](RecordsetModel &modelo,
                                                        const QString &campo,
                                                        const QVariant &palabra) {
        std::optional<Mascotas::Campo> c;
        if (campo == QStringLiteral("Nombre Mascota"))
            c = Mascotas::Campo::Nombre;
        else if (campo == QStringLiteral("Chip"))
            c = Mascotas::Campo::Chip;
        if (!c)
            return false;
        return mostrar(modelo,
                       Mascotas::conReferenciasPor(*c, Cajas::patronEmpieza(palabra.toString())));
    });
    Busquedas::registrar(QStringLiteral("mascotas_de_propietario"),
                         [](RecordsetModel &modelo, const QString &campo, const QVariant &cedula) {
                             // A field is refused and not ignored. The value is the owner's key
                             // itself, so no pattern is built from it.
                             if (!campo.isEmpty())
                                 return false;
                             return mostrar(modelo, Mascotas::activasDe(cedula));
                         });
}

} // namespace BusquedaClientes
