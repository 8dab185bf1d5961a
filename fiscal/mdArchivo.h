#pragma once

#include <QString>

namespace mdArchivo {

// The trace of a fiscal job: the current time, five blanks and the text, one
// line appended to the fiscal trace file of the workstation's data folder.
// Only fixed step texts, command texts and results go through it.
void EscribirLog(const QString &text);

// The trace file: fiscal.log in the workstation's data folder
// (~/.local/share/dovrana, or $XDG_DATA_HOME/dovrana).
QString rutaTraza();

} // namespace mdArchivo
