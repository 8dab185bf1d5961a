#pragma once

#include "BufferCompras.h"
#include "Formulario_Maestro.h"

class LineasCompra;
class ListadoCompras;
class QComboBox;
class QDateEdit;
class QFrame;
class QLineEdit;
class QTabWidget;

// The purchase window: a supplier's invoice brought into stock. The header
// boxes and the line entry fill this workstation's lines of the server's
// line buffer temp_compras; the save stores the purchase, raises the stock,
// rewrites each product's cost and eight prices and empties the lines, all in
// one transaction.
// The second tab lists and searches the stored purchases; a pick, like a step
// of the navigation, reads one purchase by its key and shows it again with its
// lines copied back into the buffer, ready to be deleted.
//
// The window holds the header and the record's steps; the lines are LineasCompra's, the list
// ListadoCompras', the buffer BufferCompras' and the save and delete AceptacionCompra's.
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

    double porIva() const;

protected:
    QList<QWidget *> requeridosVacios() const override { return {}; }
    void agregarFila(Recordset &) override {}
    void mostrarFila(const Recordset &rs) override;
    void eliminarMostrado() override;
    void despuesDeEliminar() override;

    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    // The header columns of a line as the boxes hold them now. Raises DbError.
    BufferCompras::Linea cabeceraDeLinea() const;
    // The lines a stop of the program left, shown under their header, ready to save.
    void retomarPendiente();
    void mostrarCabecera(const BufferCompras::Compra &c);
    // The header and the entry row's boxes, which open and lock together.
    QList<QWidget *> controles() const;
    void elegirCompra(const QVariant &clave);

    BufferCompras m_buffer;
    QFrame *Frame_principal;
    QTabWidget *TABLAS;
    QLineEdit *m_factura;
    QComboBox *Combo1, *Combo_condicion;
    QDateEdit *DTPicker1, *DTPicker2;
    LineasCompra *m_lineas;
    ListadoCompras *m_listado;
    // Whether the last purchase mostrarFila was given is shown, and the title a purchase gone is
    // told under: a pick's is the purchase window's own, a step's the program's.
    bool m_compraMostrada = false;
    QString m_tituloAviso;
};
