#pragma once

#include <QString>

// A named lock of the server (GET_LOCK), held by one connection from
// construction to destruction. Writers that must not interleave across
// workstations (a test of what is stored, then the write it allows) take the
// same name. Taken before the transaction it guards and released after it
// has ended, so the next holder reads what this one committed. Raises
// DbError when the lock is not had within the wait.
class BloqueoNombrado
{
public:
    BloqueoNombrado(const QString &conexion, const QString &nombre, int segundos = 10);
    ~BloqueoNombrado();
    BloqueoNombrado(const BloqueoNombrado &) = delete;
    BloqueoNombrado &operator=(const BloqueoNombrado &) = delete;

private:
    QString m_conexion;
    QString m_nombre;
};
