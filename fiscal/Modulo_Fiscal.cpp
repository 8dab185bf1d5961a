#include "Modulo_Fiscal.h"

#include "DbError.h"
#include "Mensajes.h"
#include "Modulo_Abrir.h"
#include "mdArchivo.h"
#include "mdFPCtrl.h"
#include "mdutil.h"

using mdArchivo::EscribirLog;
using mdutil::BoolATexto;

namespace Modulo_Fiscal {

namespace {

// The status and error words of the main window's fiscal jobs: one pair for
// all of its calls.
qint32 menuStatus = 0;
qint32 menuError = 0;

void reporte(const QString &letra, const QString &nombre)
{
    const int answer = Mensajes::MsgBox(QStringLiteral(" ¿Esta usted seguro de imprimir un reporte %1 ?").arg(letra),
                                        Mensajes::vbQuestion | Mensajes::vbYesNo, QStringLiteral("confirmar"));
    if (answer != Mensajes::vbYes)
        return;
    if (!fiscalActivo())
        return;
    const QString fallido = nombre + QStringLiteral(" no fue impreso");
    // Nothing is sent to a port that did not open.
    if (!AbrirPuertoFiscal()) {
        avisarFallo(fallido);
        return;
    }
    const bool sent = mdFPCtrl::SendCmd(menuStatus, menuError, QStringLiteral("I0") + letra);
    EscribirLog(mdutil::ResultadoComando(QStringLiteral("Reporte %1").arg(letra), sent, menuStatus,
                                         menuError));
    CerrarPuertoFiscal();
    if (!impreso(sent, menuError))
        avisarFallo(fallido);
}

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
    try {
        Modulo_Abrir::Abrir(QStringLiteral("configuracion"));
        RecordsetPtr r = Modulo_Abrir::rs(QStringLiteral("rs_configuracion"));
        if (!r->isOpen() || r->eof())
            return false;
        const QVariant v = r->field(QStringLiteral("fiscal"));
        return !v.isNull() && v.toLongLong() == 1;
    } catch (const DbError &e) {
        Mensajes::mostrarError(e);
        return false;
    }
}

void Reporte_X() { reporte(QStringLiteral("X"), QStringLiteral("el reporte X")); }
void Reporte_Z() { reporte(QStringLiteral("Z"), QStringLiteral("el reporte Z")); }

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

bool impreso(bool answer, qint32 error)
{
    return answer && error == 0;
}

void avisarFallo(const QString &what)
{
    Mensajes::MsgBox(QStringLiteral("La impresora fiscal no respondió: ") + what, Mensajes::vbExclamation);
}

} // namespace Modulo_Fiscal
