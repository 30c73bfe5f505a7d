#include "qlnknet/system/channel_lock.h"

#include <chrono>

#include "qlnknet/system/clock.h"

namespace QLNK {

int CHANNEL_LOCK::Take() {
    std::unique_lock<std::mutex> guard(mutex_);
    const pthread_t self = ::pthread_self();
    if (held_ && ::pthread_equal(owner_, self))
        return kLockHeldByCaller;
    const std::uint32_t start = Now();
    while (held_) {
        // Short real waits against the library clock, which tests move.
        if (Since(start) >= kLockWaitMs)
            return kLockTimeout;
        released_.wait_for(guard, std::chrono::milliseconds(20));
    }
    held_ = true;
    owner_ = self;
    return 0;
}

int CHANNEL_LOCK::Give() {
    std::unique_lock<std::mutex> guard(mutex_);
    if (!held_)
        return kLockHeldByCaller;
    if (!::pthread_equal(owner_, ::pthread_self()))
        return kLockWrongThread;
    held_ = false;
    owner_ = pthread_t{};
    guard.unlock();
    released_.notify_one();
    return 0;
}

bool CHANNEL_LOCK::Held(pthread_t* owner) const {
    std::lock_guard<std::mutex> guard(mutex_);
    if (held_ && owner)
        *owner = owner_;
    return held_;
}

bool CHANNEL_LOCK::HeldByCaller() const {
    std::lock_guard<std::mutex> guard(mutex_);
    return held_ && ::pthread_equal(owner_, ::pthread_self());
}

}  // namespace QLNK
