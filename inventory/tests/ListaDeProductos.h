#pragma once

// A products table of a chosen size for the product lists' tests, what an
// action sent the server, and scrolling a list to its end as a person does.

#include "Historia.h"
#include "TestDatabases.h"

#include <QAbstractItemModel>
#include <QTableView>
#include <QTest>

#include <functional>

namespace ListaDeProductos {

// n products P00001 … with names, descriptions and prices of one length
// whatever n is, alternately in groups 1 and 2; the first rows are the same
// for every n.
inline void llenar(int n)
{
    TestDatabases::exec(QString("insert into productos (cod_producto, nombre_producto, "
                                "descripcion, costo, precio, cantidad, exento, cod_categoria, "
                                "id_tipoproducto) select concat('P', lpad(seq, 5, '0')), "
                                "concat('Producto ', lpad(seq, 5, '0')), concat('Descripcion ', "
                                "lpad(seq, 5, '0')), 5, 10, 3, 'NO', 2 - seq % 2, 1 from "
                                "seq_1_to_%1")
                            .arg(n));
}

// What the program's server connection sent for the action. A reading's
// own answer is as long as the counters' digits, which an action may carry
// over a power of ten: the answer before the action is taken off by its
// digits.
inline Historia::Envio medir(const std::function<void()> &accion)
{
    auto digitos = [](const Historia::Envio &e) {
        return QString::number(e.sentencias).size() + QString::number(e.bytes).size();
    };
    const Historia::Envio primera = Historia::enviado();
    const Historia::Envio antes = Historia::enviado();
    // The first answer, less its digits: what every answer holds besides.
    const qint64 resto = antes.bytes - primera.bytes - digitos(primera);
    accion();
    const Historia::Envio despues = Historia::enviado();
    return {despues.sentencias - antes.sentencias - 1,
            despues.bytes - antes.bytes - resto - digitos(antes)};
}

// Ctrl+End in the grid, again while the grid is not yet laid out, until it
// shows more rows than it did: the next page.
inline void paginaSiguiente(QTableView *grid)
{
    grid->setFocus(Qt::OtherFocusReason);
    QAbstractItemModel *m = grid->model();
    const int antes = m->rowCount();
    QTRY_VERIFY_WITH_TIMEOUT(([&] {
                                 if (m->rowCount() == antes)
                                     QTest::keyClick(grid, Qt::Key_End, Qt::ControlModifier);
                                 return m->rowCount() > antes;
                             }()),
                             30000);
}

// Ctrl+End in the grid until the list has no page left to read.
inline void hastaElFinal(QTableView *grid)
{
    grid->setFocus(Qt::OtherFocusReason);
    QAbstractItemModel *m = grid->model();
    QTRY_VERIFY_WITH_TIMEOUT(([&] {
                                 QTest::keyClick(grid, Qt::Key_End, Qt::ControlModifier);
                                 return !m->canFetchMore({});
                             }()),
                             30000);
}

} // namespace ListaDeProductos
