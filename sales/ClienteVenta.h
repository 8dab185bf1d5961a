#pragma once

#include "AceptacionVenta.h"
#include "BusquedaClientes.h"
#include "Guarded.h"

#include <QList>
#include <QObject>

class Boton_Imagen;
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
    // Builds the key letter beside the customer boxes `datos` of the charge frame `cobro`;
    // its grids' models belong to `ventana`.
    ClienteVenta(QWidget &ventana, QGroupBox *cobro, const QList<QLineEdit *> &datos);
    // Builds the owners' search; after the rest of the charge frame, whose
    // controls come before it in the focus order.
    void construirBusqueda();

    // The customer key as the owners' table holds it.
    QString clave() const;
    // The customer as the boxes hold him.
    AceptacionVenta::Cliente cliente() const;
    // What he is read from: the key letter and the boxes.
    QList<QWidget *> cajas() const;

    // Owner `p` of key `clave` into the customer boxes, his names joined by `separador`.
    void mostrarPropietario(const QString &clave, const BusquedaClientes::Propietario &p,
                            const QString &separador);

signals:
    // The owner of the key typed or picked, with his price level as stored (1 to 4; below 2,
    // the level in force stays).
    void nivelPropietario(qint64 nivel);
    // Enter on the key found its owner: the clerk goes on to the payment.
    void encontrado();
    // Enter on the last box, or an owner picked: the clerk goes on to the payment mode.
    void completo();

private:
    // Enter on customer box i.
    void enter(int i);
    void buscarCliente();
    void aplicarNivelCliente(const BusquedaClientes::Propietario &p);
    void abrirBusqueda();
    void elegirCliente(const QModelIndex &index);

    QWidget &m_ventana;
    QGroupBox *m_cobro;
    QList<QLineEdit *> m_datos;

    QComboBox *Combo_CI = nullptr;
    Boton_Imagen *Image1 = nullptr;
    QGroupBox *Frame_BusquedaCliente = nullptr;
    QComboBox *BuscarPor = nullptr;
    QLineEdit *Palabra = nullptr;
    QTableView *RejaConsulta = nullptr;
    ModeloGrid *m_clientes = nullptr;
};
