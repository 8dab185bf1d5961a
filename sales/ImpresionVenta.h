#pragma once

#include <QString>
#include <QStringList>

// The fiscal invoice of a stored sale: its commands kept on the workstation before the
// sale's commit, sent to the printer after it, and those of a sale stored but never printed
// (the program was ended half-way) sent at the next opening of the sales window. Each raises
// DbError where it says so.
namespace ImpresionVenta {

// Invoice `n`'s commands kept until they are sent; with its user, customer and total, by
// which the server's invoice is known again. Raises DbError.
void guardarComandos(int n, int idUsuario, const QString &cedula, double total,
                     const QStringList &comandos);
// Invoice `n` needs no printing any more. Raises DbError.
void olvidar(int n);

// Sends invoice `n`'s commands and forgets them; false (after telling the clerk) when the
// printer did not take them.
bool imprimir(const QStringList &comandos, int n);

// Prints the invoices this workstation stored and stopped before printing (the program was
// ended half-way): the document left open on the printer is annulled first. An invoice that
// the server does not hold (its commit never happened) is forgotten. Raises DbError.
void imprimirInterrumpidas();

} // namespace ImpresionVenta
