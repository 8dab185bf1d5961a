/*
 * Keeps one replaceable ending for the whole process; without one, QCoreApplication::exit only
 * asks the event loop to stop, so terminar returns to its caller.
 */
#include "Programa.h"

#include <QCoreApplication>

namespace Programa {

static std::function<void(int)> &terminador()
{
    static std::function<void(int)> t;
    return t;
}

void terminar(int codigo)
{
    if (terminador())
        terminador()(codigo);
    else
        QCoreApplication::exit(codigo);
}

void instalarTerminador(std::function<void(int)> t)
{
    terminador() = std::move(t);
}
void quitarTerminador()
{
    terminador() = nullptr;
}

} // namespace Programa
