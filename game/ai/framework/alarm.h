#pragma once

// Timers of the computer units: an ALARM lives inside its owner; every
// queued alarm of the program sits in one leftist min-heap (ALARMSYSTEM)
// ordered by its due time in milliseconds after the queue's base tick.
// ALARMSYSTEM::Run fires, once a mission frame, every alarm that has come
// due, earliest first. The clock is the system's millisecond tick count;
// tests install their own. All differences are 32-bit unsigned.

#include <cstdint>

namespace AI {

class ALARMSYSTEM;

// A node of a leftist heap; parent is null while the node is in no heap.
struct PRIOTREENODEBASE {
    std::int32_t rank = 0;
    PRIOTREENODEBASE* left = nullptr;
    PRIOTREENODEBASE* right = nullptr;
    PRIOTREENODEBASE* parent = nullptr;
};

class ALARM : public PRIOTREENODEBASE {
public:
    ALARM() = default;
    ALARM(const ALARM&) = delete;
    ALARM& operator=(const ALARM&) = delete;
    // Leaves the queue (without OnUnqueued: the owner is going).
    virtual ~ALARM();

    virtual void OnAlarm() = 0;
    // Called after the alarm left the queue.
    virtual void OnUnqueued() {}

    // (Re)queues the alarm due delay milliseconds from now; never due
    // again in the run that fires it.
    void Schedule(std::uint32_t delay);
    // Delay milliseconds after its present due time when queued and not
    // yet due; otherwise as Schedule.
    void Postpone(std::uint32_t delay);
    // Out of the queue, OnUnqueued called; nothing when idle.
    void Cancel();
    bool IsQueued() const { return parent != nullptr; }
    // Milliseconds after the queue's base tick.
    std::uint32_t Due() const { return due_; }

private:
    friend class ALARMSYSTEM;
    std::uint32_t due_ = 0;
};

class ALARMSYSTEM {
public:
    using CLOCK = std::uint32_t (*)();

    // Fires what is due; rebases the due times before they run out.
    static void Run();
    // Every alarm leaves the queue with OnUnqueued; none fires.
    static void ClearAll();
    static int Count();
    static std::uint32_t BaseTick();
    // The millisecond tick count the queue reads (null: the system's).
    static void SetClock(CLOCK clock);
    static std::uint32_t Tick();

    // Past this many milliseconds after the base tick the queue rebases.
    static constexpr std::uint32_t kRebaseAfter = 0xBFFFFFF7u;
};

}  // namespace AI
