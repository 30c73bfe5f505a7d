/*
 * Runs the arena frame around its pages and the two ways out of it: FLY into the headquarters and
 * BACK out of the arena. Offline, BACK closes the page at once. Online, it sends the leave message
 * and disables the page, and OnIdlePost keeps the page open until the player-index event or the
 * time-out ends the wait. The flags leaveArena, waitingForAnswer and answerReceived carry that
 * state from the button to the destructor.
 */
#include "hq/frames/art_mn_dialog.h"

#include "arena_setup/options/arena_options_state.h"
#include "defs/game_def.h"
#include "hq/arming/plane_hq_dialog.h"
#include "hq/chat/mn_chat_dialog.h"
#include "hq/frames/gag_notice.h"
#include "hq/frames/hq_globals.h"
#include "hq/frames/plane_rules.h"
#include "hq/maps/map_mn_dialog.h"
#include "hq/pages/mn_miss_dialog.h"
#include "hq/pages/options_mn_dialog.h"
#include "hq/pages/pref_mn_dialog.h"
#include "net/client/game_client.h"
#include "net/client/message_codes.h"
#include "prefs/start_options.h"
#include "ui/boxes/exit_game_dialog.h"
#include "ui/missions/dynamic_missions.h"
#include "ui/screen_session.h"
#include "world/world_queries.h"

namespace UI {
namespace {

// Offline, MISSIONS serves a definition that asks for the missions screen.
bool NeedsMissionsScreen() {
    // No definition, no such entry and an entry of 0 all count as not needed.
    const GAME_DEF* definition = CurrentGameDef();
    const int* need = definition != nullptr ? definition->ExtraInt("NeedDialog") : nullptr;
    return need != nullptr && *need != 0;
}

}  // namespace

ART_MN_DIALOG::ART_MN_DIALOG() : ART_BTN_DIALOG("ART_MN_DIALOG") {
    LoadFromFile("Mn2_dlg.txt");
    NET::VNET* client = NET::VNET::Instance();
    if (client != nullptr) {
        missionsButton.SetVisible(0);
        missionsButton.Enable(0);
    } else {
        LoadFromFile("Mn2_Miss.txt");
        missionsButton.Enable(NeedsMissionsScreen() ? 1 : 0);
    }
    UpdateCampControls();
    if (client == nullptr)
        chatButton.Enable(0);
    if (DynamicMissions() == nullptr) {
        MakeDynamicMissions();
        if (client != nullptr)
            client->SendCode(NET::GAME_MESSAGE::kArenaScreenOpened);
    }
}

ART_MN_DIALOG::~ART_MN_DIALOG() {
    // Switching pages destroys a frame too, so the definition is dropped only when BACK has set
    // leaveArena.
    if (leaveArena != 0 && CurrentGameDef() != nullptr) {
        // The step's leave line comes after this and still names the arena.
        KeepArenaNameForLeave();
        SetCurrentGameDef(nullptr);
    }
}

void ART_MN_DIALOG::UpdateCampControls() {
    const int camp = PlayerCamp();
    flyButton.Enable(camp != -1 ? 1 : 0);
    insignia.SetCamp(camp, 1);
}

int ART_MN_DIALOG::OnEscape() {
    AskToQuit();
    return 0;
}

int ART_MN_DIALOG::OnIdlePost(int x, int y) {
    // The base runs on every call, even once the answer is in. The result is 1 only if the base
    // returned nonzero and no answer has arrived.
    const int answer = ART_BTN_DIALOG::OnIdlePost(x, y);
    return answer == 0 || answerReceived != 0 ? 0 : 1;
}

int ART_MN_DIALOG::OnTimeOut() {
    // A time-out ends the page only during the wait after BACK; at other times 1 keeps it open.
    return waitingForAnswer != 0 ? 0 : 1;
}

void ART_MN_DIALOG::OnTakePlayerIndex(const NET::EVENT_TAKE_PLAYER_INDEX&) {
    // Outside the wait the event is ignored, so it cannot close a page the player is still using.
    if (waitingForAnswer != 0)
        answerReceived = 1;
}

void ART_MN_DIALOG::OnDeleteAirfield(const EVENT_DELETE_AIRFIELD& event) {
    // No replacement is chosen here: -1 makes the headquarters frame pick a default airfield on
    // entering.
    if (event.airfield == SelectedAirfieldId())
        SetSelectedAirfield(-1);
}

void ART_MN_DIALOG::OnGagPlayer(const NET::EVENT_GAG_PLAYER& event) {
    ShowGagNotice(event.value);
}

// Needs a connected client, since the instance is used unchecked; the BACK button tests for it
// before calling.
void ART_MN_DIALOG::WaitForLeave() {
    NET::VNET::Instance()->SendCode64();
    MapObjectStateRequest() = 0;
    waitingForAnswer = 1;
    Enable(0);
    StartTimeout(kLeaveWaitMs);
}

int ART_MN_DIALOG::ART_MN_BACK_BUTTON::OnClick() {
    StartOptions().quickStart = 0;
    ScreenSession().screenExitCode = 2;
    ScreenSession().arenaListRequestPending = 1;
    SetSelectedAirfield(-1);
    // Set before the offline return, so the destructor releases the definition on both paths.
    owner_.leaveArena = 1;
    if (NET::VNET::Instance() == nullptr)
        return 0;
    owner_.WaitForLeave();
    return 1;
}

int ART_MN_DIALOG::ART_MN_FLY_BUTTON::OnClick() {
    // Making the list before the page exists keeps the headquarters constructor from requesting it
    // a second time. The camp is sent ahead of the list request.
    MakeDynamicMissions();
    if (NET::VNET* client = NET::VNET::Instance()) {
        client->SendCode68(PlayerCamp());
        client->SendCode(NET::GAME_MESSAGE::kDynamicMissionList);
    }
    auto* page = new PLANE_HQ_DIALOG(1);
    page->MoveCursorToControl(&page->flyButton);
    return 0;
}

int ART_MN_DIALOG::STRATEGIC_BUTTON::OnClick() {
    new MAP_MN_DIALOG(0, 0);
    return 0;
}

int ART_MN_DIALOG::CHAT_BUTTON::OnClick() {
    new MN_CHAT_DIALOG();
    return 0;
}

// The physics copy is taken first, as the dialog takes it again.
int ART_MN_DIALOG::OPTIONS_BUTTON::OnClick() {
    if (const GAME_DEF* definition = CurrentGameDef())
        TakePhysicsCopy(*definition);
    new OPTIONS_MN_DIALOG();
    return 0;
}

int ART_MN_DIALOG::PREFERENCES_BUTTON::OnClick() {
    new PREF_MN_DIALOG();
    return 0;
}

int ART_MN_DIALOG::MISSIONS_BUTTON::OnClick() {
    new MN_MISS_DIALOG();
    return 0;
}

}  // namespace UI
