#pragma once

#include "ImpresionFiscal.h"

#include <optional>

class BufferDocumento;
class DbError;
class Transaccion;

// The commit of a stored document (an invoice, a credit note) and what the
// acceptance does when its answer is lost. A commit the server refused wrote
// nothing: the document's kept fiscal commands are forgotten. A commit whose
// answer never came (DbError::esCommitIncierto) is never guessed: its kept
// commands stay, the server connection is opened again (a few tries, each
// bounded by the connection's time-outs) and the server is asked whether it
// holds the document by its number, user, customer and total. Every
// acceptance of a document goes through here.
namespace ConfirmacionDocumento {

enum class Desenlace {
    Guardado,    // the commit answered, or the server holds the document
    NoGuardado,  // the server does not hold it: nothing was stored
    Desconocido, // the server could not be asked: the document stays pending
};

// How many times the server is asked again after a lost answer, and the
// pause between two tries.
inline constexpr int intentos = 3;
inline constexpr int pausaMs = 300;

// Commits `t`, which stores `d` (kept for printing before it when `fiscal`).
// Returns Guardado when the commit answered, and when its answer was lost and
// the server holds `d`; Desconocido when the server could not be asked, `d`'s
// commands kept and marked so (ImpresionFiscal::marcarIncierto), so that no
// sending prints it before the server says it holds it. Raises the commit's
// DbError when nothing was stored: refused, or lost and the server does not
// hold `d`; the kept commands are then forgotten. `perdida` (may be null)
// says whether the answer was lost.
Desenlace confirmar(Transaccion &t, const ImpresionFiscal::Documento &d, bool fiscal,
                    bool *perdida = nullptr);

// Asks the server again whether it holds `d`, as above; on NoGuardado the
// kept commands of `d` are forgotten. Raises nothing.
Desenlace averiguar(const ImpresionFiscal::Documento &d, bool fiscal);

// The document of an acceptance whose outcome is not known, carried by its
// window's own lines of the line buffer (temp_venta, their column
// `guardado`; Buffers) until it is: the window,
// closed or the program stopped meanwhile, takes it up again when it opens
// on those lines, and does not store the same document again before the
// server says it does not hold it. The sales window uses it; the credit
// note's, opened again, offers no acceptance of the lines it left. Each
// raises DbError.
struct Incierto
{
    ImpresionFiscal::Documento documento;
    bool fiscal = false; // kept for printing
};
void sellar(const BufferDocumento &b, const Incierto &i);
std::optional<Incierto> sellado(const BufferDocumento &b, ImpresionFiscal::Tipo tipo);
void quitarSello(const BufferDocumento &b);

// "La factura 7 quedó guardada: la respuesta del servidor se perdió, y el
// servidor la tiene." and the other words of the acceptances on this road.
QString textoGuardadoTrasPerdida(const ImpresionFiscal::Documento &d);
QString textoDesconocido(const ImpresionFiscal::Documento &d);
// What a sending tells of a kept document whose outcome was not known (its
// window closed, or the program stopped, meanwhile): found on the server and
// printed now, or not there and forgotten.
QString textoGuardadoAlEnviar(const ImpresionFiscal::Documento &d);
QString textoNoGuardadoAlEnviar(const ImpresionFiscal::Documento &d);

} // namespace ConfirmacionDocumento
