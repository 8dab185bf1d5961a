#pragma once

#include "Rechazo.h"

#include <QString>

// The level checks of the windows that not every user may open. Only the
// four levels of the system are known; any other text (another case, blanks,
// empty) is treated as the least trusted level, "Recepcion".
namespace AccessCheck {

enum class Rule {
    Everyone,
    NotMedicoNorRecepcion, // users, service providers' works, pending-invoice maintenance
    NotRecepcion,          // the consultation window
    OnlyAdmin,             // saving or deleting a user of level "Admin"
};

inline const QString refusalText = QStringLiteral(" No tiene permiso para este modulo");
inline const QString refusalTitle = QStringLiteral("Seguridad del Sistema");

bool isKnownLevel(const QString &level);
bool allows(const QString &level, Rule rule);

// Checks the session level at this moment: refused with the system's
// message (refusalText, an information box under refusalTitle), which the
// window tells.
Resultado<void> permiso(Rule rule);

} // namespace AccessCheck
