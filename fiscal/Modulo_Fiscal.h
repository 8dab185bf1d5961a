#pragma once

#include "Rechazo.h"

#include <QHash>
#include <QList>
#include <QString>
#include <optional>

// The fiscal jobs of the workstation: the port procedures every job uses,
// the fiscal switch as the callers read it, the printing of the X and Z
// reports and the fiscal steps of the program's exit. It tells the clerk
// nothing itself: a job the printer did not take comes back as a Rechazo,
// and the window that asked for it (the main window's menu items, in
// Fiscal.cpp) asks the questions and shows it.
namespace Modulo_Fiscal {

inline const QString puerto = QStringLiteral("COM1");

// Open and close the printer on "COM1" with their trace lines; each returns
// the library's answer, which the jobs use only to tell the user afterwards.
bool AbrirPuertoFiscal();
bool CerrarPuertoFiscal();

// The fiscal switch: re-opens rs_configuracion, so that a change made on
// another workstation counts at once, and compares its `fiscal` with 1.
// Raises DbError; the window tells it, and the switch reads as off.
bool fiscalActivo();

// The X or Z report (`letra`) printed now, on a port opened and closed for
// it; a document left open on the printer that no kept document accounts
// for is annulled first. Refused, as rechazoFallo says, when the port did not
// open, the annulment or the report was refused, or the printer was silent:
// "… el reporte X no fue impreso".
Resultado<void> imprimirReporte(const QString &letra);

// The general rate programmed in the printer, in hundredths of a percent,
// read in a fiscal job of its own (open, the status read "S3", close); none
// when the port did not open or the printer did not answer (`error`, when
// given, receives the printer's error word).
std::optional<qint64> tasaGeneral(qint32 *error = nullptr);

// The three rates programmed in the printer (general, reduced, additional),
// in hundredths of a percent, read as tasaGeneral reads them; none as there.
std::optional<QList<qint64>> tasasProgramadas(qint32 *error = nullptr);

// Before a credit note is stored: the printer's rate (1 general, 2 reduced,
// 3 additional) holding each of the note's rates (`tasasDocumento`,
// hundredths of a percent), as ComandosFiscales::devolucionEnTasa takes it.
// Refused when no rate of the printer holds one of them, or the printer does
// not answer the read, naming what was not stored (`noGuardado`): nothing may
// be stored, and the window tells the refusal as it says (its own box and title).
Resultado<QHash<qint64, int>> ranurasDeTasas(const QString &noGuardado,
                                             const QList<qint64> &tasasDocumento);

// The system's VAT percent (iva.por_iva as it stands now on the server) in
// hundredths of a percent; none when iva has no rate. Raises DbError.
std::optional<qint64> tasaDelSistema();

// Before a fiscal document is stored: whether the printer's general rate is
// the system's and the rate of every taxed line of the document
// (`tasasDocumento`, hundredths of a percent), to the hundredth of a percent.
// When it is not, or the printer does not answer the read, it is refused and
// nothing may be stored: `noGuardado` names what was not ("la factura no fue
// guardada"); the refusal names its own box and title, which the window shows.
// Raises DbError.
Resultado<void> tasaConcuerda(const QString &noGuardado, const QList<qint64> &tasasDocumento = {});

// A rate in hundredths of a percent as the messages show it: "16", "12,5".
QString textoTasa(qint64 centesimas);

// The fiscal steps of the exit, run by the main window after a Yes with the
// switch on: open the port, then release it.
void salidaFiscal();

// Whether a command printed: the library answered success and the printer
// set no error word.
bool impreso(bool answer, qint32 error);

// Annuls the document open on the printer (command "7"), so that a document
// the printer refused half-way is not continued by the next one's lines.
// Whether the printer took it; `error` (when given) receives its error word.
bool anularDocumento(qint32 *error = nullptr);

// The words of the fiscal road's failures, all said here. A job is about a
// document (an invoice, a credit note), a report (X, Z, the audit's) or a
// read of the printer (its rates); the printer either did not answer, or
// answered and refused with its error word, or lost its memory (its folder
// disappeared after it held documents), which holds fiscal printing until
// the technician starts a new printer.
enum class Objeto { Documento, Reporte, Lectura };

// The refusal of a job the printer did not take, naming what did
// not happen (`what`, "la factura no fue guardada"): "La impresora fiscal no
// respondió: <what>" for silence (error 0 or NoConnection), "La impresora
// fiscal rechazó el reporte: <reason>; <what>" for a refusal, and for a lost
// memory where it was looked for and what the technician is to run (a
// critical box under "Impresora Fiscal"; the others an exclamation under the
// program's title), as Mensajes::mostrarRechazo shows it.
Rechazo rechazoFallo(const QString &what, qint32 error = 0, Objeto objeto = Objeto::Documento);
// Whether an error word is the printer's refusal (it answered), not silence.
bool rechazo(qint32 error);
// The printer's reason for an error word, as the clerk reads it.
QString motivo(qint32 error);
// What happened, inside a sentence: "la impresora fiscal rechazó el
// documento: <reason>" for a refusal, "la impresora fiscal no respondió" for
// silence.
QString razon(qint32 error, Objeto objeto = Objeto::Documento);
// When a stored document the printer did not take is printed: "Se imprimirá
// en el próximo trabajo fiscal.", or with a lost memory once the technician
// has started a new printer.
QString cuandoSeImprime(qint32 error);

} // namespace Modulo_Fiscal
