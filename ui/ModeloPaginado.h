#pragma once

#include "ModeloGrid.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>

#include <memory>
#include <utility>
#include <vector>

class DbError;
class LecturasPaginado;
class QAbstractItemView;
class QThread;

// A grid's view of a whole table that reads only the rows the grid shows,
// a page at a time, by their order, as the grid asks for them: the first
// page at once, the next ones as the user scrolls or jumps to the end.
// Opening reads the first page alone: counting a long history takes longer
// than a window may take to open, and a clerk often opens the window for
// something else. The rows are counted, on a connection of their own, when
// the clerk works in the grid (vigilar) or scrolls past the rows it holds;
// until the count is in, the grid grows a page at a time as it is scrolled,
// and a page shorter than the others tells the table's end without a count.
// Once counted, the grid holds the whole table and scrolls to any place. A
// page near the end is read from the end, so the last rows cost as little
// as the first. The rows and their order are those of the whole table; what
// another workstation wrote is seen in the pages read after it wrote, and in
// the count at the next open. A page is read by its first key: the server
// finds the key at the page's place, and the keys just before it, in the
// sorting index alone, then reads the page's rows from that key on, never
// walking past whole rows of the table. A model let go while its count still runs
// does not wait for it. Captions, widths and alignments are set as on any
// ModeloGrid.

class ModeloPaginado : public ModeloGrid
{
    Q_OBJECT
public:
    explicit ModeloPaginado(QObject *parent = nullptr);
    ~ModeloPaginado() override;

    // Reads the table's first page on the connection. `orden` is the order by
    // list (columns, ascending); `indice`, when given, is the index that
    // sorts them, used for every page, so that rows that compare equal keep
    // one order from page to page. A first page shorter than a page is the
    // whole table. Raises DbError; the grid is then empty.
    void abrir(const QString &conexion, const QString &tabla, const QString &orden,
               const QString &indice = QString());
    // Reads the open table again (after a write).
    void reabrir();
    // Counts the rows on a connection of their own, unless they are counted
    // or being counted. A failed count is shown, and the grid keeps the
    // rows it holds.
    void contar();
    // Whether the grid holds the whole table (its rows counted, or its end
    // reached).
    bool contado() const { return m_contado; }
    // Whether a count this model asked for is still running.
    bool contando() const { return m_contando; }
    // The grid that shows the model: the rows are counted as the clerk
    // enters it, clicks, types or turns the wheel in it, and Ctrl+End typed
    // before the count is in is held back and handled once it is, so that
    // it reaches the table's last row.
    void vigilar(QAbstractItemView *reja);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation o, int role = Qt::DisplayRole) const override;
    // Scrolled past the rows it holds before the count is in: one more page.
    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;

    // The key of the index's row: its first column, whatever cell was
    // clicked; null when the index is not a row the table still holds.
    QVariant claveDeFila(const QModelIndex &index) const;

    static constexpr int filasPorPagina = 100;

signals:
    void contadas(); // the grid holds the whole table

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Pagina
    {
        RecordsetPtr filas;
        bool alReves = false; // read from the end: its rows stand last to first
        quint64 uso = 0;
    };
    // The page holding the row, read when not yet held; null when it could
    // not be read (the failure is shown once).
    const Pagina *pagina(int pagina) const;
    // The page of a grid row and the row's place in it; null when not read.
    std::pair<const Pagina *, int> ubicar(int fila) const;
    LecturasPaginado lecturas() const; // the open table's reads
    void leerPagina(Pagina &p, int inicio, int filas, int trasElla) const;
    const Pagina *guardar(int numero, Pagina p) const;
    void avisar(const DbError &e) const; // a failure while the grid paints, said once
    void completo();                     // the grid holds the whole table from here on
    void contarAparte();
    void alContar(int generacion, qint64 filas);

    struct Conteo; // what a count thread reports to, while the model lives

    QString m_conexion, m_tabla, m_orden, m_indice;
    int m_filas = 0;
    bool m_contado = false;
    bool m_contando = false;
    int m_generacion = 0; // a count started before the last open is not used
    std::vector<std::unique_ptr<QThread>> m_conteos;
    std::shared_ptr<Conteo> m_conteo;
    QStringList m_columnas;
    mutable QHash<int, Pagina> m_paginas;
    mutable quint64 m_uso = 0;
    mutable bool m_falloMostrado = false;
    QPointer<QAbstractItemView> m_alFinal; // a grid whose Ctrl+End waits for the count
};
