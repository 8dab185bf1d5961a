#include "Fiscal.h"

#include "Acciones.h"
#include "DbError.h"
#include "Form_auditoria.h"
#include "ImpresionFiscal.h"
#include "Mensajes.h"
#include "Modulo_Fiscal.h"
#include "WindowRegistry.h"

namespace MenuFiscal {

namespace {

// The switch as the menu reads it: a failure is told, and reads as off.
bool fiscalActivo()
{
    try {
        return Modulo_Fiscal::fiscalActivo();
    } catch (const DbError &e) {
        Mensajes::mostrarError(e);
        return false;
    }
}

void reporte(const QString &letra)
{
    if (Mensajes::MsgBox(
            QStringLiteral(" ¿Esta usted seguro de imprimir un reporte %1 ?").arg(letra),
            Mensajes::vbQuestion | Mensajes::vbYesNo,
            QStringLiteral("confirmar")) != Mensajes::vbYes)
        return;
    if (!fiscalActivo())
        return;
    // What the printer still does not take, the clerk is told of before a
    // report is printed over it.
    const int quedan = ImpresionFiscal::imprimirPendientes(Mensajes::avisos());
    if (quedan > 0 &&
        Mensajes::MsgBox(
            (quedan == 1 ? QStringLiteral("Queda 1 documento guardado que la "
                                          "impresora fiscal no ha impreso.")
                         : QStringLiteral("Quedan %1 documentos guardados que la "
                                          "impresora fiscal no ha impreso.")
                               .arg(quedan)) +
                QStringLiteral(" ¿Desea imprimir el reporte %1 de todos modos?").arg(letra),
            Mensajes::vbQuestion | Mensajes::vbYesNo,
            QStringLiteral("confirmar")) != Mensajes::vbYes)
        return;
    Mensajes::procede(Modulo_Fiscal::imprimirReporte(letra), Mensajes::vbExclamation);
}

} // namespace

void Reporte_X()
{
    reporte(QStringLiteral("X"));
}

void Reporte_Z()
{
    reporte(QStringLiteral("Z"));
}

void Imprimir_Pendientes()
{
    // A failure reading the switch says what was not done.
    const Mensajes::Tarea tarea(QStringLiteral("Los documentos pendientes no fueron impresos"));
    if (!fiscalActivo())
        return;
    ImpresionFiscal::imprimirAPedido(Mensajes::avisos());
}

} // namespace MenuFiscal

void registerFiscal()
{
    Acciones::registrar(QStringLiteral("Reporte X"), &MenuFiscal::Reporte_X);
    Acciones::registrar(QStringLiteral("Reporte Z"), &MenuFiscal::Reporte_Z);
    Acciones::registrar(QStringLiteral("Documentos pendientes"), &MenuFiscal::Imprimir_Pendientes);
    Acciones::registrar(QStringLiteral("Salida fiscal"), &Modulo_Fiscal::salidaFiscal);
    WindowRegistry::registerWindow(QStringLiteral("Form_auditoria"),
                                   [] { return new Form_auditoria; });
}
