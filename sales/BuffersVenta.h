#pragma once

#include "AceptacionVenta.h"
#include "BufferDocumento.h"
#include "Rechazo.h"

#include <QVariant>
#include <functional>
#include <optional>

class EstadoVenta;

// The three buffers of the sale being built on this workstation: its lines
// (`temp_venta`), the commission rows of its service lines
// (`temp_servicios_proveedores`) and its payments (`temp_pagos`). The sales
// window reads and writes them only through here (the statements are the
// Buffers module's); each raises DbError.
class BuffersVenta
{
public:
    explicit BuffersVenta(BufferDocumento lineas);

    const BufferDocumento &lineas() const { return m_lineas; }
    const BufferDocumento &servicios() const { return m_servicios; }
    const BufferDocumento &pagos() const { return m_pagos; }

    // A commission row, as the provider of a service line earns it.
    struct Servicio
    {
        qint64 nuFactura = 0;
        double cantidad = 0;
        QString codProducto;
        double facturado = 0, apagar = 0;
        qint64 idUsuario = 0;
        int idMascota = 0;
    };
    struct Pago
    {
        QVariant numero;
        QString banco;
        double monto = 0;
        QVariant nuFactura;
        QString tipoTarjeta, tipo, cedula;
    };

    // "Nueva Factura": the three emptied together.
    void vaciar() const;
    // "ELiminar Factura": the lines and their commission rows; the payments stay.
    void vaciarLineas() const;
    int cuentaLineas() const;

    // The animal served on every line and every commission row, together.
    void ponerMascota(const QString &nombre, int idMascota) const;
    // The customer and the payment mode stamped on every line.
    void sellarCliente(const AceptacionVenta::Cliente &c, const QString &modoPago) const;
    // Written without re-opening the shared recordset: the line's step does.
    void agregarServicio(const Servicio &s) const;
    // Written and the shared recordset re-opened.
    void agregarPago(const Pago &p) const;
    // The sum of the payments; null when there are none.
    QVariant sumaPagos() const;

    // What the buffers hold, as the acceptance takes it: the lines, the
    // payments and the commission rows.
    void llenarEntrada(AceptacionVenta::Entrada &e) const;
    // The buffers brought in line with the invoice `n` just stored: its
    // payments as stored, the customer and the invoice's stamp on the lines,
    // the number on the commission rows, the grouped lines in place of the
    // materials and medicines, from the sale's state and its document (the
    // customer, the last cheque, the rate; a group line takes the warranty
    // of the product in hand).
    void ponerAceptada(const AceptacionVenta &venta, int n, const EstadoVenta &estado) const;
    // The stamp of a sale stored as pending invoice `numero`.
    void sellarPorCobrar(const AceptacionVenta::Cliente &c, const QString &numeroCheque,
                         const QString &bancoCheque, double subFinal, double ivaFinal,
                         qint64 numero) const;

    // What the lines were stored as: every way a sale leaves the buffer (an
    // acceptance, a save as a pending invoice) stamps its lines with it, and
    // a sale so stamped is never stored again.
    struct Guardada
    {
        bool factura = false; // an invoice; otherwise a pending invoice
        qint64 numero = 0;
    };
    // The stamp of the lines; none while they are a sale being built.
    std::optional<Guardada> guardada() const;
    // Lines an acceptance stamped before the buffer kept what they were stored as (a
    // workstation database brought up to date since): the number of the cash invoice they
    // carry when the server holds that invoice; 0 when none.
    qint64 facturaSinEstampa() const;

    // The lines the sale holds of pending invoice `numero`.
    int lineasDePendiente(int numero) const;
    // The 24 columns a stored document's line (a pending invoice's or a
    // quotation's) keeps of a sale's line.
    static const QStringList &columnasDocumento();

    // A quotation's lines appended to the sale under the shown number
    // `nuFactura`, all or none: as stored, the VAT of a taxed line at today's
    // rate `porIva`. Each line, once written, is handed to `despues` with its
    // product as it stands now (the provider step of a service). Refused, and
    // nothing added, at a line without a price; raises DbError, and then
    // nothing was added.
    struct LineaTomada
    {
        QString codigo, nombreProducto;
        double cantidad = 0, precio = 0;
        bool productoHallado = false; // a product no longer sold has none
        int idTipoProducto = 0;
        double porcentaje = 0, porcentajeb = 0, porcentajec = 0;
    };
    Resultado<void> tomarCotizacion(qint64 numero, qint64 nuFactura, double porIva,
                                    const std::function<void(const LineaTomada &)> &despues) const;
    // A pending invoice's lines appended, each marked with its number; none
    // when the sale holds them already. Returns how many were added.
    int tomarPendiente(int numero, qint64 nuFactura) const;

private:
    BufferDocumento m_lineas;
    BufferDocumento m_servicios;
    BufferDocumento m_pagos; // only the sales window writes it
};
