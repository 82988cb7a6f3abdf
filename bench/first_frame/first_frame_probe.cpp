// Start-up timing for any quavelo binary, old or new, without changing it: preloaded
// (LD_PRELOAD), it wraps SDL_GL_SwapWindow and at the first present prints how many
// milliseconds have passed since QUAVELO_PROBE_T0 (nanoseconds of the realtime clock, taken
// by the caller just before the launch) and the CPU time the process has used. With
// QUAVELO_PROBE_EXIT=1 the process ends right there, so a run of seven launches costs seven
// start-ups and nothing more.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <dlfcn.h>
#include <unistd.h>

namespace {

using SwapFunction = void (*)(SDL_Window*);
bool gPresented = false;

long long NowNs() {
    timespec t{};
    clock_gettime(CLOCK_REALTIME, &t);
    return static_cast<long long>(t.tv_sec) * 1'000'000'000LL + t.tv_nsec;
}

} // namespace

extern "C" void SDL_GL_SwapWindow(SDL_Window* window) {
    static auto real = reinterpret_cast<SwapFunction>(dlsym(RTLD_NEXT, "SDL_GL_SwapWindow"));
    if (real != nullptr) real(window);
    if (gPresented) return;
    gPresented = true;
    const char* t0 = std::getenv("QUAVELO_PROBE_T0");
    if (t0 == nullptr) return;
    const double ms = static_cast<double>(NowNs() - std::atoll(t0)) / 1e6;
    // CPU time of the whole process (driver threads included): on a busy machine the wall
    // time mostly measures the queue for a core, this does not.
    timespec cpu{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
    const double cpuMs =
        static_cast<double>(cpu.tv_sec) * 1e3 + static_cast<double>(cpu.tv_nsec) / 1e6;
    std::fprintf(stderr, "first-frame-ms %.1f cpu-ms %.1f\n", ms, cpuMs);
    std::fflush(stderr);
    const char* quit = std::getenv("QUAVELO_PROBE_EXIT");
    if (quit != nullptr && quit[0] == '1') _exit(0);
}
