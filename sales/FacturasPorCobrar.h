#pragma once

#include "AceptacionVenta.h"
#include "Marco_Guardar.h"
#include "Rechazo.h"
#include "Recordset.h"

#include <QList>
#include <QMap>
#include <QPair>
#include <QVariant>

class BuffersVenta;

// The pending invoices on the server (facturas_fpc, its lines in
// facturasporcobrar): every write of them and every read but the customers'
// lists of documents (LecturasVenta), with the counter nu_facturaporcobrar. A sale stored as a
// pending invoice, to be charged later: its lines under a new number or
// annexed to a stored one, its commission rows without an invoice number, the
// stock of its own lines lowered, the pending invoices it took lines from
// removed; the rows a sale charges taken off; a pending invoice deleted. Each
// write runs in a transaction; every statement raises DbError, and a refusal
// the clerk is told comes back as a Rechazo.
namespace FacturasPorCobrar {

// The save as read from the sale's buffers.
struct Guardado
{
    Marco_Guardar::Documento documento;
    QString clave, nombre, direccion, telefono;
    // The lines whose stock the save lowers: code and quantity.
    QList<QPair<QVariant, double>> stock;
    // The pending invoices whose lines it moves into this one, each with
    // the rows (keys) it moves.
    QMap<int, QList<qint64>> movidas;
    // The commission rows: fecha, cantidad, cod_producto, facturado, apagar,
    // id_usuario, idmascota.
    QList<QVariantList> servicios;
    // A commission row has no animal in a sale of no pending invoice's lines.
    bool faltaMascota = false;
};

struct Datos
{
    AceptacionVenta::Cliente cliente;
    QString numeroCheque, bancoCheque;
    double subtotal = 0, iva = 0; // what the labels show
    qint64 mostrado = 0;          // the number in the save frame
    QString textoAnexo;
    int idUsuario = 0;
};

// The lines stamped as the buffer will hold them once stored.
Guardado leer(const BuffersVenta &buffers, const Datos &d);
// Writes it in one transaction and returns the pending invoice's number.
// Refused, and nothing written, when its new number is already a pending
// invoice's, or when a pending invoice it moves lines from is gone (quitar).
Resultado<qint64> escribir(const Guardado &g);

// Takes rows `filas` (their keys) off pending invoice `numero` inside the
// caller's transaction on `conexion`: rows annexed to it meanwhile stay owed,
// its header then carrying the sums of the rows left, and it goes with its
// last row. No keys (lines taken before rows had keys): every row goes.
// Refused when its header or one of the rows is no longer there (another
// workstation charged or moved them meanwhile, and they must not be owed or
// charged a second time): the caller rolls back what it wrote.
Resultado<void> quitar(const QString &conexion, int numero, const QList<qint64> &filas);

// Deletes pending invoice `numero`, its header and its lines, in one
// transaction. Refused, and nothing deleted, when no pending invoice has that
// number.
Resultado<void> eliminar(int numero);

// The number proposed for the next pending invoice: the largest stored + 1.
qint64 proponerNumero();
// The lines of a pending invoice, shown without taking them: price,
// description and quantity.
RecordsetPtr lineas(int numero);
// The rows of a pending invoice as a sale takes them, in the order they were
// stored: each row's key (id_facturaporcobrar), then the columns a stored
// document keeps of a sale's line (BuffersVenta::columnasDocumento).
RecordsetPtr filas(int numero);

} // namespace FacturasPorCobrar
