#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <optional>

// The settings' row (configuracion), the VAT rate (iva) and the counters of
// the documents that keep theirs in a table of one row (nu_factura,
// nu_facturaporcobrar). The writes run on the server connection inside
// whatever transaction the caller holds there. Each raises DbError.
namespace Configuracion {

// The fiscal switch and the fiscal printer's identity as the settings' row
// holds them: off, with no identity, while its snapshot is closed or stands on
// no row.
struct Fiscal
{
    bool activo = false;
    QString maquina; // id_maquinafiscal; empty when null
};
// As the snapshot was last opened.
Fiscal fiscalLeido();
// Read again from the server first: as it stands now.
Fiscal fiscalActual();
// Turns fiscal printing on or off for every workstation.
void cambiarFiscal(bool fiscal);

// The system's VAT percent; none while the table holds no rate.
std::optional<double> porIva();

// The credit notes' counter raised to `numero` where it stands below it.
void adelantarNotaCredito(int numero);

// The invoice counter's row, locked until the caller's transaction ends: a
// sale taking its number meanwhile waits.
void bloquearContadorFactura();
// The invoice counter set: the next sale takes the number after it.
void fijarContadorFactura(int numero);
// The invoice counter back by one when it stands at `numero`.
void retrocederContadorFactura(int numero);

// The pending invoices' counter's row, written for a database that lost it.
void asegurarContadorPorCobrar();
// The largest number the pending invoices' counter holds, plus 1.
qint64 siguientePorCobrar();

} // namespace Configuracion

// ---- what the inventory windows and the document windows read and change of the settings

namespace Configuracion {

// ---- the VAT rate ------------------------------------------------------------

// The one row of iva read afresh into the shared recordset: its rate; none
// when the table holds no row or the row no rate.
std::optional<double> releerIva();
// Whether the shared recordset holds the row of iva it read.
bool ivaLeido();
// Stores the rate into the row of iva the shared recordset read, as it was
// read, inside the caller's transaction: false when the row is no longer as
// read (another workstation stored a rate since), and then nothing was
// written and the shared recordset holds what it held.
bool guardarIva(double porcentaje);

// ---- the settings ------------------------------------------------------------

// Automatic-price percentage 0 to 3 (p1 to p4) of the settings.
void guardarPorcentaje(int indice, double valor);
// The names of those four columns, in their order.
QStringList columnasPorcentaje();

// The credit notes' counter (configuracion.nu_notacredito) as its shared
// snapshot holds it, 0 when none is stored; releer reads the settings' row
// again from the server first (another workstation may have taken one since).
void releer();
qint64 ultimaNotaCredito();

} // namespace Configuracion
