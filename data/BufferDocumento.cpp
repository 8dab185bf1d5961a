/*
 * Builds the SQL for the rows a document window owns in its table and runs it through Modulo_Abrir
 * on the buffer's connection. donde() gives the filter text and valores() the value for its
 * placeholder, so statements on own rows take both, with the value bound where the filter stands
 * in the text. Lines go in through the agregar methods, are taxed again by retasar, added up by
 * totales and marked by estampar. Of the writers, vaciar and estampar also have the table's shared
 * copy read again; the inserts and retasar leave it as it is.
 */
#include "BufferDocumento.h"

#include "Conversiones.h"
#include "Dinero.h"
#include "Linea_Documento.h"
#include "Modulo_Abrir.h"

// An empty columnaVentana makes every row of the table the buffer's own; an empty columnaOrden
// drops the ordering and leaves ultima() with nothing to give.
BufferDocumento::BufferDocumento(QString tabla, QString conexion, QString columnaVentana,
                                 QString ventana, QString columnaOrden)
    : m_tabla(std::move(tabla)), m_conexion(std::move(conexion)),
      m_columnaVentana(std::move(columnaVentana)), m_ventana(std::move(ventana)),
      m_columnaOrden(std::move(columnaOrden))
{
}

// m_ventana stays empty here: ventana() calls the function each time, so two statements may filter
// by different values if its answer changes between them.
BufferDocumento::BufferDocumento(QString tabla, QString conexion, QString columnaVentana,
                                 std::function<QString()> ventana, QString columnaOrden)
    : m_tabla(std::move(tabla)), m_conexion(std::move(conexion)),
      m_columnaVentana(std::move(columnaVentana)), m_columnaOrden(std::move(columnaOrden)),
      m_ventanaDe(std::move(ventana))
{
}

// The column name is spliced into the text because a placeholder can stand only for a value. The
// leading space lets the result follow a table name directly.
QString BufferDocumento::donde() const
{
    return m_columnaVentana.isEmpty() ? QString()
                                      : QStringLiteral(" where %1=?").arg(m_columnaVentana);
}

// Holds exactly as many values as donde() has placeholders, one or none; change the two together.
QVariantList BufferDocumento::valores() const
{
    return m_columnaVentana.isEmpty() ? QVariantList{} : QVariantList{ventana()};
}

QString BufferDocumento::seleccion(const QString &columnas) const
{
    QString sql = QStringLiteral("select %1 from %2%3").arg(columnas, m_tabla, donde());
    if (!m_columnaOrden.isEmpty())
        sql += QStringLiteral(" order by ") + m_columnaOrden;
    return sql;
}

RecordsetPtr BufferDocumento::abrir(const QString &columnas) const
{
    return Modulo_Abrir::ejecutar(m_conexion, seleccion(columnas), valores());
}

RecordsetPtr BufferDocumento::ultima(const QString &columnas) const
{
    // Without an order column no row is the last one, so callers must test for null before
    // reading.
    if (m_columnaOrden.isEmpty())
        return nullptr;
    return Modulo_Abrir::ejecutar(m_conexion,
                                  QStringLiteral("select %1 from %2%3 order by %4 desc limit 1")
                                      .arg(columnas, m_tabla, donde(), m_columnaOrden),
                                  valores());
}

// Each row read is one group of mark, missing rate and rate: lines of 10.00 and 5.50 taxed at 16
// arrive as lineas 2 and centimos 1550. The binary cast compares the mark exactly, as totalesDe
// does, so "(e)" counts as taxed in both. With no own rows there is no group and lineas stays 0.
BufferDocumento::Totales BufferDocumento::totales() const
{
    // One statement whatever the number of lines: the lines' amounts in
    // whole cents, each rounded as the money rule rounds it, summed by kind
    // (exempt, or taxed at one rate) on the workstation's server; the VAT of
    // each rate is then taken once, on that rate's base, as the fiscal
    // printer takes it. Taxed unless marked "(E)"; a line without a mark, by
    // its VAT.
    RecordsetPtr r = Modulo_Abrir::ejecutar(
        m_conexion,
        QStringLiteral("select count(*) as lineas, "
                       "case when iva_ind is null then coalesce(iva_ind2, 0) <> 0 "
                       "else cast(iva_ind as binary) <> '(E)' end as gravado, "
                       "iva is null as sin_tasa, iva, "
                       "sum(sign(subtotal) * round(abs(subtotal) * 100)) as centimos, "
                       "sum(sign(iva_ind2) * round(abs(iva_ind2) * 100)) as iva_centimos "
                       "from %1%2 group by gravado, sin_tasa, iva")
            .arg(m_tabla, donde()),
        valores());
    Totales t;
    Dinero::Documento d;
    for (; !r->eof(); r->moveNext()) {
        t.lineas += r->field(QStringLiteral("lineas")).toInt();
        // The sum skips null subtotals; a group holding nothing else gives null, which is read
        // here as 0.
        const double monto = r->field(QStringLiteral("centimos")).toLongLong() / 100.0;
        const bool gravado = r->field(QStringLiteral("gravado")).toInt() != 0;
        // The missing rate is tested by its own column because a null iva read as a number would
        // be 0, and the VAT stored in those lines would be lost.
        if (gravado && r->field(QStringLiteral("sin_tasa")).toInt() != 0)
            // Lines stored before their rate was: their own VAT counts.
            d.agregarConIva(monto, r->field(QStringLiteral("iva_centimos")).toLongLong() / 100.0);
        else
            d.agregar(monto, gravado, r->field(QStringLiteral("iva")).toDouble());
    }
    t.subtotal = d.subtotal();
    t.iva = d.iva();
    t.subtotalCentimos = d.subtotalCentimos();
    t.ivaCentimos = d.ivaCentimos();
    return t;
}

// Reads from the recordset's current row and leaves it at its end, so the caller must place it on
// the first row beforehand and again before any further reading.
BufferDocumento::Totales BufferDocumento::totalesDe(Recordset &r)
{
    // Line by line: the VAT of each rate is taken once, on that rate's base,
    // as the fiscal printer takes it.
    Totales t;
    Dinero::Documento d;
    for (; !r.eof(); r.moveNext()) {
        ++t.lineas;
        const double monto = r.field(QStringLiteral("subtotal")).toDouble();
        // A null VAT reads as 0, so a line with neither mark nor VAT counts as exempt, while one
        // without a mark but with 1.60 counts as taxed.
        const double ivaLinea = r.field(QStringLiteral("iva_ind2")).toDouble();
        const QVariant marca = r.field(QStringLiteral("iva_ind"));
        const QVariant tasa = r.field(QStringLiteral("iva"));
        // Taxed unless marked "(E)"; a line without a mark, by its VAT.
        const bool gravado =
            marca.isNull() ? ivaLinea != 0 : marca.toString() != QLatin1String("(E)");
        if (gravado && tasa.isNull())
            d.agregarConIva(monto, ivaLinea); // a line stored before its rate was
        else
            d.agregar(monto, gravado, tasa.toDouble());
    }
    t.subtotal = d.subtotal();
    t.iva = d.iva();
    t.subtotalCentimos = d.subtotalCentimos();
    t.ivaCentimos = d.ivaCentimos();
    return t;
}

// Without a window column the filter is empty and this deletes the whole table.
void BufferDocumento::vaciar() const
{
    Modulo_Abrir::ejecutar(m_conexion, QStringLiteral("delete from %1%2").arg(m_tabla, donde()),
                           valores());
    reabrir();
}

void BufferDocumento::reabrir() const
{
    // Read again by whoever next walks the shared copy, not at every line:
    // the window itself reads only its own rows.
    if (Modulo_Abrir::tieneCopia(m_tabla))
        Modulo_Abrir::abrirAlUsar(m_tabla);
}

// Names and values pair by position, so both lists need the same length. The window column is
// added here and must not be among the names: a and b with window column w give "(a,b,w) values
// (?,?,?)".
void BufferDocumento::agregar(const QStringList &columnas, const QVariantList &valores) const
{
    QStringList cols = columnas;
    QVariantList vals = valores;
    if (!m_columnaVentana.isEmpty()) {
        cols << m_columnaVentana;
        vals << ventana();
    }
    QStringList marcas;
    for (qsizetype i = 0; i < cols.size(); ++i)
        marcas << QStringLiteral("?");
    Modulo_Abrir::ejecutar(m_conexion,
                           QStringLiteral("insert into %1 (%2) values (%3)")
                               .arg(m_tabla, cols.join(','), marcas.join(',')),
                           vals);
}

void BufferDocumento::agregarFilas(const QStringList &columnas,
                                   const QList<QVariantList> &filas) const
{
    // With no rows the statement would end at "values", which the server rejects.
    if (filas.isEmpty())
        return;
    QStringList cols = columnas;
    if (!m_columnaVentana.isEmpty())
        cols << m_columnaVentana;
    QStringList marcas;
    for (qsizetype i = 0; i < cols.size(); ++i)
        marcas << QStringLiteral("?");
    const QString fila = QLatin1Char('(') + marcas.join(',') + QLatin1Char(')');
    QStringList tuplas;
    QVariantList vals;
    // Values are laid out flat, row after row, with the window's value last as its column is; two
    // columns, three rows and a window column bind nine values. Each row must therefore hold
    // exactly one value per named column.
    for (const QVariantList &f : filas) {
        tuplas << fila;
        vals << f;
        if (!m_columnaVentana.isEmpty())
            vals << ventana();
    }
    Modulo_Abrir::ejecutar(m_conexion,
                           QStringLiteral("insert into %1 (%2) values %3")
                               .arg(m_tabla, cols.join(','), tuplas.join(',')),
                           vals);
}

void BufferDocumento::agregar(const Linea_Documento &linea) const
{
    agregar(Linea_Documento::columnas(), linea.valores());
}

void BufferDocumento::estampar(const QVariantMap &columnas) const
{
    // An empty map would leave "set" without assignments, which is not valid SQL.
    if (columnas.isEmpty())
        return;
    QStringList asignaciones;
    QVariantList vals;
    // Names and values are gathered in the same pass, so each placeholder meets its own value
    // whatever the map's order.
    for (auto it = columnas.cbegin(); it != columnas.cend(); ++it) {
        asignaciones << it.key() + QStringLiteral("=?");
        vals << it.value();
    }
    // The values of "set" come before the window's, as their placeholders do in the text.
    Modulo_Abrir::ejecutar(
        m_conexion,
        QStringLiteral("update %1 set %2%3").arg(m_tabla, asignaciones.join(','), donde()),
        vals + valores());
    reabrir();
}

int BufferDocumento::retasar(double porIva) const
{
    const QString y = donde().isEmpty() ? QStringLiteral(" where ") : QStringLiteral(" and ");
    // A line without a mark is taken as exempt here, even if it carries VAT. The null test is
    // needed because "iva<>?" is not true for a null rate.
    const QString otraTasa =
        QStringLiteral("coalesce(iva_ind,'(E)')<>'(E)' and (iva is null or iva<>?)");
    RecordsetPtr viejas = Modulo_Abrir::ejecutar(
        m_conexion,
        QStringLiteral("select count(*) from %1%2%3").arg(m_tabla, donde(), y) + otraTasa,
        valores() + QVariantList{porIva});
    const int n = viejas->eof() ? 0 : viejas->field(0).toInt();
    if (n == 0)
        return 0;
    // The formula needs the rate times 100: for a base of 12.50 at 5, 12.50 * 500 / 100 is 62.5
    // cents, plus 0.5 and floored 63, stored as 0.63.
    const auto tasa = Dinero::centesimasTasa(porIva).value_or(0);
    // The rate is bound twice, first as the new value and last, after the window's, for the
    // condition that picks the lines.
    Modulo_Abrir::ejecutar(
        m_conexion,
        QStringLiteral("update %1 set iva=?, iva_ind=?, "
                       "iva_ind2=floor(round(coalesce(base, subtotal), 2) * ? / 100 + 0.5) / 100"
                       "%2%3")
                .arg(m_tabla, donde(), y) +
            otraTasa,
        QVariantList{porIva, Conversiones::general(porIva), tasa} + valores() +
            QVariantList{porIva});
    return n;
}
