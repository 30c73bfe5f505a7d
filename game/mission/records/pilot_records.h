#pragma once

// What the start-up steps, the transitions and the shut-down ask of the
// pilots' records (the pilot file, the current pilot, the sides' names and
// colours), which are still to come: the shell installs their interface at
// start.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// The current pilot's record as the steps use it: the side and one plane
// type per side (-1 for none).
struct PILOT_FILE;

struct PILOT_CHOICE {
    std::int32_t side = 0;
    std::array<std::int32_t, 5> planes = {-1, -1, -1, -1, -1};
};

struct PILOT_RECORDS {
    static constexpr const char* kInterfaceName = "PILOT_RECORDS";
    static constexpr int kInterfaceVersion = 3;
    virtual ~PILOT_RECORDS();

    virtual void LoadPilotFile() = 0;
    // The sides' names (made once) and their colours.
    virtual void MakeSideNames() = 0;
    virtual void ApplySideColours() = 0;
    // The current pilot's record (null: none).
    virtual PILOT_CHOICE* CurrentPilot() = 0;
    // The current pilot's whole record with its plane entries (null: none,
    // or records that keep only the choice).
    virtual PILOT_FILE* CurrentPilotFile() { return nullptr; }
    // The event log's three filters copied into the current pilot's record,
    // then the pilot file written (false: no current pilot).
    virtual bool SavePilot() = 0;
    virtual void DestroySideNames() = 0;
    virtual void ClearPilotRecords() = 0;

    // What the pilot chooser asks. Names are compared folding ASCII case.
    // The records' names in list order (empty names left out).
    virtual std::vector<std::string> PilotNames() = 0;
    // A record for a name no record has, with the defaults, then the file written.
    virtual void AddPilot(const char* name) = 0;
    // The first record of that name removed, then the file written.
    virtual void DeletePilot(const char* name) = 0;
    // Every record of the old name renamed; the file is written at shut-down.
    virtual void RenamePilot(const char* oldName, const char* newName) = 0;
    // The first record of that name (made when none, the file written)
    // current, its stored name written as the argument writes it.
    virtual void SelectPilot(const char* name) = 0;
    virtual bool WritePilotFile() = 0;
};
