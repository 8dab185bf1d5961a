#pragma once

#include "Busquedas.h"
#include "ModeloGrid.h"

#include <QStringList>

#include <vector>

// A search grid's rows, read a page at a time in the order of the columns
// given: the first page when the search is opened, each next one when the
// grid is scrolled to its last row (or has room below it). A page is read
// from the key of the last row held on, so the server stops at the page's
// last match and a later page costs what the first did; a new search drops
// the pages of the one before, whose further rows are never read. A
// statement shown whole (a short list) is read at once, as on any grid.
class ModeloBusqueda : public ModeloGrid
{
    Q_OBJECT
public:
    explicit ModeloBusqueda(QObject *parent = nullptr);

    // Opens the search's first page through the scratch recordset
    // "rs_general" on the server connection. `orden` names the statement's
    // columns (their aliases) that sort its rows, ascending, and that no two
    // rows share together. A database error is shown and leaves the grid
    // empty.
    void buscar(const Busquedas::Busqueda &busqueda, const QStringList &orden);
    // Shows the statement's rows whole, unpaged, in the same way.
    void mostrarEntera(const Busquedas::Busqueda &busqueda);
    // No rows: the grid shows the shared recordset that is never opened.
    void vaciar();

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;

    // The key of the index's row: its first column, whatever cell was
    // clicked; null when the index is not a row the grid holds.
    QVariant claveDeFila(const QModelIndex &index) const;

    static constexpr int filasPorPagina = 100;

private:
    QString sentenciaPagina(bool tras, QVariantList &valores) const;
    // The page and the place in it of a row past the first page.
    std::pair<const Recordset *, int> ubicar(int fila) const;
    void olvidar();

    Busquedas::Busqueda m_busqueda;
    QStringList m_orden;
    bool m_hayMas = false;
    std::vector<RecordsetPtr> m_siguientes; // the pages after the first
    int m_filasSiguientes = 0;
};
