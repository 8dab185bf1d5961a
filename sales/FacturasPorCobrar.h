#pragma once

#include "AceptacionVenta.h"
#include "Marco_Guardar.h"
#include "Recordset.h"

#include <QList>
#include <QMap>
#include <QPair>
#include <QVariant>

class BuffersVenta;

// A sale stored on the server as a pending invoice, to be charged later: its
// lines under a new number or annexed to a stored one, its commission rows
// without an invoice number, the stock of its own lines lowered, the pending
// invoices it took lines from removed. Every statement raises DbError.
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
// Writes it in one transaction and returns the pending invoice's number; 0
// (and nothing written) when its new number is already a pending invoice's.
qint64 escribir(const Guardado &g);

// The number proposed for the next pending invoice: the largest stored + 1.
qint64 proponerNumero();
// The lines of a pending invoice, shown without taking them: price,
// description and quantity.
RecordsetPtr lineas(int numero);

} // namespace FacturasPorCobrar
