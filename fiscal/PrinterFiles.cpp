/*
 * Derives the printer's file paths from one data folder and does the reading and writing on them.
 * Whole files go through writeWhole, which makes the folders private and replaces the old file in
 * one step; writeJson only adds the formatting. appendTo grows a file in place and makes no
 * folders, so privateFolders must have run for its path before.
 */
#include "PrinterFiles.h"

#include "PrinterText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QSaveFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace PrinterFiles {

namespace {

constexpr QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
constexpr QFileDevice::Permissions ownerFolder = ownerOnly | QFileDevice::ExeOwner;

} // namespace

QString dataFolder()
{
    QString base = qEnvironmentVariable("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is ignored like an empty one; otherwise the files would move with
    // the program's working directory.
    if (base.isEmpty() || QDir::isRelativePath(base))
        base = QDir::homePath() + QStringLiteral("/.local/share");
    return base + QStringLiteral("/dovrana/fiscal");
}

QString memoryPath()
{
    return dataFolder() + QStringLiteral("/memory.json");
}

QString journalPath()
{
    return dataFolder() + QStringLiteral("/memory.journal");
}

QString rollPath(const QDate &day)
{
    return dataFolder() + QStringLiteral("/roll/") + day.toString(Qt::ISODate) +
           QStringLiteral(".txt");
}

QString archivePath(qint64 z)
{
    return dataFolder() + QStringLiteral("/days/Z%1.json").arg(PrinterText::number(z, 4));
}

QString markerPath()
{
    // Kept beside the fiscal folder, not in it, so that the note outlives the loss of that folder.
    return QFileInfo(dataFolder()).absolutePath() + QStringLiteral("/fiscal-printer.json");
}

bool privateFolders(const QString &path)
{
    const QString top = dataFolder();
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder))
        return false;
    // Climbs from the file's folder to the data folder, setting each level: for a roll file, first
    // fiscal/roll, then fiscal. A path outside the data folder, such as the marker's, gets its
    // folder made but no permissions changed.
    for (QString f = folder; f.startsWith(top); f = QFileInfo(f).absolutePath()) {
        if (!QFile::setPermissions(f, ownerFolder))
            return false;
        if (f.size() <= top.size())
            break;
    }
    return true;
}

bool writeWhole(const QString &path, const QByteArray &data)
{
    if (!privateFolders(path))
        return false;
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    // The new file is the owner's alone from its first byte; the rename then
    // also tightens a file an older version wrote 0644.
    if (!f.setPermissions(ownerOnly))
        return false;
    // The result need not be checked here: QSaveFile remembers a failed write and commit then
    // returns false. Until commit succeeds the previous file stays as it was.
    f.write(data);
    return f.commit();
}

bool writeJson(const QString &path, const QJsonObject &o)
{
    return writeWhole(path, QJsonDocument(o).toJson(QJsonDocument::Indented));
}

bool readJson(const QString &path, QJsonObject &out)
{
    QFile f(path);
    if (!f.exists()) {
        // Missing counts as success, so a caller that must tell it from a stored empty object has
        // to check for the file itself. On failure out is left untouched.
        out = {};
        return true;
    }
    if (!f.open(QIODevice::ReadOnly))
        return false;
    QJsonParseError e;
    const QJsonDocument d = QJsonDocument::fromJson(f.readAll(), &e);
    if (e.error != QJsonParseError::NoError || !d.isObject())
        return false;
    out = d.object();
    return true;
}

bool appendTo(const QString &path, const QByteArray &data)
{
    const int fd = ::open(QFile::encodeName(path).constData(),
                          O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    // The mode given to open applies only to a file it creates; this tightens one that already
    // existed, before any data is added.
    bool ok = ::fchmod(fd, 0600) == 0;
    const char *p = data.constData();
    qint64 left = data.size();
    while (ok && left > 0) {
        // write may take fewer bytes than asked, so the loop goes on from where it stopped; an
        // interrupted call is repeated, and any other failure ends it, possibly with part of the
        // data appended.
        const ssize_t n = ::write(fd, p, size_t(left));
        if (n < 0 && errno == EINTR)
            continue;
        ok = n > 0;
        p += n;
        left -= n;
    }
    // close comes first in the condition so that the descriptor is released even when the writing
    // failed.
    return ::close(fd) == 0 && ok;
}

} // namespace PrinterFiles
