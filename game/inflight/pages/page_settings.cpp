/*
 * Gives the in-flight pages access to the run's switches, the current pilot's record, the
 * instruments and what the current game definition permits. Pilot, definition, map state and
 * preferences are looked up on each call, so a change between two calls shows at once. Without a
 * game definition the permission checks answer as if everything were allowed.
 */
#include "inflight/pages/page_settings.h"

#include "base/interfaces.h"
#include "cockpit/hosts/program_instruments.h"
#include "defs/game_def.h"
#include "hud/map_view.h"
#include "mission/records/pilot_file.h"
#include "mission/records/pilot_records.h"
#include "prefs/game_config.h"

namespace UI {
namespace {

// Null means no override; PageInstruments then asks the program on every call.
COCKPIT::ON_SCREEN_INSTRUMENTS*& OverrideInstruments() {
    static COCKPIT::ON_SCREEN_INSTRUMENTS* instruments = nullptr;
    return instruments;
}

}  // namespace

FLIGHT_PAGE_SETTINGS& FlightPageSettings() {
    static FLIGHT_PAGE_SETTINGS settings;
    return settings;
}

PILOT_FILE* CurrentPilotRecord() {
    PILOT_RECORDS* pilots = GAME::Installed<PILOT_RECORDS>();
    return pilots != nullptr ? pilots->CurrentPilotFile() : nullptr;
}

COCKPIT::ON_SCREEN_INSTRUMENTS* PageInstruments() {
    if (OverrideInstruments() != nullptr)
        return OverrideInstruments();
    return COCKPIT::ProgramInstruments();
}

void SetPageInstruments(COCKPIT::ON_SCREEN_INSTRUMENTS* instruments) {
    OverrideInstruments() = instruments;
}

bool ArenaRadarOff() {
    const GAME_DEF* definition = CurrentGameDef();
    // The "Radar" letter's index among "nfea": 0 is "n".
    return definition != nullptr && definition->radar == 0;
}

bool ArenaAllowsTargetBrackets() {
    const GAME_DEF* definition = CurrentGameDef();
    return definition == nullptr || definition->targetBrackets != 0;
}

bool ArenaAllowsHighlightAirfields() {
    const GAME_DEF* definition = CurrentGameDef();
    return definition == nullptr || definition->highlightAirfields != 0;
}

int CurrentColourSet() {
    // A stored 3 or -1 answers 0, so the result can index three sets; the stored word is not
    // corrected.
    const std::int32_t set = GameConfig().colourScheme;
    return set >= 0 && set < 3 ? set : 0;
}

std::int32_t HighlightAirfields() {
    return MAPI::MapState().highlightAirfields;
}

void SetHighlightAirfields(std::int32_t on) {
    // Every value but 0 is stored as 1.
    MAPI::MapState().highlightAirfields = on != 0 ? 1 : 0;
}

}  // namespace UI
