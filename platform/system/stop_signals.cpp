/*
 * Turns SIGINT and SIGTERM into a flag to be polled. OnStopSignal stores the first signal number
 * in g_stopSignal, where StopRequested and StopSignal read it; once ClearStopRequest sets it back
 * to 0, the next signal counts as a first one again. g_installed tells RemoveStopSignals whether
 * there may be handlers to take back.
 */
#include "platform/system/stop_signals.h"

#include <signal.h>

#include <atomic>

namespace platform {

namespace {

static_assert(std::atomic<int>::is_always_lock_free, "the handler needs a lock-free flag");

std::atomic<int> g_stopSignal{0};
bool g_installed = false;

void OnStopSignal(int signal) {
    int expected = 0;
    if (g_stopSignal.compare_exchange_strong(expected, signal))
        return;
    // Asked twice: the default action ends the process now.
    struct sigaction action {};
    // The signal is blocked while its own handler runs, so the one raised here stays pending and
    // takes effect when the handler returns.
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    ::sigaction(signal, &action, nullptr);
    ::raise(signal);
}

bool Install(int signal) {
    struct sigaction current {};
    if (::sigaction(signal, nullptr, &current) != 0)
        return false;
    if (signal == SIGINT && current.sa_handler == SIG_IGN)
        return true;
    struct sigaction action {};
    action.sa_handler = &OnStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    return ::sigaction(signal, &action, nullptr) == 0;
}

void Restore(int signal) {
    struct sigaction current {};
    // A handler that someone else has installed since is left alone.
    if (::sigaction(signal, nullptr, &current) != 0 || current.sa_handler != &OnStopSignal)
        return;
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    ::sigaction(signal, &action, nullptr);
}

}  // namespace

bool InstallStopSignals() {
    // Set before the attempts, so that RemoveStopSignals also undoes a half-finished install.
    g_installed = true;
    const bool interrupt = Install(SIGINT);
    const bool terminate = Install(SIGTERM);
    return interrupt && terminate;
}

void RemoveStopSignals() {
    if (g_installed) {
        Restore(SIGINT);
        Restore(SIGTERM);
        g_installed = false;
    }
    g_stopSignal.store(0);
}

bool StopRequested() {
    return g_stopSignal.load() != 0;
}

int StopSignal() {
    return g_stopSignal.load();
}

void ClearStopRequest() {
    g_stopSignal.store(0);
}

}  // namespace platform
