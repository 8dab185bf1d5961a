#pragma once

#include <QString>
#include <QStringList>

struct Avisos;

// The fiscal invoice of a stored sale: its commands kept on the workstation
// before the sale's commit and sent after it, with the fiscal documents kept
// before it (ImpresionFiscal). Each raises DbError where it says so.
namespace ImpresionVenta {

// Invoice `n`'s commands kept until the printer has closed it; with its user,
// customer and total, by which the server's invoice is known again. Raises
// DbError.
void guardarComandos(int n, int idUsuario, const QString &cedula, double total,
                     const QStringList &comandos);

// Sends the kept documents, invoice `n` among them; false (after telling the
// clerk through `avisos`) when any stays kept unprinted.
bool imprimir(int n, const Avisos &avisos);

// Prints what this workstation stored and did not print (the program was
// ended half-way, the printer refused), as ImpresionFiscal does, telling the
// clerk through `avisos`.
void imprimirInterrumpidas(const Avisos &avisos);

} // namespace ImpresionVenta
