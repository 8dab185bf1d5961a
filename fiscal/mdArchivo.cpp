#include "mdArchivo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTime>

namespace mdArchivo {

QString rutaTraza()
{
    QString base = qEnvironmentVariable("XDG_DATA_HOME");
    if (base.isEmpty() || QDir::isRelativePath(base))
        base = QDir::homePath() + QStringLiteral("/.local/share");
    return base + QStringLiteral("/dovrana/fiscal.log");
}

void EscribirLog(const QString &text)
{
    const QString path = rutaTraza();
    const QString folder = QFileInfo(path).absolutePath();
    // The folder is made once, not for each of a document's many lines; made
    // again when it has gone since.
    static QString hecha;
    if (folder != hecha && QDir().mkpath(folder))
        hecha = folder;
    QFile f(path);
    constexpr QIODevice::OpenMode modo = QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text;
    // The trace is a record of the steps, never a reason to stop a fiscal job:
    // a file that cannot be written loses the line.
    if (!f.open(modo) && !(QDir().mkpath(folder) && f.open(modo)))
        return;
    f.write((QTime::currentTime().toString(QStringLiteral("HH:mm:ss")) + QStringLiteral("     ") +
             text + u'\n')
                .toUtf8());
}

} // namespace mdArchivo
