/*
 * Carries out what the mission's frame asks of a flight, mostly by passing the call on to the
 * running mission, the cockpit, the sounds or the network client. The player's plane, the
 * mission's frame and the client are looked up anew at each call, since any of them may be absent,
 * and the answer is then a plain false or no action. State kept between calls is small: the key
 * filter to give back, the end sound's flag and the tournament's lives. StartRemoteSteps belongs
 * before a frame's ticks and EndRemoteSteps after them, and InstallKeyCapture has to be paired
 * with RemoveKeyCapture.
 */
#include "sortie/flight/flying_frame.h"

#include "base/events/game_clock.h"
#include "base/interfaces.h"
#include "cockpit/hosts/flight_tags.h"
#include "cockpit/hosts/program_plane_states.h"
#include "cockpit/hosts/program_result_view.h"
#include "cockpit/hosts/program_start_view.h"
#include "controls/hosts/mission_flight_keys.h"
#include "controls/hosts/program_mission_exit.h"
#include "controls/hosts/program_screen_modes.h"
#include "controls/view_keys.h"
#include "core/base/debug_log.h"
#include "defs/game_def.h"
#include "defs/mission_extra_params.h"
#include "files/game_texts.h"
#include "hud/hosts/centred_lines.h"
#include "hud/hosts/pause_text.h"
#include "hud/hosts/program_chat_network.h"
#include "mission/core/game_mission_runtime.h"
#include "mission/core/mission.h"
#include "mission/core/mission_frame.h"
#include "mission/hosts/program_flight_start.h"
#include "mission/player/player_flight.h"
#include "mission/player/screen_modes.h"
#include "mission/records/game_log.h"
#include "net/client/game_client.h"
#include "planes/core/plane_world.h"
#include "planes/core/player_plane.h"
#include "planes/hosts/program_start_airfields.h"
#include "prefs/start_options.h"
#include "screen2d/application_state.h"
#include "screen2d/managers/screen_flush.h"
#include "sortie/flight/filmed_sounds.h"
#include "sortie/flight/flight_displays.h"
#include "sortie/flight/flight_planes.h"
#include "sortie/flight/player_parking_spot.h"
#include "sortie/flight/program_in_flight_mouse.h"
#include "sortie/flight/sound_listener.h"
#include "sortie/player/program_object_view.h"
#include "sortie/player/program_view_host.h"
#include "sortie/world/program_scene_sirens.h"
#include "sound/sound_sources.h"
#include "units/ships/ship_unit.h"
#include "units/tanks/tank_unit.h"
#include "units/trains/rail_car.h"
#include "world/terrain_world/airfields.h"
#include "world/terrain_world/world_tables.h"

namespace SORTIE {

namespace {

// The mission whose frame captures the keys.
MISSION_LOOP::GAME_MISSION_RUNTIME* gCapturing = nullptr;

// While the mission captures keys, the first key pressed is kept for its
// steps and the presses stay away from the flight's commands (not while
// paused); releases always pass, so no key stays held.
int CaptureKeyFilter(int code, int down) {
    // The keyboard takes a plain function with no object attached, so the mission is reached
    // through the file-level pointer.
    MISSION_LOOP::MISSION_FRAME* frame = gCapturing != nullptr ? gCapturing->Frame() : nullptr;
    if (frame == nullptr || down == 0)
        return 0;
    // 1 withholds the press from the flight's commands, 0 lets it through; CaptureKey decides
    // which.
    return frame->CaptureKey(code) ? 1 : 0;
}

constexpr int kEndSound = 76;

}  // namespace

bool FLYING_FRAME::Online() {
    return NET::VNET::Instance() != nullptr;
}

// The frame's coordinate and state messages gather in one bundle, sent
// with the keep-alive after the frame.
void FLYING_FRAME::StartRemoteSteps(int ticks) {
    if (NET::VNET* client = NET::VNET::Instance()) {
        client->OpenFrameBundle();
        client->UpdateRemoteObjects(ticks);
    }
}

void FLYING_FRAME::EndRemoteSteps() {
    // Asked for again rather than kept from StartRemoteSteps, so a client that went away during
    // the ticks is not touched.
    if (NET::VNET* client = NET::VNET::Instance())
        client->ClearTickMarks();
}

void FLYING_FRAME::PlaceOverDrawnWorld() {
    COCKPIT::PlaceTagsOnDrawnWorld();
}

void FLYING_FRAME::FrameWork() {
    COCKPIT::CheckPlaneStates();
    StepPlayerCockpit();
    StepObjectView();
    mouse_.Update();
    StepSceneSirens();
    // The sounds of the frame are heard from the camera it was drawn from;
    // in flight no dialog pass gives them their channels.
    PlaceSoundListenerAtView();
    GAME::SOUND::UpdateSources();
}

void FLYING_FRAME::DrawFrame(int fpsTenths) {
    DrawFlightDisplays(fpsTenths, chat_, &planes_);
    HUD::CountPerfLogFrame();
}

void FLYING_FRAME::DispatchKeys() {
    // Each of the program's three steps may be null and is then skipped, here as in
    // SelectScreenAfterMission and CloseForQuit.
    if (steps_.dispatchGameKeys != nullptr)
        steps_.dispatchGameKeys();
    // The held view-direction keys turn the pilot's head.
    GAME::ResolveViewDirectionKeys();
    // Comes last, so the controls are processed after this frame's queued keys and held view keys
    // have been dealt with.
    mission_.ProcessPlayerControls();
}

bool FLYING_FRAME::RestartsOnPlayerDead() {
    const GAME_DEF* definition = CurrentGameDef();
    // Without a game definition the answer is false and the mission does not restart.
    return definition != nullptr && MISSION::RestartsOnPlayerDead(definition->type, UI::MissionExtraParams());
}

void FLYING_FRAME::ApplyUnitQualities(const std::array<int, 6>& qualities) {
    // The array is indexed by the mission's unit kinds. Only three of its six entries are used
    // here; the others have no effect through this call.
    AI::SetShipAIQSetting(qualities[::MISSION::kShips]);
    AI::SetVanAIQSetting(qualities[::MISSION::kVans]);
    AI::SetTankAIQSetting(qualities[::MISSION::kTanks]);
}

void FLYING_FRAME::RequestMissionExit(const std::string& text) {
    FLIGHT_KEYS::RequestMissionExit(mission_, text, 0, 0);
}

void FLYING_FRAME::SetResultView(int mode) {
    // The result view needs the frame's end state, so without a frame the view stays as it is.
    if (MISSION_LOOP::MISSION_FRAME* frame = mission_.Frame())
        COCKPIT::ShowResultView(mode, frame->End());
}

void FLYING_FRAME::ShowTimedMessage(const std::string& text, int milliseconds) {
    mission_.KeptTexts().ShowTimedMessage(text, milliseconds);
}

void FLYING_FRAME::CheckPlayerPlaneCollisions() {
    mission_.CheckPlayerPlaneCollisions();
}

void FLYING_FRAME::CheckPlayerGroundCollisions() {
    mission_.CheckPlayerGroundCollisions();
}

void FLYING_FRAME::CheckProjectileProximity() {
    mission_.CheckProjectileProximity();
}

// The capture takes the keyboard's one filter and gives the previous one
// back when it ends.
void FLYING_FRAME::InstallKeyCapture() {
    // Set before the filter goes in, so the filter finds its mission from the first key on;
    // RemoveKeyCapture goes the other way round, filter first and pointer last.
    gCapturing = &mission_;
    // Captures do not nest: a second install without a removal between would keep CaptureKeyFilter
    // itself as the previous filter, and the real one would be lost.
    filterBeforeCapture_ = GAME::KEYBOARD::SetKeyFilter(&CaptureKeyFilter);
}

void FLYING_FRAME::RemoveKeyCapture() {
    GAME::KEYBOARD::SetKeyFilter(filterBeforeCapture_);
    filterBeforeCapture_ = nullptr;
    gCapturing = nullptr;
}

void FLYING_FRAME::SelectScreenAfterMission() {
    if (steps_.afterFlight != nullptr)
        steps_.afterFlight();
}

void FLYING_FRAME::CloseForQuit() {
    if (steps_.leaveMission != nullptr)
        steps_.leaveMission();
}

void FLYING_FRAME::ClearFlightExtras() {
    MISSION_LOOP::GAME_SCREEN_MODES& modes = FLIGHT_KEYS::ProgramScreenModes();
    if (modes.Mode() != MISSION_LOOP::GAME_SCREEN_MODES::kFlightView)
        modes.LeaveGameScreenMode();
}

bool FLYING_FRAME::HomeAirfieldLost() {
    MISSION_LOOP::MISSION_FRAME* frame = mission_.Frame();
    // The rules are gathered here so that the free function needs neither the frame nor the world
    // tables. Without a frame, noHomeAirfield counts as not set.
    HOME_AIRFIELD_RULES rules;
    rules.online = Online();
    rules.sideRelation = TERRAIN_WORLD::WorldTables().sideRelation;
    rules.noHomeAirfield = frame != nullptr && frame->End().noHomeAirfield != 0;
    // The SORTIE:: prefix is needed: inside the class the plain name finds the member, which hides
    // the free function. The same holds for WaitingForServer and HoldsParkingSpot below. Both
    // pointers passed may be null, the plane before the player has one and the batches when
    // offline.
    return SORTIE::HomeAirfieldLost(PLANES::PLAYER_PLANE::Current(), rules, SessionBatches());
}

void FLYING_FRAME::PlayEndSound() {
    // PrepareFlight sets the flag and the first call clears it, so further calls in the same
    // flight stay silent.
    if (!endSoundPending_)
        return;
    endSoundPending_ = false;
    PlayFilmedCameraSound(kEndSound);
}

bool FLYING_FRAME::WaitingForServer() {
    return SORTIE::WaitingForServer(PLANES::PLAYER_PLANE::Current());
}

bool FLYING_FRAME::HoldsParkingSpot() {
    return SORTIE::HoldsParkingSpot(PLANES::PLAYER_PLANE::Current());
}

bool FLYING_FRAME::RequestNextFreeAirfield() {
    const PLANES::PLAYER_PLANE* plane = PLANES::PLAYER_PLANE::Current();
    // The request names the airfield the plane is on now, so a plane without one cannot ask and
    // the answer is false.
    if (plane == nullptr || plane->Airfield() == nullptr)
        return false;
    return PLANES::ProgramStartAirfields().RequestNextFreeAirfield(plane->Airfield()->id,
                                                                   PLANES::StartPlaneOf(*plane), false) != 0;
}

int FLYING_FRAME::LivesState() {
    const TOURNAMENT_RULES rules = CurrentTournamentRules();
    // One time serves both calls on lives_, so the flight's end and the question about the next
    // flight are judged at the same moment.
    const std::uint32_t now = GAME::GAME_TIME::GetFrameTime();
    MISSION_LOOP::MISSION_FRAME* frame = mission_.Frame();
    // This is more than a query: the last result is handed to lives_ first, so that the answer
    // below already takes the ended flight into account. With no running player flight nothing is
    // handed over, and the answer rests on what lives_ held before.
    if (const MISSION_LOOP::PLAYER_FLIGHT* flight =
            MISSION_LOOP::GAME_MISSION_RUNTIME::RunningPlayerFlight()) {
        const MISSION_LOOP::FLIGHT_RESULT& result = flight->LastResult();
        lives_.FlightEnded(rules, now, result.score, result.counts,
                           frame != nullptr && frame->End().ghost != 0);
    }
    // The enum's value goes out as the number the mission's frame reads, so reordering the enum
    // would change what the frame does next.
    return static_cast<int>(lives_.NextFlight(rules, now));
}

bool FLYING_FRAME::AsksToContinue() {
    const GAME_DEF* definition = CurrentGameDef();
    return definition != nullptr && definition->exitAsCrash != 0;
}

bool FLYING_FRAME::AirStart() {
    const GAME_DEF* definition = CurrentGameDef();
    return definition != nullptr && definition->start == 1;
}

void FLYING_FRAME::ClearControls() {
    // Only the key rates are emptied; the rest of the control state stays as the ended flight left
    // it.
    if (MISSION_LOOP::PLAYER_CONTROL_INPUT* controls = mission_.Controls())
        controls->State().keyRates = {};
}

void FLYING_FRAME::ReleasePlayerParkingSpot() {
    // As in HomeAirfieldLost, either pointer may be null, so ReleaseParkingSpot has to cope with a
    // missing plane and with missing batches.
    ReleaseParkingSpot(PLANES::PLAYER_PLANE::Current(), SessionBatches());
}

}  // namespace SORTIE
