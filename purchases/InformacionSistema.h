#pragma once

#include "DbError.h"
#include "Mensajes.h"

// The box the purchase window and its parts speak in: "Información del Sistema".
namespace InformacionSistema {

inline const QString titulo = QStringLiteral("Información del Sistema");

// A failure of the database, under that title; the step it ended changed nothing more.
inline void fallo(const DbError &e)
{
    Mensajes::mostrarError(e, titulo);
}

} // namespace InformacionSistema
