#pragma once

#include <QFile>
#include <QString>

#include <algorithm>
#include <vector>

// What every benchmark prints beside its figures: medians, and the
// machine's load average as the kernel gives it.
namespace Stats {

inline double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty()      ? 0
           : v.size() % 2 ? v[v.size() / 2]
                          : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// The first `fields` of /proc/loadavg (1, 5 and 15 minutes).
inline QString loadAverage(int fields = 3)
{
    QFile f(QStringLiteral("/proc/loadavg"));
    return f.open(QIODevice::ReadOnly)
               ? QString::fromLatin1(f.readAll()).section(QLatin1Char(' '), 0, fields - 1)
               : QStringLiteral("?");
}

} // namespace Stats
