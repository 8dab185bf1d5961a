/*
 * Gathers rows in memory and writes them in blocks to a table emptied first, all inside the
 * transaction the constructor opens. agregar() calls escribir() when a block is full; terminar()
 * writes the remainder, commits and has the shared copy read again.
 */
#include "EscrituraListado.h"

#include "Modulo_Abrir.h"

using Modulo_Abrir::Conexion_Local;

EscrituraListado::EscrituraListado(const QString &tabla, const QStringList &columnas)
    : m_transaccion(Conexion_Local), m_tabla(tabla), m_columnas(columnas)
{
    QStringList marcas;
    for (qsizetype i = 0; i < columnas.size(); ++i)
        marcas << QStringLiteral("?");
    m_fila = QLatin1Char('(') + marcas.join(QLatin1Char(',')) + QLatin1Char(')');
    Modulo_Abrir::ejecutar(Conexion_Local, QStringLiteral("delete from %1").arg(m_tabla));
}

bool EscrituraListado::agregar(const QVariantList &fila)
{
    // Appended flat, one value per placeholder, so each row must hold exactly as many values as
    // there are columns.
    m_pendientes += fila;
    ++m_enPendientes;
    ++m_filas;
    if (m_enPendientes < filasPorSentencia)
        return false;
    escribir();
    return true;
}

void EscrituraListado::escribir()
{
    if (m_enPendientes == 0)
        return;
    const auto insercion = [this](int filas) {
        QStringList marcas;
        for (int i = 0; i < filas; ++i)
            marcas << m_fila;
        return QStringLiteral("insert into %1 (%2) values %3")
            .arg(m_tabla, m_columnas.join(QLatin1Char(',')), marcas.join(QLatin1Char(',')));
    };
    // Only a full block has a fixed text worth preparing: 1200 rows run it twice and send the last
    // 200 as a statement of their own.
    if (m_enPendientes == filasPorSentencia) {
        if (!m_llena)
            m_llena =
                std::make_unique<SentenciaRepetida>(Conexion_Local, insercion(filasPorSentencia));
        m_llena->ejecutar(m_pendientes);
    } else {
        Modulo_Abrir::ejecutar(Conexion_Local, insercion(m_enPendientes), m_pendientes);
    }
    m_pendientes.clear();
    m_enPendientes = 0;
}

int EscrituraListado::terminar()
{
    escribir();
    m_transaccion.commit();
    // The viewer reads the table by its template's own statement; the shared
    // copy is read again by its next reader.
    Modulo_Abrir::abrirAlUsar(m_tabla);
    return m_filas;
}
