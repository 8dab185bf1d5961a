#pragma once

#include "Formulario_Maestro.h"

#include <QDate>

class DbError;
class ModeloGrid;
class QComboBox;
class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;
class Boton_Imagen;

// The purchase window: a supplier's invoice brought into stock. The header
// boxes and the line entry fill this workstation's lines of the server's
// line buffer temp_compras; the save stores the purchase, raises the stock
// and rewrites each product's cost and eight prices, all in one transaction.
// The second tab lists and searches the stored purchases; a pick shows one
// again with its lines copied back into the buffer, ready to be deleted.
class Form_compras : public Formulario_Maestro
{
    Q_OBJECT
public:
    explicit Form_compras(QWidget *parent = nullptr);

    void Llenar_datagrip();
    void TOTALIZAR();
    void Limpiar() override;
    void Bloquear();
    void Nuevo() override;
    void Guardar() override;
    void Desbloqueo() override;
    void Buscar() override {}    // the purchase window has no search by question
    void Modificar() override {} // a stored purchase is not changed, only deleted
    void Cancelar() override;
    void Bloquear_Text() override {} // after a delete the boxes stay open, as Desbloqueo left them
    void Borrar_Temporal();
    void llenar2();

    double porIva() const { return m_porIva; }

protected:
    RecordsetPtr recordset() const override;
    QString columnaClave() const override { return QStringLiteral("id_compra"); }
    QStringList columnasIdentidad() const override { return {QStringLiteral("id_compra")}; }
    QString mensajeDuplicado() const override;
    QString preguntaBuscar() const override { return QString(); }
    QString mensajeNoEncontrado() const override;
    QList<QWidget *> requeridosVacios() const override { return {}; }
    void agregarFila(Recordset &) override {}
    void mostrarFila(const Recordset &rs) override;
    void eliminarMostrado() override;
    void despuesDeEliminar() override;

    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buscarProducto();
    void formatearCosto();
    void Procesar();
    void buscarPorPalabra(const QString &palabra);
    void buscarPorGrupo(const QString &grupo);
    void columnasProductos(bool porPalabra);
    void elegirProducto(const QModelIndex &index);
    void llenarProveedores(QComboBox *combo);
    void buscarCompras();
    void columnasCompras();
    void elegirCompra(const QModelIndex &index);
    void leerIva();
    QString codigoProveedor(const QString &nombre) const;
    void falloBase(const DbError &e);

    QFrame *Frame_principal;
    QTabWidget *TABLAS;
    QLineEdit *m_factura;
    QComboBox *Combo1, *Combo_condicion, *Combo_exento, *Combo2, *Combo4, *Combo5;
    QDateEdit *DTPicker1, *DTPicker2, *DTPicker3, *DTPicker4;
    QLineEdit *Text_codigo, *Text_Producto, *Text_Precio, *Text_cantidad, *Text2;
    QPushButton *Boton_Procesar, *Command7;
    QTableView *DataGrid1, *DataGrid2, *DataGrid3;
    ModeloGrid *m_lineas, *m_productos, *m_compras;
    QLabel *label_subtotal, *Label_iva, *Label_total;
    Boton_Imagen *Buscar_Bton;

    double m_porIva = 0; // the VAT percent the totals and prices use: iva.por_iva as stored
};
