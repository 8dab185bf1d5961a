/*
 * Gives the customer frames their focus colours and turns a clicked search row into five texts,
 * without touching the boxes' contents itself.
 */
#include "CajasCliente.h"

#include "FocusChain.h"
#include "Formulario_Maestro.h"
#include "ModeloGrid.h"

#include <QEvent>

namespace CajasCliente {

bool pintarFoco(QWidget *caja, const QEvent *event)
{
    if (event->type() == QEvent::FocusIn)
        FocusChain::paint(caja, Formulario_Maestro::colorFoco);
    else if (event->type() == QEvent::FocusOut)
        FocusChain::paint(caja, Formulario_Maestro::colorNormal);
    else
        return false;
    return true;
}

std::optional<Fila> elegido(const ModeloGrid &modelo, const QModelIndex &index)
{
    const QVariant cedula = modelo.claveDeFila(index);
    RecordsetPtr r = modelo.recordset();
    if (cedula.isNull() || !r)
        return std::nullopt;
    Fila f;
    // Columns are read by position, so the grid's query must give its first five in the order of
    // Fila.
    for (int c = 0; c < int(f.size()); ++c) {
        const QVariant v = r->value(index.row(), c);
        f[c] = v.isNull() ? QString() : v.toString();
    }
    return f;
}

} // namespace CajasCliente
