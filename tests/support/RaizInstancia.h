#pragma once

#include <QString>

#include <pwd.h>
#include <unistd.h>

// The root of a private instance that scripts/db made: the user who owns it,
// logged in through the instance's socket with no password.
inline QString raizInstancia()
{
    const passwd *pw = ::getpwuid(::geteuid());
    return pw ? QString::fromLocal8Bit(pw->pw_name) : QStringLiteral("root");
}
