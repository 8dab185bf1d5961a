#pragma once

#include <QLoggingCategory>
#include <QString>

Q_DECLARE_LOGGING_CATEGORY(lcFiscal)

namespace mdArchivo {

// The trace of a fiscal job: the current time, five blanks and the text, to
// the program's log under the category "dovrana.fiscal". Only fixed step
// texts, command texts and results go through it.
void EscribirLog(const QString &text);

} // namespace mdArchivo
