/*
 * Runs the vaccination steps of a consultation over two databases: the certificate rows live on
 * the workstation, the booster reminders on the server. The statements themselves are in
 * Historias, Productos and ListaCatalogo; what is decided here is their order and which
 * transaction surrounds them. registrar() keeps the workstation's transaction open while the
 * server is written, and marcarAplicado() reads and changes a reminder inside one server
 * transaction.
 */
#include "Vacunacion.h"

#include "Conversiones.h"
#include "Historias.h"
#include "ListaCatalogo.h"
#include "ModeloGrid.h"
#include "Module_variable.h"
#include "Modulo_Abrir.h"
#include "Productos.h"
#include "Transaccion.h"

using Modulo_Abrir::Conexion;
using Modulo_Abrir::Conexion_Local;

namespace {

// The certificate row takes its dates as texts; an animal without a birth date gets an empty one.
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
    // Without that group there are no vaccines to offer, which is an empty list and not an error.
    if (!inmunizaciones)
        return {};
    const double grupo = Conversiones::numeroAlInicio(inmunizaciones->numero.toString());
    // The group's products, by its index, in their names' order.
    return Productos::nombresDeGrupo(grupo);
}

std::optional<QString> descripcion(const QString &nombre)
{
    return Productos::descripcionDeNombre(nombre);
}

// Counts calendar days: 10/01/2026 gives 31/01/2026 for 21 days, 09/02/2026 for 30 and 10/01/2027
// for 365. An invalid date stays invalid.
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
    // The values are matched by position, so their order must stay that of the row
    // agregarCertificado() takes.
    Historias::agregarCertificado({f.paciente,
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
    Historias::agregarRecordatorio(vacuna, aplicada, int(Conversiones::numeroAlInicio(f.historia)),
                                   fechaRefuerzo);
    // Must stay last: an exception from the reminder leaves before this commit, and the
    // certificate row is dropped with the transaction.
    local.commit();
}

// Both early returns leave without a commit, as nothing was changed. The status is compared
// exactly, so "Aplicado" would still be marked.
Marca marcarAplicado(int idRecordatorio)
{
    Transaccion t(Conexion);
    const std::optional<QString> estado = Historias::estadoRecordatorio(idRecordatorio);
    if (!estado)
        return Marca::NoExiste;
    if (*estado == QLatin1String("aplicado"))
        return Marca::YaAplicado;
    Historias::marcarRecordatorioAplicado(idRecordatorio);
    t.commit();
    return Marca::Aplicado;
}

void abrirRecordatorios(ModeloGrid &modelo, const QVariant &historia)
{
    Historias::abrirRecordatoriosPendientes(modelo, historia);
}

void abrirCertificado(ModeloGrid &modelo)
{
    Historias::abrirCertificado(modelo);
}

void vaciarCertificado()
{
    Historias::vaciarCertificado();
}

void releerCertificado()
{
    Modulo_Abrir::Abrir(QStringLiteral("rpt_vacunas"));
}

} // namespace Vacunacion
