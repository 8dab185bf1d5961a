#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// The workstations' announcements (estaciones) on the server, by which the
// message windows find one another. Each raises DbError.
namespace Estaciones {

// Writes (or refreshes) the row of the workstation under its name, now: the
// address the database server sees it connect from (`host` when that is the
// server's own machine, over the socket or loopback) and its listener's port.
void anunciar(const QString &nombre, const QString &host, int puerto);
// Removes the workstation's row.
void retirar(const QString &nombre);

// The names of the workstations seen in the last `minutos` minutes, by name.
QStringList vistas(int minutos);

// Where the workstation of that name is reached, when it was seen in the
// last `minutos` minutes; none otherwise. The port as stored.
struct Direccion
{
    QString direccion;
    int puerto = 0;
};
std::optional<Direccion> direccion(const QString &nombre, int minutos);

} // namespace Estaciones
