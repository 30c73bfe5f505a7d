/*
 * Supplies the shared pilot records with this program's file name, pilot name and camp names.
 */
#include "mission/hosts/program_pilot_records.h"

#include <cstdlib>
#include <string>

#include "defs/camp_alliances.h"
#include "files/game_texts.h"
#include "prefs/game_config.h"

namespace MISSION_LOOP {

// Both names are passed as functions, so each call reads the current preferences.
PROGRAM_PILOT_RECORDS::PROGRAM_PILOT_RECORDS()
    : GAME_PILOT_RECORDS([] { return std::string(PilotsFileName(true).c_str()); },
                         [] { return std::string(GameConfig().pilotName); }) {}

void PROGRAM_PILOT_RECORDS::LoadPilotFile() {
    // The mode is set before the base class loads the file. atoi gives 0 for a text that does not
    // begin with a number, which selects separate records.
    SetSinglePilot(std::atoi(GAME::GameText(998)) != 0);
    GAME_PILOT_RECORDS::LoadPilotFile();
}

void PROGRAM_PILOT_RECORDS::MakeSideNames() {
    MakeCampNameTable();
}

void PROGRAM_PILOT_RECORDS::DestroySideNames() {
    DestroyCampNameTable();
}

}  // namespace MISSION_LOOP
