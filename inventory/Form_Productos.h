#pragma once

#include "Formulario_Maestro.h"

#include <QImage>
#include <QVariant>
#include <array>
#include <optional>

class Boton_Imagen;
class ModeloGrid;
class QCheckBox;
class QDateEdit;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableView;

// The product master: code, names, cost, stock, the four price levels with
// and without VAT, group, type, supplier, service commissions and photo, with
// the product list and its searches. A new stocked product and every change
// of a stocked product's stock write their stock-journal row in the same
// transaction as the product.
class Form_Productos : public Formulario_Maestro
{
    Q_OBJECT
public:
    explicit Form_Productos(QWidget *parent = nullptr);
    ~Form_Productos() override;

    void Nuevo() override;
    void Guardar() override;
    void Limpiar() override;
    void Desbloqueo() override;
    void Buscar() override;
    void Modificar() override;
    void Eliminar() override;
    void Bloquear_Text() override;

    // Draws the code box's text as a barcode of the symbology ("39", "128",
    // "2/5", "Codabar") in the preview; on the default printer, one page.
    void ShowBarcode(const QString &simbologia);
    void PrintBarcode(const QString &simbologia);

    QString rutaFotoProducto;

protected:
    RecordsetPtr recordset() const override;
    QString columnaClave() const override { return QStringLiteral("cod_producto"); }
    QStringList columnasIdentidad() const override { return {QStringLiteral("cod_producto")}; }
    QString mensajeDuplicado() const override;
    QString preguntaBuscar() const override;
    QString mensajeNoEncontrado() const override;
    QList<QWidget *> requeridosVacios() const override;
    void agregarFila(Recordset &) override {} // the save writes by statement
    void mostrarFila(const Recordset &rs) override;
    void alEnfocar(QWidget *w) override;
    bool alPulsarEnter(int index) override;

    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    // What the boxes hold, read as a save or a change stores it.
    struct Lectura
    {
        QString codigo, nombre, descripcion, garantia, exento;
        double costo = 0, cantidad = 0, cantidadMin = 0;
        std::array<QVariant, 8> precios; // boxes 8 to 15; null: an empty box
        std::array<double, 3> porcentajes{};
        QVariant categoria, tipo, proveedor; // null: no such name
        int ciclico = 0;
    };
    // False, said and painted, when a number box holds no number.
    bool leer(Lectura &l);
    QVariantList valores(const Lectura &l) const; // in the statements' column order
    void noEncontrado();
    // After a save or a change: the message, the products read again, the
    // boxes emptied and locked.
    void terminar(const QString &mensaje, Momento momento);

    // The price arithmetic. Each returns false where it stops (a box
    // without a number, no VAT row): what it wrote stays.
    void alCambiar(int index);
    bool convertirSinIva(int index);
    void figuras(int nivel);
    bool precioAutomatico();
    bool convertirConIva(int index);
    std::optional<double> porIva() const;
    bool conIva() const; // Combo_exento reads exactly "NO"

    void guardarPorcentaje(int index);

    QString simbologiaElegida() const;
    void dibujarBarras(const QString &simbologia, const QString &texto);
    void guardarImagenBarras();

    // The stock reports: each fills its staging table and shows its viewer.
    void inventarioReal();
    void movimientos();
    void imprimirMovimientos();
    void listaExistencias();
    RecordsetPtr vaciarStaging(const QString &tabla); // emptied and opened again

    void cargar();
    void llenarGrid(const QString &sql, const QVariantList &params, bool alinear);
    void llenarGrupos(QComboBox *combo, bool conTodos);
    void filtrarGrupo(const QString &grupo);
    void buscarPalabra(const QString &palabra);
    void elegirFila(const QModelIndex &index);
    void elegirFoto();
    void mostrarFoto();

    QFrame *Frame3;
    QTabWidget *SSTab1;
    QComboBox *Combo_exento, *combo_categoria, *combo_proveedor, *Combo_Tipo_Producto, *Combo2;
    std::array<QLineEdit *, 3> Text_Porcentaje{};
    std::array<QLineEdit *, 4> Text_PF{};
    // Per level: "Ganancia", "% de Ganancia", "% de Aumento".
    std::array<std::array<QLabel *, 3>, 4> m_figuras{};
    QCheckBox *Check_Auto, *Check1;
    QLabel *Image_foto;
    Boton_Imagen *boton_foto, *Image2;
    QTableView *DataGrid1;
    ModeloGrid *m_modelo;
    QLineEdit *Text2;
    QPushButton *Command1, *Command2;
    QLabel *picBarCode;
    QRadioButton *Code39, *Code128, *Code25, *Codabar;
    QPushButton *cmdPrint, *cmdBMP;
    QImage m_barras; // what the preview shows
    QPushButton *Boton_InvReal, *Boton_procesar;
    Boton_Imagen *Command4, *boton_Impresion;
    QDateEdit *DTPicker1, *DTPicker2;
    QTableView *DataGrid2;
    ModeloGrid *m_movimientos;

    int bloqueoGrid = 0;
    double m_stockMostrado = 0; // the shown product's stock, read afresh
    QString m_cantidadMostrada; // and the text it was shown as
};
