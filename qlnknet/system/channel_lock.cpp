#include "qlnknet/system/channel_lock.h"

#include <errno.h>
#include <time.h>

#include "qlnknet/system/clock.h"

namespace QLNK {
namespace {

constexpr long kStepNs = 20 * 1000000L;

}  // namespace

CHANNEL_LOCK::CHANNEL_LOCK() {
    pthread_mutexattr_t attributes;
    ::pthread_mutexattr_init(&attributes);
    ::pthread_mutexattr_settype(&attributes, PTHREAD_MUTEX_ADAPTIVE_NP);
    ::pthread_mutex_init(&mutex_, &attributes);
    ::pthread_mutexattr_destroy(&attributes);
}

CHANNEL_LOCK::~CHANNEL_LOCK() {
    ::pthread_mutex_destroy(&mutex_);
}

int CHANNEL_LOCK::Take() {
    const pthread_t self = ::pthread_self();
    if (held_.load(std::memory_order_acquire) && ::pthread_equal(owner_.load(), self))
        return kLockHeldByCaller;
    if (::pthread_mutex_trylock(&mutex_) != 0) {
        // Short real waits against the library clock, which tests move.
        const std::uint32_t start = Now();
        for (;;) {
            timespec until{};
            ::clock_gettime(CLOCK_MONOTONIC, &until);
            until.tv_nsec += kStepNs;
            if (until.tv_nsec >= 1000000000L) {
                until.tv_nsec -= 1000000000L;
                ++until.tv_sec;
            }
            const int taken = ::pthread_mutex_clocklock(&mutex_, CLOCK_MONOTONIC, &until);
            if (taken == 0)
                break;
            if (taken != ETIMEDOUT)
                return kLockFailed;
            if (Since(start) >= kLockWaitMs)
                return kLockTimeout;
        }
    }
    owner_.store(self);
    held_.store(true, std::memory_order_release);
    return 0;
}

int CHANNEL_LOCK::Give() {
    if (!held_.load(std::memory_order_acquire))
        return kLockHeldByCaller;
    if (!::pthread_equal(owner_.load(), ::pthread_self()))
        return kLockWrongThread;
    held_.store(false, std::memory_order_release);
    owner_.store(pthread_t{});
    ::pthread_mutex_unlock(&mutex_);
    return 0;
}

bool CHANNEL_LOCK::Held(pthread_t* owner) const {
    const bool held = held_.load(std::memory_order_acquire);
    if (held && owner)
        *owner = owner_.load();
    return held;
}

bool CHANNEL_LOCK::HeldByCaller() const {
    return held_.load(std::memory_order_acquire) && ::pthread_equal(owner_.load(), ::pthread_self());
}

}  // namespace QLNK
