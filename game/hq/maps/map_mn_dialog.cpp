/*
 * Runs the camp choice of the arena screen and its wait for the server. A chosen camp goes from
 * the combo box into the current pilot's record, after which the camp controls are refreshed. On
 * entering, the lock times are cleared and a query is sent; either OnCheckLastCamp or OnTimeOut
 * ends the wait and enables the screen again. The lock times are shared state: the answer writes
 * them, and BeforeDraw has the combo box expire them.
 */
#include "hq/maps/map_mn_dialog.h"

#include "arena_setup/options/terrain_change.h"
#include "base/interfaces.h"
#include "defs/game_def.h"
#include "dialogs/message_dialog.h"
#include "files/game_texts.h"
#include "hq/frames/hq_globals.h"
#include "hq/frames/plane_rules.h"
#include "hq/scores/score_messages.h"
#include "mission/records/pilot_records.h"
#include "net/client/game_client.h"
#include "prefs/start_options.h"

namespace UI {

namespace {

constexpr int kNoAnswerText = 1521;
constexpr int kOkText = 1500;

// The pilot record's camp becomes camp (-1 none).
void SetPlayerCamp(int camp) {
    // Without installed records or a current pilot the choice is not stored anywhere.
    PILOT_RECORDS* records = GAME::Installed<PILOT_RECORDS>();
    PILOT_CHOICE* pilot = records != nullptr ? records->CurrentPilot() : nullptr;
    if (pilot != nullptr)
        pilot->side = camp;
}

}  // namespace

// In minutes. Without a game definition it is 0, and then no answer from the server can lock a
// camp, as no unsigned minute count is below 0.
int MAP_MN_DIALOG::CampChangeDelay() {
    const GAME_DEF* definition = CurrentGameDef();
    return definition != nullptr ? definition->changeCampDelay : 0;
}

MAP_MN_DIALOG::MAP_MN_DIALOG(int entering, int focus) {
    name = "MAP_MN_DIALOG";
    LoadFromFile("Mn_dlg.txt");
    alliances.SetText(HQ::BuildAlliancesText().c_str());
    selectCamp.Fill();
    UpdateCampControls();
    ShowOwnTab(strategicButton);
    map.CreateView();
    colours.choice.Start();
    FillMissionsList();
    if (entering != 0) {
        // A new arena starts with an empty log of flight messages.
        HQ::ClearScoreMessages();
        // The mission choices of the arena, with the world loaded again
        // when they name a camp (its scenes may change hands).
        UI::ReadMissionExtraParams();
        // Cleared before the query goes out, so that times left from an earlier arena do not mix
        // with the answer.
        CampLockTimes().fill(0);
        NET::VNET* client = NET::VNET::Instance();
        // Without a client, or with aiHost set, nothing is asked and the screen stays usable at
        // once.
        if (client != nullptr && StartOptions().aiHost == 0) {
            client->SendCode61();
            // Tells OnTimeOut that the running timeout belongs to this query and not to the
            // frame's own wait.
            waitingForLastCamp = 1;
            StartTimeout(kLastCampWaitMs);
            Enable(0);
        }
    }
    const int camp = PlayerCamp();
    const int line = selectCamp.list != nullptr ? selectCamp.list->FindElemByData(camp) : -1;
    selectCamp.Select(line >= 0 ? line : 0, 0);
    selectCamp.RefreshCampChoices(HQ::MapScreenNow(), CampChangeDelay());
    if (focus != 0)
        MoveCursorToControl(&flyButton);
    zoom.UpdateZoomButtons();
}

MAP_MN_DIALOG::~MAP_MN_DIALOG() = default;

void MAP_MN_DIALOG::ApplySelectedCamp() {
    SetPlayerCamp(selectCamp.SelectedCamp());
    UpdateCampControls();
}

void MAP_MN_DIALOG::FillMissionsList() {
    missionsList.Clear();
    const DYNAMIC_MISSIONS* missions = DynamicMissions();
    // The HQ lists' Fill tests textOnly the other way round, so a set of missions fills either
    // this list or those, not both.
    if (missions == nullptr || missions->textOnly == 0)
        return;
    for (const MISSIONS_STRUCT& entry : missions->entries)
        if (entry.kind == -1)
            missionsList.AddWrappedText(entry.text.c_str(), missionsList.backColour,
                                        missionsList.selectedBackColour, missionsList.textColour,
                                        missionsList.selectedTextColour, -1, -1);
}

void MAP_MN_DIALOG::BeforeDraw(int flag) {
    ART_MN_DIALOG::BeforeDraw(flag);
    map.DrawWorldLayer();
    panels.Refresh(HQ::ShowsHoldings());
    colours.choice.UpdateDefaultButton();
    // Read once, so the lock expiry and the clock work from the same second.
    const std::uint32_t now = HQ::MapScreenNow();
    selectCamp.ExpireLocks(now, CampChangeDelay());
    clock.Update(now);
    militaryTime.SetText(clock.WorldText().c_str());
    currentTime.SetText(clock.LocalText().c_str());
}

void MAP_MN_DIALOG::OnCheckLastCamp(const NET::EVENT_CHECK_LAST_CAMP& event) {
    // The wait ends on any answer, even one that locks nothing.
    Enable(1);
    timeoutActive = 0;
    waitingForLastCamp = 0;
    // As unsigned values, negative numbers become huge: a camp of -1 fails the test below and
    // locks nothing.
    const auto camp = static_cast<std::uint32_t>(event.camp);
    const auto minutes = static_cast<std::uint32_t>(event.value);
    const std::uint32_t now = HQ::MapScreenNow();
    // With a delay of 20, camp 2 and 5 minutes, camps 0, 1, 3 and 4 get a time 300 seconds ago, so
    // the minutes already passed count towards the delay. Camp 2 itself stays open. At 20 minutes
    // or more no time is written.
    if (camp < 5 && minutes < static_cast<std::uint32_t>(CampChangeDelay()))
        for (std::uint32_t other = 0; other < 5; ++other)
            if (other != camp)
                CampLockTimes()[other] = now - minutes * 60;
    selectCamp.RefreshCampChoices(now, CampChangeDelay());
}

int MAP_MN_DIALOG::OnTimeOut() {
    // The frame's own wait comes first and is handled entirely by the base class.
    if (waitingForAnswer != 0)
        return ART_MN_DIALOG::OnTimeOut();
    if (waitingForLastCamp == 0)
        return 1;
    // Without an answer the screen is given back with a message, and no lock times are written.
    waitingForLastCamp = 0;
    Enable(1);
    new T_VARIABLE_DIALOG<VARIABLE_BUTTON>(GAME::GameText(kNoAnswerText), GAME::GameText(kOkText), "", 1);
    return 1;
}

}  // namespace UI
