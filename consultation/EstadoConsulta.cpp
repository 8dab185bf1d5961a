/*
 * Keeps one shared state, built on first use.
 */
#include "EstadoConsulta.h"

EstadoConsulta &EstadoConsulta::instance()
{
    static EstadoConsulta e;
    return e;
}

void EstadoConsulta::limpiar()
{
    // Overwritten in place, so references already held stay valid.
    instance() = EstadoConsulta{};
}
