/*
 * Finds, checks, reads and writes the workstation's INI settings file through QSettings. The
 * checks return an empty Resultado when the file passes and a Rechazo with the message to show
 * when it does not. load converts values without judging them, so check has to run before it if
 * the numbers are to be relied on. Both connections pass through one pair of helpers, which share
 * their key names with the table of numeric ranges in check.
 */
#include "Settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QSysInfo>

#include <algorithm>

#include <sys/stat.h>
#include <unistd.h>

QString WorkstationSettings::filePath()
{
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    // An unset variable and an empty one read alike here, and both fall back to the .config folder
    // of the home directory.
    if (base.isEmpty())
        base = QDir::homePath() + "/.config";
    return base + "/dovrana/dovrana.conf";
}

// Reads one connection from its group, so that with the group "server" the key "port" is
// "server/port". A missing key takes the default given beside it.
static ConnectionSettings readConnection(QSettings &s, const QString &group,
                                         const QString &defaultHost)
{
    ConnectionSettings c;
    s.beginGroup(group);
    c.host = s.value("host", defaultHost).toString();
    c.port = s.value("port", 3306).toInt();
    c.socket = s.value("socket").toString();
    c.account = s.value("account").toString();
    c.password = s.value("password").toString();
    c.compress = s.value("compress", false).toBool();
    // For the time-outs the default is the value the field already has, so the 10, 8 and 5 seconds
    // are written in ConnectionSettings alone.
    c.timeout = s.value("timeout", c.timeout).toInt();
    c.lockTimeout = s.value("lock_timeout", c.lockTimeout).toInt();
    c.connectTimeout = s.value("connect_timeout", c.connectTimeout).toInt();
    s.endGroup();
    return c;
}

// The keys must stay the same as in readConnection, and for the port and the time-outs also as in
// check's table. A key renamed here alone would be saved, and then load would give the default
// instead.
static void writeConnection(QSettings &s, const QString &group, const ConnectionSettings &c)
{
    s.beginGroup(group);
    s.setValue("host", c.host);
    s.setValue("port", c.port);
    s.setValue("socket", c.socket);
    s.setValue("account", c.account);
    s.setValue("password", c.password);
    s.setValue("compress", c.compress);
    s.setValue("timeout", c.timeout);
    s.setValue("lock_timeout", c.lockTimeout);
    s.setValue("connect_timeout", c.connectTimeout);
    s.endGroup();
}

WorkstationSettings WorkstationSettings::load(const QString &path)
{
    QSettings s(path, QSettings::IniFormat);
    WorkstationSettings w;
    w.server = readConnection(s, "server", "localhost");
    w.local = readConnection(s, "workstation", "localhost");
    w.messagePort = s.value("messages/port", 1234).toInt();
    w.messageGroup = s.value("messages/grupo").toString().trimmed();
    // A list of several networks is read back by QSettings as a list.
    w.messageNetworks = s.value("messages/redes").toStringList().join(QLatin1Char(','));
    w.mantenimientoUsuario = s.value("mantenimiento/usuario").toString();
    w.mantenimientoClave = s.value("mantenimiento/clave").toString();
    w.mantenimientoCodigo = s.value("mantenimiento/codigo").toString();
    return w;
}

// Goes from the raw bytes to the shape of the lines and then to the numbers, and stops at the
// first fault. The text is examined before QSettings parses it, so the message can give the number
// of the offending line.
Resultado<void> WorkstationSettings::check(const QString &path)
{
    auto fault = [&](const QString &what) {
        return Rechazo{
            QStringLiteral("El archivo de configuración %1 no se puede usar: %2").arg(path, what)};
    };
    QFile f(path);
    if (!f.exists())
        return {};
    if (!f.open(QIODevice::ReadOnly))
        return fault(QStringLiteral("no se puede leer (%1).").arg(f.errorString()));
    const QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError)
        return fault(QStringLiteral("no se puede leer (%1).").arg(f.errorString()));
    // Stateless makes a character cut off at the end of the file count as an error, instead of
    // being held back for a next call.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    if (utf8.hasError())
        return fault(QStringLiteral("no es un archivo de texto (UTF-8)."));
    // What QSettings would pass over in silence: a line that is neither a
    // group, a value nor a comment means the file is not what it should be.
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        // Trimming also removes the '\r' of a file with Windows line ends, which would otherwise
        // count as a control character below.
        const QString line = lines[i].trimmed();
        const bool control = std::any_of(line.begin(), line.end(),
                                         [](QChar c) { return c.unicode() < 32 && c != u'\t'; });
        // More than two characters are asked for, so "[]" is not taken for a group.
        const bool group =
            line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']')) && line.size() > 2;
        // The sign must come after at least one character: "=5" is refused, while "socket=" passes
        // as an empty value.
        const bool value = line.indexOf(QLatin1Char('=')) > 0;
        const bool comment = line.startsWith(QLatin1Char(';')) || line.startsWith(QLatin1Char('#'));
        // A control character other than a tab condemns the line even if it is a comment.
        if (!line.isEmpty() && (control || !(group || value || comment)))
            return fault(
                QStringLiteral("la línea %1 no es un grupo [nombre] ni un valor nombre=valor.")
                    .arg(i + 1));
    }
    QSettings s(path, QSettings::IniFormat);
    if (s.status() != QSettings::NoError)
        return fault(s.status() == QSettings::AccessError
                         ? QStringLiteral("no se puede leer.")
                         : QStringLiteral("su formato no es válido."));
    struct Numero
    {
        const char *clave;
        int desde, hasta;
        const char *debe;
    };
    // These are the keys load converts with toInt. A new numeric setting needs its row here to be
    // checked, with both limits included in the range.
    static const Numero numeros[] = {
        {"server/port", 1, 65535, "un puerto de 1 a 65535"},
        {"workstation/port", 1, 65535, "un puerto de 1 a 65535"},
        {"messages/port", 1, 65535, "un puerto de 1 a 65535"},
        {"server/timeout", 1, 3600, "segundos, de 1 a 3600"},
        {"server/lock_timeout", 1, 3600, "segundos, de 1 a 3600"},
        {"server/connect_timeout", 1, 3600, "segundos, de 1 a 3600"},
        {"workstation/timeout", 1, 3600, "segundos, de 1 a 3600"},
        {"workstation/lock_timeout", 1, 3600, "segundos, de 1 a 3600"},
        {"workstation/connect_timeout", 1, 3600, "segundos, de 1 a 3600"},
    };
    for (const Numero &n : numeros) {
        const QString clave = QString::fromLatin1(n.clave);
        // An absent key is no fault, since load gives it its default.
        if (!s.contains(clave))
            continue;
        const QString valor = s.value(clave).toString().trimmed();
        bool ok = false;
        // An empty value, a text such as "10s" and a number too large for an int all leave ok
        // false.
        const int v = valor.toInt(&ok);
        if (!ok || v < n.desde || v > n.hasta) {
            // Splits "server/lock_timeout" into "server" and "lock_timeout", so the message names
            // the group and the key as they stand in the file.
            const int barra = clave.indexOf(QLatin1Char('/'));
            return fault(QStringLiteral("en [%1], %2=%3 no es válido: debe ser %4.")
                             .arg(clave.left(barra), clave.mid(barra + 1), valor,
                                  QString::fromLatin1(n.debe)));
        }
    }
    return {};
}

// Looks for one line that is neither blank nor a comment and passes as soon as it finds it.
// Whether that line makes sense is left to check.
Resultado<void> WorkstationSettings::checkPresent(const QString &path)
{
    auto fault = [&](const QString &what) {
        return Rechazo{
            QStringLiteral("El archivo de configuración %1 %2. Créelo con «dovrana-admin "
                           "configure» o escríbalo como indica el README, «A clinic's "
                           "server»; en un equipo con su propia base de datos, "
                           "scripts/run lo crea.")
                .arg(path, what)};
    };
    QFile f(path);
    if (!f.exists())
        return fault(QStringLiteral("no existe"));
    // One that cannot be read is told by check(), with the reason.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    for (const QString &l : lines) {
        const QString line = l.trimmed();
        if (!line.isEmpty() && !line.startsWith(QLatin1Char(';')) &&
            !line.startsWith(QLatin1Char('#')))
            return {};
    }
    return fault(QStringLiteral("está vacío"));
}

Resultado<void> WorkstationSettings::checkPermissions(const QString &path)
{
    struct stat st;
    const QByteArray name = QFile::encodeName(path);
    if (::stat(name.constData(), &st) != 0)
        return {}; // nothing to protect yet
    // The mask takes the group's and the others' permission bits: 0644 leaves 044 and goes on,
    // 0600 leaves 0 and passes.
    if ((st.st_mode & 077) == 0)
        return {};
    // The owner is compared first because root could change the mode of somebody else's file. If
    // chmod fails on the user's own file, the refusal below is returned as well.
    if (st.st_uid == ::geteuid() && ::chmod(name.constData(), 0600) == 0) {
        qWarning("%s was readable by other users; it holds two passwords and is now readable by "
                 "its owner only",
                 name.constData());
        return {};
    }
    return Rechazo{
        QStringLiteral("El archivo de configuración %1 puede ser leído por otros usuarios y "
                       "guarda dos contraseñas. Su dueño debe dejarlo legible solo para él "
                       "(chmod 600 %1).")
            .arg(path)};
}

// Prepares the folder and the file's mode first, then writes the values over what the file already
// holds. Keys not set here, such as estacion/id, keep their values.
Resultado<void> WorkstationSettings::save(const QString &path) const
{
    QFileInfo info(path);
    if (!QDir().mkpath(info.absolutePath()))
        return Rechazo{QStringLiteral("No se puede crear la carpeta %1").arg(info.absolutePath())};
    // The folder is private too: the settings are rewritten through a
    // temporary file beside the real one.
    ::chmod(QFile::encodeName(info.absolutePath()).constData(), 0700);
    // Create the file owner-only before anything is written into it.
    {
        // ReadWrite creates a missing file but does not empty an existing one. The inner block
        // closes the file before QSettings opens it.
        QFile f(path);
        if (!f.open(QIODevice::ReadWrite))
            return Rechazo{f.errorString()};
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    QSettings s(path, QSettings::IniFormat);
    writeConnection(s, "server", server);
    writeConnection(s, "workstation", local);
    s.setValue("messages/port", messagePort);
    s.setValue("messages/grupo", messageGroup);
    s.setValue("messages/redes", messageNetworks);
    // Without a user, the group is not added to a file that lacks one. If the file already names a
    // user the group is written even when empty, so that clearing the credentials replaces the old
    // ones.
    if (!mantenimientoUsuario.isEmpty() || s.contains("mantenimiento/usuario")) {
        s.setValue("mantenimiento/usuario", mantenimientoUsuario);
        s.setValue("mantenimiento/clave", mantenimientoClave);
        s.setValue("mantenimiento/codigo", mantenimientoCodigo);
    }
    // Writes now instead of when s is destroyed, so that the mode is set on the finished file and
    // status() tells how the writing went.
    s.sync();
    ::chmod(QFile::encodeName(path).constData(), 0600);
    if (s.status() != QSettings::NoError)
        return Rechazo{QStringLiteral("No se pudo escribir %1").arg(path)};
    return {};
}

QString WorkstationSettings::identidadEstacion(const QString &path)
{
    QSettings s(path, QSettings::IniFormat);
    QString id = s.value("estacion/id").toString().trimmed();
    if (!id.isEmpty())
        return id;
    id = QSysInfo::machineHostName();
    if (id.isEmpty())
        id = QStringLiteral("estacion");
    // The name is stored only in a file that already exists. Creating one here would make
    // checkPresent accept a configuration that has no connections in it.
    if (QFile::exists(path)) {
        s.setValue("estacion/id", id);
        s.sync();
        ::chmod(QFile::encodeName(path).constData(), 0600);
    }
    return id;
}

QString ConnectionSettings::lugar() const
{
    // The client uses the socket only for the local host, as abrirConexion
    // hands it over.
    if (!socket.isEmpty() && (host.isEmpty() || host == QLatin1String("localhost")))
        return QStringLiteral("el socket %1").arg(socket);
    return QStringLiteral("el equipo %1, puerto %2")
        .arg(host.isEmpty() ? QStringLiteral("localhost") : host)
        .arg(port);
}
