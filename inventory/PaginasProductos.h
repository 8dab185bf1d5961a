#pragma once

#include "ModeloGrid.h"

#include <QString>
#include <QVariantList>
#include <vector>

// A product list read a page at a time: the first page when the list is
// asked for, each next one when the grid is scrolled past the rows it holds
// (the view asks through canFetchMore and fetchMore). Rows come in the
// list's order with the code breaking ties, and a page starts after the last
// row read, found by its order value and code, so that no page walks past
// the rows before it. What another workstation wrote shows in the pages
// read after it wrote. Captions, widths and alignments are set as on any
// ModeloGrid.
class PaginasProductos : public ModeloGrid
{
    Q_OBJECT
public:
    struct Consulta
    {
        QString columnas;  // the select list; holds the order column and the code
        QString desde;     // the tables, "productos p, categoria c"
        QString condicion; // the rows listed; empty: every row
        QVariantList valores;
        QString orden; // the order column as named in the select ("p.nombre_producto"); empty: the
                       // code's
        QString clave; // the code's column as named in the select ("p.cod_producto")
    };

    explicit PaginasProductos(QObject *parent = nullptr);

    // The list of the consulta from its first page; raises DbError, and the
    // grid then shows nothing.
    void abrir(const Consulta &consulta);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex &parent) const override;
    // A page that cannot be read is said, and the list ends there.
    void fetchMore(const QModelIndex &parent) override;

    // The code of the index's row, whatever cell; null when not a row held.
    QVariant claveDeFila(const QModelIndex &index) const;

    static constexpr int filasPorPagina = 100;

private:
    // The page after the last row held (the first page when none); the
    // rows it gives past a page's worth only say that more follow.
    RecordsetPtr leerPagina() const;
    static QString nombre(const QString &columna); // "p.x" as the row names it: "x"

    Consulta m_consulta;
    std::vector<RecordsetPtr> m_paginas;
    int m_filas = 0;
    bool m_hayMas = false;
};
