/*
 * Turns a user level and a rule into a yes or no, and a no into a refusal the caller can show.
 * permiso takes the session's level at each call and passes it to allows, which maps unknown text
 * to the lowest level before it applies the rule.
 */
#include "AccessCheck.h"

#include "Module_variable.h"

namespace AccessCheck {

bool isKnownLevel(const QString &level)
{
    return level == QLatin1String("Recepcion") || level == QLatin1String("Medico") ||
           level == QLatin1String("Admin") || level == QLatin1String("Privilegiado");
}

bool allows(const QString &level, Rule rule)
{
    // An unknown level gets no more than reception does.
    const QString effective = isKnownLevel(level) ? level : QStringLiteral("Recepcion");
    switch (rule) {
    case Rule::Everyone:
        return true;
    case Rule::NotMedicoNorRecepcion:
        return effective != QLatin1String("Medico") && effective != QLatin1String("Recepcion");
    case Rule::NotRecepcion:
        return effective != QLatin1String("Recepcion");
    case Rule::OnlyAdmin:
        return effective == QLatin1String("Admin");
    }
    // Reached only by a value outside the enumeration, which is refused.
    return false;
}

Resultado<void> permiso(Rule rule)
{
    if (allows(sesion().Nivel_Usuario, rule))
        return {};
    return Rechazo{refusalText, Rechazo::Caja::Informacion, refusalTitle};
}

} // namespace AccessCheck
