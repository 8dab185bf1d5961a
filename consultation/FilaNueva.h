#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

// A row added from its columns and values, the values bound in order.
namespace FilaNueva {

using Columnas = QList<QPair<QString, QVariant>>;

// Inserts the row into the table on that connection. Raises DbError.
void insertar(const QString &conexion, const QString &tabla, const Columnas &columnas);

} // namespace FilaNueva
