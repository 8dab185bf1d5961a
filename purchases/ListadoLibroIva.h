#pragma once

#include "CargaListado.h"
#include "Recordset.h"

#include <QDate>

class QWidget;

// A VAT book's listing of a period staged into the workstation's
// rpt_libro_compras, the table both books' templates read: emptied and
// filled in one transaction (CargaListado), so that it holds one listing
// whole.
namespace ListadoLibroIva {

// The listing's columns, as each book's statement gives them: the fourteen
// the grid shows, then what it hides (the row's own number, and for the
// staging the name as the report prints it, the customer's or supplier's tax
// number, the type).
constexpr int columnasVisibles = 14;
constexpr int colId = 14, colNombre = 15, colRif = 16, colTipo = 17;

struct Entrada
{
    RecordsetPtr listado;       // the rows the grid shows; null or closed: none
    QDate desde, hasta;         // the period listed
    QWidget *ventana = nullptr; // over which the progress shows
};

// Lleno or Vacio; Cancelado (the table as it was) when the clerk cancelled.
// Raises DbError, and then the table is as it was.
CargaListado::Escenificado escenificar(const Entrada &entrada);

} // namespace ListadoLibroIva
