#pragma once

#include <functional>

// Ending the program. Every place where the system ends goes through here,
// so that a test can see the end without its own process ending.
namespace Programa {

// Ends the program with the given status (QCoreApplication::exit by default).
void terminar(int codigo = 0);

// Puts another ending in place (tests); none puts back the default.
void instalarTerminador(std::function<void(int)> terminador);
void quitarTerminador();

} // namespace Programa
