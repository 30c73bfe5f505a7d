/*
 * Stands in for the steps that set up and clear a flight: each FLIGHT_SETUP virtual passes through
 * Call to the std::function of the same name. No order is enforced between the steps, so a test
 * that cares about it must note the order inside its cells.
 */
#pragma once

// Test support: the flight's parts as cells a test fills; an empty cell does
// nothing.

#include <functional>

#include "controls/flight_setup.h"

namespace GAME_TESTING {

struct FAKE_FLIGHT_SETUP : FLIGHT_SETUP {
    std::function<void()> loadStringTables;
    std::function<void()> initWeatherAndEffects;
    std::function<void()> registerFlightCommands;
    std::function<void()> installTypedWords;
    std::function<void()> clearObjectTypeNames;
    std::function<void()> clearTypedWordsAndChat;

    // Empties all cells by assigning a new object.
    void Clear() { *this = FAKE_FLIGHT_SETUP(); }

    void LoadStringTables() override { Call(loadStringTables); }
    void InitWeatherAndEffects() override { Call(initWeatherAndEffects); }
    void RegisterFlightCommands() override { Call(registerFlightCommands); }
    void InstallTypedWords() override { Call(installTypedWords); }
    void ClearObjectTypeNames() override { Call(clearObjectTypeNames); }
    void ClearTypedWordsAndChat() override { Call(clearTypedWordsAndChat); }

private:
    // The test for an empty cell is needed because invoking an empty std::function throws.
    static void Call(const std::function<void()>& cell) {
        if (cell)
            cell();
    }
};

}  // namespace GAME_TESTING
