#include "Settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QSysInfo>

#include <sys/stat.h>
#include <unistd.h>

QString WorkstationSettings::filePath()
{
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (base.isEmpty())
        base = QDir::homePath() + "/.config";
    return base + "/dovrana/dovrana.conf";
}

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
    s.endGroup();
    return c;
}

static void writeConnection(QSettings &s, const QString &group, const ConnectionSettings &c)
{
    s.beginGroup(group);
    s.setValue("host", c.host);
    s.setValue("port", c.port);
    s.setValue("socket", c.socket);
    s.setValue("account", c.account);
    s.setValue("password", c.password);
    s.setValue("compress", c.compress);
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

bool WorkstationSettings::checkPermissions(QString *error, const QString &path)
{
    struct stat st;
    const QByteArray name = QFile::encodeName(path);
    if (::stat(name.constData(), &st) != 0)
        return true; // nothing to protect yet
    if ((st.st_mode & 077) == 0)
        return true;
    if (st.st_uid == ::geteuid() && ::chmod(name.constData(), 0600) == 0) {
        qWarning("%s was readable by other users; it holds two passwords and is now readable by its owner only",
                 name.constData());
        return true;
    }
    if (error)
        *error = QStringLiteral("El archivo de configuración %1 puede ser leído por otros usuarios y "
                                "guarda dos contraseñas. Su dueño debe dejarlo legible solo para él "
                                "(chmod 600 %1).")
                     .arg(path);
    return false;
}

bool WorkstationSettings::save(QString *error, const QString &path) const
{
    QFileInfo info(path);
    if (!QDir().mkpath(info.absolutePath())) {
        if (error)
            *error = QStringLiteral("No se puede crear la carpeta %1").arg(info.absolutePath());
        return false;
    }
    // The folder is private too: the settings are rewritten through a
    // temporary file beside the real one.
    ::chmod(QFile::encodeName(info.absolutePath()).constData(), 0700);
    // Create the file owner-only before anything is written into it.
    {
        QFile f(path);
        if (!f.open(QIODevice::ReadWrite)) {
            if (error)
                *error = f.errorString();
            return false;
        }
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    QSettings s(path, QSettings::IniFormat);
    writeConnection(s, "server", server);
    writeConnection(s, "workstation", local);
    s.setValue("messages/port", messagePort);
    s.setValue("messages/grupo", messageGroup);
    s.setValue("messages/redes", messageNetworks);
    if (!mantenimientoUsuario.isEmpty() || s.contains("mantenimiento/usuario")) {
        s.setValue("mantenimiento/usuario", mantenimientoUsuario);
        s.setValue("mantenimiento/clave", mantenimientoClave);
        s.setValue("mantenimiento/codigo", mantenimientoCodigo);
    }
    s.sync();
    ::chmod(QFile::encodeName(path).constData(), 0600);
    if (s.status() != QSettings::NoError) {
        if (error)
            *error = QStringLiteral("No se pudo escribir %1").arg(path);
        return false;
    }
    return true;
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
    if (QFile::exists(path)) {
        s.setValue("estacion/id", id);
        s.sync();
        ::chmod(QFile::encodeName(path).constData(), 0600);
    }
    return id;
}
