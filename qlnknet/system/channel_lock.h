#pragma once

// The lock that serialises the channel: a mutex that remembers its owning
// thread. A take waits at most 10 s of the library clock. The mutex spins
// briefly before it sleeps: the channel holds it for microseconds, and a
// thread put to sleep and woken for each packet would cost more than the
// packet.

#include <pthread.h>

#include <atomic>
#include <cstdint>

namespace QLNK {

inline constexpr int kLockHeldByCaller = -1001;  // take: already ours; give: nobody holds it
inline constexpr int kLockTimeout = -1002;
inline constexpr int kLockFailed = -1003;
inline constexpr int kLockWrongThread = -1004;
inline constexpr std::uint32_t kLockWaitMs = 10000;

class CHANNEL_LOCK {
public:
    CHANNEL_LOCK();
    ~CHANNEL_LOCK();
    CHANNEL_LOCK(const CHANNEL_LOCK&) = delete;
    CHANNEL_LOCK& operator=(const CHANNEL_LOCK&) = delete;

    // 0 or one of the results above.
    int Take();
    int Give();
    // The owning thread, or none.
    bool Held(pthread_t* owner) const;
    bool HeldByCaller() const;

private:
    pthread_mutex_t mutex_;
    std::atomic<bool> held_{false};
    std::atomic<pthread_t> owner_{};
};

}  // namespace QLNK
