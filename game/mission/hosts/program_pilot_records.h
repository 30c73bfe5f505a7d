#pragma once

// The pilots' records in the pilot file of the writable folder, chosen by
// the preferences' pilot name (one record for every name when game text 998
// says so); the side names are the camp-name table of the game definitions
// (PILOT_RECORDS). The shell installs it.

#include "mission/records/game_pilot_records.h"

namespace MISSION_LOOP {

class PROGRAM_PILOT_RECORDS : public GAME_PILOT_RECORDS {
public:
    PROGRAM_PILOT_RECORDS();
    void LoadPilotFile() override;
    void MakeSideNames() override;
    void DestroySideNames() override;
};

}  // namespace MISSION_LOOP
