#pragma once

// The session's synchronised clock as the game clock's source: installed
// while a session is connected, removed on disconnect.

#include <cstdint>

namespace NET {

// The network library's synchronised time: whole seconds and the binary
// fraction of a second; false while the time state is not good.
class SESSION_CLOCK {
public:
    virtual ~SESSION_CLOCK() = default;
    virtual bool NetworkTime(std::uint32_t* seconds, std::uint32_t* fraction) = 0;
};

// The network time in milliseconds: seconds x 1000 plus fraction x 1000 / 2^32.
std::uint64_t NetworkMilliseconds(std::uint32_t seconds, std::uint32_t fraction);

// Makes the clock the game clock's real-time source (realTime, or the
// clock's milliseconds when null) and its frame-count source
// (SESSION::SyncTick, in net/session/session.h).
void InstallSessionClock(SESSION_CLOCK* clock, std::uint32_t (*realTime)() = nullptr);
void RemoveSessionClock();

// While on (runs on fixed frame times), an installed session clock leaves the
// game clock on its system clock, which such a run steps frame by frame: the
// online waits then count the frames' time as every other wait does, and a
// scripted run lands on the same frames whatever the machine's speed.
void SetSessionClockFrameDriven(bool on);
bool SessionClockFrameDriven();

// A session clock set by hand.
class FAKE_SESSION_CLOCK : public SESSION_CLOCK {
public:
    bool NetworkTime(std::uint32_t* seconds, std::uint32_t* fraction) override {
        *seconds = seconds_;
        *fraction = fraction_;
        return available_;
    }
    void Set(std::uint32_t seconds, std::uint32_t fraction) { seconds_ = seconds, fraction_ = fraction; }
    void SetAvailable(bool available) { available_ = available; }
    void AdvanceMilliseconds(std::uint32_t ms);

private:
    std::uint32_t seconds_ = 0;
    std::uint32_t fraction_ = 0;
    bool available_ = true;
};

}  // namespace NET
