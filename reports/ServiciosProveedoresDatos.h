#pragma once

#include "Rechazo.h"
#include "Recordset.h"

#include <QDate>
#include <QString>
#include <QStringList>

// The service providers' entries (servicios_proveedores on the server): what
// the providers' report lists, and what it deletes by hand.
namespace ServiciosProveedoresDatos {

struct Busqueda
{
    QDate desde, hasta;
    QString proveedor; // the provider's user name, matched as typed
    bool porServicio = false;
    QString servicio = {}; // the service's product name as typed, for a search by service
};

// The entries of the period, by invoice and entry: ID, nu_factura, fecha,
// cantidad, producto, facturado, apagar, usuario (the provider) and mascota.
// The provider is the user the entry names; an entry whose animal or
// service row is missing (an animal 0 when none was chosen) is still owed,
// and listed without its name, but never by a service. In a recordset of its
// own (no shared one holds it). Raises DbError.
RecordsetPtr trabajos(const Busqueda &b);

// The names of the services (products of type 2), by name, read by the
// products' type index: the services box's list. Raises DbError.
QStringList servicios();

// Deletes the entry whose number the clerk typed. Refused, with nothing
// written, when the text is not a number or no entry has it. Raises DbError,
// and then the entry is still stored.
Resultado<void> eliminar(const QString &id);

} // namespace ServiciosProveedoresDatos
