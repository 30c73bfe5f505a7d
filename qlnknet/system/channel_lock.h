#pragma once

// The lock that serialises the channel: a mutex that remembers its owning
// thread. A take waits at most 10 s of the library clock.

#include <pthread.h>

#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace QLNK {

inline constexpr int kLockHeldByCaller = -1001;  // take: already ours; give: nobody holds it
inline constexpr int kLockTimeout = -1002;
inline constexpr int kLockFailed = -1003;
inline constexpr int kLockWrongThread = -1004;
inline constexpr std::uint32_t kLockWaitMs = 10000;

class CHANNEL_LOCK {
public:
    // 0 or one of the results above.
    int Take();
    int Give();
    // The owning thread, or none.
    bool Held(pthread_t* owner) const;
    bool HeldByCaller() const;

private:
    mutable std::mutex mutex_;
    std::condition_variable released_;
    bool held_ = false;
    pthread_t owner_{};
};

}  // namespace QLNK
