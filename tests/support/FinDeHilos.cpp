// Linked into every test program: the program ends only once every other
// thread of it has ended.
//
// A thread that has been waited for (Qt Test's watchdog, a grid's count, a
// report's reading) may still be tearing down its thread-local storage when
// main returns; the leak checker of the sanitized build, which runs last at
// exit, stops every thread it finds and reads their stacks and storage, and
// one caught half way through its exit crashes it ("Tracer caught signal 11").
// So the exit waits here, before the leak check, for the process to be one
// thread again. A thread still running after that is a fault of the program
// or of the test, and fails the program.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <thread>
#include <unistd.h>

namespace {

int hilos()
{
    DIR *d = opendir("/proc/self/task");
    if (!d)
        return 1;
    int n = 0;
    while (const dirent *e = readdir(d))
        if (e->d_name[0] != '.')
            ++n;
    closedir(d);
    return n;
}

void esperarLosHilos()
{
    using namespace std::chrono;
    // Far more than any thread needs to finish its exit, or a count or
    // reading let go to end, on a loaded machine.
    const auto limite = steady_clock::now() + seconds(30);
    while (hilos() > 1 && steady_clock::now() < limite)
        std::this_thread::sleep_for(milliseconds(2));
    const int quedan = hilos() - 1;
    if (quedan > 0) {
        std::fprintf(stderr, "%d thread(s) still running 30 s after the tests ended\n", quedan);
        std::fflush(stderr);
        _exit(1);
    }
}

[[maybe_unused]] const int registrado = std::atexit(esperarLosHilos);

} // namespace
