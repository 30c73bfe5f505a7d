#pragma once

// A library thread on pthreads: started with a stack of its own size, and
// stopped cooperatively (the function polls StopRequested) with a timed join.

#include <pthread.h>

#include <atomic>
#include <functional>

namespace QLNK {

class LOG;

class WORKER_THREAD {
public:
    enum STATE { kIdle = 2, kStarting = 1, kRunning = 3 };

    WORKER_THREAD() = default;
    ~WORKER_THREAD();
    WORKER_THREAD(const WORKER_THREAD&) = delete;
    WORKER_THREAD& operator=(const WORKER_THREAD&) = delete;

    // 0; -140 when the thread did not start running in time; -145 when it could not be made.
    int Start(std::function<int()> function);
    // Asks the thread to stop and joins it; a thread that does not end within
    // the join time is detached and reported to the log.
    void Stop(LOG* log);
    bool StopRequested() const { return stop_.load(); }
    int ExitCode() const { return exitCode_.load(); }
    bool Running() const { return started_; }

private:
    static void* Entry(void* self);

    pthread_t thread_{};
    bool started_ = false;
    std::atomic<int> state_{kIdle};
    std::atomic<bool> stop_{false};
    std::atomic<int> exitCode_{0};
    std::function<int()> function_;
};

}  // namespace QLNK
