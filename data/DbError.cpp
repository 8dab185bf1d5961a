#include "DbError.h"

#include <QRegularExpression>
#include <QSqlError>

namespace {

// The names the server's text puts in quotes, in order: "Unknown column 'x'
// in 'field list'" gives x and field list.
QStringList entreComillas(const QString &texto)
{
    static const QRegularExpression comillas(QStringLiteral("'([^']*)'"));
    QStringList nombres;
    for (auto it = comillas.globalMatch(texto); it.hasNext();)
        nombres << it.next().captured(1);
    return nombres;
}

// A table as the server names it, "base.tabla", without its database.
QString sinBase(const QString &tabla)
{
    const qsizetype punto = tabla.lastIndexOf(QLatin1Char('.'));
    return punto < 0 ? tabla : tabla.mid(punto + 1);
}

} // namespace

DbError DbError::from(const QSqlError &e)
{
    bool ok = false;
    int n = e.nativeErrorCode().toInt(&ok);
    QString text = e.databaseText().isEmpty() ? e.driverText() : e.databaseText();
    if (text.isEmpty())
        text = e.text();
    return DbError(ok ? n : -1, text);
}

bool DbError::esDeConexion() const
{
    switch (m_number) {
    case 1053: // the server is shutting down
    case 1927: // the connection was killed
    case 2002: // no server at the socket or port
    case 2003:
    case 2005: // unknown host
    case 2006: // gone away
    case 2013: // lost during the statement
    case 2055: // lost at the start of the statement
        return true;
    default:
        return false;
    }
}

QString DbError::explicacion() const
{
    const QStringList n = entreComillas(m_description);
    const QString primero = n.value(0);
    const auto con = [&](const QString &causa) {
        return QStringLiteral("%1 (Error %2)").arg(causa).arg(m_number);
    };
    const auto nombrado = [&](const QString &causa, const QString &nombre) {
        return con(nombre.isEmpty() ? causa : QStringLiteral("%1 %2").arg(causa, nombre));
    };
    switch (m_number) {
    case 1040:
        return con(QStringLiteral("el servidor tiene demasiadas conexiones abiertas; "
                                  "vuelva a intentarlo en un momento"));
    case 1044:
    case 1045:
        return con(QStringLiteral("el servidor no acepta la cuenta o la contraseña de la "
                                  "conexión"));
    case 1049:
        return con(QStringLiteral("la base de datos no existe en el servidor"));
    case 1053:
        return con(QStringLiteral("el servidor se está deteniendo"));
    case 1054:
        return nombrado(QStringLiteral("la base de datos no tiene la columna"), primero);
    case 1062:
        return nombrado(QStringLiteral("ya existe un registro con la clave"), primero);
    case 1114:
        return con(QStringLiteral("la tabla %1 está llena: el disco del servidor no tiene "
                                  "espacio")
                       .arg(sinBase(primero))
                       .simplified());
    case 1142:
    case 1143:
        return con(
            primero.isEmpty()
                ? QStringLiteral("la cuenta no tiene permiso para esta operación")
                : QStringLiteral("la cuenta %1 no tiene permiso para esta operación").arg(primero));
    case 1146:
        return nombrado(QStringLiteral("la base de datos no tiene la tabla"), sinBase(primero));
    case 1205:
        return con(QStringLiteral("otro usuario tiene ocupados los registros; espere un momento "
                                  "y vuelva a intentarlo"));
    case 1180: // the storage engine could not write the commit (a full disk)
        return con(QStringLiteral("el servidor no pudo escribir los cambios"));
    case 1213:
        return con(QStringLiteral("la operación se cruzó con la de otro usuario; vuelva a "
                                  "intentarlo"));
    case 1264:
        return nombrado(QStringLiteral("un valor es demasiado grande para la columna"), primero);
    case 1406:
        return nombrado(QStringLiteral("un texto es demasiado largo para la columna"), primero);
    case 1419: // the schema's triggers, loaded on a server that keeps a binary log
        return con(QStringLiteral(
            "el servidor guarda un registro binario (log_bin) y sólo deja crear los disparadores "
            "del esquema a una cuenta con el permiso SUPER: ponga "
            "log_bin_trust_function_creators = 1 en la configuración del servidor, reinícielo "
            "y vuelva a poner al día la base de datos"));
    case 1451:
        return con(QStringLiteral("otros registros dependen de éste"));
    case 1452:
        return con(QStringLiteral("falta el registro al que éste se refiere"));
    case 1927:
        return con(QStringLiteral("el servidor cerró la conexión"));
    case 2002:
    case 2003:
        return con(QStringLiteral("no se pudo conectar con el servidor de base de datos"));
    case 2005:
        return con(QStringLiteral("no se encuentra el servidor de base de datos"));
    case 2006:
    case 2013:
    case 2055:
        return con(QStringLiteral("se perdió la comunicación con el servidor"));
    default:
        break;
    }
    // An error without a number, or of this system's own, says itself.
    if (m_number <= 0)
        return m_description;
    return con(m_description);
}
