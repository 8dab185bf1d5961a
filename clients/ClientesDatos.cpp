#include "ClientesDatos.h"

#include "BusquedaClientesRegistro.h"
#include "Cajas.h"
#include "Compartidos.h"
#include "EscriturasFila.h"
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

void buscarPropietarios(ModeloPaginas &modelo, const QString &campo, const QString &word)
{
    // A page at a time in the order of the index the server looks through:
    // a name or a surname by its beginning, then the key; a key contained
    // anywhere by the key.
    std::optional<Busquedas::Busqueda> b;
    QStringList orden{QStringLiteral("CEDULA")};
    if (campo == QStringLiteral("Cédula")) {
        b = BusquedaClientes::propietarios(QStringLiteral("cedulapk"), Cajas::patronContiene(word));
    } else if (campo == QStringLiteral("Nombre")) {
        b = BusquedaClientes::propietarios(QStringLiteral("nombre"), Cajas::patronEmpieza(word));
        orden.prepend(QStringLiteral("NOMBRE"));
    } else if (campo == QStringLiteral("Apellido")) {
        b = BusquedaClientes::propietarios(QStringLiteral("apellido"), Cajas::patronEmpieza(word));
        orden.prepend(QStringLiteral("APELLIDO"));
    }
    if (b)
        modelo.abrir({b->sentencia, b->valores, orden});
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

Busquedas::Busqueda mascotasPorNombre(const QString &palabra)
{
    return {QStringLiteral("select m.idmascota as ID,m.nombre as MASCOTA,p.nombre as PROPIETARIO,"
                           "p.apellido as APELLIDO from mascotas m inner join propietarios p "
                           "on m.cedulafk=p.cedulapk where m.nombre like ? escape '!'"),
            {Cajas::patronContiene(palabra)}};
}

Busquedas::Busqueda consultasDelDia(const QDate &dia)
{
    return {
        QStringLiteral("SELECT idconsulta,m.nombre as mascota,p.nombre as propietario_nombre,"
                       "p.apellido,c.veterinario,hora FROM consultas c, mascotas m, propietarios p "
                       "where m.idmascota=c.idmascota and p.cedulapk=m.cedulafk and c.fecha = ?"),
        {dia}};
}

void mostrarConsultasDelDia(RecordsetModel &modelo, const QDate &dia)
{
    const Busquedas::Busqueda b = consultasDelDia(dia);
    modelo.abrir(Compartidos::general(), Conexion, b.sentencia, b.valores);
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
