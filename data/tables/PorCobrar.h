#pragma once

#include "Propietarios.h"
#include "Recordset.h"

#include <QList>
#include <QString>

#include <QStringList>
#include <optional>

namespace PorCobrar {

// The pending invoices (facturas_fpc) of registered owners as the sale's lists show them:
// nu_factura, FECHA, NOMBRE, APELLIDO, cedula, SUBTOTAL, IVA and TOTAL, newest first by date, then
// number; those whose owner's field (the document's key, the owner's name or surname) is like the
// pattern (a Cajas pattern, '!' escaping), every one with no field. Raises DbError.
RecordsetPtr deClientes(std::optional<Propietarios::Campo> campo, const QString &patron);

} // namespace PorCobrar

// The pending invoices' writes and the reads of one of them: their headers
// (facturas_fpc) and lines (facturasporcobrar). Those that take a connection
// run on it, inside the caller's transaction there (a charge or a save on the
// server connection, or a second one); the others on the server connection.
// Each raises DbError.
namespace PorCobrar {

// Whether pending invoice `numero` exists, its header's row locked until the
// caller's transaction ends: a second workstation charging or annexing to it
// waits.
bool bloquear(const QString &conexion, qint64 numero);
// Its header and every line deleted.
void quitar(const QString &conexion, int numero);
// Its lines of keys `filas` (id_facturaporcobrar) deleted; how many were.
qint64 quitarFilas(const QString &conexion, int numero, const QList<qint64> &filas);
// Its header deleted; how many rows were (0: no pending invoice has the number).
qint64 quitarCabecera(const QString &conexion, int numero);
// Its lines deleted.
void quitarLineas(const QString &conexion, int numero);

// A line's amounts as its header sums them.
struct Importe
{
    double subtotal = 0;
    QString ivaInd; // the VAT's text: "(E)" exempt
    double iva = 0;
};
// Its lines as they stand now, locked: a line annexed meanwhile by another
// workstation's committed transaction included.
QList<Importe> importesBloqueados(const QString &conexion, int numero);
// Its header carrying the sums given.
void fijarTotales(const QString &conexion, int numero, double subtotal, double iva, double total);

// Its lines, shown without taking them: price, description and quantity, in
// the order they were stored.
RecordsetPtr lineas(int numero);
// Its rows as a sale takes them, in the order they were stored: each row's
// key (id_facturaporcobrar), then the named columns (fixed names of the
// system, never typed).
RecordsetPtr filas(int numero, const QStringList &columnas);

} // namespace PorCobrar
