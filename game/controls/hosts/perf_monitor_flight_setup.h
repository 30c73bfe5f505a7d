#pragma once

// The flight's set-up (FLIGHT_SETUP): the performance monitor's typed words
// come and go with it, and the chat input's history lists are emptied with
// the typed words at shut-down; the rest is loaded and released by the parts
// themselves. The shell installs it.

#include "controls/flight_setup.h"

namespace GAME {

class PERF_MONITOR_FLIGHT_SETUP : public FLIGHT_SETUP {
public:
    void LoadStringTables() override {}
    void InitWeatherAndEffects() override {}
    void RegisterFlightCommands() override {}
    void InstallTypedWords() override;
    void ClearObjectTypeNames() override {}
    void ClearTypedWordsAndChat() override;
};

}  // namespace GAME
