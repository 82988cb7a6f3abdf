// The stop-signal handler: only async-signal-safe calls (a flag, signal, raise).
#include "platform/stop_signal.h"

#include <csignal>

namespace platform {
namespace {

volatile std::sig_atomic_t gStop = 0;

void OnStopSignal(int signal) {
    if (gStop) {
        std::signal(signal, SIG_DFL);
        std::raise(signal);
        return;
    }
    gStop = 1;
}

} // namespace

void InstallStopSignals() {
    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);
}

bool StopRequested() {
    return gStop != 0;
}

void ClearStopRequest() {
    gStop = 0;
}

} // namespace platform
