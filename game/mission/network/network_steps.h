#pragma once

// An online mission's network steps: the wait for the server to take the
// player into the game (the connecting dialog after 3 s), the wait for the
// game clock to settle (2 s after the last clock message, at most 15 s),
// and each flying frame's state messages paced by the session, the stale
// remote objects, the batches and the airfield answers. Beside them the
// pilot file's save interval. Everything goes through MISSION_NETWORK.

#include <cstdint>

struct MISSION_NETWORK;

namespace MISSION_LOOP {

// The pacing of the state messages (the session holds one): due at a game
// time; each advance sets the next due time and grows the interval by its
// step up to its limit.
class STATE_PACER {
public:
    STATE_PACER(std::uint32_t interval, std::uint32_t limit, std::uint32_t step)
        : interval_(interval), limit_(limit), step_(step) {}
    bool IsDue(std::uint32_t gameTime) const { return static_cast<std::int32_t>(gameTime - due_) >= 0; }
    void Advance(std::uint32_t gameTime);
    std::uint32_t Due() const { return due_; }
    std::uint32_t Interval() const { return interval_; }

private:
    std::uint32_t due_ = 0;
    std::uint32_t interval_;
    std::uint32_t limit_;
    std::uint32_t step_;
};

// The next call of the pilot file's save: a minute online, 10 s offline.
std::uint32_t NextPilotSave(std::uint32_t gameTime, bool session);

class NETWORK_STEPS {
public:
    static constexpr int kConnectingText = 168;
    static constexpr int kConnectingTimeoutMs = 30000;
    static constexpr std::uint32_t kDialogDelayMs = 3000;
    static constexpr std::uint32_t kClockSettleMs = 2000;
    static constexpr std::uint32_t kClockWaitMs = 15000;
    static constexpr std::uint32_t kStalledMs = 500;
    static constexpr std::uint32_t kAiHostStalledMs = 750;
    static constexpr std::uint32_t kAiHostStatesMs = 10000;
    static constexpr std::uint32_t kAiHostBeaconMs = 300000;
    static constexpr std::uint8_t kAiHostBeaconCode = 89;

    // What the frame does after a waiting step's frame.
    enum class NEXT { STAY, CLOCK_WAIT, START_FRAME, END_FLYING };

    // Made with an online mission (its player tables start over).
    explicit NETWORK_STEPS(MISSION_NETWORK& network);
    ~NETWORK_STEPS();
    NETWORK_STEPS(const NETWORK_STEPS&) = delete;
    NETWORK_STEPS& operator=(const NETWORK_STEPS&) = delete;

    NEXT WaitForJoin(bool& stopKeyCapture, bool& startKeyCapture);
    NEXT WaitForClock();
    // tickTime: the mission's tick time (the AI host's beacon runs on it).
    void NetworkFrameStep(std::int32_t tickTime);

private:
    MISSION_NETWORK& network_;
    bool joinDone_ = false;
    bool waiting_ = false;
    std::uint32_t waitStart_ = 0;
    std::uint32_t stepStart_ = 0;
    std::uint32_t lastSecond_ = 0;
    std::uint32_t lastAiHostStates_ = 0;
    std::int32_t lastBeacon_ = 0;
    bool beaconSent_ = false;
};

}  // namespace MISSION_LOOP
