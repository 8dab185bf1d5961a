/*
 * Passes a listing's rows one by one to EscrituraListado, moves the progress on and remembers a
 * cancellation. The caller adds its rows and then calls terminar(); cancelling in agregar() only
 * sets a flag, and the rollback waits for terminar() or the destructor.
 */
#include "CargaListado.h"

#include "CursorEspera.h"

// The progress clock starts here, so the caller's reading before the first row counts towards the
// dialog's delay.
CargaListado::CargaListado(const QString &tabla, const QStringList &columnas, QWidget *ventana)
    : m_cursor(std::make_unique<CursorEspera>()),
      m_progreso(ventana, QStringLiteral("Preparando el reporte")),
      m_escritura(std::make_unique<EscrituraListado>(tabla, columnas))
{
}

// Not finished: the writing's end gives the table back as it was.
CargaListado::~CargaListado() = default;

bool CargaListado::agregar(const QVariantList &fila)
{
    if (m_cancelada)
        return false;
    ++m_filas;
    // Progress moves, and a cancellation is noticed, only on rows for which the writer returns
    // true. The larger of the two counts is shown as the total: row 500 with total() never called
    // reads 500 of 500, not 500 of 0.
    if (m_escritura->agregar(fila))
        m_cancelada = !m_progreso.paso(m_filas, std::max(m_total, m_filas),
                                       QStringLiteral("Preparando %1 de %2 registros")
                                           .arg(m_filas)
                                           .arg(std::max(m_total, m_filas)));
    return !m_cancelada;
}

CargaListado::Escenificado CargaListado::terminar()
{
    if (m_cancelada) {
        m_escritura.reset(); // rolled back: the table holds what it held
        return Escenificado::Cancelado;
    }
    return m_escritura->terminar() > 0 ? Escenificado::Lleno : Escenificado::Vacio;
}
