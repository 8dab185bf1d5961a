#pragma once

#include <QString>

namespace mdutil {

// "True" when the value is true, else "False".
inline QString BoolATexto(bool value) { return value ? QStringLiteral("True") : QStringLiteral("False"); }

} // namespace mdutil
