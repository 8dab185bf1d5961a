/*
 * Stamps a batch of printed lines with one shared time and appends them in a single call to the
 * day's file.
 */
#include "PaperRoll.h"

#include "PrinterFiles.h"

#include <QFileInfo>

bool PaperRoll::print(const QStringList &lines, const QDateTime &now)
{
    const QString path = PrinterFiles::rollPath(now.date());
    const QString folder = QFileInfo(path).absolutePath();
    // Permissions are set once per folder, and again if the folder has disappeared since, because
    // appendTo makes no folders.
    if (folder != m_folder || !QFileInfo::exists(folder)) {
        if (!PrinterFiles::privateFolders(path))
            return false;
        m_folder = folder;
    }
    const QString time = now.toString(QStringLiteral("HH:mm:ss"));
    QByteArray text;
    for (const QString &l : lines)
        text += (time + QStringLiteral("  ") + l + u'\n').toUtf8();
    return PrinterFiles::appendTo(path, text);
}
