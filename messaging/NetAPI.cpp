/*
 * Passes questions about machines, workgroup and addresses to one installed backend, and cuts the
 * names it returns down to what the list shows. A failed query becomes an empty list or name.
 */
#include "NetAPI.h"

#include "Cp1252.h"
#include "DatabaseNetBackend.h"

namespace {

std::unique_ptr<NetBackend> &instalado()
{
    // Built at first use, so the database backend is there without any setup call.
    static std::unique_ptr<NetBackend> b = std::make_unique<DatabaseNetBackend>();
    return b;
}

} // namespace

namespace NetAPI {

void setBackend(std::unique_ptr<NetBackend> backend)
{
    instalado() = backend ? std::move(backend) : std::make_unique<DatabaseNetBackend>();
}

NetBackend &backend()
{
    return *instalado();
}

QString convertirNombre(const QString &utf16)
{
    QByteArray bytes;
    for (const QChar c : utf16) {
        if (bytes.size() == maxNombre)
            break;
        // Only the low byte is read: names are expected in the 8-bit range.
        const char bajo = char(c.unicode() & 0xFF);
        // A zero low byte ends the name even inside a non-zero character: U+0100 stops it, while
        // U+0142 is kept as 42, "B".
        if (bajo == 0)
            break;
        bytes.append(bajo);
    }
    return Cp1252::decode(bytes);
}

QStringList Listar_Servidores(quint32 mascara)
{
    QStringList nombres;
    const std::optional<QStringList> encontrados = backend().servidores(mascara);
    if (encontrados)
        for (const QString &n : *encontrados)
            nombres.append(convertirNombre(n));
    return nombres;
}

QString Obtener_Dominio()
{
    const std::optional<QString> g = backend().grupo();
    return g ? convertirNombre(*g) : QString();
}

std::optional<NetBackend::Destino> destino(const QString &nombre)
{
    return backend().destino(nombre);
}

} // namespace NetAPI
