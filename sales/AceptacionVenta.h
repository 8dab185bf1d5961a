#pragma once

#include "Avisos.h"
#include "ComandosFiscales.h"
#include "ConfirmacionDocumento.h"
#include "Dinero.h"
#include "Documento.h"
#include "LineaAgrupada.h"
#include "Rechazo.h"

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
    // The customer as the sale's document carries him.
    using Cliente = Documento::Cliente;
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

    struct Salida
    {
        int numero = 0;      // the invoice's number
        bool fiscal = false; // the fiscal switch as read: the invoice is to be printed
        // Guardado, or Desconocido: the commit's answer was lost and the
        // server could not be asked (the invoice stays pending, unprinted).
        ConfirmacionDocumento::Desenlace desenlace = ConfirmacionDocumento::Desenlace::Guardado;
        bool respuestaPerdida = false; // stored, known only by asking again
    };
    // The checks in order (an animal for every commission row, payments covering the total,
    // then with the fiscal switch on as it stands now on the server: the total, the bases and
    // the taxes fitting the printer's amount fields, every line or group printable, its rate
    // the lines'), then guardar(). Refused with the text the clerk is told, and nothing
    // written; the printer's rate refusal names its own box (Modulo_Fiscal::tasaConcuerda).
    // Raises DbError, and then nothing was written.
    Resultado<Salida> aceptar();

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
    QList<Grupo> grupos() const;
    double subtotal() const;
    double iva() const;
    // The sales book's base: the taxed lines' amounts (grouped or not, the
    // same cents).
    double baseImponible() const;

    // Writes the sale on the server in one transaction and returns the
    // invoice number taken, the pending invoices it charges taken off; raises
    // DbError, and then nothing was written. Refused, and nothing written, while
    // another workstation holds the sales book, or when a pending invoice it
    // charges was charged or moved meanwhile.
    // With `fiscal`, the invoice's fiscal commands are kept on the
    // workstation before the commit, until imprimir() has sent them.
    // A commit whose answer was lost is found out (ConfirmacionDocumento):
    // aceptar()'s Salida tells its outcome.
    Resultado<int> guardar(bool fiscal = false);
    // Invoice `n` as the server's row is known again: its number, user,
    // customer and total.
    ImpresionFiscal::Documento identidad(int n) const;

    // The fiscal invoice of number n, the kept documents before it sent
    // first; false (after telling the clerk through `avisos`, the window's
    // boxes) when the printer did not take it.
    bool imprimir(int n, const Avisos &avisos) const;
    // The commands of the fiscal invoice: the header, the items, the closing.
    QStringList comandos() const;

private:
    Entrada m_e;
    ConfirmacionDocumento::Desenlace m_desenlace = ConfirmacionDocumento::Desenlace::Guardado;
    bool m_perdida = false;
};
