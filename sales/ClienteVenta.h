#pragma once

#include "AceptacionVenta.h"
#include "BusquedaClientes.h"
#include "Guarded.h"

#include <QObject>
#include <optional>

class Boton_Imagen;
class Form_venta;
class ModeloGrid;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QModelIndex;
class QTableView;

// The customer of a sale: the key letter and the customer boxes of the
// charge frame (Enter on the key reads the owner and his price level), and
// the charge frame's search of the owners.
class ClienteVenta : public Guarded<QObject>
{
    Q_OBJECT
public:
    // Builds the key letter beside the customer boxes.
    explicit ClienteVenta(Form_venta &venta);
    // Builds the owners' search; after the rest of the charge frame, whose
    // controls come before it in the focus order.
    void construirBusqueda();

    // The customer key as the owners' table holds it.
    QString clave() const;
    // The customer as the boxes hold him.
    AceptacionVenta::Cliente cliente() const;

    // Reads the owner of exactly that key; false when none.
    bool irAPropietario(const QString &clave);
    const BusquedaClientes::Propietario &propietario() const { return *m_propietario; }
    // The owner last read into the customer boxes, his names joined by `separador`.
    void mostrarPropietario(const QString &clave, const QString &separador);
    // The owners whose chosen column holds the word: at its start for the
    // charge frame's names, anywhere for its key and in the save frame.
    static void buscarClientes(const QComboBox &criterio, const QLineEdit &palabra,
                               ModeloGrid &modelo, bool todosContienen);

private:
    // Enter on customer box i.
    void enter(int i);
    void buscarCliente();
    void aplicarNivelCliente();
    void abrirBusqueda();
    void elegirCliente(const QModelIndex &index);

    Form_venta &m_v;
    std::optional<BusquedaClientes::Propietario> m_propietario; // the last owner read by key

    QComboBox *Combo_CI = nullptr;
    Boton_Imagen *Image1 = nullptr;
    QGroupBox *Frame_BusquedaCliente = nullptr;
    QComboBox *BuscarPor = nullptr;
    QLineEdit *Palabra = nullptr;
    QTableView *RejaConsulta = nullptr;
    ModeloGrid *m_clientes = nullptr;
};
