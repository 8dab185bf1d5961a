#include "Fiscal.h"

#include "Acciones.h"
#include "Form_auditoria.h"
#include "Modulo_Fiscal.h"
#include "WindowRegistry.h"

void registerFiscal()
{
    Acciones::registrar(QStringLiteral("Reporte X"), &Modulo_Fiscal::Reporte_X);
    Acciones::registrar(QStringLiteral("Reporte Z"), &Modulo_Fiscal::Reporte_Z);
    Acciones::registrar(QStringLiteral("Documentos pendientes"),
                        &Modulo_Fiscal::Imprimir_Pendientes);
    Acciones::registrar(QStringLiteral("Salida fiscal"), &Modulo_Fiscal::salidaFiscal);
    WindowRegistry::registerWindow(QStringLiteral("Form_auditoria"),
                                   [] { return new Form_auditoria; });
}
