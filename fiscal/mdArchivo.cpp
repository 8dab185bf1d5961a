#include "mdArchivo.h"

#include <QTime>

Q_LOGGING_CATEGORY(lcFiscal, "dovrana.fiscal", QtInfoMsg)

namespace mdArchivo {

void EscribirLog(const QString &text)
{
    qCInfo(lcFiscal).noquote() << QTime::currentTime().toString(QStringLiteral("HH:mm:ss")) + QStringLiteral("     ") + text;
}

} // namespace mdArchivo
