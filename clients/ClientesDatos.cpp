#include "ClientesDatos.h"

#include "BusquedaClientesRegistro.h"
#include "Cajas.h"
#include "Compartidos.h"
#include "EscriturasFila.h"
#include "LecturasBusqueda.h"
#include "ModeloPaginas.h"
#include "Modulo_Abrir.h"
#include "RecordsetModel.h"

using Modulo_Abrir::Conexion;

namespace ClientesDatos {

void ultimosPropietarios(ModeloPaginas &modelo)
{
    const QString ultimos = QStringLiteral(
        "SELECT cedulapk as CEDULA,nombre as NOMBRE,apellido as APELLIDO,ocupacion as OCUPACION,"
        "direccionh as DIRECCION_HAB,tlfcasa as TELF_CASA,tlftrabajo as TELF_TRAB, email as EMAIL,"
        "notas as NOTA FROM propietarios WHERE status='activo' order by(CEDULA)  desc limit 10");
    modelo.abrir({ultimos, {}, {}});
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
    std::optional<ModeloPaginas::Consulta> c;
    QStringList orden{QStringLiteral("CEDULA")};
    if (campo == QStringLiteral("Cédula")) {
        c = BusquedaClientes::propietarios(QStringLiteral("cedulapk"), Cajas::patronContiene(word));
    } else if (campo == QStringLiteral("Nombre")) {
        c = BusquedaClientes::propietarios(QStringLiteral("nombre"), Cajas::patronEmpieza(word));
        orden.prepend(QStringLiteral("NOMBRE"));
    } else if (campo == QStringLiteral("Apellido") && apellidoContiene) {
        c = BusquedaClientes::propietarios(QStringLiteral("apellido"), Cajas::patronContiene(word));
    } else if (campo == QStringLiteral("Apellido")) {
        c = BusquedaClientes::propietarios(QStringLiteral("apellido"), Cajas::patronEmpieza(word));
        orden.prepend(QStringLiteral("APELLIDO"));
    }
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
    modelo.abrir({QStringLiteral("select m.idmascota as ID,m.nombre as MASCOTA,p.nombre as "
                                 "PROPIETARIO,p.apellido as APELLIDO from mascotas m inner join "
                                 "propietarios p on m.cedulafk=p.cedulapk where m.nombre like ? "
                                 "escape '!'"),
                  {Cajas::patronContiene(palabra)},
                  {QStringLiteral("ID")}});
}

void mascotasDePropietario(ModeloPaginas &modelo, const QString &cedula)
{
    modelo.abrir(BusquedaClientes::mascotasDePropietario(cedula));
}

void especies(ModeloPaginas &modelo)
{
    modelo.abrir({QStringLiteral("SELECT idespeciepk as ID,especie as ESPECIE,descripcion as "
                                 "DESCRIPCION FROM especies "),
                  {},
                  {}});
}

void razas(ModeloPaginas &modelo)
{
    modelo.abrir({QStringLiteral(
                      "SELECT idrazapk as ID,raza as RAZA,descripcion as DESCRIPCION FROM razas "),
                  {},
                  {}});
}

void releerEspecies()
{
    Modulo_Abrir::abrirAlUsar(QStringLiteral("especies"));
}

void releerRazas()
{
    Modulo_Abrir::abrirAlUsar(QStringLiteral("razas"));
}

RecordsetPtr &especiesDelRegistro()
{
    return Compartidos::especies();
}

namespace {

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

RecordsetPtr propietarioYOtro(const QString &clave)
{
    return Modulo_Abrir::ejecutar(
        Conexion,
        QStringLiteral("(select cedulapk, nombre, apellido, status from propietarios "
                       "where cedulapk = ?) union all (select cedulapk, null, null, null "
                       "from propietarios where cedulapk <> ? limit 1)"),
        {clave, clave});
}

void cambiarDuenoDeMascotas(const QString &clave, const QString &claveAnterior)
{
    Modulo_Abrir::ejecutar(Conexion,
                           QStringLiteral("update mascotas set cedulafk = ? where cedulafk = ?"),
                           {clave, claveAnterior});
}

Resultado<void> eliminarPropietario(const QString &clave)
{
    return EscriturasFila::borrarFila(QStringLiteral("propietarios"), QStringLiteral("cedulapk"),
                                      clave);
}

void mostrarConsultasDelDia(RecordsetModel &modelo, const QDate &dia)
{
    LecturasBusqueda::abrirEnGeneral(
        modelo,
        QStringLiteral("SELECT idconsulta,m.nombre as mascota,p.nombre as propietario_nombre,"
                       "p.apellido,c.veterinario,hora FROM consultas c, mascotas m, propietarios p "
                       "where m.idmascota=c.idmascota and p.cedulapk=m.cedulafk and c.fecha = ?"),
        {dia});
}

int mascotaDeConsulta(int idConsulta)
{
    // Read by the visit's key: the clinic's history is never read whole.
    const RecordsetPtr r = Modulo_Abrir::ejecutar(
        Conexion, QStringLiteral("select idmascota from consultas where idconsulta = ?"),
        {idConsulta});
    return r->eof() ? 0 : r->field(0).toInt();
}

} // namespace ClientesDatos
