#pragma once

#include "Recordset.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

// A small catalogue kept whole in its table's shared snapshot, as the windows read it: its names
// in the snapshot's order, a row's number by its name, a row by its number or its name. The
// snapshot stays behind this class: a window gets names, numbers and rows, never the recordset.
// Each read leaves the snapshot on its first row, finds nothing in a closed or empty one and
// raises DbError (a snapshot is opened when first read).
//
// Numbers are compared as numbers ("2" finds 2), and a null number finds nothing. Names are
// compared by one of two rules, which differ only for a row stored without a name:
// - as a list shows them (numero, nombre, nombres, filaMostrada): the name as a grid shows its cell
//   (RecordsetModel::cellText), so that what a person picks in a list filled from nombres()
//   finds its row, and the blank entry of a row without a name finds that row;
// - as stored (filaDeNombre, filas): the value itself (LecturasRegistro::iguales), where a null
//   is no name at all, so that an empty box never finds a row stored without a name (a species
//   chosen, a breed's name checked before it is stored, a dosage time's code, a user's name).
// Both take case, accents and blanks as they are: "vacunas" and "Vacunas " are not "Vacunas".
class ListaCatalogo
{
public:
    static const ListaCatalogo grupos;           // categoria: categoria, cod_categoria
    static const ListaCatalogo clases;           // grupos: grupo, id_grupo
    static const ListaCatalogo proveedores;      // nombre_proveedor, id_proveedor
    static const ListaCatalogo tiposProducto;    // tipo_producto: tipoproducto, id_tipoproducto
    static const ListaCatalogo tiposTransaccion; // tipo_transacciones: tipo, id_tipo_transaccion
    static const ListaCatalogo usuarios;         // nombre_usuario, id_usuario
    static const ListaCatalogo especies;         // especie, idespeciepk
    static const ListaCatalogo razas;            // raza, idrazapk (its species: idespeciepk)
    static const ListaCatalogo presentaciones;   // presentacion, id_presentacion
    static const ListaCatalogo tiposConsulta;    // tipoconsultas: nombre, id
    static const ListaCatalogo tiempos;          // tiempo (a code, no number), indicacion

    // A row as the snapshot holds it: its number and every column as stored, its name as a
    // grid shows it.
    struct Fila
    {
        QVariant numero;
        QString nombre;
        QHash<QString, QVariant> columnas;
        QVariant valor(const char *columna) const;
    };

    // Whether the snapshot holds no row (a closed one holds none).
    bool vacia() const;
    QStringList nombres() const;
    // The number of the first row so named, as a list shows it; null when none is.
    QVariant numero(const QString &nombre) const;
    // The name of the first row of that number, as a list shows it; empty when none has it or
    // the number is null.
    QString nombre(const QVariant &numero) const;

    // The first row of that number; none when none has it or the number is null.
    std::optional<Fila> fila(const QVariant &numero) const;
    // The first row whose name is exactly that, as stored; none when none is.
    std::optional<Fila> filaDeNombre(const QString &nombre) const;
    // The first row whose column reads so as a grid shows it (a supplier by his code, his code
    // by his name); none when none does.
    std::optional<Fila> filaMostrada(const QString &columna, const QString &texto) const;
    // Every row whose column holds exactly that value (a null value: none), in the snapshot's
    // order.
    QList<Fila> filas(const QString &columna, const QVariant &valor) const;

    // A row of a catalogue of names with a description (the species, the breeds, the
    // consultation types), as its registry shows it; none as fila() finds none.
    struct Descrita
    {
        QString nombre, descripcion;
    };
    std::optional<Descrita> descrita(const QVariant &numero) const;

    // The snapshot read again now, as a window does when it opens or after it stored a row.
    void releer() const;

private:
    ListaCatalogo(const char *tabla, const char *columnaNombre, const char *columnaNumero);

    // The first row (every row with `todas`) for which `cumple` holds.
    template <typename Cumple> QList<Fila> buscar(Cumple cumple, bool todas) const;
    Fila leida(const Recordset &r) const;
    RecordsetPtr &copia() const;

    QString m_tabla, m_columnaNombre, m_columnaNumero;
};
