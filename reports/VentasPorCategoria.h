#pragma once

#include "Recordset.h"

#include <QDate>
#include <QString>

// The staging of the sales of a period by product group: the workstation's
// working rows of ventas_categorias on the server (the grid's rows) and the
// chart's rows of rpt_grafico on the workstation, each table emptied and
// filled anew in one transaction. The window gathers the period, shows the
// working rows and tells the outcome.
namespace VentasPorCategoria {

struct Periodo
{
    QDate desde, hasta;
    QString estacion; // whose working rows are replaced; another's run is left alone
};

// Whether any group was staged. Raises DbError, and then both tables are as
// they were.
bool preparar(const Periodo &periodo);

// The workstation's working rows, as the grid lists them: categoria and
// monto, in the order they were staged. Also put into the shared
// ventas_categorias recordset. Raises DbError.
RecordsetPtr filasDeTrabajo(const QString &estacion);

} // namespace VentasPorCategoria
