#pragma once

#include <QString>

namespace mdutil {

// "True" when the value is true, else "False".
inline QString BoolATexto(bool value)
{
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

// A status or error word of the printer for the trace: capital hexadecimal
// digits without leading zeros, a negative word as its two's complement.
inline QString PalabraHex(qint32 word)
{
    return QString::number(quint32(word), 16).toUpper();
}

// The trace line of a command's outcome: "SendCmd = True status = 1A error = 0".
inline QString ResultadoComando(const QString &operation, bool result, qint32 status, qint32 error)
{
    return operation + QStringLiteral(" = ") + BoolATexto(result) + QStringLiteral(" status = ") +
           PalabraHex(status) + QStringLiteral(" error = ") + PalabraHex(error);
}

} // namespace mdutil
