#pragma once

#include "Formulario_Maestro.h"
#include "LecturasCompras.h"

#include <QDate>
#include <QVariant>

class ModeloGrid;
class QComboBox;
class QDateEdit;
class QFrame;
class QModelIndex;
class QPushButton;
class QTabWidget;
class QTableView;

// What the two VAT book windows share, kept row by row: the purchase book
// (Form_LibroCompra) and the sales book (Form_LibroVentas). Page "DATOS"
// holds the record, page "LISTADO" the rows of a period, staged into the
// workstation's rpt_libro_compras for the book's template (ListadoLibroIva).
// The book chosen at construction lays out its own boxes, lists and tab
// order; what each book does with its rows is its own class's. A book's rows
// are read by period for the listing and by their row number for a pick, a
// step or a write, never as a whole history: a change or a delete acts on
// the row shown, found again by its row number on the server.
class LibroIva : public Formulario_Maestro
{
    Q_OBJECT
public:
    using Libro = LecturasCompras::Libro;

    void Nuevo() override;
    void Limpiar() override;
    void Desbloqueo() override;
    void Bloquear_Text() override;

protected:
    LibroIva(Libro libro, QWidget *parent);

    RecordsetPtr recordsetAlta() const override;
    void buscarReferencias() override;
    QList<QWidget *> requeridosVacios() const override;
    void mostrarFila(const Recordset &rs) override;
    bool claveRepetida(const QString &clave, bool alModificar) override;
    void despuesDeGuardar() override;
    void despuesDeModificar() override;
    void despuesDeEliminar() override;
    void alEnfocar(QWidget *w) override;

    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

    // ---- what each book does its own way ----
    // The report window that prints the staged listing.
    virtual QString informe() const = 0;
    // The column of the internal operations not taxed.
    virtual QString columnaInternas() const = 0;
    // The operation number's box (and the book's other number boxes) when
    // what they hold is refused, in the order they are painted.
    virtual QList<QWidget *> numerosRechazados() const = 0;
    // Whether a row other than the one changed holds the operation number
    // typed (one left as it was has been let through). Raises DbError.
    virtual bool numeroEnOtraFila(const QString &clave, bool alModificar) = 0;
    // The operation, invoice and control numbers (boxes 0 to 2) as the book stores them.
    virtual QVariant numeroGuardado(int caja) const = 0;

    // ---- for the books ----
    QString tabla() const;
    // A new or changed row's columns from the kind to the VAT, in the table's order.
    void ponerDocumento(Recordset &r) const;
    QVariant idProveedor() const { return m_idProveedor; }
    QDate fechaDocumento() const;

private:
    bool ventas() const { return m_libro == Libro::Ventas; }
    void llenarCombo(QComboBox *combo);
    void listar();
    void imprimir();
    void elegirFila(const QModelIndex &index);
    // Shows the row of that row number as the server holds it now; false
    // (and said) when it is not shown.
    bool mostrarElegida(const QVariant &id);
    // After a write: the book's shared copy is read again by its next reader.
    void releer();

    Libro m_libro;
    QFrame *Frame_principal = nullptr;
    QTabWidget *TABLAS = nullptr;
    QComboBox *Combo_proveedores = nullptr; // the purchase book only
    QComboBox *Combo_TipoTransaccion = nullptr;
    QDateEdit *DTPicker1 = nullptr, *DTPicker2 = nullptr, *DTPicker3 = nullptr;
    QPushButton *Command_Buscar = nullptr, *Bton_Imp = nullptr;
    QTableView *DataGrid1 = nullptr;
    ModeloGrid *m_listado = nullptr;
    QDate m_desdeListado, m_hastaListado; // the period of the listing the grid shows

    // What the last save or change found in the lists, by name.
    QVariant m_idProveedor, m_idTipo;
    // The operation number of the row shown, as stored.
    QVariant m_operacionMostrada;
};
