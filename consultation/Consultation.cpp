/*
 * Registers a factory under the name "Consulta"; every call of it builds a new window.
 */
#include "Consultation.h"

#include "Consulta.h"
#include "WindowRegistry.h"

void registerConsultationWindows()
{
    WindowRegistry::registerWindow(QStringLiteral("Consulta"), [] { return new Consulta; });
}
