#pragma once

// The mission's numbered conditions (namespace W3): 256 checker slots, each
// a checker that can be started with an argument, stopped and asked every
// few frames whether its condition holds; while it runs the events checker
// counts the polls at which it held. Its named values carry the checkers'
// tunable values for scripts. The roll (slot 50) and turn (slot 51)
// checkers follow the player's plane through the installed axes source.

#include <array>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <vector>

#include "core/maths/vector.h"
#include "defs/named_values.h"

namespace W3 {

class EVENT_CHECKER {
public:
    EVENT_CHECKER() = default;
    EVENT_CHECKER(const EVENT_CHECKER&) = delete;
    EVENT_CHECKER& operator=(const EVENT_CHECKER&) = delete;
    virtual ~EVENT_CHECKER() = default;
    virtual void Start(int /*argument*/) {}
    virtual void Stop() {}
    virtual int Test() = 0;

    int count = 0;
    bool running = false;
};

class EVENTS_CHECKER {
public:
    static constexpr int kSlots = 256;
    using CALLBACK = std::function<void(EVENT_CHECKER&)>;
    using TEST = std::function<int(EVENT_CHECKER&)>;

    EVENTS_CHECKER();
    EVENTS_CHECKER(const EVENTS_CHECKER&) = delete;
    EVENTS_CHECKER& operator=(const EVENTS_CHECKER&) = delete;
    // Deletes the checkers without stopping them.
    ~EVENTS_CHECKER();

    void AddFunctionChecker(int slot, TEST test, CALLBACK start = nullptr, CALLBACK stop = nullptr);
    // Takes the checker; one already in the slot is deleted (a running one
    // leaves the active list first). A slot outside 0..255 drops it.
    void SetChecker(int slot, std::unique_ptr<EVENT_CHECKER> checker);
    EVENT_CHECKER* Checker(int slot) const;

    // Clears the count; a checker not yet running starts with the argument.
    // An empty slot does nothing.
    void Start(int slot, int argument);
    void Stop(int slot);
    // Every running checker whose test holds counts one.
    void Poll();
    void StopAll();
    int GetCount(int slot) const;

    NAMED_VALUES& Values() { return values_; }

private:
    std::array<std::unique_ptr<EVENT_CHECKER>, kSlots> slots_;
    std::list<EVENT_CHECKER*> active_;
    NAMED_VALUES values_;
};

// The player's plane's forward and up vectors (false: no plane). Nothing
// installed answers "no plane".
using PLANE_AXES = std::function<bool(VECTOR3& forward, VECTOR3& up)>;
void SetPlayerPlaneAxes(PLANE_AXES axes);
bool GetPlayerPlaneAxes(VECTOR3& forward, VECTOR3& up);

// Rolls of the argument's degrees about the plane's forward axis, checked
// every 45, 30 or 15 degrees (the largest step the angle is a multiple of).
class ROLL_CHECKER : public EVENT_CHECKER {
public:
    explicit ROLL_CHECKER(EVENTS_CHECKER& events);
    ~ROLL_CHECKER() override;
    void Start(int argument) override;
    void Stop() override;
    int Test() override;

    std::int32_t dirQuality = 0, upQuality = 0, startHorizontal = 0;
    struct POINT {
        VECTOR3 forward, up;
    };
    const std::vector<POINT>& Points() const { return points_; }
    std::size_t Current() const { return current_; }

private:
    EVENTS_CHECKER* events_;
    float dirTolerance_ = 1.0f, upTolerance_ = 1.0f;
    bool valid_ = false;
    std::vector<POINT> points_;
    std::size_t current_ = 0;
};

// Level turns of the argument's degrees, checked every 30 degrees.
class TURN_CHECKER : public EVENT_CHECKER {
public:
    explicit TURN_CHECKER(EVENTS_CHECKER& events);
    ~TURN_CHECKER() override;
    void Start(int argument) override;
    void Stop() override;
    int Test() override;

    std::int32_t dirQuality = 0;
    const std::vector<VECTOR3>& Points() const { return points_; }

private:
    EVENTS_CHECKER* events_;
    float dirTolerance_ = 1.0f;
    bool valid_ = false;
    std::vector<VECTOR3> points_;
    std::size_t current_ = 0;
};

// The roll checker in slot 50 and the turn checker in slot 51.
void RegisterManoeuvreCheckers(EVENTS_CHECKER& events);

}  // namespace W3
