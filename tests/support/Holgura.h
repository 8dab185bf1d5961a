#pragma once

#include <QtGlobal>

#include <time.h>

// Bounds of time that still hold when the suite runs beside other work: at
// load 30 on eight cores, and under the sanitizers.
namespace Holgura {

// What such a machine adds to an action whose own work is small beside the
// time-out it waits for: the wake-up after the time-out, and the few
// statements and paints around it. "The time-out and no longer" is measured
// as the time-out plus this, which is still far below a wait with no bound.
constexpr qint64 cargaMs = 4000;

// How long a test waits for what the program does in the background (a
// message delivered, a count, a window shown) before it gives up. A wait on a
// condition ends as soon as the condition holds: only a failure waits it whole.
constexpr int esperaMs = 30000;

// The processor time the calling thread has used, in milliseconds. A bound
// on what an action costs (a layout redone for every message, a paint for
// every step) is a bound on this: other processes on the machine take the
// processor from the test, not work from it.
inline qint64 cpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return qint64(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

} // namespace Holgura
