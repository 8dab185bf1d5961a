#pragma once

#include "DbError.h"
#include "Mensajes.h"

// How the parts of the purchase window tell what went wrong.
namespace AvisosCompra {

inline const QString tituloSistema = QStringLiteral("Información del Sistema");

// A failure of the database, under the system's title; the step it ended changed nothing more.
inline void falloBase(const DbError &e)
{
    Mensajes::mostrarError(e, tituloSistema);
}

} // namespace AvisosCompra
