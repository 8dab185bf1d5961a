/*
 * Splits a table's rows into multi-row inserts, each with placeholders built for its block and its
 * values passed flat, row after row.
 */
#include "EnBloque.h"

#include "Modulo_Abrir.h"

#include <cmath>

namespace EnBloque {

QString marcas(qsizetype filas, qsizetype columnas)
{
    QString fila = QStringLiteral("(");
    for (qsizetype c = 0; c < columnas; ++c)
        fila += c ? QStringLiteral(",?") : QStringLiteral("?");
    fila += u')';
    QStringList todas;
    todas.reserve(filas);
    for (qsizetype f = 0; f < filas; ++f)
        todas << fila;
    return todas.join(u',');
}

void insertar(const QString &conexion, const QString &tabla, const QStringList &columnas,
              const QList<QVariantList> &filas)
{
    for (qsizetype desde = 0; desde < filas.size(); desde += filasPorSentencia) {
        // The last block takes what is left: 1200 rows go as 500, 500 and 200. When a later block
        // fails the earlier ones have already run; only the caller's transaction joins them.
        const qsizetype n = std::min(filasPorSentencia, filas.size() - desde);
        QVariantList valores;
        valores.reserve(n * columnas.size());
        for (qsizetype i = desde; i < desde + n; ++i)
            valores << filas[i];
        Modulo_Abrir::ejecutar(conexion,
                               QStringLiteral("insert into %1 (%2) values %3")
                                   .arg(tabla, columnas.join(u','), marcas(n, columnas.size())),
                               valores);
    }
}

// Halves go away from zero and the sign is kept: -1.5 gives -1500.
qint64 milesimas(double cantidad)
{
    return std::llround(cantidad * 1000);
}

} // namespace EnBloque
