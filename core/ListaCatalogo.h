#pragma once

#include "Recordset.h"

#include <QString>
#include <QStringList>
#include <QVariant>

// A small catalogue as the windows' lists show it: its names in the order of its table's shared
// snapshot, a row's number by its name and a row's name by its number, each compared as a grid
// shows its cells (RecordsetModel::cellText). The snapshot stays behind this class: a window gets
// names and numbers, never the recordset. Each read leaves the snapshot on its first row, finds
// nothing in a closed or empty one and raises DbError (a snapshot is opened when first read).
class ListaCatalogo
{
public:
    static const ListaCatalogo grupos;           // categoria: categoria, cod_categoria
    static const ListaCatalogo clases;           // grupos: grupo, id_grupo
    static const ListaCatalogo proveedores;      // nombre_proveedor, id_proveedor
    static const ListaCatalogo tiposProducto;    // tipo_producto: tipoproducto, id_tipoproducto
    static const ListaCatalogo tiposTransaccion; // tipo_transacciones: tipo, id_tipo_transaccion
    static const ListaCatalogo usuarios;         // nombre_usuario, id_usuario

    QStringList nombres() const;
    // The number of the first row named so; null when none is.
    QVariant numero(const QString &nombre) const;
    // The name of the first row of that number (numbers compared as numbers); empty when none
    // has it or the number is null.
    QString nombre(const QVariant &numero) const;

    // The snapshot read again now, as a window does when it opens or after it stored a row.
    void releer() const;

private:
    ListaCatalogo(RecordsetPtr &(*copia)(), const char *tabla, const char *columnaNombre,
                  const char *columnaNumero);

    RecordsetPtr &(*m_copia)();
    QString m_tabla, m_columnaNombre, m_columnaNumero;
};
