#include "DatabaseNetBackend.h"

#include "DbError.h"
#include "Modulo_Abrir.h"
#include "Settings.h"

#include <QHostInfo>

std::optional<QStringList> DatabaseNetBackend::servidores(quint32 mascara)
{
    if (!(mascara & tipoEstacion))
        return QStringList();
    try {
        RecordsetPtr r = Modulo_Abrir::ejecutar(
            Modulo_Abrir::Conexion,
            QStringLiteral("SELECT nombre FROM estaciones WHERE visto >= NOW() - INTERVAL ? MINUTE "
                           "ORDER BY nombre"),
            {vigenciaMinutos});
        QStringList nombres;
        for (; !r->eof(); r->moveNext())
            nombres.append(r->field(QStringLiteral("nombre")).toString());
        return nombres;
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
        RecordsetPtr r = Modulo_Abrir::ejecutar(
            Modulo_Abrir::Conexion,
            QStringLiteral("SELECT direccion, puerto FROM estaciones WHERE nombre = ? "
                           "AND visto >= NOW() - INTERVAL ? MINUTE"),
            {nombre, vigenciaMinutos});
        if (r->eof())
            return std::nullopt;
        const int puerto = r->field(QStringLiteral("puerto")).toInt();
        if (puerto <= 0 || puerto > 65535)
            return std::nullopt;
        return Destino{r->field(QStringLiteral("direccion")).toString(), quint16(puerto)};
    } catch (const DbError &e) {
        // Then the name itself is tried, as a typed one is.
        qWarning("The address of %s could not be read: %s", qPrintable(nombre),
                 qPrintable(e.description()));
        return std::nullopt;
    }
}
