#pragma once

#include "Recordset.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class RecordsetModel;

// What the sales window's frames read from the server: the animals and their owners, the
// service providers (the users), and the lists of stored documents of registered owners.
// Each read raises DbError.
namespace LecturasVenta {

// Shows in `grid` the rows `leer` reads, kept in the shared recordset `destino` as well.
// When the statement fails (DbError, raised again) both hold a new, closed recordset: the
// grid shows nothing and no later reader takes the rows of before.
void mostrar(RecordsetModel &grid, RecordsetPtr &destino,
             const std::function<RecordsetPtr()> &leer);

// What the frames' grids show, each through its shared recordset as mostrar does: the
// animals found (rs_general), the service providers (rs_usuarios, which then holds every
// user again: the grid keeps the list), the stored documents of registered owners
// (rs_general).
void mostrarMascotas(RecordsetModel &grid, const QString &criterio, const QString &palabra);
void mostrarProveedores(RecordsetModel &grid);
void mostrarProveedores(RecordsetModel &grid, const QString &palabra);
void mostrarProveedoresConId(RecordsetModel &grid);

// The animals.
// The criteria of the animal search, in the order of its list.
QStringList criteriosMascota();
// ID, MASCOTA, PROPIETARIO and APELLIDO of the animals whose column named by `criterio`
// holds `palabra` anywhere; null for any other criterion.
RecordsetPtr mascotas(const QString &criterio, const QString &palabra);
// cedulafk and nombre of animal `idMascota` when its breed, species and owner rows exist
// (the animal a sale is invoiced for); no row otherwise.
RecordsetPtr mascotaFacturada(int idMascota);
// nombre and cedulafk of animal `idMascota` as it stands now; no row once it is gone.
RecordsetPtr mascota(int idMascota);

// The service providers.
// nombre_usuario of every user, or of those whose name holds `palabra` anywhere.
RecordsetPtr proveedores();
RecordsetPtr proveedores(const QString &palabra);
// id_usuario and nombre_usuario of every user.
RecordsetPtr proveedoresConId();
// tipo and pfijo of user `idUsuario`; no row when there is none.
RecordsetPtr proveedor(qint64 idUsuario);
// The first user of that name exactly in the users' snapshot (not read again): his number,
// his commission's type and fixed percentage; none when the snapshot has no such user.
struct Proveedor
{
    int idUsuario = 0;
    QString tipo;
    double pfijo = 0;
};
std::optional<Proveedor> proveedorDeNombre(const QString &nombre);

// The stored documents of registered owners a list shows.
enum class Documentos { PorCobrar, Cotizaciones };
// The document's number, FECHA, NOMBRE, APELLIDO, cedula, SUBTOTAL, IVA and TOTAL, newest
// first (pending invoices by date, then number; quotations by number); those whose column
// named by `criterio` (CriteriosCliente) holds `palabra` anywhere, every one with no
// criterion.
RecordsetPtr documentosCliente(Documentos d, const QString &criterio, const QString &palabra);
void mostrarDocumentosCliente(RecordsetModel &grid, Documentos d, const QString &criterio,
                              const QString &palabra);

} // namespace LecturasVenta
