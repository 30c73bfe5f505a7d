/*
 * Keeps the flight's preparation valid while a headquarters page is open. The constructor checks
 * the selected airfield, on entering also rebuilds the plane list and sends the chat settings, and
 * only then computes the FLY button. Later the events and the periodic check in BeforeDraw follow
 * the same pattern: repair the airfield or plane choice, then call UpdateFlyButton. The choices
 * are held outside the dialog, so they outlast a switch to another page, which is a new dialog.
 */
#include "hq/frames/art_hq_dialog.h"

#include "defs/game_def.h"
#include "hq/arming/plane_hq_dialog.h"
#include "hq/chat/hq_chat_dialog.h"
#include "hq/frames/gag_notice.h"
#include "hq/frames/hq_globals.h"
#include "hq/frames/hq_world.h"
#include "hq/frames/plane_rules.h"
#include "hq/maps/map_hq_dialog.h"
#include "hq/maps/map_mn_dialog.h"
#include "hq/scores/hq_score.h"
#include "net/client/game_client.h"
#include "net/client/message_codes.h"
#include "ui/boxes/exit_game_dialog.h"
#include "ui/missions/dynamic_missions.h"

namespace UI {
namespace {

constexpr int kLockCamps = 5;
constexpr int kNoCamp = 255;

// Writes camp only when the airfield is found; otherwise the caller's value stays.
bool AirfieldExists(int id, int& camp) {
    for (const HQ_AIRFIELD& airfield : HqWorld().Airfields())
        if (airfield.id == id) {
            camp = airfield.camp;
            return true;
        }
    return false;
}

}  // namespace

ART_HQ_DIALOG::ART_HQ_DIALOG(int entering) : ART_HLP_DIALOG("ART_HQ_DIALOG") {
    LoadFromFile("Hq2_dlg.txt");
    const int camp = PlayerCamp();
    insignia.SetCamp(camp, 1);
    RecheckSelectedAirfield();
    NET::VNET* client = NET::VNET::Instance();
    if (entering != 0) {
        PlaneLimitScale() = client != nullptr ? HqWorld().CampPlayerCount(camp) : 1;
        if (SelectedAirfieldId() == -1)
            ChooseDefaultAirfield();
        BuildAvailablePlaneList();
        if (client != nullptr)
            client->Batches().SendCode32(camp, ChatRange(), ChatFilterFlags());
    }
    UpdateFlyButton();
    lastRefreshTime = GetCalendarTime();
    if (client == nullptr) {
        chatButton.Enable(0);
        scoresButton.Enable(0);
    }
    // Whichever frame finds no missions list makes it and asks the server for its contents, so
    // switching pages does not repeat the request.
    if (DynamicMissions() == nullptr) {
        MakeDynamicMissions();
        if (client != nullptr)
            client->SendCode(NET::GAME_MESSAGE::kDynamicMissionList);
    }
}

ART_HQ_DIALOG::~ART_HQ_DIALOG() = default;

// A selection of -1 is left alone here; the constructor picks a default for it, but only when
// entering.
void ART_HQ_DIALOG::RecheckSelectedAirfield() {
    if (IsAirfieldSelectionAllowed() == 0 || SelectedAirfieldId() == -1)
        return;
    int camp = -1;
    // AirfieldExists has to run first because it fills camp for the second test. In a single-group
    // game an airfield of another camp is accepted.
    if (!AirfieldExists(SelectedAirfieldId(), camp) || (camp != PlayerCamp() && !SingleGroupGame()))
        ChooseDefaultAirfield();
}

// The comparison is strict: after 30 seconds nothing happens, after 31 the choice is refreshed.
// The interval restarts even if RefreshPlaneChoice had nothing to do.
void ART_HQ_DIALOG::BeforeDraw(int flag) {
    ART_HLP_DIALOG::BeforeDraw(flag);
    const std::uint32_t now = GetCalendarTime();
    // Modulo 2^32, so the calendar clock's wrap passes.
    if (now - lastRefreshTime > kRefreshSeconds) {
        RefreshPlaneChoice();
        lastRefreshTime = now;
    }
}

int ART_HQ_DIALOG::OnEscape() {
    closeOnConfirmation = 1;
    new EXIT_GAME_DIALOG();
    return 0;
}

void ART_HQ_DIALOG::RefreshPlaneChoice() {
    if (visible == 0 || enabled == 0)
        return;
    if (ChosenPlaneType(PlayerCamp()) != -1)
        return;
    ChooseCurrentPlane(-1);
    UpdateFlyButton();
}

void ART_HQ_DIALOG::UpdateFlyButton() {
    const FLY_STATE state = ComputeFlyState();
    flyButton.Enable(state.enabled);
    flyButton.SetText(state.caption.c_str());
}

void ART_HQ_DIALOG::OnDeleteAirfield(const EVENT_DELETE_AIRFIELD& event) {
    if (event.airfield != SelectedAirfieldId())
        return;
    ChooseDefaultAirfield();
    UpdateFlyButton();
}

// Only state 0 for the selected airfield forces a new choice; any other state leaves selection and
// button as they are.
void ART_HQ_DIALOG::OnAirfieldAvailable(const NET::EVENT_CHANGE_AIRFIELD_AVAILABLE& event) {
    if (event.state != 0 || event.airfield != SelectedAirfieldId())
        return;
    ChooseDefaultAirfield();
    UpdateFlyButton();
}

// The world tells after the change: the airfield is the new camp's already.
void ART_HQ_DIALOG::OnCaptureScene(const EVENT_LOBBY_CAPTURE_SCENE& event) {
    if (SingleGroupGame())
        return;
    // Only the scene's first airfield is compared with the selection, and -1 ends the handling. A
    // capture by the player's own camp changes nothing.
    const int airfield = HqWorld().SceneFirstAirfield(event.scene);
    if (airfield == -1 || airfield != SelectedAirfieldId() || event.camp == PlayerCamp())
        return;
    ChooseDefaultAirfield();
    UpdateFlyButton();
}

void ART_HQ_DIALOG::OnPlaneIdLimit(const NET::EVENT_PLANE_ID_LIMIT& event) {
    TakePlaneLimits(event);
    // The preferred type is used once: resetting it to -1 keeps a later limit message from
    // choosing it again.
    ChooseCurrentPlane(PreferredPlaneType());
    PreferredPlaneType() = -1;
    UpdateFlyButton();
}

void ART_HQ_DIALOG::OnGagPlayer(const NET::EVENT_GAG_PLAYER& event) {
    ShowGagNotice(event.value);
}

void ART_HQ_DIALOG::OnArenaDisable(const NET::EVENT_CHANGE_DISABLE_CURRENT_ARENA&) {
    UpdateFlyButton();
}

int ART_HQ_DIALOG::ART_HQ_BACK_BUTTON::OnClick() {
    NET::VNET* client = NET::VNET::Instance();
    const int camp = PlayerCamp();
    // Online, unless the client is the AI host, leaving stamps the other camps with the current
    // time and clears the player's own. Leaving camp 2 at time 1000 gives 1000, 1000, 0, 1000,
    // 1000.
    if (camp != -1 && client != nullptr && !client->AiHost()) {
        const std::uint32_t now = GetCalendarTime();
        for (int i = 0; i < kLockCamps; ++i)
            CampLockTimes()[static_cast<std::size_t>(i)] = i == camp ? 0 : now;
    }
    // The list is emptied but still exists, so the arena frame's constructor will not see it as
    // missing and will not send kArenaScreenOpened. That is why the message is sent here.
    MakeDynamicMissions().entries.clear();
    if (client != nullptr) {
        client->SendCode68(kNoCamp);
        client->SendCode(NET::GAME_MESSAGE::kArenaScreenOpened);
    }
    new MAP_MN_DIALOG(0, 0);
    return 0;
}

int ART_HQ_DIALOG::MAP_BUTTON::OnClick() {
    new MAP_HQ_DIALOG(0);
    return 0;
}

int ART_HQ_DIALOG::CHANGE_PLANES_BUTTON::OnClick() {
    new PLANE_HQ_DIALOG(0);
    return 0;
}

int ART_HQ_DIALOG::CHAT_BUTTON::OnClick() {
    new HQ_CHAT_DIALOG(0);
    return 0;
}

int ART_HQ_DIALOG::SCORES_BUTTON::OnClick() {
    new hq_score();
    return 0;
}

}  // namespace UI
