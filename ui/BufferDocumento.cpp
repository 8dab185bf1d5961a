/*
 * Builds and runs the SQL for a working table whose rows may be divided by window. When a window
 * column is given, reads, sums and deletes are limited to that window's rows and inserts are
 * stamped with it; without one, the whole table is used. Each operation opens its own recordset on
 * m_conexion.
 */
#include "BufferDocumento.h"

#include "Linea_Documento.h"
#include "Modulo_Abrir.h"

BufferDocumento::BufferDocumento(QString tabla, QString conexion, QString columnaVentana,
                                 QString ventana, QString columnaOrden)
    : m_tabla(std::move(tabla)), m_conexion(std::move(conexion)),
      m_columnaVentana(std::move(columnaVentana)), m_ventana(std::move(ventana)),
      m_columnaOrden(std::move(columnaOrden))
{
}

BufferDocumento::BufferDocumento(QString tabla, QString conexion, QString columnaVentana,
                                 std::function<QString()> ventana, QString columnaOrden)
    : m_tabla(std::move(tabla)), m_conexion(std::move(conexion)),
      m_columnaVentana(std::move(columnaVentana)), m_columnaOrden(std::move(columnaOrden)),
      m_ventanaDe(std::move(ventana))
{
}

QString BufferDocumento::donde() const
{
    // A column named ventana gives " where ventana=?". valores() tests the same emptiness, so the
    // placeholder and its one value appear together or not at all.
    return m_columnaVentana.isEmpty() ? QString()
                                      : QStringLiteral(" where %1=?").arg(m_columnaVentana);
}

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
    RecordsetPtr r = Modulo_Abrir::nuevo(m_conexion);
    r->open(seleccion(columnas), valores());
    return r;
}

double BufferDocumento::sumaPositiva(const QString &columna) const
{
    RecordsetPtr r = Modulo_Abrir::nuevo(m_conexion);
    // A sum over no rows comes back as a single row holding null, which the code below reads as 0.
    r->open(QStringLiteral("select sum(%1) as subtotal from %2%3").arg(columna, m_tabla, donde()),
            valores());
    if (r->eof())
        return 0;
    const QVariant v = r->field(QStringLiteral("subtotal"));
    const double s = v.isNull() ? 0 : v.toDouble();
    // A negative total also counts as 0: -5 gives 0, while 12.5 is returned unchanged.
    return s > 0 ? s : 0;
}

void BufferDocumento::vaciar() const
{
    RecordsetPtr r = Modulo_Abrir::nuevo(m_conexion);
    // Without a window column donde() is empty and this deletes every row of the table.
    r->open(QStringLiteral("delete from %1%2").arg(m_tabla, donde()), valores());
    reabrir();
}

void BufferDocumento::reabrir() const
{
    if (Modulo_Abrir::tabla(m_tabla))
        Modulo_Abrir::Abrir(m_tabla);
}

void BufferDocumento::agregar(const QStringList &columnas, const QVariantList &valores) const
{
    QStringList cols = columnas;
    QVariantList vals = valores;
    if (!m_columnaVentana.isEmpty()) {
        // The window column goes last in both lists so names and values stay aligned; callers must
        // not pass it themselves, or the insert would name it twice.
        cols << m_columnaVentana;
        vals << ventana();
    }
    QStringList marcas;
    // One placeholder for each column: a and b plus the window column give "?,?,?".
    for (qsizetype i = 0; i < cols.size(); ++i)
        marcas << QStringLiteral("?");
    RecordsetPtr r = Modulo_Abrir::nuevo(m_conexion);
    r->open(QStringLiteral("insert into %1 (%2) values (%3)")
                .arg(m_tabla, cols.join(','), marcas.join(',')),
            vals);
}

void BufferDocumento::agregar(const Linea_Documento &linea) const
{
    agregar(Linea_Documento::columnas(), linea.valores());
}
