/*
 * Builds a parameterised insert from column and value pairs and runs it on the named connection.
 */
#include "FilaNueva.h"

#include "Modulo_Abrir.h"

#include <QStringList>

namespace FilaNueva {

void insertar(const QString &conexion, const QString &tabla, const Columnas &columnas)
{
    QStringList nombres, marcas;
    QVariantList valores;
    // One pass keeps names, marks and values aligned: columns a and b give "(a,b) values (?,?)".
    for (const auto &[columna, valor] : columnas) {
        nombres << columna;
        marcas << QStringLiteral("?");
        valores << valor;
    }
    Modulo_Abrir::ejecutar(conexion,
                           QStringLiteral("insert into %1 (%2) values (%3)")
                               .arg(tabla, nombres.join(','), marcas.join(',')),
                           valores);
}

} // namespace FilaNueva
