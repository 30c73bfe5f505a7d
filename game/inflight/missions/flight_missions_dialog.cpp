/*
 * Shows the camp's missions in two scrolling lists and hosts the form that creates new ones. The
 * constructor builds the form, registers the page as the open one and fills the lists; after that,
 * mission events either append one line or rebuild both lists. ShowsCampMissions guards both
 * paths, so the lists stay empty when the pilot or the list does not qualify. The idle pass drives
 * the form.
 */
#include "inflight/missions/flight_missions_dialog.h"

#include <algorithm>

#include "files/game_texts.h"
#include "inflight/missions/new_mission_form.h"
#include "inflight/pages/page_settings.h"
#include "mission/records/pilot_file.h"
#include "ui/widgets/vex_scrollers.h"

namespace UI {
namespace {

constexpr int kOffensiveHeading = 2160;
constexpr int kDefensiveHeading = 2161;
constexpr int kListRows = 6;
constexpr int kListRowHeight = 16;

FLIGHT_FULL_MISSIONS_DIALOG*& OpenPage() {
    static FLIGHT_FULL_MISSIONS_DIALOG* page = nullptr;
    return page;
}

// For example, camp 5 or -1 shows nothing, while 255 is accepted beside the five numbered camps.
bool CampShowsMissions(int camp) {
    return (camp >= 0 && camp <= 4) || camp == 255;
}

}  // namespace

FLIGHT_FULL_MISSIONS_DIALOG* OpenMissionsPage() {
    return OpenPage();
}

FLIGHT_FULL_MISSIONS_DIALOG::TEXT::TEXT(const RECT& rect, int textAlignment) : STATIC_TEXT(rect, 1) {
    colour = 0;
    thickness = 0;
    textColour = 15;
    alignment = textAlignment;
    text = "";
}

FLIGHT_FULL_MISSIONS_DIALOG::TEXT_BOX_::TEXT_BOX_(const RECT& rect, const char* listName)
    : TEXT_BOX(kListRows, kListRowHeight, 1) {
    name = listName;
    SetPositionParameters(rect.left, rect.top, rect.right, kListRows, kListRowHeight);
    colour = 0x50000000u;
    backColour = 0;
    textColour = 15;
    layoutSetting = 5;
    paragraphIndent = 0;
    auto* scroller = new VEX_VERTICAL_SCROLLER_FOR_LIST_BOX(1, 1);
    scroller->colour = 0;
    SetScroller(scroller, 20);
}

// The list's height of 96 is six rows of 16, so it must change together with kListRows and
// kListRowHeight.
FLIGHT_FULL_MISSIONS_DIALOG::MISSIONS_GROUP::MISSIONS_GROUP(int headingTop, int listTop, int headingText,
                                                            const char* listName)
    : prompt(RECT{20, headingTop, 599, headingTop + 26}, kAlignLeft),
      missions(RECT{20, listTop, 579, listTop + 96}, listName) {
    prompt.SetText(GAME::GameText(headingText));
}

FLIGHT_FULL_MISSIONS_DIALOG::FLIGHT_FULL_MISSIONS_DIALOG()
    : offensive(75, 98, kOffensiveHeading, "OFFENSIVE_MISSIONS_LIST"),
      defensive(204, 227, kDefensiveHeading, "DEFENSIVE_MISSIONS_LIST") {
    name = "FLIGHT_FULL_MISSIONS_DIALOG";
    // The form must exist before the focus can go to its row box.
    newMission = std::make_unique<NEW_MISSION>(*this);
    ShowOwnTab(kOwnTab);
    SetFocus(&newMission->row);
    OpenPage() = this;
    RefreshLists();
    cancelButton.SetVisible(0);
    cancelButton.Enable(0);
    // Puts the OK button at the left edge of the form's create button, x 499.
    okButton.MoveTo(499, 445);
}

FLIGHT_FULL_MISSIONS_DIALOG::~FLIGHT_FULL_MISSIONS_DIALOG() {
    // Another page may have registered itself before this one is destroyed; its entry must then
    // stay.
    if (OpenPage() == this)
        OpenPage() = nullptr;
}

void FLIGHT_FULL_MISSIONS_DIALOG::RefreshLists() {
    // Clearing comes before the test, so a list that no longer qualifies leaves empty boxes and
    // not old lines.
    offensive.missions.Clear();
    defensive.missions.Clear();
    if (!ShowsCampMissions())
        return;
    // ShowsCampMissions has already ruled out a null list.
    for (const MISSIONS_STRUCT& entry : DynamicMissions()->entries) AddMissionLine(entry.kind, entry.text);
}

bool FLIGHT_FULL_MISSIONS_DIALOG::ShowsCampMissions() {
    const PILOT_FILE* pilot = CurrentPilotRecord();
    const DYNAMIC_MISSIONS* list = DynamicMissions();
    return pilot != nullptr && list != nullptr && CampShowsMissions(pilot->side) && list->textOnly == 0;
}

// Appends a single line, where the other mission events rebuild both lists.
void FLIGHT_FULL_MISSIONS_DIALOG::OnAdd(const EVENT_LOBBY_ADD_ONE_DYNAMIC_MISSION& event) {
    if (ShowsCampMissions())
        AddMissionLine(event.kind, event.text);
}

void FLIGHT_FULL_MISSIONS_DIALOG::AddMissionLine(int type, const std::string& text) {
    TEXT_BOX_& list = type == 2 ? defensive.missions : offensive.missions;
    list.AddText(text.c_str(), list.textColour);
    const int lines = list.Count();
    // With 6 visible rows, 10 lines give top index 4 and show the last six; 3 lines give 0.
    list.SetTopIndex(lines - std::min(list.visibleRows, lines), 1);
}

int FLIGHT_FULL_MISSIONS_DIALOG::OnIdlePost(int x, int y) {
    // When the base answers 0 the form is not touched, and the 0 is handed on.
    if (FLIGHT_DIALOG::OnIdlePost(x, y) == 0)
        return 0;
    newMission->Idle();
    return 1;
}

}  // namespace UI
