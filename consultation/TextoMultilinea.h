#pragma once

#include <QPlainTextEdit>
#include <QString>

// The window's multi-line boxes store their line breaks as CR LF, as the
// clinic's older rows hold them, and show them as plain line breaks.
namespace TextoMultilinea {

inline QString guardado(const QPlainTextEdit *box)
{
    return box->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

inline void mostrar(QPlainTextEdit *box, const QString &stored)
{
    box->setPlainText(QString(stored).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

} // namespace TextoMultilinea
