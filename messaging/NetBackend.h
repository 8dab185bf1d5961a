#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// Where the machine list comes from. The names are UTF-16 texts as the
// source gives them; NetAPI turns them into the names the window offers.
class NetBackend
{
public:
    // Where a listed machine's listener is reached.
    struct Destino
    {
        QString direccion;
        quint16 puerto = 0;
    };

    // The type bit of every workstation and server, the mask the message
    // window asks with.
    static constexpr quint32 tipoEstacion = 0x1000;

    virtual ~NetBackend() = default;

    // The machines whose type matches the mask, in the order found; nothing
    // when the enumeration failed.
    virtual std::optional<QStringList> servidores(quint32 mascara) = 0;
    // The workgroup or domain of this machine; nothing when it cannot be had.
    virtual std::optional<QString> grupo() = 0;
    // The address of a listed machine; nothing for a name that is not listed.
    virtual std::optional<Destino> destino(const QString &nombre) = 0;
};
