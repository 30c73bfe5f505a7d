#include "qlnknet/system/worker_thread.h"

#include <limits.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "qlnknet/log/log.h"

namespace QLNK {
namespace {

// Room for the formatting of log lines (and a sanitizer's own frames).
constexpr std::size_t kStackBytes = 256 * 1024;
constexpr int kJoinSeconds = 5;

}  // namespace

WORKER_THREAD::~WORKER_THREAD() {
    Stop(nullptr);
}

void* WORKER_THREAD::Entry(void* self) {
    auto* thread = static_cast<WORKER_THREAD*>(self);
    thread->state_ = kRunning;
    thread->exitCode_ = thread->function_();
    thread->state_ = kIdle;
    return nullptr;
}

int WORKER_THREAD::Start(std::function<int()> function) {
    if (started_ || state_ != kIdle)
        return -145;
    function_ = std::move(function);
    stop_ = false;
    state_ = kStarting;
    pthread_attr_t attributes;
    ::pthread_attr_init(&attributes);
    const std::size_t least = static_cast<std::size_t>(PTHREAD_STACK_MIN);
    ::pthread_attr_setstacksize(&attributes, kStackBytes < least ? least : kStackBytes);
    const int created = ::pthread_create(&thread_, &attributes, &Entry, this);
    ::pthread_attr_destroy(&attributes);
    if (created != 0) {
        state_ = kIdle;
        return -145;
    }
    started_ = true;
    // The thread runs within 1.1 s on any machine that can run the library.
    for (int look = 0; look < 110 && state_ == kStarting; ++look)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return state_ == kStarting ? -140 : 0;
}

void WORKER_THREAD::Stop(LOG* log) {
    if (!started_)
        return;
    stop_ = true;
    timespec deadline{};
    ::clock_gettime(CLOCK_REALTIME, &deadline);
    deadline.tv_sec += kJoinSeconds;
    if (::pthread_timedjoin_np(thread_, nullptr, &deadline) != 0) {
        // A thread cannot be ended from outside safely: it is left to end on its own.
        ::pthread_detach(thread_);
        if (log)
            log->Write("ERROR! Thread did not stop in %d s - detached.\n", kJoinSeconds);
    }
    started_ = false;
    state_ = kIdle;
}

}  // namespace QLNK
