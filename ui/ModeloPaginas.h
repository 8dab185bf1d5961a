#pragma once

#include "ConsultaPaginas.h"
#include "DbError.h"
#include "ModeloGrid.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

#include <utility>
#include <vector>

// A grid's rows of a statement read a page at a time: the first page when
// the statement is opened, each next one when the grid is scrolled to its
// last row (or has room below it; the view asks through canFetchMore and
// fetchMore). A page starts after the last row held, found by the values of
// the columns that order the rows, so the server starts at that row in its
// index and a later page costs what the first did, never walking past the
// rows before it. A page reads one row more than it shows, to know whether
// more follow. A new statement drops the pages of the one before. What
// another workstation wrote shows in the pages read after it wrote.
// Captions, widths and alignments are set as on any ModeloGrid.
class ModeloPaginas : public ModeloGrid
{
    Q_OBJECT
public:
    using Consulta = ConsultaPaginas;

    explicit ModeloPaginas(QObject *parent = nullptr);

    // The statement's first page in place of what the grid held. Raises
    // DbError; the grid then shows nothing.
    void abrir(const Consulta &consulta);
    // No rows and no columns.
    void vaciar();

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation o, int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex &parent) const override;
    // A page that cannot be read is given as paginaNoLeida; the grid keeps
    // its rows and the list ends there.
    void fetchMore(const QModelIndex &parent) override;

    // The key of the index's row: its first column, whatever cell was
    // clicked; null when the index is not a row the grid holds.
    QVariant claveDeFila(const QModelIndex &index) const;
    // The value of the index's row in the given column; null when the index
    // is not a row the grid holds or the column is not one of its own.
    QVariant valorDeFila(const QModelIndex &index, int columna) const;

    static constexpr int filasPorPagina = 100;

signals:
    // A next page the view asked for could not be read (the view asks from
    // its own frames, where no DbError may pass). The grid that shows the
    // model tells it, as every window tells a failure (Busquedas::avisarPaginas).
    void paginaNoLeida(const DbError &e);

private:
    // The consulta's page after the page `ultima` (its first when null).
    static RecordsetPtr leerPagina(const Consulta &consulta, const Recordset *ultima);
    // Rows shown of a page read: those past a page's worth only say that
    // more follow.
    int mostradas(const Recordset &pagina) const;
    // The page of a row held and the row's place in it.
    std::pair<const Recordset *, int> ubicar(int fila) const;
    // The rows past the first page go, the grid told, before the first page
    // is replaced.
    void soltarSiguientes();

    Consulta m_consulta;
    std::vector<RecordsetPtr> m_paginas;
    int m_filas = 0;
    bool m_hayMas = false;
};
