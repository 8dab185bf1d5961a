#pragma once

#include "EscrituraListado.h"
#include "Progreso.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

#include <memory>

class CursorEspera;
class QWidget;

// The staging of a listing: a table of the workstation database emptied and
// filled anew in one transaction, by statements of many rows each
// (EscrituraListado). The wait cursor shows from construction, so the
// caller's read of the rows counts too; once the staging has run longer than
// a second the progress dialog shows with "Cancelar". A staging cancelled,
// failed or not finished leaves the table as it was. Raises DbError.
class CargaListado
{
public:
    enum class Escenificado { Lleno, Vacio, Cancelado };

    // `tabla` and `columnas` are the system's own names, never typed.
    CargaListado(const QString &tabla, const QStringList &columnas, QWidget *ventana = nullptr);
    ~CargaListado();
    CargaListado(const CargaListado &) = delete;
    CargaListado &operator=(const CargaListado &) = delete;

    // How many rows the staging will take, for the progress shown.
    void total(int filas) { m_total = filas; }
    // One row, its values in the order of the columns; false once the clerk
    // cancelled (the rows after it are not taken).
    bool agregar(const QVariantList &fila);
    // Writes what is left and commits: Lleno or Vacio; Cancelado (the table
    // as it was) when the clerk cancelled.
    Escenificado terminar();

    // How many rows go in one statement.
    static constexpr int filasPorSentencia = EscrituraListado::filasPorSentencia;

private:
    // First of the members: the cursor shows before the first statement.
    std::unique_ptr<CursorEspera> m_cursor;

    Progreso m_progreso;
    std::unique_ptr<EscrituraListado> m_escritura;
    int m_filas = 0;
    int m_total = 0;
    bool m_cancelada = false;
};
