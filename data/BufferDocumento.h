#pragma once

#include "Recordset.h"

#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <functional>

struct Linea_Documento;

// The table that holds a document window's rows while the document is being
// built, and which of its rows are the window's own: those whose window
// column holds the window's name. Two windows on one workstation never see,
// total or empty each other's rows. A buffer without a window column belongs
// to one window alone and all its rows are its own.
class BufferDocumento
{
public:
    BufferDocumento() = default;
    BufferDocumento(QString tabla, QString conexion, QString columnaVentana, QString ventana,
                    QString columnaOrden);
    // A buffer whose own rows are those of a value read anew at each
    // statement (the workstation's identity).
    BufferDocumento(QString tabla, QString conexion, QString columnaVentana,
                    std::function<QString()> ventana, QString columnaOrden);

    QString tabla() const { return m_tabla; }
    QString conexion() const { return m_conexion; }
    QString ventana() const { return m_ventanaDe ? m_ventanaDe() : m_ventana; }

    // " where ventana=?" (or nothing) and its value, for statements on the
    // window's own rows.
    QString donde() const;
    QVariantList valores() const;
    // "select <columnas> from <tabla> where … order by <row number>".
    QString seleccion(const QString &columnas) const;

    // The window's own rows, in the order they were added; raises DbError.
    RecordsetPtr abrir(const QString &columnas = QStringLiteral("*")) const;
    // The own row added last, alone; null for a buffer that keeps no order.
    RecordsetPtr ultima(const QString &columnas) const;
    // The document's totals by the money rule (Dinero): the sum of its own
    // lines' `subtotal`, and the VAT of each rate (`iva`, taxed unless
    // `iva_ind` is "(E)") on that rate's base. The one source of what the
    // window shows, what the lines are stamped with and what a stored header
    // carries. Raises DbError.
    struct Totales
    {
        int lineas = 0;
        double subtotal = 0;
        double iva = 0;
        double total() const { return subtotal + iva; }
        // The same amounts in whole cents, as the money rule added them.
        qint64 subtotalCentimos = 0;
        qint64 ivaCentimos = 0;
        qint64 totalCentimos() const { return subtotalCentimos + ivaCentimos; }
    };
    Totales totales() const;
    // The same rule over any rows holding those four columns (a stored
    // document's lines), read to their end.
    static Totales totalesDe(Recordset &filas);
    // Deletes every own row and no other, then re-opens the table's shared
    // recordset. Raises DbError.
    void vaciar() const;
    // The table's shared recordset, where it has one, is re-opened when next
    // handed out.
    void reabrir() const;
    // Adds a row: the named columns with their values, and the window column.
    void agregar(const QStringList &columnas, const QVariantList &valores) const;
    void agregar(const Linea_Documento &linea) const;
    // Adds the rows, each the named columns' values, in one statement.
    void agregarFilas(const QStringList &columnas, const QList<QVariantList> &filas) const;

    // Sets each named column (a column of the system, never typed) to its
    // value on every own row, then re-opens the table's shared recordset: the
    // customer and totals that a stored document's lines carry. Raises DbError.
    void estampar(const QVariantMap &columnas) const;

    // The own taxed lines (iva_ind not "(E)") at another rate than `porIva`,
    // or at none, taxed again at it: the rate, its text, and each line's VAT
    // to the cent as Dinero::ivaLinea takes it (halves up). Returns how many
    // lines there were; with none the table is not written. Raises DbError.
    int retasar(double porIva) const;

private:
    QString m_tabla;
    QString m_conexion;
    QString m_columnaVentana;
    QString m_ventana;
    QString m_columnaOrden;
    std::function<QString()> m_ventanaDe;
};
