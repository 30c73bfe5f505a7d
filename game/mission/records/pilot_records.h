#pragma once

// What the start-up steps, the transitions and the shut-down ask of the
// pilots' records (the pilot file, the current pilot, the sides' names and
// colours), which are still to come: the shell installs their interface at
// start.

#include <array>
#include <cstdint>

// The current pilot's record as the steps use it: the side and one plane
// type per side (-1 for none).
struct PILOT_CHOICE {
    std::int32_t side = 0;
    std::array<std::int32_t, 5> planes = {-1, -1, -1, -1, -1};
};

struct PILOT_RECORDS {
    static constexpr const char* kInterfaceName = "PILOT_RECORDS";
    static constexpr int kInterfaceVersion = 1;
    virtual ~PILOT_RECORDS();

    virtual void LoadPilotFile() = 0;
    // The sides' names (made once) and their colours.
    virtual void MakeSideNames() = 0;
    virtual void ApplySideColours() = 0;
    // The current pilot's record (null: none).
    virtual PILOT_CHOICE* CurrentPilot() = 0;
    // The event log's three filters copied into the current pilot's record,
    // then the pilot file written (false: no current pilot).
    virtual bool SavePilot() = 0;
    virtual void DestroySideNames() = 0;
    virtual void ClearPilotRecords() = 0;
};
