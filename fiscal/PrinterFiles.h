#pragma once

#include <QByteArray>
#include <QDate>
#include <QJsonObject>
#include <QString>

// Where the virtual fiscal printer keeps its files, and how it writes them.
// Its folder is the owner's alone (0700) and its files too (0600): they hold
// every customer's name, identity number, address and telephone.
namespace PrinterFiles {

// $XDG_DATA_HOME/dovrana/fiscal (~/.local/share/dovrana/fiscal).
QString dataFolder();
QString memoryPath();
QString journalPath();
QString rollPath(const QDate &day);
// The documents of the day the Z report numbered `z` closed.
QString archivePath(qint64 z);
// The note that this workstation's printer has held documents.
QString markerPath();

// The printer's folders, from its data folder down to the one of `path`,
// made and kept the owner's alone.
bool privateFolders(const QString &path);
// Writes a whole file, to a temporary file renamed over the last.
bool writeWhole(const QString &path, const QByteArray &data);
bool writeJson(const QString &path, const QJsonObject &o);
// A missing file is an empty object; an unreadable one is an error.
bool readJson(const QString &path, QJsonObject &out);
// Appends to a file the owner's alone, making it if need be.
bool appendTo(const QString &path, const QByteArray &data);

} // namespace PrinterFiles
