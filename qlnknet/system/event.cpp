#include "qlnknet/system/event.h"

#include <chrono>

#include "qlnknet/system/clock.h"

namespace QLNK {

void EVENT::Signal() {
    {
        std::lock_guard<std::mutex> guard(mutex_);
        set_ = true;
    }
    signalled_.notify_one();
}

void EVENT::Reset() {
    std::lock_guard<std::mutex> guard(mutex_);
    set_ = false;
}

int EVENT::Wait(std::uint32_t timeoutMs) {
    std::unique_lock<std::mutex> guard(mutex_);
    const std::uint32_t start = Now();
    while (!set_) {
        const std::uint32_t passed = Since(start);
        if (passed >= timeoutMs)
            return kWaitTimedOut;
        // Slices of real time against the library clock, which tests move.
        const std::uint32_t slice = timeoutMs - passed < 20 ? timeoutMs - passed : 20;
        signalled_.wait_for(guard, std::chrono::milliseconds(slice));
    }
    set_ = false;
    return 0;
}

}  // namespace QLNK
