/*
 * Keeps, for each of the two databases, the schema version last read from it, and judges it
 * against the number built into the program. comprobar() must run first: alDia() and aviso() query
 * nothing themselves, they only look at the kept values, and olvidar() empties both.
 */
#include "VersionEsquema.h"

#include "DbError.h"
#include "Modulo_Abrir.h"
#include "Recordset.h"

#include <QStringList>

#include <optional>

namespace VersionEsquema {

namespace {

// What the last check read on each side; nothing while not checked.
std::optional<int> &guardada(Base base)
{
    // One slot per database for the life of the program, handed out by reference so that callers
    // assign or reset it in place.
    static std::optional<int> servidor, estacion;
    return base == Base::Servidor ? servidor : estacion;
}

bool atrasada(Base base)
{
    // An empty slot counts as not behind. With 4 required, a kept 3 is behind, while 4 or a newer
    // 5 is not.
    const std::optional<int> &v = guardada(base);
    return v && *v < requerida(base);
}

// The server's "table doesn't exist".
constexpr int tablaInexistente = 1146;

} // namespace

int requerida(Base base)
{
    return base == Base::Servidor ? DOVRANA_VERSION_SERVIDOR : DOVRANA_VERSION_ESTACION;
}

int leida(Base base, const QString &conexion)
{
    try {
        RecordsetPtr r = Modulo_Abrir::ejecutar(
            conexion, QStringLiteral("select version from version_esquema where base = ?"),
            {base == Base::Servidor ? QStringLiteral("servidor") : QStringLiteral("estacion")});
        return r->eof() ? 0 : r->field(QStringLiteral("version")).toInt();
    } catch (const DbError &e) {
        // A database older than the versions: it is at version 0.
        if (e.number() == tablaInexistente)
            return 0;
        throw;
    }
}

void comprobar(Base base, const QString &conexion)
{
    // Emptied before reading: if leida() throws, the slot stays empty instead of keeping the
    // version of an earlier connection.
    guardada(base).reset();
    guardada(base) = leida(base, conexion);
}

void olvidar()
{
    guardada(Base::Servidor).reset();
    guardada(Base::Estacion).reset();
}

bool alDia()
{
    return !atrasada(Base::Servidor) && !atrasada(Base::Estacion);
}

QString aviso()
{
    // Past this point at least one database is behind, so `texto` below has a first character to
    // capitalise.
    if (alDia())
        return QString();
    QStringList cuales;
    const auto una = [&](Base base, const QString &nombre) {
        // atrasada() is true only when a version is kept, which is what allows the dereference
        // below.
        if (atrasada(base))
            cuales << QStringLiteral("la base de datos %1 tiene la versión %2 del esquema y este "
                                     "programa necesita la %3")
                          .arg(nombre)
                          .arg(*guardada(base))
                          .arg(requerida(base));
    };
    una(Base::Servidor, QStringLiteral("del servidor"));
    una(Base::Estacion, QStringLiteral("de esta estación"));
    QString texto = cuales.join(QStringLiteral("; "));
    // The phrases start in lower case because the second one may follow "; "; only the first
    // letter of the whole text is raised.
    texto[0] = texto[0].toUpper();
    return texto + QStringLiteral(
                       ".\n\nHasta ponerla al día no se abren las ventanas de documentos (ventas, "
                       "cotizaciones, notas de crédito, procedimientos y compras) ni se imprime "
                       "el inventario fiscal. Ejecute "
                       "«dovrana-admin upgrade» con la cuenta de administración de la base de "
                       "datos (en un equipo con su propia base de datos, scripts/run lo hace al "
                       "iniciar); se conservan todos los datos.");
}

} // namespace VersionEsquema
