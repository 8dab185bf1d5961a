#include "Marco_Guardar.h"

#include "BufferDocumento.h"
#include "Conversiones.h"
#include "DbError.h"
#include "EnBloque.h"
#include "Modulo_Abrir.h"
#include "Recordset.h"

namespace {

QString marcas(qsizetype n)
{
    QStringList m;
    for (qsizetype i = 0; i < n; ++i)
        m << QStringLiteral("?");
    return m.join(',');
}

} // namespace

Marco_Guardar::Marco_Guardar(Tablas tablas) : m_tablas(std::move(tablas)) {}

qint64 Marco_Guardar::numeroAnexo(const QString &texto)
{
    const qint64 a = Conversiones::enteroInicial(texto);
    return a >= 1 ? a : 0;
}

bool Marco_Guardar::hayCabecera(const QString &conexion, qint64 n) const
{
    RecordsetPtr r =
        Modulo_Abrir::ejecutar(conexion,
                               QStringLiteral("select %1 from %2 where %1=? for update")
                                   .arg(m_tablas.columnaNumero, m_tablas.cabeceras),
                               {n});
    return !r->eof();
}

qint64 Marco_Guardar::tomarNumero(const QString &conexion, qint64 mostrado, qint64 cargado) const
{
    RecordsetPtr c = Modulo_Abrir::ejecutar(
        conexion, QStringLiteral("select numero from %1 for update").arg(m_tablas.contador));
    if (c->eof())
        throw DbError(-1, QStringLiteral("El contador %1 no tiene su fila").arg(m_tablas.contador));
    const qint64 contador = c->field(QStringLiteral("numero")).toLongLong();
    qint64 n = mostrado;
    // The loaded document keeps its own number.
    if (n < 1 || (n != cargado && hayCabecera(conexion, n))) {
        n = contador + 1;
        while (hayCabecera(conexion, n))
            ++n;
    }
    Modulo_Abrir::ejecutar(
        conexion, QStringLiteral("update %1 set numero=greatest(numero, ?)").arg(m_tablas.contador),
        {n});
    return n;
}

Marco_Guardar::Hecho Marco_Guardar::guardar(const QString &conexion, const Documento &d) const
{
    Hecho r;
    const qint64 a = numeroAnexo(d.textoAnexo);
    r.anexo = a >= 1;
    r.numero = r.anexo ? a : tomarNumero(conexion, d.mostrado, d.cargado);
    r.reemplazo = d.cargado >= 1 && r.numero == d.cargado;
    const QString &num = m_tablas.columnaNumero;

    // The header's row locked before any line is added: a save, a sale or a
    // deletion of the same document at the same moment waits for this one
    // instead of meeting it half-way.
    const bool cabecera = hayCabecera(conexion, r.numero);
    if (r.reemplazo)
        Modulo_Abrir::ejecutar(
            conexion, QStringLiteral("delete from %1 where %2=?").arg(m_tablas.lineas, num),
            {r.numero});
    // The lines in one statement, whatever their number.
    QList<QVariantList> filas;
    for (const QVariantList &fila : d.filas)
        filas << QVariantList{r.numero} + fila;
    EnBloque::insertar(conexion, m_tablas.lineas, QStringList{num} + d.columnas, filas);

    // The header says what all the number's lines come to, by the one rule of
    // every document: an annex is not added to the header's sums, whose VAT
    // was rounded on the earlier lines alone. A locking read, so that lines an
    // annex committed a moment ago are counted too.
    RecordsetPtr todas = Modulo_Abrir::ejecutar(
        conexion,
        QStringLiteral("select subtotal, iva, iva_ind, iva_ind2 from %1 where %2=? "
                       "for update")
            .arg(m_tablas.lineas, num),
        {r.numero});
    const BufferDocumento::Totales t = BufferDocumento::totalesDe(*todas);
    const double s = t.subtotal, i = t.iva;
    // The document's totals that each line carries follow the header.
    if (r.anexo && d.columnas.contains(QStringLiteral("sub_final")) &&
        d.columnas.contains(QStringLiteral("iva_final")))
        Modulo_Abrir::ejecutar(conexion,
                               QStringLiteral("update %1 set sub_final=?, iva_final=? where %2=?")
                                   .arg(m_tablas.lineas, num),
                               {s, i, r.numero});
    if (cabecera) {
        QString sql = QStringLiteral("update %1 set subtotal=?,iva=?,total=?");
        QVariantList valores{s, i, s + i};
        for (auto it = d.cambiosAlReemplazar.cbegin();
             r.reemplazo && it != d.cambiosAlReemplazar.cend(); ++it) {
            sql += QStringLiteral(",%1=?").arg(it.key());
            valores << it.value();
        }
        sql = sql.arg(m_tablas.cabeceras) + QStringLiteral(" where %1=?").arg(num);
        valores << r.numero;
        Modulo_Abrir::ejecutar(conexion, sql, valores);
    } else {
        QStringList columnas{num, QStringLiteral("subtotal"), QStringLiteral("iva"),
                             QStringLiteral("total")};
        QVariantList valores{r.numero, s, i, s + i};
        for (auto it = d.cabecera.cbegin(); it != d.cabecera.cend(); ++it) {
            columnas << it.key();
            valores << it.value();
        }
        Modulo_Abrir::ejecutar(
            conexion,
            QStringLiteral("insert into %1 (%2) values (%3)")
                .arg(m_tablas.cabeceras, columnas.join(','), marcas(columnas.size())),
            valores);
    }
    return r;
}

void Marco_Guardar::Documento::agregarLinea(const Recordset &fila, const QVariantMap &estampa)
{
    QVariantList v;
    for (const QString &c : columnas) {
        const auto e = estampa.constFind(c);
        v << (e != estampa.cend() ? *e : fila.field(c));
    }
    filas << v;
    subtotal += fila.field(QStringLiteral("subtotal")).toDouble();
    iva += fila.field(QStringLiteral("iva_ind2")).toDouble();
}
