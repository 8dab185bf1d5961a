#pragma once

#include "ComandosFiscales.h"
#include "Dinero.h"
#include "LineaAgrupada.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

// The acceptance of a sale: what the sales window's buffers hold, checked and
// turned into an invoice on the server in one transaction, and the fiscal
// invoice sent after it. The window gathers the input, calls aceptar(), shows
// the outcome and brings its own buffers in line with what was stored.
class AceptacionVenta
{
public:
    static inline const QString &categoriaAgrupada = LineaAgrupada::categoria;

    struct Linea
    {
        QString cod_producto, descripcion, nombre_producto, categoria;
        double precio = 0, cantidad = 0, subtotal = 0, costo = 0, iva_ind2 = 0, base = 0;
        // Taxed (its VAT column names a rate, not "(E)"), and at which percent.
        bool gravado = false;
        double porIva = 0;
        QVariant iva_final, sub_final;
        // The pending invoice the line was taken from (0: none); its stock
        // was lowered when that pending invoice was saved.
        int pendiente = 0;
        // That pending invoice's row the line is (its key; 0: none).
        qint64 filaPendiente = 0;
    };
    struct Pago
    {
        QVariant numero; // "0" cash and debit, the cheque's number, NULL for a card
        QString banco, tipo_tarjeta, tipo;
        double monto = 0;
    };
    struct Servicio
    {
        QVariant fecha;
        double cantidad = 0, facturado = 0, apagar = 0;
        QString cod_producto;
        int id_usuario = 0, idmascota = 0;
    };
    struct Cliente
    {
        QString clave, nombre, direccion, telefono;
    };
    // The materials and medicines of a sale grouped into one item per rate.
    using Grupo = ComandosFiscales::Grupo;
    struct Entrada
    {
        QList<Linea> lineas;
        QList<Pago> pagos;
        QList<Servicio> servicios;
        Cliente cliente;
        bool agrupar = false;
        int idUsuario = 0;
        int tipoPrecio = 0;
        double porIva = 0;
        // The sale holds lines of pending invoices: no animal is asked for.
        bool desdeFpc = false;
    };

    explicit AceptacionVenta(Entrada entrada);

    enum class Resultado {
        Guardada,
        FaltaMascota,  // a commission row has no animal
        PagosNoCubren, // the payments do not cover the total
        // With the fiscal printer: the total, a base or a tax does not fit its amount
        // fields; a line or group it cannot print (Salida::producto); its rate is not the
        // system's or a line's (the clerk was told by the fiscal module).
        NoCabe,
        NoImprimible,
        TasaDistinta,
    };
    struct Salida
    {
        Resultado resultado = Resultado::Guardada;
        int numero = 0;      // the invoice's number, when stored
        bool fiscal = false; // the fiscal switch as read: a stored invoice is to be printed
        QString producto;    // the description that cannot be printed
    };
    // The checks in order (the animal, the payments, then with the fiscal switch on as it
    // stands now on the server: the printer's fields, what it can print and its rate), then
    // guardar(). Nothing is written unless it gives Guardada. Raises DbError, and then nothing
    // was written.
    Salida aceptar();

    // The checks, before anything is written.
    bool faltaMascota() const;
    double total() const; // the document's total by the money rule
    // The document's sums by the money rule: the lines' amounts, the VAT of
    // each rate on its base.
    Dinero::Documento documento() const;
    // Whether the total, every base and every tax fit the printer's amount
    // fields.
    bool cabeEnImpresora() const;
    // The rates of the taxed lines, in hundredths of a percent.
    QList<qint64> tasasDeLineas() const;
    bool pagosCubren() const;
    // The description of the first line or group that cannot be printed.
    std::optional<QString> noImprimible() const;

    // The payments as stored, adding up to the total: the cash entries as one
    // row carrying the total less the other means (negative when the change
    // is given in cash, none when it comes to 0), the others as entered; a
    // cheque or card above the total without cash gets that change row.
    QList<Pago> pagosAGuardar() const;
    QString textoModoPago() const;
    bool agrupada(const Linea &l) const;
    // The pending invoices whose lines the sale holds, in order.
    QList<int> pendientes() const;
    // The rows (keys) the sale holds of pending invoice `numero`.
    QList<qint64> filasDePendiente(int numero) const;
    // Takes rows `filas` (their keys) off pending invoice `numero` inside the
    // caller's transaction on `conexion`: rows annexed to it meanwhile stay
    // owed, its header then carrying the sums of the rows left, and it goes
    // with its last row. No keys (lines taken before rows had keys): every
    // row goes. Throws a DbError when its header or one of the rows is no
    // longer there: another workstation charged or moved them meanwhile, and
    // they must not be owed or charged a second time.
    static void quitarPendiente(const QString &conexion, int numero, const QList<qint64> &filas);
    QList<Grupo> grupos() const;
    double subtotal() const;
    double iva() const;
    // The sales book's base: the taxed lines' amounts (grouped or not, the
    // same cents).
    double baseImponible() const;

    // Writes the sale on the server in one transaction and returns the
    // invoice number taken; raises DbError, and then nothing was written.
    // With `fiscal`, the invoice's fiscal commands are kept on the
    // workstation before the commit, until imprimir() has sent them.
    int guardar(bool fiscal = false);

    // The fiscal invoice of number n; false (after telling the clerk) when
    // the printer did not take it.
    bool imprimir(int n) const;
    // The commands of the fiscal invoice: the header, the items, the closing.
    QStringList comandos() const;

private:
    Entrada m_e;
};
