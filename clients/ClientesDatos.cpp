/*
 * Hands the client windows' requests to the modules that hold the statements. Reads give a query
 * to the paged model passed in, the breeds' writes go through the shared breeds snapshot, and an
 * owner is deleted by table name. Nothing here catches DbError, so a failure reaches the calling
 * window, while a Resultado carries a refusal. The one decision taken here is the owner search's,
 * which picks condition and order from the field's name.
 */
#include "ClientesDatos.h"

#include "BusquedaClientesRegistro.h"
#include "Cajas.h"
#include "ClavesPropietarios.h"
#include "Compartidos.h"
#include "EscriturasFila.h"
#include "Historias.h"
#include "Mascotas.h"
#include "ModeloPaginas.h"
#include "Modulo_Abrir.h"
#include "Propietarios.h"

namespace ClientesDatos {

void ultimosPropietarios(ModeloPaginas &modelo)
{
    modelo.abrir(Propietarios::ultimosActivos());
}

namespace {

// The owners whose field contains the word (a key; a surname where
// `apellidoContiene`) or begins with it (a name; a surname otherwise), a page
// at a time in the order of the index the server looks through: a name or a
// surname by its beginning, then the key; a key or a surname contained
// anywhere by the key. Any other field reads nothing.
void propietariosPor(ModeloPaginas &modelo, const QString &campo, const QString &word,
                     bool apellidoContiene)
{
    // Stays empty for a field not matched below; the model is then not opened at all, so this call
    // leaves it as it was.
    std::optional<ModeloPaginas::Consulta> c;
    // The key closes each order, so owners who share a name still have a fixed sequence. A search
    // by "Nombre" ends with NOMBRE, CEDULA: two owners named Ana follow each other by key.
    QStringList orden{QStringLiteral("CEDULA")};
    if (campo == QStringLiteral("Cédula")) {
        c = ClavesPropietarios::contienen(word);
    } else if (campo == QStringLiteral("Nombre")) {
        c = BusquedaClientes::propietarios(QStringLiteral("nombre"), Cajas::patronEmpieza(word));
        orden.prepend(QStringLiteral("NOMBRE"));
    } else if (campo == QStringLiteral("Apellido") && apellidoContiene) {
        c = BusquedaClientes::propietarios(QStringLiteral("apellido"), Cajas::patronContiene(word));
    } else if (campo == QStringLiteral("Apellido")) {
        c = BusquedaClientes::propietarios(QStringLiteral("apellido"), Cajas::patronEmpieza(word));
        orden.prepend(QStringLiteral("APELLIDO"));
    }
    // The order is set before the model opens the query, since the first page already depends on
    // it.
    if (c) {
        c->orden = orden;
        modelo.abrir(*c);
    }
}

} // namespace

void buscarPropietarios(ModeloPaginas &modelo, const QString &campo, const QString &word)
{
    propietariosPor(modelo, campo, word, false);
}

void buscarPropietariosEnGeneral(ModeloPaginas &modelo, const QString &campo, const QString &word)
{
    propietariosPor(modelo, campo, word, true);
}

void buscarMascotas(ModeloPaginas &modelo, const QString &palabra)
{
    modelo.abrir(Mascotas::conDuenoPorNombre(Cajas::patronContiene(palabra)));
}

void mascotasDePropietario(ModeloPaginas &modelo, const QString &cedula)
{
    modelo.abrir(Mascotas::activasDe(cedula));
}

void especies(ModeloPaginas &modelo)
{
    modelo.abrir(Mascotas::especies());
}

void razas(ModeloPaginas &modelo)
{
    modelo.abrir(Mascotas::razas());
}

void releerEspecies()
{
    Modulo_Abrir::abrirAlUsar(QStringLiteral("especies"));
}

void releerRazas()
{
    Modulo_Abrir::abrirAlUsar(QStringLiteral("razas"));
}

namespace {

// The columns that adding and changing a breed both write, kept in one place so the two cannot
// differ. The number, idrazapk, is not among them: a change uses it only to find the row.
EscriturasFila::Campos camposRaza(const QString &nombre, const QString &descripcion, int especie)
{
    return {{QStringLiteral("raza"), nombre},
            {QStringLiteral("descripcion"), descripcion},
            {QStringLiteral("idespeciepk"), especie}};
}

} // namespace

void agregarRaza(const QString &nombre, const QString &descripcion, int especie)
{
    EscriturasFila::agregar(Compartidos::razas(), camposRaza(nombre, descripcion, especie));
}

Resultado<void> modificarRaza(int numero, const QString &nombre, const QString &descripcion,
                              int especie)
{
    return EscriturasFila::escribir(Compartidos::razas(), QStringLiteral("idrazapk"), numero,
                                    camposRaza(nombre, descripcion, especie));
}

Resultado<void> eliminarRaza(int numero)
{
    return EscriturasFila::borrar(Compartidos::razas(), QStringLiteral("idrazapk"), numero);
}

QList<Propietarios::Propietario> propietarioYOtro(const QString &clave)
{
    return Propietarios::conClaveYOtro(clave);
}

void cambiarDuenoDeMascotas(const QString &clave, const QString &claveAnterior)
{
    Mascotas::cambiarDueno(clave, claveAnterior);
}

Resultado<void> eliminarPropietario(const QString &clave)
{
    // Goes by table and key column, without a shared snapshot as the breeds' deletion does; the
    // key is text, not a number.
    return EscriturasFila::borrarFila(QStringLiteral("propietarios"), QStringLiteral("cedulapk"),
                                      clave);
}

void mostrarConsultasDelDia(RecordsetModel &modelo, const QDate &dia)
{
    Historias::abrirConsultasDelDia(modelo, dia);
}

int mascotaDeConsulta(int idConsulta)
{
    return Historias::mascotaDeConsulta(idConsulta);
}

} // namespace ClientesDatos
