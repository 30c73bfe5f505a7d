/*
 * Spreads the pilot record's words over the page switches, the map state, the requested tags and
 * the message lines, and in the other direction brings back the requested tags alone.
 */
#include "inflight/pages/record_settings.h"

#include "files/game_texts.h"
#include "hud/hosts/mission_screen_messages.h"
#include "hud/screen_messages.h"
#include "inflight/pages/page_settings.h"
#include "mission/player/object_tags.h"
#include "mission/records/pilot_file.h"

namespace UI {
namespace {
// The message lines' first line when their place changes.
constexpr int kLocationText = 3;
}  // namespace

void TakeRecordSettings() {
    const PILOT_FILE* record = CurrentPilotRecord();
    if (record == nullptr)
        return;
    FLIGHT_PAGE_SETTINGS& settings = FlightPageSettings();
    // A record word other than 1 or 2 reaches this switch but leaves the film's altimeter at its
    // earlier value.
    settings.altimeterMode = record->altimeterMode;
    settings.airspeedType = record->airspeedKind;
    settings.fullScreenRadar = record->fullScreenRadar;
    // The film offers only the ground and sea level.
    if (record->altimeterMode == 1 || record->altimeterMode == 2)
        settings.filmAltimeterMode = record->altimeterMode;
    settings.filmFullScreenRadar = record->fullScreenRadar;
    settings.tagsShown = record->tagsShown;
    // The arena's refusal changes the run's switch only; the record keeps the pilot's choice.
    settings.targetBracketsShown = ArenaAllowsTargetBrackets() ? record->targetBracketsShown : 0;
    SetHighlightAirfields(record->highlightAirfields);
    // The record holds the mask as a signed word; the casts here and in KeepRequestedTags carry
    // the same 32 bits.
    MISSION_LOOP::SetRequestedTags(static_cast<std::uint32_t>(record->requestedTagFlags));
    HUD::MissionScreenMessages().SetMode(record->messageLineMode, GAME::GameText(kLocationText));
}

void KeepRequestedTags() {
    if (PILOT_FILE* record = CurrentPilotRecord())
        record->requestedTagFlags = static_cast<std::int32_t>(MISSION_LOOP::RequestedTags());
}

}  // namespace UI
