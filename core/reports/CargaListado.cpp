#include "CargaListado.h"

#include "Modulo_Abrir.h"
#include "Transaccion.h"

CargaListado::CargaListado(const QString &tabla, const QStringList &columnas, QWidget *ventana)
    : m_tabla(tabla), m_columnas(columnas),
      m_progreso(ventana, QStringLiteral("Preparando el reporte"))
{
    QStringList marcas;
    for (qsizetype i = 0; i < columnas.size(); ++i)
        marcas << QStringLiteral("?");
    m_fila = QLatin1Char('(') + marcas.join(QLatin1Char(',')) + QLatin1Char(')');
    m_transaccion = std::make_unique<Transaccion>(Modulo_Abrir::Conexion_Local);
    Modulo_Abrir::nuevo(Modulo_Abrir::Conexion_Local)
        ->open(QStringLiteral("delete from %1").arg(m_tabla));
}

// Not committed: the transaction's end gives the table back as it was.
CargaListado::~CargaListado() = default;

bool CargaListado::agregar(const QVariantList &fila)
{
    if (m_cancelada)
        return false;
    m_pendientes += fila;
    ++m_enPendientes;
    ++m_filas;
    if (m_enPendientes >= filasPorSentencia) {
        escribir();
        m_cancelada = !m_progreso.paso(m_filas, std::max(m_total, m_filas),
                                       QStringLiteral("Preparando %1 de %2 registros")
                                           .arg(m_filas)
                                           .arg(std::max(m_total, m_filas)));
    }
    return !m_cancelada;
}

void CargaListado::escribir()
{
    if (m_enPendientes == 0)
        return;
    QStringList filas;
    for (int i = 0; i < m_enPendientes; ++i)
        filas << m_fila;
    Modulo_Abrir::nuevo(Modulo_Abrir::Conexion_Local)
        ->open(QStringLiteral("insert into %1 (%2) values %3")
                   .arg(m_tabla, m_columnas.join(QLatin1Char(',')), filas.join(QLatin1Char(','))),
               m_pendientes);
    m_pendientes.clear();
    m_enPendientes = 0;
}

CargaListado::Resultado CargaListado::terminar()
{
    if (m_cancelada) {
        m_transaccion.reset(); // rolled back: the table holds what it held
        return Resultado::Cancelado;
    }
    escribir();
    m_transaccion->commit();
    // The viewer reads the table by its template's own statement; the shared
    // copy is read again by its next reader.
    Modulo_Abrir::abrirAlUsar(m_tabla);
    return m_filas > 0 ? Resultado::Lleno : Resultado::Vacio;
}
