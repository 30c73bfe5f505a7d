#pragma once

// The running mission's condition table: the world's events checker
// (W3::EVENTS_CHECKER, 256 slots, ids 0 to 255) with ids 1 to 34 holding
// the numbered conditions about the player's plane and ids 50 and 51 the
// roll and turn checkers, which follow the player's plane of the condition
// world while the table lives. A started condition is polled with the
// others in the order they were started and counts the polls that found it
// true; scripts start and stop conditions, read their counts and set the
// conditions' named parameters.

#include <cstdint>
#include <memory>

#include "mission/core/mission_conditions.h"

namespace W3 {
class EVENTS_CHECKER;
class NAMED_VALUES;
}  // namespace W3

class MISSION_CONDITION_TABLE {
public:
    static constexpr int kSlots = 256;

    explicit MISSION_CONDITION_TABLE(CONDITION_WORLD& world);
    ~MISSION_CONDITION_TABLE();
    MISSION_CONDITION_TABLE(const MISSION_CONDITION_TABLE&) = delete;
    MISSION_CONDITION_TABLE& operator=(const MISSION_CONDITION_TABLE&) = delete;

    // Clears the count; a condition not yet started starts with the
    // argument and joins the polled ones. Ids without a condition (or a
    // checker) are ignored.
    void Start(int id, std::int32_t argument);
    // Clears the count; a started condition stops and leaves the polled ones.
    void Stop(int id);
    void StopAll();
    // The polls that found the condition true since it was started or last
    // reset; 0 for an id without a condition.
    int Count(int id) const;
    bool Started(int id) const;
    // Adds 1 to the count of every started condition that holds.
    void Poll();
    // Stores the value into the named parameter (found without regard to
    // case); false when the table holds no such name.
    bool SetParameter(const char* name, std::int32_t value);

    W3::NAMED_VALUES& Variables();
    W3::EVENTS_CHECKER& Events() { return *events_; }

private:
    // Declared first: the conditions take their names off its values first.
    std::unique_ptr<W3::EVENTS_CHECKER> events_;
    MISSION_CONDITIONS conditions_;
};
