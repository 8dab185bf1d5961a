#pragma once

#include "Formulario_Documento.h"
#include "Guarded.h"

#include <QObject>
#include <QString>

class Boton_Imagen;
class BuffersVenta;
class EstadoVenta;
class ModeloGrid;
class QGroupBox;
class QLineEdit;
class QModelIndex;
class QPushButton;
class QTableView;

// The provider of a service line and his commission row: for a typed line,
// picked by name in the provider search before "Procesar"; for a line of a
// quotation or a procedure taken in, asked by user number. His commission is
// his fixed percent or the product's percent of his type.
class ProveedorVenta : public Guarded<QObject>
{
    Q_OBJECT
public:
    // Builds both frames into `ventana`. A provider chosen enables "Procesar" (`procesar`);
    // `producto` is the window's product in hand, whose percents the commissions take; the
    // rows take the sale's number (`estado`).
    ProveedorVenta(QWidget &ventana, QPushButton *procesar, const BuffersVenta &buffers,
                   const Formulario_Documento::Producto &producto, const EstadoVenta &estado);

    // The provider search of a typed service line, shown.
    void abrirBusqueda();
    // The commission row of the typed line of unit price u and quantity q,
    // written with the line when a provider is chosen. Raises DbError.
    void comisionLinea(double u, double q);
    // Once the line is stored: a provider whose row was written is used up.
    void despuesDeLinea();
    // The provider of a taking's service line, by user number, and its
    // commission row. Raises DbError.
    void paso(double precio, double q, const QString &codigo, const QString &nombreProducto);

    QGroupBox *marcoToma() const { return Frame_ProveedoreServicios2; }

private:
    void buscarProveedores();
    void elegirProveedor(const QModelIndex &index);
    void confirmarProveedor();
    // A provider's commission percent on the product in hand, by his type.
    double porcentajeProveedor(const QString &tipo, double pfijo) const;

    QPushButton *m_procesar;
    const BuffersVenta &m_buffers;
    const Formulario_Documento::Producto &m_producto;
    const EstadoVenta &m_estado;
    // The user name of the provider chosen for the line in hand.
    QString Nombre_Proveedor;
    bool m_proveedorUsado = false;

    QGroupBox *Frame_ProveedoreServicios = nullptr;
    QLineEdit *Text_Usuarios = nullptr;
    QTableView *DataGrid_Usuarios = nullptr;
    ModeloGrid *m_usuarios = nullptr;
    QLineEdit *Text_usuarioselc = nullptr;
    QPushButton *Boton_PS = nullptr;
    Boton_Imagen *Image_SFPS = nullptr;

    QGroupBox *Frame_ProveedoreServicios2 = nullptr;
    QTableView *DataGrid_Usuarios2 = nullptr;
    ModeloGrid *m_usuarios2 = nullptr;
};
