#pragma once

#include <QString>

// The title the purchase window and its parts speak under: "Información del
// Sistema". A database failure is told under it as every window tells one
// (Mensajes::mostrarError(e, InformacionSistema::titulo)): the step it ended
// changed nothing more.
namespace InformacionSistema {

inline const QString titulo = QStringLiteral("Información del Sistema");

} // namespace InformacionSistema
