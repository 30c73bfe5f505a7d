/*
 * Keeps mission texts as groups of wrapped lines that share the mission's id, so removing,
 * replacing and choosing work on ids instead of single lines. A choice may ask the map view to
 * centre on the mission; that request is withdrawn when the chosen lines go away or the list is
 * refilled.
 */
#include "hq/maps/mission_lists.h"

#include "hq/maps/tactical_map.h"
#include "hud/map_coords.h"
#include "hud/map_view.h"
#include "ui/missions/dynamic_missions.h"

namespace HQ {

namespace {
constexpr int kNoCamp = 255;
constexpr int kMissionCamps = 5;
}  // namespace

MISSIONS_LIST_BOX::MISSIONS_LIST_BOX(const char* controlName, bool offensive, TACTICAL_MAP& map)
    : HQ_LIST_BOX_FORMATTED(controlName), offensive_(offensive), map_(map) {}

void MISSIONS_LIST_BOX::ForgetCentre() {
    // The view exists only after the map's CreateView, and the lists can be used before that.
    if (MAPI::MAP* view = map_.View())
        view->centreRequest = 0;
}

bool MISSIONS_LIST_BOX::HasSelection() const {
    return selected >= 0 && selected < Count();
}

void MISSIONS_LIST_BOX::AddMission(const char* text, int id, int index) {
    AddWrappedText(text, backColour, selectedBackColour, textColour, selectedTextColour, id, index);
}

void MISSIONS_LIST_BOX::Fill(int camp) {
    // Tested before Clear, while the selection still exists.
    if (HasSelection())
        ForgetCentre();
    Clear();
    const UI::DYNAMIC_MISSIONS* missions = UI::DynamicMissions();
    if (((camp < 0 || camp >= kMissionCamps) && camp != kNoCamp) || missions == nullptr ||
        missions->textOnly != 0)
        return;
    for (const UI::MISSIONS_STRUCT& entry : missions->entries)
        if (AcceptsKind(entry.kind))
            AddMission(entry.text.c_str(), entry.missionId, -1);
}

void MISSIONS_LIST_BOX::RemoveMission(int id) {
    bool removedSelected = false;
    // Runs backwards, so removing a line does not shift the ones still to be visited.
    for (int i = Count() - 1; i >= 0; --i)
        if (elements[i].userValue == id) {
            removedSelected = removedSelected || i == selected;
            RemoveElem(i);
        }
    if (removedSelected)
        ForgetCentre();
}

void MISSIONS_LIST_BOX::ReplaceMission(int id, const char* text) {
    int first = -1;
    bool removedSelected = false;
    for (int i = Count() - 1; i >= 0; --i)
        if (elements[i].userValue == id) {
            // A choice marks all lines of a mission but selected holds just one index, so both are
            // checked.
            removedSelected = removedSelected || elements[i].selected != 0 || i == selected;
            RemoveElem(i);
            first = i;
        }
    AddMission(text, id, first);
    if (!removedSelected)
        return;
    // The old request is dropped before choosing again, because the new text may name another
    // place or none.
    ForgetCentre();
    const int line = FindElemByData(id);
    if (line >= 0)
        Select(line, 1);
}

int MISSIONS_LIST_BOX::OnSelChange(int index) {
    if (index < 0 || index >= Count())
        return 1;
    const std::intptr_t id = elements[index].userValue;
    // Clears earlier marks first, then marks all lines of the mission, so a wrapped text is
    // highlighted as a whole.
    UnselectAll();
    for (int i = 0; i < Count(); ++i)
        if (elements[i].userValue == id)
            elements[i].selected = 1;
    selected = index;
    const UI::DYNAMIC_MISSIONS* missions = UI::DynamicMissions();
    const UI::MISSIONS_STRUCT* mission =
        missions != nullptr ? missions->FindById(static_cast<int>(id)) : nullptr;
    VECTOR3 point{0, 0, 0};
    MAPI::MAP* view = map_.View();
    // A text without a grid reference leaves the view's centre and request as they are.
    if (mission != nullptr && view != nullptr && FindMapCoordInText(mission->text.c_str(), point)) {
        view->centreX = point.x;
        view->centreY = point.y;
        view->centreRequest = 1;
        view->Invalidate(0);
    }
    // Leaves at most one mission chosen across the two lists.
    if (other != nullptr)
        other->UnselectAll();
    return 1;
}

}  // namespace HQ
