#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

class Recordset;

// The rule of a document window's save frame: the document is stored under
// a new number, or annexed to a stored one whose number the user typed. Its
// lines are copied under that number; the number's header, created when
// there is none, then holds what all the number's lines come to by the money
// rule of every document (BufferDocumento::totalesDe).
//
// A new number is the one the window shows, unless it is below 1 or a header
// already holds it; then the counter + 1, moved past any number a header
// holds. The counter row is locked while the number is chosen and becomes
// the larger of itself and the number taken, so two workstations that show
// the same number store two documents under two numbers. Two annexes at
// once meet at the header's row lock, and the second counts the first's lines.
class Marco_Guardar
{
public:
    // The document's tables: fixed names of the system, never typed.
    struct Tablas
    {
        QString contador;      // one row, column `numero`
        QString cabeceras;     // headers: the number, subtotal, iva, total
        QString lineas;        // lines: the number and the copied columns
        QString columnaNumero; // the number's column in both
    };

    struct Documento
    {
        qint64 mostrado = 0;             // the number the window shows
        QString textoAnexo;              // the annex box as typed
        QStringList columnas;            // the lines' columns, besides the number
        QList<QVariantList> filas;       // the lines, in order
        double subtotal = 0;             // the sums of the lines (the stored header is
        double iva = 0;                  // worked out again from the stored lines)
        QVariantMap cabecera;            // further columns of a new header
        QVariantMap cambiosAlReemplazar; // columns a replacing save changes on the header
        // A stored document loaded for editing: a save under its number
        // replaces its lines and totals instead of adding to them.
        qint64 cargado = 0;

        // Appends the buffer's current row as a line of `columnas`, a column
        // named in `estampa` taking that value instead of the row's, and adds
        // the row's `subtotal` and `iva_ind2` to the sums.
        void agregarLinea(const Recordset &fila, const QVariantMap &estampa = {});
    };

    struct Hecho
    {
        qint64 numero = 0;
        bool anexo = false;     // stored under the annex box's number
        bool reemplazo = false; // the loaded document was replaced
    };

    explicit Marco_Guardar(Tablas tablas);

    // The annex number of a typed text: its whole leading number ("12.5abc"
    // is 12); 0 when it is below 1 or there is none.
    static qint64 numeroAnexo(const QString &texto);

    // Stores the document on the connection. Runs inside a transaction the
    // caller opened there, so that what else the save writes stands or falls
    // with it. Raises DbError.
    Hecho guardar(const QString &conexion, const Documento &d) const;

private:
    qint64 tomarNumero(const QString &conexion, qint64 mostrado, qint64 cargado) const;
    bool hayCabecera(const QString &conexion, qint64 n) const;

    Tablas m_tablas;
};
