#include "ConsultaPaginas.h"

#include "Modulo_Abrir.h"

namespace {

// The rows after the key in the order of the columns, ascending with nulls
// first, as the server sorts them: (k1 > v1) or (k1 = v1 and k2 > v2) ...
// Spelt column by column, so that the server reads it as ranges of its
// index; a null is spelt as such, for nothing compares equal to one.
QString tras(const QStringList &columnas, const QVariantList &clave, QVariantList &valores)
{
    QStringList alternativas;
    for (qsizetype i = 0; i < columnas.size(); ++i) {
        QStringList partes;
        for (qsizetype j = 0; j < i; ++j) {
            if (clave[j].isNull()) {
                partes << columnas[j] + QStringLiteral(" is null");
            } else {
                partes << columnas[j] + QStringLiteral(" = ?");
                valores << clave[j];
            }
        }
        if (clave[i].isNull()) {
            partes << columnas[i] + QStringLiteral(" is not null"); // every value follows a null
        } else {
            partes << columnas[i] + QStringLiteral(" > ?"); // a null comes before, never after
            valores << clave[i];
        }
        alternativas << QLatin1Char('(') + partes.join(QStringLiteral(" and ")) + QLatin1Char(')');
    }
    return QLatin1Char('(') + alternativas.join(QStringLiteral(" or ")) + QLatin1Char(')');
}

} // namespace

RecordsetPtr leerPagina(const ConsultaPaginas &c, const QVariantList &despuesDe, int filas)
{
    if (c.orden.isEmpty())
        return Modulo_Abrir::ejecutar(Modulo_Abrir::Conexion, c.sentencia, c.valores);
    QStringList columnas;
    for (const QString &k : c.orden)
        columnas << QStringLiteral("b.") + k;
    QVariantList valores = c.valores;
    QString sql = QStringLiteral("select * from (") + c.sentencia + QStringLiteral(") b");
    if (!despuesDe.isEmpty())
        sql += QStringLiteral(" where ") + tras(columnas, despuesDe, valores);
    // One row past the page says whether another follows.
    sql += QStringLiteral(" order by ") + columnas.join(QLatin1Char(',')) +
           QStringLiteral(" limit ") + QString::number(filas + 1);
    return Modulo_Abrir::ejecutar(Modulo_Abrir::Conexion, sql, valores);
}
