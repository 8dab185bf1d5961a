#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

// The workstation's working tables of the document windows: a document's
// lines while it is built (temp_venta), the commission rows of a sale's
// service lines (temp_servicios_proveedores), a sale's payments (temp_pagos)
// and the fiscal documents kept until the printer has closed them
// (temp_impresion_pendiente). A window's own rows of the first two are those
// whose column `ventana` holds the window's name (BufferDocumento): the
// functions that take `ventana` touch no other. Each runs on the
// workstation connection inside whatever transaction the caller holds there;
// each raises DbError.
namespace Buffers {

// The customer a stored document's lines carry.
struct Cliente
{
    QString cedula, nombre, direccion, telefono;
};

// --- temp_venta: the lines.

// The animal served, on every line.
void ponerMascota(const QString &ventana, const QString &mascota);
// The customer and the payment mode, on every line.
void sellarCliente(const QString &ventana, const Cliente &c, const QString &modoPago);
// A cash invoice just stored, on every line: the customer, the payment
// mode, the last cheque, the totals stored and the invoice's number.
struct Factura
{
    Cliente cliente;
    QString modoPago, numeroCheque, bancoCheque;
    double subtotal = 0, iva = 0;
    int numero = 0;
};
void sellarFactura(const QString &ventana, const Factura &f);
// A pending invoice just stored, on every line: the customer, the last
// cheque, the totals shown and the stamp `guardado`.
struct PorCobrar
{
    Cliente cliente;
    QString numeroCheque, bancoCheque;
    double subtotal = 0, iva = 0;
    QString guardado;
};
void sellarPorCobrar(const QString &ventana, const PorCobrar &p);
// A credit note just stored, on every line: the customer, the totals shown
// and the note's number.
void sellarNotaCredito(const QString &ventana, const Cliente &c, double subtotal, double iva,
                       int numero);
// The lines of category `categoria`, spelt exactly, deleted.
void quitarCategoria(const QString &ventana, const QString &categoria);
// The line of key `id` (id_temp_venta) deleted.
void quitarLinea(const QVariant &id);
// What the lines were stored as (`guardado`), on every line.
void estampar(const QString &ventana, const QString &guardado);
// The stamp of the first line stamped as stored; none while the lines are a
// document being built, or one of unknown outcome (selloIncierto).
std::optional<QString> estampa(const QString &ventana);
// The invoice number of the first line an acceptance of a cash invoice
// stamped before the lines kept what they were stored as; 0 when none.
qint64 facturaSinEstampa(const QString &ventana);
// The note number of the first line a credit note's acceptance stamped (its
// totals are set); 0 when none.
qint64 notaSinEstampa(const QString &ventana);
// How many lines were taken from pending invoice `numero`.
int lineasDePendiente(const QString &ventana, int numero);
// The stamp of a document of unknown outcome ("incierta …"), the first line's
// that carries one; none when no line does.
std::optional<QString> selloIncierto(const QString &ventana);
// That stamp taken off every line.
void quitarSelloIncierto(const QString &ventana);

// --- temp_servicios_proveedores: a sale's commission rows.

// The animal served, on every row.
void ponerMascotaServicios(const QString &ventana, int idMascota);
// The invoice's number, on every row.
void ponerFacturaServicios(const QString &ventana, int numero);

// --- temp_pagos: a sale's payments.

// The sum of the payments; null when there are none.
QVariant sumaPagos();

// --- temp_impresion_pendiente: the kept fiscal documents.

struct Impresion
{
    qint64 id = 0; // id_impresion, in the order they were kept
    QString tipo;  // "factura", "nota"
    int numero = 0;
    int idUsuario = 0;
    QString cedula;
    double total = 0;
    QString comandos; // the commands as a JSON array of texts
    QString previo;   // the printer's last document when its sending began; empty: never
    bool avisado = false;
    bool incierto = false;
};
// Every kept document, in the order they were kept.
QList<Impresion> impresiones();
// Keeps a document: its type, number, user, customer, total and commands.
void agregarImpresion(const Impresion &i);
// How many documents are kept.
int cuentaImpresiones();
void quitarImpresion(qint64 id);
void olvidarImpresion(const QString &tipo, int numero);
void marcarAvisada(qint64 id);
void marcarIncierta(const QString &tipo, int numero, bool si);
// The printer's last document as its sending began; cleared: the sending
// left nothing on the printer.
void ponerPrevio(qint64 id, const QString &previo);
void quitarPrevio(qint64 id);
// Every document's `previo` of that value cleared.
void olvidarPrevio(const QString &previo);

} // namespace Buffers
