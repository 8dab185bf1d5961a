#pragma once

#include "BufferDocumento.h"
#include "Linea_Documento.h"
#include "Rechazo.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <variant>

// One open document, without a widget: its number, its customer (and the
// last cheque he paid with), the price
// level and the VAT rate it is priced and taxed at, the product in hand, its
// lines (the window's own rows of its buffer) and its totals in whole cents
// by the money rule (Dinero). A line's entry and a stored procedure's
// expansion are its steps, each in one transaction; the window that shows it
// asks for them, shows what they give back and tells the clerk. Each change
// is signalled, so the window shows the document as it stands, never reads
// it back from its own labels.
class Documento : public QObject
{
    Q_OBJECT
public:
    // The product found by the last successful code lookup.
    struct Producto
    {
        QString cod_producto;
        QString nombre_producto;
        QString descripcion;
        QString garantia;
        QString exento;    // "SI" or "NO"
        QString categoria; // the group's name
        double costo = 0;
        double precio = 0;   // proposed, then the line's final unit price
        double cantidad = 0; // stock when looked up
        int id_tipoproducto = 0;
        double porcentaje = 0, porcentajeb = 0, porcentajec = 0; // providers' commissions
        // Read at the lookup for the price rule.
        std::array<double, 4> precios{}; // precio, precio1, precio2, precio3
        bool grupoEncontrado = false;
        std::optional<double> porcentajeGrupo; // the group's sales discount, when it holds one
    };

    // The customer as the document carries him.
    struct Cliente
    {
        QString clave, nombre, direccion, telefono;
        friend bool operator==(const Cliente &, const Cliente &) = default;
    };

    // A cheque's number as typed (leading zeros kept; "0": none) and its bank.
    struct Cheque
    {
        QString numero = QStringLiteral("0");
        QString banco;
    };

    // The three boxes of a line as the clerk typed them.
    struct Tecleo
    {
        QString precio, descuento, cantidad;
        bool precioVacioRechazado = false; // an empty price is no price
    };
    // The box whose text is no value the line may take.
    enum class Campo { Precio, Descuento, Cantidad };
    // A line's numbers, read from what was typed: each one the buffer holds,
    // the discount within the price, the amount within its column.
    struct Pedido
    {
        double precio = 0;
        double descuento = 0;
        double cantidad = 0;
        // The unit price: both of whole cents, so is it.
        double unitario() const;
    };

    // What the window adds to the lines it asks for, in their transaction.
    class Reglas
    {
    public:
        // The member's columns of an entered line (customer, payment, animal).
        virtual void completarLinea(Linea_Documento &linea) = 0;
        // Written with an entered line, before it.
        virtual void antesDeLinea(double /*u*/, double /*q*/) {}
        // Writes a line into the buffer (the member's own columns).
        virtual void escribirLinea(const Linea_Documento &linea) = 0;
        // Per procedure line, with the product in hand set to its product:
        // the member's columns, then what it writes after the row.
        virtual void completarLineaProcedimiento(Linea_Documento &linea) = 0;
        virtual void despuesDeLineaProcedimiento(double /*precio*/, double /*q*/) {}

    protected:
        ~Reglas() = default;
    };

    // A procedure's lines added: how many, and the codes of products gone.
    struct Expansion
    {
        int agregadas = 0;
        QStringList perdidos;
    };

    explicit Documento(BufferDocumento buffer, QObject *parent = nullptr);

    // Where the lines go and what the window adds to them; without rules a
    // line carries no member's column and is written as it is.
    void ponerReglas(Reglas *reglas) { m_reglas = reglas; }
    const BufferDocumento &buffer() const { return m_buffer; }

    qint64 numero() const { return m_numero; }
    void ponerNumero(qint64 numero);

    // The customer, as the window's customer boxes hold him (none: all empty).
    // A change is signalled; the same customer again is none.
    const Cliente &cliente() const { return m_cliente; }
    void ponerCliente(const Cliente &cliente);

    // The last cheque entered; forgotten once it went on a stored document's lines.
    const Cheque &cheque() const { return m_cheque; }
    void ponerCheque(const QString &numero, const QString &banco) { m_cheque = {numero, banco}; }
    void olvidarCheque() { m_cheque = {}; }

    // The price level chosen (0 to 3) and the one of the products' four
    // prices it prices at (a level out of range prices at the first).
    int tipoPrecio() const { return m_tipoPrecio; }
    int nivel() const { return m_tipoPrecio >= 1 && m_tipoPrecio <= 3 ? m_tipoPrecio : 0; }
    void ponerTipoPrecio(int nivel);

    double porIva() const { return m_porIva; }
    void ponerPorIva(double porIva);
    // The VAT percent as it stands now on the server (iva.por_iva), taken
    // when the table holds one. Raises DbError.
    void leerIva();

    const Producto &producto() const { return m_producto; }
    void ponerProducto(const Producto &producto);

    // The product of exactly that code and its group as they stand now on
    // the server, its proposed price not yet set; none when no product holds
    // the code. Raises DbError.
    static std::optional<Producto> buscarProducto(const QString &codigo);
    // The product of a recordset's current row of `productos`; its group's
    // name is not read here.
    static Producto leerProducto(const Recordset &r);

    // The number of a typed amount: empty or digit-free text reads 0; a text
    // that is not a number has none.
    static std::optional<double> leerMonto(const QString &text);
    // A price or discount as the clerk types it: empty reads 0; a text
    // without digits, or an amount with more than two decimals, has none
    // (never rounded).
    static std::optional<double> leerMontoTecleado(const QString &text);
    // A typed price or discount: leerMontoTecleado's amount, not negative,
    // that the buffer's price column holds. Raises DbError.
    std::optional<double> montoAdmitido(const QString &text) const;

    // A line's typed boxes read: its numbers, or the first box that holds no
    // value the line may take. Raises DbError (the buffer's columns read).
    std::variant<Pedido, Campo> leerPedido(const Tecleo &tecleo) const;
    // Whether the quantity is more than the product in hand's stock.
    bool excedeExistencia(double cantidad) const { return m_producto.cantidad - cantidad < 0; }
    // A line of the product in hand at the order's price and quantity,
    // taxed at the document's rate, written with what the rules write before
    // it in one transaction; the product in hand takes its final price. A
    // refused order (its discount above its price, no quantity) writes
    // nothing. Raises DbError, and then nothing was written.
    Resultado<Linea_Documento> entrarLinea(const Pedido &pedido);

    // A stored procedure's lines added after the document's own, each
    // priced afresh at the document's level with the procedure's quantity
    // and taxed at today's rate, in one transaction. A line whose product is
    // gone is skipped and named. The product in hand is left on the last one
    // added. A procedure of no line is refused. Raises DbError, and then
    // nothing was added.
    Resultado<Expansion> expandirProcedimiento(qint64 numero);

    // Today's rate read again, and the own taxed lines that carry another
    // one taxed again at it: how many changed. Raises DbError.
    int retasar();
    // The own taxed lines at another rate than `porIva` taxed again at it
    // (a document returned at the rate it was sold at): how many changed.
    // Raises DbError.
    int retasarA(double porIva);
    // The rate the last retasar or retasarA that did not fail left every own
    // taxed line at (0 before any): what a returned document is stored at.
    double tasaLineas() const { return m_tasaLineas; }

    // The totals of the own lines, read afresh, kept and signalled. Raises
    // DbError.
    BufferDocumento::Totales totalizar();
    // The totals last read.
    const BufferDocumento::Totales &totales() const { return m_totales; }

signals:
    void numeroCambiado(qint64 numero);
    void clienteCambiado();
    void tipoPrecioCambiado(int nivel);
    void porIvaCambiado(double porIva);
    void productoCambiado();
    void lineasCambiaron();
    void totalesCambiados(const BufferDocumento::Totales &totales);

private:
    // The buffer's column's range admits the value. Raises DbError.
    bool admite(const QString &columna, double valor) const;

    BufferDocumento m_buffer;
    Reglas *m_reglas = nullptr;
    qint64 m_numero = 0;
    Cliente m_cliente;
    Cheque m_cheque;
    int m_tipoPrecio = 0;
    double m_porIva = 0;
    double m_tasaLineas = 0;
    Producto m_producto;
    BufferDocumento::Totales m_totales;
};
