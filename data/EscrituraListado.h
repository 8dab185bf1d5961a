#pragma once

#include "SentenciaRepetida.h"
#include "Transaccion.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

// A listing's staging table of the workstation database written anew in one
// transaction: emptied when made, then filled by statements of many rows
// each (a full statement prepared once for all, the last one alone). Ended
// before terminar(), it leaves the table as it was. Raises
// DbError, and then too the table is as it was.
class EscrituraListado
{
public:
    // `tabla` and `columnas` are the system's own names, never typed.
    EscrituraListado(const QString &tabla, const QStringList &columnas);
    EscrituraListado(const EscrituraListado &) = delete;
    EscrituraListado &operator=(const EscrituraListado &) = delete;

    // One row, its values in the order of the columns; true when it filled a
    // statement, which was then written.
    bool agregar(const QVariantList &fila);
    // Writes what is left and commits; the shared copy of the table is read
    // again by its next reader. How many rows the table holds.
    int terminar();

    // How many rows go in one statement.
    static constexpr int filasPorSentencia = 500;

private:
    void escribir();

    // First of the members: the table is emptied inside it.
    Transaccion m_transaccion;
    QString m_tabla;
    QStringList m_columnas;
    QString m_fila; // "(?,?,…)"
    QVariantList m_pendientes;
    int m_enPendientes = 0;
    int m_filas = 0;
    std::unique_ptr<SentenciaRepetida> m_llena; // a statement of filasPorSentencia rows
};
