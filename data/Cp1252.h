#pragma once

#include <QByteArray>
#include <QString>

// The workstations' 8-bit code page (Windows-1252): the fiscal library takes
// its text in it, and older senders of messages write in it. Qt has no codec
// for it, so a table does it.
namespace Cp1252 {

// Characters outside the code page become '?' (one per character, also for
// characters outside the Basic Multilingual Plane).
QByteArray encode(const QString &text);
// Bytes the code page leaves undefined read as '?'.
QString decode(const QByteArray &bytes);

} // namespace Cp1252
