#pragma once

// Time events: handlers run when the game clock passes their due time and
// answer their next due time, so one record serves a repeating timer.
// Handlers may add, remove, deactivate and activate records while a dispatch
// runs; removed records are then only marked dead and freed when safe.

#include <cstdint>
#include <functional>

namespace GAME {

// Mix-in of objects that own time events: counts them, and removes what is
// left when the object goes.
class TIME_EVENT_CLIENT {
public:
    TIME_EVENT_CLIENT() = default;
    TIME_EVENT_CLIENT(const TIME_EVENT_CLIENT&) = delete;
    TIME_EVENT_CLIENT& operator=(const TIME_EVENT_CLIENT&) = delete;
    virtual ~TIME_EVENT_CLIENT();
    int TimeEventCount() const { return timeEventCount_; }
    // Told by the registry when a record of the client is made (+1) or removed (-1).
    void CountTimeEvent(int delta) { timeEventCount_ += delta; }

private:
    int timeEventCount_ = 0;
};

class TIME_EVENTS {
public:
    // (argument) -> the next due time.
    using HANDLER = std::function<std::uint32_t(int argument)>;
    using FUNCTION = std::uint32_t (*)(int argument);

    // token names the handler for removal (a member-function identity).
    static void Add(TIME_EVENT_CLIENT* client, const void* token, int argument, std::uint32_t due,
                    HANDLER handler);
    static void AddStatic(FUNCTION function, int argument, std::uint32_t due);

    // Runs every active event due at now; answers the depth after it (0 at top level).
    static int Dispatch(std::uint32_t now);
    // Dispatch (now) when the next due time is reached (the frame loops' call).
    static void DispatchDue(std::uint32_t now);
    static int Remove(TIME_EVENT_CLIENT* client, const void* token, int argument);
    static int RemoveStatic(FUNCTION function, int argument);
    // token null: any; argument 0: any. Answers how many were removed.
    static int RemoveMatching(TIME_EVENT_CLIENT* client, const void* token, int argument);
    static void RemoveAllOf(TIME_EVENT_CLIENT* client);
    static int Deactivate(FUNCTION function, int argument);
    static int Activate(FUNCTION function, int argument);

    static std::uint32_t NextDueTime();
    // Frees every record; nextDueTime becomes the clock's now.
    static void Reset();
};

}  // namespace GAME
