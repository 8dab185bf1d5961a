#pragma once

#include <QString>

// A workstation's words with the coordinator: its orders read from standard
// input, what the workstation does written to standard output, and the
// server connection's id it tells before an acceptance.
namespace Coordinacion {

// The coordinator's next order; nothing when it is gone.
QString esperarOrden();
// One line to the coordinator, written at once.
void decir(const QString &s);
// The id of this workstation's connection to the server.
int conexionServidor();

} // namespace Coordinacion
