#pragma once

#include "Rechazo.h"

#include <QString>
#include <functional>

class DbError;

// What a widget-free step that runs a while tells the clerk on its way, each
// at the moment it is due (a kept document announced before it is sent, one
// the printer did not take, what the server was found to hold): the window
// that runs the step gives the road, its boxes (Mensajes::avisos()), and a
// test may record them instead. `aviso` is a notice or a refusal that names
// its box and title, as a Rechazo does; `fallo` a failure of the database,
// with what it left undone, told as Mensajes::mostrarFallo tells it.
struct Avisos
{
    std::function<void(const Rechazo &)> aviso;
    std::function<void(const QString &queNoSeHizo, const DbError &e, const QString &titulo)> fallo;
};
