#pragma once

#include "BufferDocumento.h"
#include "Busqueda_Producto.h"
#include "Documento.h"
#include "Esquema.h"
#include "FormatoGrid.h"
#include "Guarded.h"

#include <QList>
#include <QSize>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <optional>

class Boton_Imagen;
class QComboBox;
class DbError;
class ModeloGrid;
class ModeloLineas;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QTextEdit;
class Recordset;
struct Linea_Documento;

// The document window: a document built line by line in a buffer table, its
// lines in a grid, its totals, a price-level selector, the line entry (code,
// proposed price, quantity, discount, "Procesar"), the product panel, the
// customer boxes of the charge frame and the document buttons. This base
// holds what every member shares; each member gives its choices as data
// (Configuracion) and its own rules as overrides. The document itself (its
// number, price level, rate, product in hand, lines and totals) is a
// Documento: the window shows it as it changes and asks it for a line or a
// procedure's lines, adding its members' columns through the overrides; its
// customer is what the window's customer boxes hold (seguirCliente).
//
// Its parts: the controls and the load (Formulario_Documento.cpp), the line
// entry (Formulario_Documento_Entrada.cpp), the VAT rate and the price levels
// (Formulario_Documento_Precios.cpp), and the document's lines in the buffer,
// the grid and the totals (Formulario_Documento_Lineas.cpp).
class Formulario_Documento : public Guarded<QWidget>
{
    Q_OBJECT
public:
    // The product found by the last successful code lookup.
    using Producto = Documento::Producto;

    // What a member chooses, as data.
    struct Configuracion
    {
        QString nombre;           // the window's name; its rows in the buffer carry it
        QString titulo;           // caption
        QString etiquetaNumero;   // Label5
        QString tooltipBorrar;    // Command1
        QStringList tablasCarga;  // shared recordsets opened at load, in order
        QStringList tablasAlUsar; // shared recordsets re-opened at load for their next reader
        bool gridEnCarga = false; // the grid is bound at load (otherwise at New)
        QString columnasGrid;     // the grid's statement columns
        QList<FormatoColumna> formatoGrid;
        bool preguntaExistencia = false;   // asks before a quantity above the stock
        bool conservaDescuento = false;    // the discount box keeps its amount after a line
        bool precioVacioRechazado = false; // an empty price box writes no line
        bool cajasCliente = true; // the four customer boxes are built here (else by the member)
        BufferDocumento buffer;
        Busqueda_Producto::Formatos busqueda;
    };

    // A window's own rows of the workstation's line buffer (temp_venta),
    // where the sale, the quotation and the credit note build their lines.
    static BufferDocumento bufferPropio(const QString &nombre);
    // The sale's line grid and product search, which the credit note shares:
    // what is returned is shown as it was sold.
    static void lineasDeVenta(Configuracion &c);

    // Every picture button of a document window and of its frames draws its
    // picture at this one size, small enough for the window's smallest
    // picture button (a frame's closer of 30 px).
    static constexpr QSize tamanoImagen{24, 24};

    ~Formulario_Documento() override;

    // The public operations of every document window.
    virtual void Llenar_datagrip();
    virtual void TOTALIZAR();
    virtual void Limpiar();
    virtual void Bloquear();

    // The document shown: its number, customer, price level, rate, product
    // in hand, lines and totals.
    Documento &documento() { return *m_documento; }
    const Documento &documento() const { return *m_documento; }
    int tipoPrecio() const { return m_documento->tipoPrecio(); }
    double porIva() const { return m_documento->porIva(); }
    const Producto &producto() const { return m_documento->producto(); }
    const BufferDocumento &buffer() const { return m_config.buffer; }

    // A database failure, shown; the window stays as it was.
    static void fallo(const DbError &e);
    // A document without lines is refused before anything is written: true
    // (after the message) when it has none.
    static bool sinLineas(const BufferDocumento::Totales &t);
    // Refuses a box's text: the message, then the focus back, its text selected.
    static void rechazar(QLineEdit *box, const QString &mensaje);
    // A document of no customer key (Cajas::claveVacia) is refused before
    // anything is written: true (after the message, the focus in the key
    // box `caja`) when it has none.
    static bool sinCliente(const QString &clave, QLineEdit *caja);
    static QString textoCampo(const QVariant &v);
    // Building helpers: every control placed in pixels, as the window's own are; a window's
    // frames build theirs with them too.
    static Boton_Imagen *crearBoton(QWidget *parent, const QString &name, const QString &toolTip,
                                    int x, int y, int w = 40, int h = 40);
    static QLineEdit *crearLinea(QWidget *parent, const QString &name, int x, int y, int w,
                                 int h = 24);
    static QLabel *crearEtiqueta(QWidget *parent, const QString &text, int x, int y, int w,
                                 int h = 18);
    // A floating frame, hidden until its opener shows it.
    static QGroupBox *crearMarco(QWidget *parent, const QString &name, const QString &title, int x,
                                 int y, int w, int h);
    static QPushButton *crearBotonTexto(QWidget *parent, const QString &name, const QString &text,
                                        int x, int y, int w = 90, int h = 26);
    static QComboBox *crearLista(QWidget *parent, const QString &name, const QStringList &items,
                                 int x, int y, int w);

protected:
    explicit Formulario_Documento(Configuracion config, QWidget *parent = nullptr);

    // The load: run by the member once its own controls are built.
    void cargar();
    // The VAT percent as it stands now on the server (iva.por_iva) into
    // the document: read when a document starts (the load, "Nueva Factura", a
    // document taken into the window). Raises DbError; the Mostrando form
    // shows it and returns false.
    void leerIva();
    bool leerIvaMostrando();
    // "Nueva Factura", before the member's own handler: the rate and the
    // price options as they stand now on the server, so that the level the
    // member presets and the first line's VAT are today's, whatever another
    // workstation changed since the window opened. A failure is shown.
    void leerAlEmpezar();
    // Today's rate read again; the own taxed lines that carry another one
    // are taxed again at it, the labels and the grid refreshed and the clerk
    // told once ("El IVA cambió a …"). Returns how many lines changed.
    // Raises DbError. The Mostrando form shows a failure and returns none:
    // a document whose rate could not be checked is not charged.
    int retasar();
    std::optional<int> retasarMostrando();
    // Preset of the price level from the price options (run by New, after
    // leerAlEmpezar read them again).
    void presetNivel();
    // A new document of number `numero` begins: the product search and the
    // code box open, the focus in it, the price level preset.
    void empezarDocumento(qint64 numero);
    void elegirNivel(int nivel);

    // What the members change.
    // The proposed price of the product found; may change the product's group.
    virtual double reglaPrecio(Producto &p);
    // Enter in the discount box, once the discount is read.
    virtual void alConfirmarDescuento();
    // "Procesar" pressed, before anything is read.
    virtual void alEmpezarProceso();
    // The member's columns of the line (customer, payment, animal).
    virtual void completarLinea(Linea_Documento &linea);
    // The document's customer's name, address and telephone.
    void clienteDeLinea(Linea_Documento &linea) const;
    // The document's customer is what boxes `cajas` hold, as `leer` reads
    // them, whoever writes them: taken now and at each change of a box's text
    // (line boxes, several-line boxes, lists). A member whose customer boxes
    // are its own (or read their key otherwise) calls it before the load;
    // otherwise the load binds the four customer boxes, the key typed whole.
    void seguirCliente(const QList<QWidget *> &cajas, std::function<Documento::Cliente()> leer);
    // Written with the line, in the same transaction, before it.
    virtual void antesDeLinea(double /*u*/, double /*q*/) {}
    // Once the line is stored.
    virtual void despuesDeLinea() {}
    // Writes the processed line into the buffer (the member's own columns).
    virtual void escribirLinea(const Linea_Documento &linea);
    // The line just written put at the end of the grid, when the grid shows
    // the buffer's own lines; otherwise the grid filled anew.
    void mostrarLineaNueva();
    virtual void alEnfocarCodigo() {}

    // A stored procedure's lines added to the document after its own, each
    // priced afresh at the window's level with the procedure's quantity, in
    // one transaction; the totals and the grid are refreshed. A line whose
    // product is gone is skipped, and the skipped codes are named in one box.
    // The product in hand is left on the last one added. Returns how many
    // lines were added.
    int expandirProcedimiento(qint64 numero);
    // " Esta usted seguro de borrar el consumo actual ": on Yes the window's
    // own lines go (vaciarConsumo). False on No, or when the database refused
    // (shown).
    bool borrarConsumoConfirmado();
    // The window's own lines emptied, and what the member keeps with them.
    // Raises DbError.
    virtual void vaciarConsumo();
    // A document emptied of its lines shown: to be charged again, the grid
    // and the customer boxes empty, the window closable, the totals anew.
    void mostrarVaciado();
    // Per procedure line, with the product in hand set to its product: the
    // member's columns, then what the member writes after the row (in the
    // same transaction).
    virtual void completarLineaProcedimiento(Linea_Documento & /*linea*/) {}
    virtual void despuesDeLineaProcedimiento(double /*precio*/, double /*q*/) {}
    // Shows the document's totals in the labels and returns them, so that
    // a save stamps and stores exactly what was shown. Raises DbError.
    BufferDocumento::Totales totalizar();

    Configuracion m_config;

    QGroupBox *Frame_principal = nullptr;
    QLabel *Labelnameepresa_0 = nullptr;
    QLabel *Label5 = nullptr;
    QLabel *Label_NuFactura = nullptr;
    QLineEdit *Text_codigo = nullptr;
    QTextEdit *Text_Producto = nullptr;
    QLineEdit *Text_Precio = nullptr;
    QLineEdit *Text_cantidad = nullptr;
    QLineEdit *Text_descuento = nullptr;
    QPushButton *Boton_Procesar = nullptr;
    QGroupBox *Frame6 = nullptr;
    std::array<Boton_Imagen *, 4> Image_p{};
    QTableView *DataGrid1 = nullptr;
    ModeloLineas *m_lineas = nullptr;
    QLabel *label_subtotal = nullptr;
    QLabel *Label_iva = nullptr;
    QLabel *Label_total = nullptr;
    Boton_Imagen *boton_nuevo = nullptr;
    Boton_Imagen *boton_cobrar = nullptr;
    Boton_Imagen *boton_imprimir = nullptr;
    Boton_Imagen *boton_vista_previa = nullptr;
    Boton_Imagen *Command1 = nullptr;
    Boton_Imagen *Command2 = nullptr;
    QGroupBox *Frame5 = nullptr;
    // The customer boxes 0 to 3 (none when the member builds its own).
    QList<QLineEdit *> Text_Datos;
    Busqueda_Producto *Frame4 = nullptr;

    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buscarCodigo();
    void enterPrecio();
    void enterDescuento();
    // A discount the line may take: from 0 up to the price in the price box.
    bool descuentoValido(double descuento) const;
    void procesar();

    // What the window adds to the document's lines: its members' columns
    // and rows, through the overrides above.
    class Reglas;
    Documento *m_documento = nullptr;
    std::unique_ptr<Reglas> m_reglas;
    bool m_clienteSeguido = false;
};
