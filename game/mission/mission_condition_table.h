#pragma once

// The running mission's condition table: 256 slots (ids 0 to 255), of which
// ids 1 to 34 hold the numbered conditions about the player's plane. A
// started condition is polled with the others in the order they were
// started and counts the polls that found it true; scripts start and stop
// conditions, read their counts and set the conditions' named parameters.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "mission/mission_conditions.h"

namespace W3 {
class NAMED_VALUES;
}

class MISSION_CONDITION_TABLE {
public:
    static constexpr int kSlots = 256;

    explicit MISSION_CONDITION_TABLE(CONDITION_WORLD& world);
    ~MISSION_CONDITION_TABLE();
    MISSION_CONDITION_TABLE(const MISSION_CONDITION_TABLE&) = delete;
    MISSION_CONDITION_TABLE& operator=(const MISSION_CONDITION_TABLE&) = delete;

    // Clears the count; a condition not yet started starts with the
    // argument and joins the polled ones. Ids without a condition are
    // ignored.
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

    W3::NAMED_VALUES& Variables() { return *variables_; }

private:
    static bool Filled(int id);

    std::unique_ptr<W3::NAMED_VALUES> variables_;
    MISSION_CONDITIONS conditions_;
    std::array<int, kSlots> count_ = {};
    std::array<bool, kSlots> started_ = {};
    std::vector<int> polled_;
};
