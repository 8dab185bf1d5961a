#pragma once

#include "NetBackend.h"

// The machine list as the workstations announce themselves in the server
// table `estaciones` (each main window writes its row while it listens): the
// machines seen in the last three minutes, by name. The workgroup is the
// settings' messages/grupo, else the machine's DNS domain.
class DatabaseNetBackend : public NetBackend
{
public:
    static constexpr int vigenciaMinutos = 3;

    std::optional<QStringList> servidores(quint32 mascara) override;
    std::optional<QString> grupo() override;
    std::optional<Destino> destino(const QString &nombre) override;
};
