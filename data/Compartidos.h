#pragma once

#include "Recordset.h"

#include <QString>
#include <QStringList>
#include <QVariant>

// The shared recordsets, one function each: a table's snapshot (opened the
// next time it is asked for, after Modulo_Abrir::abrirAlUsar) and the scratch
// recordsets a window fills with a statement of its own. Each hands out the
// variable itself, so that putting a new recordset into it is seen by every
// later reader. A misspelt name does not build.
namespace Compartidos {

// The tables' snapshots: the small catalogues, counters and settings read
// whole. The tables that grow with the years have none (Modulo_Abrir::Tabla).
RecordsetPtr &categoria();
RecordsetPtr &configuracion();
RecordsetPtr &grupos();
RecordsetPtr &iva();
RecordsetPtr &libroVentas();
RecordsetPtr &nuCotizacion();
RecordsetPtr &nuFactura();
RecordsetPtr &precios();
RecordsetPtr &presentaciones();
RecordsetPtr &proveedores();
RecordsetPtr &razas();
RecordsetPtr &rpVentas();
RecordsetPtr &rptFormatoDiagnostico();
RecordsetPtr &rptGrafico();
RecordsetPtr &rptPeluqueria();
RecordsetPtr &tiempos();
RecordsetPtr &tipoProducto();
RecordsetPtr &tipoTransacciones();
RecordsetPtr &usuarios();
RecordsetPtr &ventasCategorias();

// The snapshot of a table named only at run time (a window serving several
// catalogues, a document's counter). A table without an opener holds a
// closed recordset until something is put into it.
RecordsetPtr &deTabla(const QString &tabla);

// The scratch recordsets.
RecordsetPtr &general();
RecordsetPtr &aux1();
RecordsetPtr &aux6();
RecordsetPtr &aux7();
RecordsetPtr &aux10();
RecordsetPtr &aux11();
RecordsetPtr &vacio();

} // namespace Compartidos
