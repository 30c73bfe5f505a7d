/*
 * Loads the tag switches of the flight menu, greys them as the master box changes, and writes them
 * back in ApplyPage. The master box reports a change to its owner, whose EnableBoxes combines it
 * with the arena's allowed mask. Tag gives loading, enabling and applying the same numbering of
 * bits, boxes and labels.
 */
#include "inflight/pages/flight_tags_dialog.h"

#include "hud/map_view.h"
#include "inflight/pages/page_settings.h"
#include "mission/player/object_tags.h"
#include "mission/records/pilot_file.h"

namespace UI {

int FLIGHT_TAGS_DIALOG::SHOW_TAGS_CHECK_BOX::OnCheckChanged(int state) {
    owner_.EnableBoxes(state);
    return 1;
}

// Valid numbers run from 0 to kTagBoxes - 1; the default branch serves 6. A new tag needs its own
// case and a higher kTagBoxes.
TAG_BOX FLIGHT_TAGS_DIALOG::Tag(int n) {
    using namespace MISSION_LOOP::TAG;
    switch (n) {
        case 0:
            return {kName, &playerName, &playerNameLabel};
        case 1:
            return {kRank, &rank, &rankLabel};
        case 2:
            return {kPlaneType, &planeType, &planeTypeLabel};
        case 3:
            return {kSide, &team, &teamLabel};
        case 4:
            return {kSquadron, &squadron, &squadronLabel};
        case 5:
            return {kKills, &aces, &acesLabel};
        default:
            return {kDistance, &distance, &distanceLabel};
    }
}

FLIGHT_TAGS_DIALOG::FLIGHT_TAGS_DIALOG() {
    name = "FLIGHT_TAGS_DIALOG";
    LoadFromFile("Flight_Tags.txt");
    ShowOwnTab(kOwnTab);
    const FLIGHT_PAGE_SETTINGS& settings = FlightPageSettings();
    // The second argument is 1 here and 0 for the other boxes. The constructor does not call
    // EnableBoxes itself; that call sits in OnCheckChanged.
    showTags.SetChecked(settings.tagsShown != 0 ? 1 : 0, 1);
    const std::uint32_t effective = MISSION_LOOP::EffectiveTags();
    for (int n = 0; n < kTagBoxes; ++n) {
        const TAG_BOX tag = Tag(n);
        tag.box->SetChecked((effective & tag.bit) != 0 ? 1 : 0, 0);
    }
    if (ArenaAllowsTargetBrackets())
        targetBrackets.SetChecked(settings.targetBracketsShown != 0 ? 1 : 0, 0);
}

// A box needs both conditions: with shown at 1 and its bit missing from the allowed mask it stays
// disabled, and with shown at 0 they all do. Only the enabling changes here, not the ticks.
void FLIGHT_TAGS_DIALOG::EnableBoxes(int shown) {
    const std::uint32_t allowed = MISSION_LOOP::AllowedTags();
    for (int n = 0; n < kTagBoxes; ++n) {
        const TAG_BOX tag = Tag(n);
        const int enabled = shown != 0 && (allowed & tag.bit) != 0 ? 1 : 0;
        tag.box->Enable(enabled);
        tag.label->Enable(enabled);
    }
    const int brackets = shown != 0 && ArenaAllowsTargetBrackets() ? 1 : 0;
    targetBrackets.Enable(brackets);
    targetBracketsLabel.Enable(brackets);
}

void FLIGHT_TAGS_DIALOG::ApplyPage() {
    FLIGHT_PAGE_SETTINGS& settings = FlightPageSettings();
    PILOT_FILE* record = CurrentPilotRecord();
    settings.tagsShown = showTags.checked != 0 ? 1 : 0;
    if (record != nullptr)
        record->tagsShown = settings.tagsShown;
    std::uint32_t requested = MISSION_LOOP::RequestedTags();
    const std::uint32_t allowed = MISSION_LOOP::AllowedTags();
    TAG_BOX tags[kTagBoxes];
    for (int n = 0; n < kTagBoxes; ++n) tags[n] = Tag(n);
    requested = TicksIntoMask(requested, allowed, tags, kTagBoxes);
    // Where the arena forbids brackets, neither the setting nor the record is touched, so the
    // earlier choice survives.
    if (ArenaAllowsTargetBrackets()) {
        settings.targetBracketsShown = targetBrackets.checked != 0 ? 1 : 0;
        if (record != nullptr)
            record->targetBracketsShown = settings.targetBracketsShown;
    }
    MISSION_LOOP::SetRequestedTags(requested);
    // Comes last, after the settings and the requested mask have their new values.
    MAPI::ResetAllMaps(0);
}

}  // namespace UI
