#pragma once

#include "CargaListado.h"
#include "Formulario_Maestro.h"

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

// One VAT book, kept row by row: the purchase book (libro_compras, one row
// per supplier's document typed by the clerk) or the sales book
// (libro_ventas, hand rows and the sale's own row per invoice). The two
// windows are twins; what differs is chosen here by the book. Page "DATOS"
// holds the record, page "LISTADO" the rows of a period, staged into the
// workstation's rpt_libro_compras for the book's template.
//
// A change or a delete acts on the row shown, found again by the book's own
// row number, never on the shared recordset's current row: the sale adds its
// row through rs_libro_ventas and makes it current.
class LibroIva : public Formulario_Maestro
{
    Q_OBJECT
public:
    enum class Libro { Compras, Ventas };

    void Nuevo() override;
    void Limpiar() override;
    void Desbloqueo() override;
    void Bloquear_Text() override;

protected:
    LibroIva(Libro libro, QWidget *parent);

    RecordsetPtr recordset() const override;
    RecordsetPtr recordsetAlta() const override;
    QString columnaClave() const override { return QStringLiteral("nu_operacion"); }
    QStringList columnasIdentidad() const override { return {m_columnaId}; }
    QString mensajeDuplicado() const override;
    QString preguntaBuscar() const override;
    QString mensajeNoEncontrado() const override;
    QString tituloBuscar() const override { return QStringLiteral("BUSQUEDA"); }
    QString tituloNoEncontrado() const override { return QStringLiteral("LIBRO DE COMPRA"); }
    bool claveCoincide(const QVariant &campo, const QString &buscada) const override;
    QString tablaBusqueda() const override { return tabla(); }
    QVariant valorBuscado(const QString &buscada) const override;
    void buscarReferencias() override;
    QList<QWidget *> requeridosVacios() const override;
    void agregarFila(Recordset &rs) override;
    void mostrarFila(const Recordset &rs) override;
    bool revisarAlModificar() const override { return true; }
    bool revisarDuplicadoAlModificar() const override { return true; }
    bool claveRepetida(const QString &clave, bool alModificar) override;
    QString bloqueoEscritura() const override;
    void despuesDeGuardar() override;
    void despuesDeModificar() override;
    void despuesDeEliminar() override;
    RecordsetPtr filaMostrada() const override;
    void alEnfocar(QWidget *w) override;

    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    bool ventas() const { return m_libro == Libro::Ventas; }
    QString tabla() const;
    // After a write: the purchase book's shared copy is read again at once,
    // the sales book's (a whole history) by its next reader.
    void releer();
    // The sales book's row of that number as it stands on the server,
    // standing on it; at EOF when it is gone. Raises DbError.
    static RecordsetPtr filaVenta(const QVariant &id);
    void llenarCombo(QComboBox *combo);
    // Name to id: the first row of the list whose name is the text, exactly.
    static QVariant idDeNombre(const QString &variable, const QString &columnaId,
                               const QString &columnaNombre, const QString &nombre);
    static QString nombreDeId(const QString &variable, const QString &columnaId,
                              const QString &columnaNombre, const QVariant &id);
    void listar();
    CargaListado::Resultado escenificar(const RecordsetPtr &listado, const QDate &desde,
                                        const QDate &hasta);
    void imprimir();
    void elegirFila(const QModelIndex &index);

    Libro m_libro;
    QString m_columnaId;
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
