#pragma once

#include "NetAPI.h"

#include <QHash>
#include <memory>

// A machine list of the test's own, installed in place of the database's.
struct FakeNet : NetBackend
{
    QStringList nombres;
    std::optional<QString> grupoDeRed = QStringLiteral("GRUPO");
    bool enumeracionFalla = false;
    QHash<QString, Destino> destinos;

    std::optional<QStringList> servidores(quint32 mascara) override
    {
        if (enumeracionFalla)
            return std::nullopt;
        return (mascara & tipoEstacion) ? nombres : QStringList();
    }
    std::optional<QString> grupo() override { return grupoDeRed; }
    std::optional<Destino> destino(const QString &nombre) override
    {
        const auto i = destinos.constFind(nombre);
        if (i == destinos.constEnd())
            return std::nullopt;
        return *i;
    }

    // Installs a fresh one and returns it; NetAPI owns it.
    static FakeNet &instalar()
    {
        auto f = std::make_unique<FakeNet>();
        FakeNet &ref = *f;
        NetAPI::setBackend(std::move(f));
        return ref;
    }
};
