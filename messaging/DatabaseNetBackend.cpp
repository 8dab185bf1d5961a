#include "DatabaseNetBackend.h"

#include "DbError.h"
#include "Estaciones.h"
#include "Settings.h"

#include <QHostInfo>

std::optional<QStringList> DatabaseNetBackend::servidores(quint32 mascara)
{
    if (!(mascara & tipoEstacion))
        return QStringList();
    try {
        return Estaciones::vistas(vigenciaMinutos);
    } catch (const DbError &e) {
        // A list that cannot be read is only shorter: the window still offers
        // the workgroup and lets a name be typed.
        qWarning("The list of workstations could not be read: %s", qPrintable(e.description()));
        return std::nullopt;
    }
}

std::optional<QString> DatabaseNetBackend::grupo()
{
    const QString grupo = WorkstationSettings::load().messageGroup;
    if (!grupo.isEmpty())
        return grupo;
    const QString dominio = QHostInfo::localDomainName();
    if (!dominio.isEmpty())
        return dominio;
    return std::nullopt;
}

std::optional<NetBackend::Destino> DatabaseNetBackend::destino(const QString &nombre)
{
    try {
        const std::optional<Estaciones::Direccion> d =
            Estaciones::direccion(nombre, vigenciaMinutos);
        if (!d || d->puerto <= 0 || d->puerto > 65535)
            return std::nullopt;
        return Destino{d->direccion, quint16(d->puerto)};
    } catch (const DbError &e) {
        // Then the name itself is tried, as a typed one is.
        qWarning("The address of %s could not be read: %s", qPrintable(nombre),
                 qPrintable(e.description()));
        return std::nullopt;
    }
}
