#pragma once

// What the start-up steps and the shut-down ask of the flight's parts (its
// string tables and commands, weather and effects, typed words),
// which are still to come: the shell installs their interface at start.

struct FLIGHT_SETUP {
    static constexpr const char* kInterfaceName = "FLIGHT_SETUP";
    static constexpr int kInterfaceVersion = 2;
    virtual ~FLIGHT_SETUP();

    // At start, in this order.
    virtual void LoadStringTables() = 0;
    virtual void InitWeatherAndEffects() = 0;
    virtual void RegisterFlightCommands() = 0;
    virtual void InstallTypedWords() = 0;
    // At the end.
    virtual void ClearObjectTypeNames() = 0;
    virtual void ClearTypedWordsAndChat() = 0;
};
