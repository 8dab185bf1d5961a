#include "Vacunacion.h"
#include "Compartidos.h"

#include "Conversiones.h"
#include "DbError.h"
#include "ListaCatalogo.h"
#include "ModeloGrid.h"
#include "Module_variable.h"
#include "Modulo_Abrir.h"
#include "Transaccion.h"

using Modulo_Abrir::Conexion;
using Modulo_Abrir::Conexion_Local;

namespace {

QString barras(const QDate &d)
{
    return d.isValid() ? Conversiones::fechaBarras(d) : QString();
}

} // namespace

namespace Vacunacion {

QStringList vacunas()
{
    // The vaccines are the products of the group named exactly so.
    const std::optional<ListaCatalogo::Fila> inmunizaciones =
        ListaCatalogo::grupos.filaDeNombre(QStringLiteral("INMUNIZACIONES"));
    QStringList lista;
    if (!inmunizaciones)
        return lista;
    const double grupo = Conversiones::numeroAlInicio(inmunizaciones->numero.toString());
    // The group's products, by its index, in their names' order.
    RecordsetPtr r = Modulo_Abrir::ejecutar(
        Conexion,
        QStringLiteral("select nombre_producto from productos where cod_categoria = ? "
                       "order by nombre_producto, cod_producto"),
        {grupo});
    for (; !r->eof(); r->moveNext())
        lista << r->field(0).toString();
    return lista;
}

std::optional<QString> descripcion(const QString &nombre)
{
    // The rows of that name by its index; the column's collation may ignore
    // case and trailing blanks, so the name must be the same. Of two products
    // of one name the last read is taken.
    std::optional<QString> encontrada;
    RecordsetPtr r =
        Modulo_Abrir::ejecutar(Conexion,
                               QStringLiteral("select nombre_producto, descripcion from productos "
                                              "where nombre_producto = ? order by cod_producto"),
                               {nombre});
    for (; !r->eof(); r->moveNext())
        if (r->field(0).toString() == nombre)
            encontrada = r->field(1).toString();
    return encontrada;
}

QDate refuerzo(const QDate &aplicada, int dias)
{
    return aplicada.addDays(dias);
}

void registrar(const FichaConsulta &f, const QString &vacuna, const QDate &aplicada,
               const QDate &fechaRefuerzo)
{
    // The certificate row waits on the workstation's transaction until the
    // reminder is stored on the server.
    Transaccion local(Conexion_Local);
    Modulo_Abrir::ejecutar(
        Conexion_Local,
        QStringLiteral(
            "insert into rpt_vacunas (mascota, especie, raza, sexo, color, fnacimiento, "
            "propietario, "
            "direccion, telefonos, correo, vacuna, fecha, fechav, veterinario, profesion, dato1, "
            "dato2, peso, placa, historia, edad) values "
            "(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
        {f.paciente,
         f.especie,
         f.raza,
         f.sexo,
         f.color,
         barras(f.nacimiento),
         f.propietario,
         f.direccion,
         f.telefono,
         f.correo,
         vacuna,
         barras(aplicada),
         barras(fechaRefuerzo),
         sesion().Nombre_Usuario,
         sesion().Profesion_Usuario,
         sesion().Dato1_Usuario,
         sesion().Dato2_Usuario,
         f.peso,
         f.placa,
         f.historia,
         f.edad});
    Modulo_Abrir::ejecutar(
        Conexion,
        QStringLiteral("insert into recordatorios (nombre, fecha, status, idhistoria, fecha2) "
                       "values (?, ?, 'Por aplicar', ?, ?)"),
        {vacuna, aplicada, int(Conversiones::numeroAlInicio(f.historia)), fechaRefuerzo});
    local.commit();
}

Marca marcarAplicado(int idRecordatorio)
{
    Transaccion t(Conexion);
    RecordsetPtr r = Modulo_Abrir::ejecutar(
        Conexion,
        QStringLiteral("select status from recordatorios where idrecordatorio=? for update"),
        {idRecordatorio});
    if (r->eof())
        return Marca::NoExiste;
    if (r->field(QStringLiteral("status")).toString() == QLatin1String("aplicado"))
        return Marca::YaAplicado;
    Modulo_Abrir::ejecutar(
        Conexion,
        QStringLiteral("update recordatorios set status='aplicado' where idrecordatorio=?"),
        {idRecordatorio});
    t.commit();
    return Marca::Aplicado;
}

void abrirRecordatorios(ModeloGrid &modelo, const QVariant &historia)
{
    modelo.abrir(
        Compartidos::general(), Conexion,
        QStringLiteral("select idrecordatorio as CODIGO, nombre as Nombre, "
                       "date_format(fecha2, '%d/%m/%Y') as Fecha_Actual, "
                       "date_format(fecha, '%d/%m/%Y') as Fecha_Estimada, status as Status "
                       "from recordatorios where idhistoria=? and lower(status)='por aplicar' "
                       "order by idrecordatorio"),
        {historia});
}

void abrirCertificado(ModeloGrid &modelo)
{
    modelo.abrir(
        Compartidos::aux7(), Conexion_Local,
        QStringLiteral("select vacuna as VACUNA, fecha as FECHA, fechav as FECHA_VENCIMIENTO "
                       "from rpt_vacunas"));
}

void vaciarCertificado()
{
    Modulo_Abrir::ejecutar(Conexion_Local, QStringLiteral("delete from rpt_vacunas"));
}

void releerCertificado()
{
    Modulo_Abrir::Abrir(QStringLiteral("rpt_vacunas"));
}

} // namespace Vacunacion
