#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

// Writes of a document's lines as a fixed number of statements, whatever
// the number of lines: the rows of one table in one insert (the stock of
// every product in one update is Productos::bajarExistencias). Each runs on
// the connection given, inside whatever transaction it holds. Raise DbError.
namespace EnBloque {

// A document holds at most this many lines in one statement; longer ones
// take one statement more for each further block.
inline constexpr qsizetype filasPorSentencia = 500;

// The placeholders of `filas` rows of `columnas` values: "(?,?),(?,?)".
QString marcas(qsizetype filas, qsizetype columnas);

// Inserts the rows, each holding one value per column, in their order.
// Nothing is run for no rows.
void insertar(const QString &conexion, const QString &tabla, const QStringList &columnas,
              const QList<QVariantList> &filas);

// A quantity in thousandths, as the stock columns hold it: sums of
// quantities are then exact.
qint64 milesimas(double cantidad);

} // namespace EnBloque
