/*
 * Runs the fiscal printer's jobs and turns what the printer did not take into a Rechazo in the
 * clerk's words. The rate reads build on one another: tasasProgramadas does the port work,
 * tasaGeneral takes its first rate, and ranurasDeTasas and tasaConcuerda hold the result against a
 * document's rates. imprimirReporte sends a report and, when a document stands open, annuls it and
 * sends once more. Error words pass from the library through rechazo and razon to rechazoFallo,
 * which composes the refusal. anularDocumento opens no port itself, so its caller must hold one
 * open.
 */
#include "Modulo_Fiscal.h"

#include "Configuracion.h"
#include "Conversiones.h"
#include "DbError.h"
#include "Dinero.h"
#include "VirtualFiscalPrinter.h"
#include "mdArchivo.h"
#include "mdFPCtrl.h"
#include "mdutil.h"

#include <QDir>

using mdArchivo::EscribirLog;
using mdutil::BoolATexto;

namespace Modulo_Fiscal {

namespace {

// The status and error words of the main window's fiscal jobs: one pair for
// all of its calls.
qint32 menuStatus = 0;
// Kept between calls, so after a send it holds the words of that send; imprimirReporte reads it
// only once a command has been sent.
qint32 menuError = 0;

// The title of the rate checks' refusals, whichever window asked.
const QString tituloVerificacion = QStringLiteral("Verificación de la Información");

} // namespace

bool AbrirPuertoFiscal()
{
    EscribirLog(QStringLiteral("**Open COM PORT**"));
    const bool ok = mdFPCtrl::OpenFpctrl(puerto);
    EscribirLog(QStringLiteral("OpenFpctrl = ") + BoolATexto(ok));
    return ok;
}

bool CerrarPuertoFiscal()
{
    EscribirLog(QStringLiteral("**Close COM Port**"));
    const bool ok = mdFPCtrl::CloseFpctrl();
    EscribirLog(QStringLiteral("CloseFpctrl = ") + BoolATexto(ok));
    return ok;
}

bool fiscalActivo()
{
    return Configuracion::fiscalActual().activo;
}

// Returns either exactly three rates or none, so callers may index the list without checking its
// size. The error word is cleared first: when the port does not open it stays 0, which
// rechazoFallo words as silence.
std::optional<QList<qint64>> tasasProgramadas(qint32 *errorWord)
{
    if (errorWord)
        *errorWord = 0;
    if (!AbrirPuertoFiscal()) {
        CerrarPuertoFiscal();
        return std::nullopt;
    }
    qint32 status = 0, error = 0;
    QString respuesta;
    const bool leido = mdFPCtrl::UploadStatusCmd(status, error, QStringLiteral("S3"), respuesta);
    EscribirLog(mdutil::ResultadoComando(QStringLiteral("Lectura de tasas"), leido, status, error));
    // Closed before the answer is judged, so that no return below leaves the port open.
    CerrarPuertoFiscal();
    if (errorWord)
        *errorWord = error;
    // Twelve characters are the three fields of four; a longer answer is accepted and its tail
    // ignored, a shorter one counts as no answer.
    if (!impreso(leido, error) || respuesta.size() < 12)
        return std::nullopt;
    // Three four-digit fields: general, reduced, additional.
    QList<qint64> tasas;
    for (int i = 0; i < 3; ++i) {
        bool numero = false;
        // The answer "160008002200" is cut into 1600, 0800 and 2200, giving 1600, 800 and 2200
        // hundredths: 16, 8 and 22 %. One field that is not a number discards the whole read.
        tasas << respuesta.mid(4 * i, 4).toLongLong(&numero);
        if (!numero)
            return std::nullopt;
    }
    return tasas;
}

std::optional<qint64> tasaGeneral(qint32 *errorWord)
{
    const std::optional<QList<qint64>> tasas = tasasProgramadas(errorWord);
    if (!tasas)
        return std::nullopt;
    return tasas->first();
}

// Maps each rate of the document to its place in the printer, counted from 1. With 1600, 800 and
// 2200 programmed, a document rate of 800 is found at index 1 and maps to 2. An empty list of
// rates gives an empty map, but the printer must still answer the read.
Resultado<QHash<qint64, int>> ranurasDeTasas(const QString &noGuardado,
                                             const QList<qint64> &tasasDocumento)
{
    qint32 error = 0;
    const std::optional<QList<qint64>> impresora = tasasProgramadas(&error);
    if (!impresora) {
        // A lost memory is named; otherwise the printer did not answer.
        return rechazoFallo(noGuardado, error == VirtualFiscalPrinter::MemoryMissing ? error : 0);
    }
    QHash<qint64, int> ranuras;
    for (const qint64 t : tasasDocumento) {
        // The general rate first: the one a rate programmed twice prints at.
        const qsizetype i = impresora->indexOf(t);
        // A rate of 0 is refused even when the printer holds a 0 in one of its places, so the
        // caller must pass taxed rates only.
        if (i < 0 || t == 0)
            return Rechazo{QStringLiteral("Ninguna tasa de IVA programada en la impresora fiscal "
                                          "es la del documento (%1 %): %2")
                               .arg(textoTasa(t), noGuardado),
                           Rechazo::Caja::Critica, tituloVerificacion};
        // A rate repeated in the document finds the same index again and merely rewrites its
        // entry.
        ranuras.insert(t, int(i) + 1);
    }
    return ranuras;
}

std::optional<qint64> tasaDelSistema()
{
    const std::optional<double> porIva = Configuracion::porIva();
    // No configured rate gives none, whereas a rate that centesimasTasa cannot convert becomes 0.
    if (!porIva)
        return std::nullopt;
    // To the hundredth, never truncated: 8.12 is 812.
    return Dinero::centesimasTasa(*porIva).value_or(0);
}

QString textoTasa(qint64 centesimas)
{
    return Conversiones::general(double(centesimas) / 100);
}

// Stricter than ranurasDeTasas: the document's rates must all equal the printer's general rate,
// and a match with the reduced or additional one is not enough.
Resultado<void> tasaConcuerda(const QString &noGuardado, const QList<qint64> &tasasDocumento)
{
    // Read before the printer is asked, so that a DbError leaves this method before any port is
    // opened.
    const std::optional<qint64> sistema = tasaDelSistema();
    qint32 error = 0;
    const std::optional<qint64> impresora = tasaGeneral(&error);
    if (!impresora)
        return rechazoFallo(noGuardado, error, Objeto::Lectura);
    // Both sides are optionals, and impresora holds a value here, so a system without a rate
    // compares as different and is refused; the message then shows its rate as 0.
    if (sistema != impresora)
        return Rechazo{
            QStringLiteral("La tasa de IVA de la impresora fiscal (%1 %) no es la del sistema "
                           "(%2 %). El documento no fue guardado.")
                .arg(textoTasa(*impresora), sistema ? textoTasa(*sistema) : QStringLiteral("0")),
            Rechazo::Caja::Critica, tituloVerificacion};
    // The document's taxed lines too: they are what the printer will tax.
    for (const qint64 t : tasasDocumento) {
        if (t == *impresora)
            continue;
        return Rechazo{QStringLiteral("La tasa de IVA de la impresora fiscal (%1 %) no es la del "
                                      "documento (%2 %). El documento no fue guardado.")
                           .arg(textoTasa(*impresora), textoTasa(t)),
                       Rechazo::Caja::Critica, tituloVerificacion};
    }
    return {};
}

// Sends the report at most twice: the second time only after the first was refused for WrongState
// and the open document was annulled. Any other refusal, or silence, goes straight to the close
// and is reported.
Resultado<void> imprimirReporte(const QString &letra)
{
    const QString fallido = QStringLiteral("el reporte %1 no fue impreso").arg(letra);
    // Nothing is sent to a port that did not open.
    if (!AbrirPuertoFiscal())
        return rechazoFallo(fallido, 0, Objeto::Reporte);
    // The letter completes the command: "X" gives "I0X" and "Z" gives "I0Z".
    const QString comando = QStringLiteral("I0") + letra;
    bool sent = mdFPCtrl::SendCmd(menuStatus, menuError, comando);
    EscribirLog(mdutil::ResultadoComando(QStringLiteral("Reporte %1").arg(letra), sent, menuStatus,
                                         menuError));
    if (!impreso(sent, menuError) && menuError == VirtualFiscalPrinter::WrongState) {
        // A document left open that no kept document accounts for: the day
        // is not closed over it; it is annulled, and the report sent again.
        // An annulment refused leaves the document open: the report is not
        // sent over it, and the clerk hears why.
        if (!anularDocumento(&menuError)) {
            CerrarPuertoFiscal();
            return rechazoFallo(fallido, menuError, Objeto::Reporte);
        }
        sent = mdFPCtrl::SendCmd(menuStatus, menuError, comando);
        EscribirLog(mdutil::ResultadoComando(QStringLiteral("Reporte %1").arg(letra), sent,
                                             menuStatus, menuError));
    }
    CerrarPuertoFiscal();
    // A refusal is told with the printer's reason; silence as silence.
    if (!impreso(sent, menuError))
        return rechazoFallo(fallido, menuError, Objeto::Reporte);
    return {};
}

// No result is acted on, so a printer that does not answer cannot hold up the exit.
void salidaFiscal()
{
    AbrirPuertoFiscal();
    EscribirLog(QStringLiteral("**Close COM Port**"));
    const bool ok = mdFPCtrl::CloseFpctrl();
    EscribirLog(QStringLiteral("CloseFpctrl = ") + BoolATexto(ok));
    // Closed once more, untraced, so that the printer's library lets go of
    // the port even when the first close found it busy.
    mdFPCtrl::CloseFpctrl();
}

// Both signs are needed: a success answer with an error word set is not a print, nor is a failure
// answer whose error word is 0.
bool impreso(bool answer, qint32 error)
{
    return answer && error == 0;
}

// Uses status and error words of its own, so the main window's pair changes only if the caller
// passes its address.
bool anularDocumento(qint32 *errorWord)
{
    qint32 status = 0, error = 0;
    const bool ok = mdFPCtrl::SendCmd(status, error, QStringLiteral("7"));
    if (errorWord)
        *errorWord = error;
    return impreso(ok, error);
}

// Error 0 counts as silence because this is asked about a command that already failed: with no
// error word, the printer gave no reason. NoConnection is silence too, as no printer was reached.
bool rechazo(qint32 error)
{
    return error != 0 && error != VirtualFiscalPrinter::NoConnection;
}

// Meant for error words that rechazo accepts; one without words of its own is shown in
// hexadecimal, so that the clerk can still report it.
QString motivo(qint32 error)
{
    switch (error) {
    case VirtualFiscalPrinter::UnknownCommand:
        return QStringLiteral("comando desconocido");
    case VirtualFiscalPrinter::BadParameter:
        return QStringLiteral("un monto, precio o cantidad no es válido");
    case VirtualFiscalPrinter::WrongState:
        return QStringLiteral("hay un documento abierto o no hay ninguno");
    case VirtualFiscalPrinter::BadFileName:
        return QStringLiteral("nombre de archivo no válido");
    case VirtualFiscalPrinter::MemoryUnreadable:
        return QStringLiteral("la memoria fiscal no puede leerse");
    case VirtualFiscalPrinter::CannotWrite:
        return QStringLiteral("la memoria fiscal no puede escribirse");
    case VirtualFiscalPrinter::MemoryMissing:
        return QStringLiteral("la memoria fiscal no se encuentra");
    default:
        return QStringLiteral("error ") + mdutil::PalabraHex(error);
    }
}

// Silence reads the same for every objeto; the object is named only when the printer refused.
QString razon(qint32 error, Objeto objeto)
{
    if (!rechazo(error))
        return QStringLiteral("la impresora fiscal no respondió");
    const QString que = objeto == Objeto::Reporte   ? QStringLiteral("el reporte")
                        : objeto == Objeto::Lectura ? QStringLiteral("la lectura")
                                                    : QStringLiteral("el documento");
    return QStringLiteral("la impresora fiscal rechazó %1: %2").arg(que, motivo(error));
}

QString cuandoSeImprime(qint32 error)
{
    if (error == VirtualFiscalPrinter::MemoryMissing)
        return QStringLiteral("Se imprimirá cuando el técnico inicie una impresora nueva con "
                              "\"dovrana-admin fiscal-new-printer\".");
    return QStringLiteral("Se imprimirá en el próximo trabajo fiscal.");
}

Rechazo rechazoFallo(const QString &what, qint32 error, Objeto objeto)
{
    // Checked before the general wording because a lost memory needs the technician, whatever the
    // job was; objeto plays no part in this message.
    if (error == VirtualFiscalPrinter::MemoryMissing)
        return Rechazo{
            QStringLiteral("La memoria fiscal no se encuentra en %1: %2. La impresión fiscal "
                           "queda suspendida hasta que el técnico inicie una impresora "
                           "nueva con \"dovrana-admin fiscal-new-printer\".")
                .arg(QDir::toNativeSeparators(VirtualFiscalPrinter::dataFolder()), what),
            Rechazo::Caja::Critica, QStringLiteral("Impresora Fiscal")};
    QString texto = razon(error, objeto);
    // razon returns a non-empty sentence on both of its paths, so there is a first letter to
    // raise.
    texto[0] = texto[0].toUpper();
    // A refusal already holds a colon before its reason, so what did not happen follows a
    // semicolon: "La impresora fiscal rechazó el reporte: comando desconocido; el reporte X no fue
    // impreso". Silence has no reason and takes the colon.
    return Rechazo{texto + (rechazo(error) ? QStringLiteral("; ") : QStringLiteral(": ")) + what,
                   Rechazo::Caja::Exclamacion};
}

} // namespace Modulo_Fiscal
