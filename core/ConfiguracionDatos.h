#pragma once

#include <QStringList>
#include <QVariantList>

// The one-row settings tables as the windows read them: the settings (configuracion) and the
// VAT rate (iva), each in its shared snapshot, read afresh when a window opens or asks, so that
// a value another workstation stored since is the one read. Each raises DbError; a failed read
// keeps the row last read.
namespace ConfiguracionDatos {

// The settings read again now; the VAT rate read again now.
void releer();
void releerIva();

// The settings read again, and then their values of the columns given, in their order; empty
// when the table holds no row.
QVariantList leer(const QStringList &columnas);

} // namespace ConfiguracionDatos
