/*
 * Keeps one process-wide table from name to callable; the static functions all work on it and
 * announce changes through that same object's signals.
 */
#include "Acciones.h"

Acciones &Acciones::instance()
{
    static Acciones a;
    return a;
}

void Acciones::registrar(const QString &nombre, std::function<void()> accion)
{
    // A name registered twice keeps only the later callable, and registrada is emitted again.
    instance().m_acciones.insert(nombre, std::move(accion));
    emit instance().registrada(nombre);
}

void Acciones::quitar(const QString &nombre)
{
    if (instance().m_acciones.remove(nombre))
        emit instance().quitada(nombre);
}

bool Acciones::existe(const QString &nombre)
{
    return instance().m_acciones.contains(nombre);
}

bool Acciones::ejecutar(const QString &nombre)
{
    auto it = instance().m_acciones.find(nombre);
    if (it == instance().m_acciones.end())
        return false;
    auto f = *it; // the action may unregister itself
    f();
    return true;
}
