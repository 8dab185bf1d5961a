#pragma once

#include "FormatoGrid.h"

#include <QList>
#include <QString>
#include <QStringList>

class QAbstractItemModel;
class QTableView;
class QWidget;

// What the lists of the sales window's frames share.
namespace ListasVenta {

// A list's grid, placed.
QTableView *reja(QWidget *parent, const QString &name, QAbstractItemModel *modelo, int x, int y,
                 int w, int h);
// The criteria of the owners' lists: "Cédula", "Nombre", "Apellido".
QStringList criteriosCliente();
// The column of the owners' lists a criterion names, the key being that of
// `tablaCabecera`; empty for any other text.
QString columnaCriterio(const QString &criterio, const QString &tablaCabecera);
// The pending-invoice and quotation lists: number, date, owner's names, key
// and amounts.
QList<FormatoColumna> formatoLista(const QString &numero);

} // namespace ListasVenta
