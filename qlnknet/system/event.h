#pragma once

// An automatic-reset event: one wait takes one signal.

#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace QLNK {

inline constexpr int kWaitTimedOut = -140;

class EVENT {
public:
    void Signal();
    void Reset();
    // 0 when signalled within the time (library milliseconds), else -140.
    int Wait(std::uint32_t timeoutMs);

private:
    std::mutex mutex_;
    std::condition_variable signalled_;
    bool set_ = false;
};

}  // namespace QLNK
