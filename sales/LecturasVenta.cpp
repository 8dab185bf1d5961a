/*
 * Gathers the sales window's reads, handing each to the module that owns the data and turning
 * typed words into patterns that match anywhere. The functions that show a list wrap their read in
 * a lambda and pass it to mostrar, which runs it, stores the result in a shared recordset and
 * binds the grid to it. The provider lists borrow the shared users' recordset, so they reopen it
 * once the grid is bound.
 */
#include "LecturasVenta.h"

#include "Cajas.h"
#include "Compartidos.h"
#include "Cotizaciones.h"
#include "CriteriosCliente.h"
#include "DbError.h"
#include "ListaCatalogo.h"
#include "Mascotas.h"
#include "Modulo_Abrir.h"
#include "PorCobrar.h"
#include "Propietarios.h"
#include "RecordsetModel.h"
#include "Usuarios.h"

#include <QList>
#include <QPair>

using Modulo_Abrir::Conexion;

namespace LecturasVenta {

namespace {

// The animal search's criteria and the field each names.
const QList<QPair<QString, Mascotas::Campo>> &camposMascota()
{
    // Built once, on the first call. Both the search box's list and the lookup in mascotas walk
    // this table, so an entry added here is at once offered and understood.
    static const QList<QPair<QString, Mascotas::Campo>> campos{
        {QStringLiteral("Cédula Propietario"), Mascotas::Campo::CedulaPropietario},
        {QStringLiteral("Nombre Mascota"), Mascotas::Campo::Nombre},
        {QStringLiteral("Chip"), Mascotas::Campo::Chip},
        {QStringLiteral("Nombre Propietario"), Mascotas::Campo::NombrePropietario},
        {QStringLiteral("Apellido Propietario"), Mascotas::Campo::ApellidoPropietario}};
    return campos;
}

} // namespace

void mostrar(RecordsetModel &grid, RecordsetPtr &destino, const std::function<RecordsetPtr()> &leer)
{
    try {
        destino = leer();
    } catch (const DbError &) {
        // leer threw before the assignment, so destino still holds the earlier rows; it is
        // replaced and the grid bound again before the error goes on to the caller.
        destino = Modulo_Abrir::nuevo(Conexion);
        grid.bind(destino);
        throw;
    }
    grid.bind(destino);
}

QStringList criteriosMascota()
{
    QStringList c;
    for (const auto &[criterio, campo] : camposMascota())
        c << criterio;
    return c;
}

RecordsetPtr mascotas(const QString &criterio, const QString &palabra)
{
    for (const auto &[c, campo] : camposMascota())
        if (c == criterio)
            return Propietarios::conMascotas(campo, Cajas::patronContiene(palabra));
    // MascotaVenta checks the criterion beforehand, since mostrarMascotas would hand this null on
    // to the grid.
    return nullptr;
}

RecordsetPtr mascotaFacturada(int idMascota)
{
    return Mascotas::facturada(idMascota);
}

RecordsetPtr mascota(int idMascota)
{
    return Mascotas::porNumero(idMascota);
}

RecordsetPtr proveedores()
{
    return Usuarios::nombres();
}

RecordsetPtr proveedores(const QString &palabra)
{
    return Usuarios::nombresCon(Cajas::patronContiene(palabra));
}

RecordsetPtr proveedoresConId()
{
    return Usuarios::numerosYNombres();
}

RecordsetPtr proveedor(qint64 idUsuario)
{
    return Usuarios::comision(idUsuario);
}

RecordsetPtr documentosCliente(Documentos d, const QString &criterio, const QString &palabra)
{
    // The word is looked for anywhere in the criterion's field; with no criterion, every one.
    const std::optional<Propietarios::Campo> campo = CriteriosCliente::campo(criterio);
    const QString patron = Cajas::patronContiene(palabra);
    return d == Documentos::PorCobrar ? PorCobrar::deClientes(campo, patron)
                                      : Cotizaciones::deClientes(campo, patron);
}

void mostrarMascotas(RecordsetModel &grid, const QString &criterio, const QString &palabra)
{
    mostrar(grid, Compartidos::general(), [&] { return mascotas(criterio, palabra); });
}

void mostrarProveedores(RecordsetModel &grid)
{
    mostrar(grid, Compartidos::usuarios(), [] { return proveedores(); });
    // Must follow mostrar, which binds the grid to the list it keeps. When the read fails, the
    // exception skips this line and the shared recordset stays closed.
    Modulo_Abrir::Abrir(QStringLiteral("usuarios"));
}

void mostrarProveedores(RecordsetModel &grid, const QString &palabra)
{
    mostrar(grid, Compartidos::usuarios(), [&] { return proveedores(palabra); });
    // The grid keeps the filtered names while the shared recordset goes back to every user.
    Modulo_Abrir::Abrir(QStringLiteral("usuarios"));
}

void mostrarProveedoresConId(RecordsetModel &grid)
{
    mostrar(grid, Compartidos::usuarios(), [] { return proveedoresConId(); });
    Modulo_Abrir::Abrir(QStringLiteral("usuarios"));
}

std::optional<Proveedor> proveedorDeNombre(const QString &nombre)
{
    const std::optional<ListaCatalogo::Fila> f = ListaCatalogo::usuarios.filaDeNombre(nombre);
    if (!f)
        return std::nullopt;
    // A null type becomes an empty text and a null percentage becomes 0.
    const QVariant tipo = f->valor("tipo");
    return Proveedor{f->numero.toInt(), tipo.isNull() ? QString() : tipo.toString(),
                     f->valor("pfijo").toDouble()};
}

void mostrarDocumentosCliente(RecordsetModel &grid, Documentos d, const QString &criterio,
                              const QString &palabra)
{
    mostrar(grid, Compartidos::general(), [&] { return documentosCliente(d, criterio, palabra); });
}

} // namespace LecturasVenta
