#pragma once

#include <QDate>
#include <QString>
#include <QtGlobal>

// The credit notes on the server (notas_credito). Each runs on the server
// connection inside whatever transaction the caller holds there; each raises
// DbError.
namespace NotasCredito {

struct Nota
{
    int numero = 0;
    qint64 factura = 0; // the credited invoice, as typed
    // Whether it counts against an invoice the system held when it was stored.
    bool enFactura = false;
    QDate fecha;
    QString cedula;
    double monto = 0;
};
void agregar(const Nota &n);

// What the notes counting against invoice `factura` add up to.
double acreditado(qint64 factura);
// Whether a stored note holds number `numero`.
bool numeroTomado(int numero);
// Whether the server holds note `numero` as a workstation stored it: its
// customer and amount to the cent.
bool guardada(int numero, const QString &cedula, double monto);
// The notes of invoice `factura` no longer count against that number (the
// invoice is deleted; the notes stay stored with the number they credited).
void desligarDeFactura(int factura);

} // namespace NotasCredito
