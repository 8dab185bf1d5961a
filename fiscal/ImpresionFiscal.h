#pragma once

#include <QString>
#include <QStringList>
#include <optional>

struct Avisos;

// The fiscal documents of this workstation (invoices, credit notes) from
// before their commit until the printer has closed them, one each, by the
// printer's own word.
//
// A document's commands are kept on the workstation before its commit
// (guardar) and forgotten only once the printer closed it. Every sending
// (imprimirPendientes) takes the kept documents in the order they were
// stored: one the server does not hold (its commit never happened) is
// forgotten unsent; before each of the others the printer is asked which
// document it closed last (the status read "S1"), a document left open on it
// (a stop half-way) is annulled, and a document the printer closed since its
// sending began is forgotten, not sent again. The first document the printer
// cannot take (it cannot write, it does not answer) stays kept with those
// after it, the clerk told which and why; the next sending takes them up
// again. An invoice carried from the older version's table, which that
// version may have printed before it stopped, is forgotten when the printer's
// last document is that invoice, and sent otherwise. A document refused for what it holds (a field
// the printer does not take) stays kept too, but does not hold back those after it: sending it
// again would not print it.
namespace ImpresionFiscal {

enum class Tipo { Factura, NotaCredito };

struct Documento
{
    Tipo tipo = Tipo::Factura;
    int numero = 0;
    // By which the server's row is known again: its user (invoices),
    // customer and total.
    int idUsuario = 0;
    QString cedula;
    double total = 0;
    QStringList comandos; // header lines, items, the closing
};

// Keeps a document before its commit. Raises DbError.
void guardar(const Documento &d);
// A document whose commit failed needs no printing. Raises DbError.
void olvidar(Tipo tipo, int numero);

// Sends the kept documents in order, as above, telling the clerk through
// `avisos` each at its moment (the window's boxes, Mensajes::avisos(), under
// "Impresora Fiscal"). `recien` is the document just stored: its failure is
// told as its own ("La factura 7 quedó guardada y no fue impresa: …"); any
// other document the clerk has not yet heard of is announced before it is
// sent ("La factura 57 no llegó a imprimirse; se imprime ahora"). A database
// failure is told there too, and ends the sending. Returns how many
// documents stay kept (0 when all printed, or there were none).
struct Referencia
{
    Tipo tipo;
    int numero;
};
int imprimirPendientes(const Avisos &avisos, std::optional<Referencia> recien = std::nullopt);

// The same sending when the clerk asks for it: no notice per document, one at
// the end saying how many printed, that none was pending, or which document
// did not print and why, with how many stay kept.
void imprimirAPedido(const Avisos &avisos);

// Whether the server holds the document as this workstation stored it: its
// number, and its user (invoices), customer and total, since the number alone
// may be another workstation's, taken after this commit failed. Raises DbError.
bool guardadoEnServidor(const Documento &d);

// How many documents are kept unprinted. Raises DbError.
int pendientes();

// A kept document whose commit's answer was lost and that the server could
// not be asked about (`si`), or one known again (`!si`). Until it is known,
// every sending asks the server first, as for any kept document, and tells
// the clerk what it found: the document it holds is printed ("La factura 57
// quedó guardada: el servidor confirmó que la tiene. Se imprime ahora."), the
// one it does not is forgotten ("… no quedó guardada …"); while the server
// cannot be asked it stays kept, unprinted. Raises DbError.
void marcarIncierto(Tipo tipo, int numero, bool si);

// "la factura 7", "la nota de crédito 3".
QString nombre(Tipo tipo, int numero);

} // namespace ImpresionFiscal
