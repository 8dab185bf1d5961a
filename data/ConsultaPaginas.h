#pragma once

#include "Recordset.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

// A list read a page at a time (ModeloPaginas): the data modules build it,
// the grid's page model reads it, and a window only hands it on.
struct ConsultaPaginas
{
    // A select of its own, with no order or limit: its rows are read as a
    // derived table, which the server merges into the page's statement, so
    // the page's order and end reach its tables' indexes.
    QString sentencia;
    QVariantList valores;
    // The columns that sort the rows, ascending, nulls first, as the
    // statement names them (its aliases); together they tell any two rows
    // apart. Empty: the statement's rows whole, in its own order, for a list
    // known to be short.
    QStringList orden;
};

// A page of the list: its rows after the one whose order columns hold
// `despuesDe` (the first page when empty), `filas` of them and one more, so
// the caller knows whether another follows; with no order columns, the
// statement's rows whole. Raises DbError.
RecordsetPtr leerPagina(const ConsultaPaginas &consulta, const QVariantList &despuesDe, int filas);
