#pragma once

#include "Recordset.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

// The reads of a whole table a page at a time in the order of its columns
// (ModeloPaginado): the first page, the count, and any page by its place,
// found by its first key in the sorting index rather than by walking past
// the rows before it. The table, its columns and its index are the window's
// own names, never typed text. Each raises DbError.
class LecturasPaginado
{
public:
    // `orden`: the order by list (columns, ascending); `indice`, when given,
    // the index that sorts them, used for every read.
    LecturasPaginado(QString conexion, QString tabla, QString orden, QString indice);

    // The first `filas` rows; their columns even of an empty table.
    RecordsetPtr primeras(int filas) const;
    // The table's rows, counted on the named connection (one of a thread's own).
    qint64 contar(const QString &conexion) const;

    struct Pagina
    {
        RecordsetPtr filas;
        bool alReves = false; // read from the end: its rows stand last to first
    };
    // The `filas` rows from place `inicio`, `trasElla` rows following them.
    // With the table counted (`contado`), a page nearer the end is read from
    // it, so that the server walks past the lesser part of the table.
    Pagina pagina(int inicio, int filas, int trasElla, bool contado) const;

    // The keys read before a page's place, at the most, to tell where the
    // page starts among the rows that share its first key: a page's worth.
    static constexpr int clavesAntes = 100;

private:
    QString desde() const; // " from <table>", with the index that sorts it
    QString descendente() const;
    QStringList columnasOrden() const;
    // The rows after (`tras`) or before the key in the order, or at it too
    // (`incluida`); empty when the key holds a null or is missing.
    QString condicion(const QVariantList &clave, bool tras, bool incluida,
                      QVariantList &valores) const;

    QString m_conexion, m_tabla, m_orden, m_indice;
};
