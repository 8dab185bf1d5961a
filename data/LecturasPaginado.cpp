#include "LecturasPaginado.h"

#include "Modulo_Abrir.h"

#include <algorithm>

LecturasPaginado::LecturasPaginado(QString conexion, QString tabla, QString orden, QString indice)
    : m_conexion(std::move(conexion)), m_tabla(std::move(tabla)), m_orden(std::move(orden)),
      m_indice(std::move(indice))
{
}

QString LecturasPaginado::desde() const
{
    QString d = QStringLiteral(" from ") + m_tabla;
    if (!m_indice.isEmpty())
        d += QStringLiteral(" force index (%1)").arg(m_indice);
    return d;
}

RecordsetPtr LecturasPaginado::primeras(int filas) const
{
    return Modulo_Abrir::ejecutar(
        m_conexion, QStringLiteral("select *") + desde() +
                        QStringLiteral(" order by %1 limit %2").arg(m_orden).arg(filas));
}

qint64 LecturasPaginado::contar(const QString &conexion) const
{
    RecordsetPtr r = Modulo_Abrir::ejecutar(conexion, QStringLiteral("select count(*)") + desde());
    return r->eof() ? 0 : r->field(0).toLongLong();
}

QString LecturasPaginado::descendente() const
{
    QStringList columnas = m_orden.split(QLatin1Char(','));
    for (QString &c : columnas)
        c = c.trimmed() + QStringLiteral(" desc");
    return columnas.join(QLatin1Char(','));
}

QStringList LecturasPaginado::columnasOrden() const
{
    QStringList columnas;
    for (const QString &c : m_orden.split(QLatin1Char(',')))
        columnas << c.trimmed();
    return columnas;
}

QString LecturasPaginado::condicion(const QVariantList &clave, bool tras, bool incluida,
                                    QVariantList &valores) const
{
    const QStringList c = columnasOrden();
    if (c.isEmpty() || clave.size() != c.size() ||
        std::any_of(clave.begin(), clave.end(), [](const QVariant &v) { return v.isNull(); }))
        return QString();
    // Spelt column by column, so that the server reads it as ranges of the
    // index. A null sorts first: it is before every key, never after one.
    QStringList o;
    for (qsizetype i = 0; i < c.size(); ++i) {
        QStringList y;
        for (qsizetype j = 0; j < i; ++j) {
            y << c[j] + QStringLiteral(" = ?");
            valores << clave[j];
        }
        y << (tras ? c[i] + QStringLiteral(" > ?")
                   : QStringLiteral("(%1 < ? or %1 is null)").arg(c[i]));
        valores << clave[i];
        o << QLatin1Char('(') + y.join(QStringLiteral(" and ")) + QLatin1Char(')');
    }
    if (incluida) {
        QStringList y;
        for (qsizetype j = 0; j < c.size(); ++j) {
            y << c[j] + QStringLiteral(" = ?");
            valores << clave[j];
        }
        o << QLatin1Char('(') + y.join(QStringLiteral(" and ")) + QLatin1Char(')');
    }
    return QLatin1Char('(') + o.join(QStringLiteral(" or ")) + QLatin1Char(')');
}

LecturasPaginado::Pagina LecturasPaginado::pagina(int inicio, int filas, int trasElla,
                                                  bool contado) const
{
    Pagina p;
    const QStringList c = columnasOrden();
    const QString arriba = c.join(QLatin1Char(','));
    // The index is walked down from its end at nearly half the pace it is
    // walked up from its start: a page is read from the end when it lies
    // less than half as far from it.
    p.alReves = contado && 2 * qint64(trasElla) < inicio;
    const int lugar = p.alReves ? trasElla : inicio;
    const QString orden = p.alReves ? descendente() : arriba;
    // The key of the page's first row (from the end: its last), found in the
    // sorting index without reading the rows before it, with the keys of
    // the rows just before it: those that share it tell where the page
    // starts among the rows with that key.
    const int ventana = std::min(lugar, clavesAntes);
    RecordsetPtr k =
        Modulo_Abrir::ejecutar(m_conexion, QStringLiteral("select ") + arriba + desde() +
                                               QStringLiteral(" order by %1 limit %2 offset %3")
                                                   .arg(orden)
                                                   .arg(ventana + 1)
                                                   .arg(lugar - ventana));
    const int leidas = k->recordCount();
    QVariantList clave;
    for (qsizetype i = 0; leidas == ventana + 1 && i < c.size(); ++i)
        clave << k->value(ventana, int(i));
    QVariantList antesValores, paginaValores;
    const QString antes = condicion(clave, p.alReves, false, antesValores);
    const QString desdeLaClave = condicion(clave, !p.alReves, true, paginaValores);
    if (antes.isEmpty() || desdeLaClave.isEmpty()) {
        // No key there (the table lost rows) or a key with a null: the page
        // by its place.
        p.filas = Modulo_Abrir::ejecutar(
            m_conexion,
            QStringLiteral("select *") + desde() +
                QStringLiteral(" order by %1 limit %2 offset %3").arg(orden).arg(filas).arg(lugar));
        return p;
    }
    // The rows before the place that share its key. Whole numbers compare
    // here as the server compares them; text compares by its collation, and
    // a key shared by every row of the window may be shared further back:
    // those are counted in the index instead.
    qint64 salto = 0;
    const bool enteras = std::all_of(clave.begin(), clave.end(), [](const QVariant &v) {
        return v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong ||
               v.typeId() == QMetaType::UInt || v.typeId() == QMetaType::ULongLong;
    });
    const auto igual = [&](int fila) {
        for (qsizetype i = 0; i < c.size(); ++i)
            if (k->value(fila, int(i)) != clave[i])
                return false;
        return true;
    };
    while (salto < ventana && igual(ventana - 1 - int(salto)))
        ++salto;
    if (!enteras || (salto == ventana && lugar > ventana)) {
        RecordsetPtr n = Modulo_Abrir::ejecutar(m_conexion,
                                                QStringLiteral("select count(*)") + desde() +
                                                    QStringLiteral(" where ") + antes,
                                                antesValores);
        const qint64 previas = n->eof() ? 0 : n->field(0).toLongLong();
        salto = std::max<qint64>(0, lugar - previas);
    }
    p.filas = Modulo_Abrir::ejecutar(
        m_conexion,
        QStringLiteral("select *") + desde() + QStringLiteral(" where ") + desdeLaClave +
            QStringLiteral(" order by %1 limit %2 offset %3").arg(orden).arg(filas).arg(salto),
        paginaValores);
    return p;
}
