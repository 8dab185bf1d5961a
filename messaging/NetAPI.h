#pragma once

#include "NetBackend.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

// The names the message window offers as destinations: the machines of this
// workstation's workgroup and the workgroup's name. Nothing is kept between
// calls; each asks afresh. Failures show nothing and only shorten the list.
namespace NetAPI {

// The longest name kept.
constexpr int maxNombre = 255;

// The machines whose type matches the mask (NetBackend::tipoEstacion), in order; always a list,
// empty when none was found.
QStringList Listar_Servidores(quint32 mascara);
// The workgroup's name, or "".
QString Obtener_Dominio();
// Where a listed machine is reached; nothing for any other text.
std::optional<NetBackend::Destino> destino(const QString &nombre);

// A machine name as the list shows it: the low byte of each UTF-16 code unit
// read as a Windows-1252 character, up to the first zero low byte, at most
// maxNombre characters.
QString convertirNombre(const QString &utf16);

// Where the list comes from: the workstations' announcements in the database
// unless another is set (tests). nullptr puts the database back.
void setBackend(std::unique_ptr<NetBackend> backend);
NetBackend &backend();

} // namespace NetAPI
