#pragma once

// The network clock: the server's time estimated from request and reply
// stamps in the manner of NTP (64-bit 32.32 times), corrected for the drift
// of the local clock at level 2 and above, and never running backwards.
// Every call runs under the channel lock; times and library milliseconds
// come in as arguments, so the rules are checked without waiting. Every
// comparison of library milliseconds is a signed 32-bit difference.

#include <cstdint>
#include <functional>

namespace QLNK {

class LOG;

enum TIME_STATE : int {
    kTimeNotStarted = 0,
    kTimeFirstSync = 1,
    kTimeSampling = 2,
    kTimeSynchronised = 3,
    kTimeSuspended = 4,
    kTimeNoAnswer = 5,
};

// True when library time a is at or after b.
inline bool Reached(std::uint32_t a, std::uint32_t b) {
    return static_cast<std::int32_t>(a - b) >= 0;
}

class TIME_SYNC {
public:
    static constexpr int kQueueEntries = 64;
    static constexpr int kRingEntries = 8;
    // Sends a request of its own carrying this time index: 0 or a send error.
    using SENDER = std::function<int(std::uint16_t index)>;

    explicit TIME_SYNC(LOG& log) : log_(log) {}
    void SetSender(SENDER sender) { sender_ = std::move(sender); }

    // The start of the network layer: everything, the last values returned included.
    void Reset();
    // A new connection: the state and sampling (the last values returned stay).
    void NewConnection();
    void SetServerBase(std::uint32_t seconds, std::uint32_t fraction);
    // STATUS moves the server's base time by its step (level above 0).
    void AdvanceServerBase(std::uint32_t ms);

    // The first synchronisation begins: 0 (level 0 is then done) or the send error.
    int Begin(int level, std::uint32_t now, std::uint64_t local);
    // At the first synchronisation's deadline: 0 after sending another
    // request, 1 when it ended with the best sample, -109 when the queue overflowed.
    // Once per connection without any answer, movePort runs before the next request.
    int FirstSyncDeadline(std::uint32_t now, std::uint64_t local, const std::function<void()>& movePort);
    void OnReply(const std::uint8_t* section, std::uint16_t currentStatus, std::uint32_t now,
                 std::uint64_t local);
    // The receive thread's step: 0, or -109 when the server stopped answering.
    int Tick(std::uint32_t now, std::uint32_t lastSend, std::uint32_t lastReceive, std::uint64_t local);
    void Suspend();
    void Resume(std::uint32_t now, std::uint64_t local);

    // The network time for a local time (never behind the last one returned).
    std::uint64_t NetworkTime(std::uint64_t local);
    // The millisecond count of qlnkGetTime for a network time.
    std::uint32_t Milliseconds(std::uint64_t network);

    int State() const { return state_; }
    int Level() const { return level_; }
    int Sent() const { return sent_; }
    int Received() const { return received_; }
    int ValidSamples() const { return valid_; }
    std::uint32_t NextRequestTime() const { return nextRequest_; }
    bool RequestsWanted() const { return wanted_; }
    std::int64_t BaseOffset() const { return baseOffset_; }
    // Set when a synchronisation completes (read and cleared by the waiter).
    bool TakeCompleted();

private:
    struct REQUEST {
        std::uint16_t index = 0;
        bool valid = false;
        std::uint64_t t1 = 0;
    };
    struct SAMPLE {
        std::int64_t delay = 0;
        std::int64_t offset = 0;
        std::uint64_t t4 = 0;
        std::int64_t predicted = 0;
    };

    int SendRequest(std::uint32_t now, std::uint64_t local);
    void SetNextRequest(std::uint32_t now);
    bool AddMeasurement(std::uint64_t t1, std::uint64_t t2, std::uint64_t t3, std::uint64_t t4);
    void TakeBest(std::uint32_t now);
    void ResetSampling();
    void Complete(std::uint32_t now);
    bool RecalculateDriftRate();
    void SlewToNewRate(std::uint64_t sampleTime);
    std::int64_t DriftAt(std::uint64_t local);

    LOG& log_;
    SENDER sender_;
    int level_ = 2;
    int state_ = kTimeNotStarted;
    std::uint64_t serverBase_ = 0;

    REQUEST queue_[kQueueEntries];
    int queueBase_ = 0;
    int queueCount_ = 0;
    std::uint16_t nextIndex_ = 0;

    int sent_ = 0;
    int received_ = 0;
    int valid_ = 0;
    int wantedSamples_ = 4;
    bool wanted_ = false;
    SAMPLE best_;
    bool haveBest_ = false;
    std::uint32_t nextRequest_ = 0;
    std::uint32_t resyncInterval_ = 8192;
    std::uint32_t lastSync_ = 0;
    bool portRetried_ = false;
    bool completed_ = false;

    bool haveBase_ = false;
    std::int64_t baseOffset_ = 0;
    SAMPLE ring_[kRingEntries];
    int ringCount_ = 0;
    int ringNext_ = 0;
    std::uint64_t fitBase_ = 0;
    double fitOffset_ = 0;  // seconds
    double fitRate_ = 0;
    double rate_ = 0;
    double drift_ = 0;  // seconds
    std::uint64_t driftUpdated_ = 0;
    bool slewing_ = false;
    std::uint64_t slewEnd_ = 0;
    double slewRate_ = 0;

    bool haveLast_ = false;
    std::uint64_t lastNetwork_ = 0;
    bool haveLastMs_ = false;
    std::uint32_t lastMs_ = 0;
};

}  // namespace QLNK
