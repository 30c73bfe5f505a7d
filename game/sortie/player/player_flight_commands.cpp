/*
 * Routes flight key commands to the mission, plane, view, displays and chat, and answers the base
 * class's questions about them. RunCommand is a chain in which the first taker ends the search:
 * chat comes first, then the commands that need held or release events, and after those only
 * presses go on. The mission's frame, its controls and the current plane are fetched afresh on
 * each call and may be absent, so they are tested where they are used. The exit methods share the
 * frame's End() record, which holds the end code, the countdowns and the ghost mark.
 */
#include "sortie/player/player_flight_commands.h"

#include "base/events/game_clock.h"
#include "base/interfaces.h"
#include "cockpit/bomb_sight.h"
#include "cockpit/hosts/program_instruments.h"
#include "cockpit/view_state.h"
#include "controls/flight_keys.h"
#include "controls/hosts/program_screen_modes.h"
#include "controls/key_help_pages.h"
#include "controls/key_tables.h"
#include "defs/current_definitions.h"
#include "defs/game_def.h"
#include "files/game_texts.h"
#include "hud/chat_line.h"
#include "hud/chat_log.h"
#include "hud/choice_menus.h"
#include "hud/hosts/mission_chat_log.h"
#include "hud/hosts/program_chat_network.h"
#include "hud/hosts/program_message_screens.h"
#include "hud/map_view.h"
#include "hud/message_screens.h"
#include "input/peripherals.h"
#include "mission/core/game_mission_runtime.h"
#include "mission/core/mission_frame.h"
#include "mission/network/chat_entry.h"
#include "mission/player/player_control_input.h"
#include "mission/player/screen_modes.h"
#include "mission/player/view_commands.h"
#include "mission/player/view_rules.h"
#include "mission/records/film_recording.h"
#include "net/client/game_client.h"
#include "net/network_client.h"
#include "planes/core/player_plane.h"
#include "planes/hosts/arena_airfield_messages.h"
#include "planes/hosts/program_start_airfields.h"
#include "planes/weapons/gun_manager.h"
#include "render/device/backlog.h"
#include "screen2d/keys/keyboard.h"
#include "sortie/flight/flight_displays.h"
#include "sortie/player/program_exit_plane.h"
#include "sortie/player/program_plane_targets.h"
#include "units/roadcars/drive_keys.h"

namespace SORTIE {

namespace {

constexpr int kFilmKeyCommand = 475;
// R: the current film's name in the chat line under text 236.
constexpr int kFilmNameKeyCommand = 476;
constexpr int kFilmNamePrompt = 236;
// The film names' own history, apart from the chat's.
constexpr int kFilmNameHistory = 1;
constexpr int kPauseKeyCommand = 98;
constexpr int kGunnerClutchKeyCommand = 178;
// Alt+F3: the maps' airfield highlight, where the arena allows it.
constexpr int kAirfieldHighlightCommand = 302;
// The six commands from 101 to 106 index the table in RunSteeringKey, so the range and the table
// must keep the same length and order.
constexpr int kFirstSteeringCommand = 101;
constexpr int kLastSteeringCommand = 106;
constexpr int kThrottleUpCommand = 116;
constexpr int kThrottleDownCommand = 117;
constexpr int kFullThrottleCommand = 118;
constexpr int kThrottleCutCommand = 119;
// Events are compared as whole values, not tested as bits of a mask.
constexpr int kKeyHeld = 1;
// The driving keys of a player-driven unit: forward, backward, brakes, right, left.
constexpr int kFirstUnitDriveCommand = 136;
// The range gives key numbers 0 to 9, counted from the first command.
constexpr int kLastUnitDriveCommand = 145;
constexpr int kKeyPressed = 2;
constexpr int kKeyReleased = 4;
constexpr int kSightBackKeyCommand = 488;
constexpr int kSightForwardKeyCommand = 489;

}  // namespace

// The weapons rule over the player's plane and the running mission (the
// tournament's start time is not known here: a tournament holds fire).
bool PLAYER_FLIGHT_COMMANDS::PlayerMayFire(const PLANES::PLAYER_PLANE& plane) {
    MISSION_LOOP::WEAPONS_STATE state;
    MISSION_LOOP::MISSION_FRAME* frame = mission_.Frame();
    // Without a frame the player counts as no ghost.
    state.ghost = frame != nullptr && frame->End().ghost != 0;
    state.online = GAME::Use<NETWORK_CLIENT>().GameClientExists();
    // The caller already holds a plane, so this is given and not looked up.
    state.inPlane = true;
    state.serviceRequestPending = plane.ServiceRequested();
    state.flightState = plane.flightState;
    state.flightStateFlags = plane.stateFlags;
    // Without a definition the tournament fields keep the defaults of WEAPONS_STATE.
    if (const GAME_DEF* definition = CurrentGameDef()) {
        state.tournamentActive = definition->tournamentActive != 0;
        state.startDelayMinutes = definition->startDelay;
        state.shootDelayMinutes = definition->shootDelay;
    }
    state.frameTime = GAME::GAME_TIME::GetFrameTime();
    return MISSION_LOOP::CanUseWeapons(state) != 0;
}

// The held steering keys add to the frame's key rates of the player's
// controls: 0.001 per unit of the frame's tick budget (left/right aileron,
// elevator up/down, rudder right/left).
void PLAYER_FLIGHT_COMMANDS::RunSteeringKey(int command) {
    MISSION_LOOP::PLAYER_CONTROL_INPUT* controls = mission_.Controls();
    MISSION_LOOP::MISSION_FRAME* frame = mission_.Frame();
    if (controls == nullptr || frame == nullptr)
        return;
    static constexpr struct {
        MISSION_LOOP::KEY_RATE rate;
        float sign;
    } kKeys[] = {{MISSION_LOOP::kAileronRate, -1.0f}, {MISSION_LOOP::kAileronRate, 1.0f},
                 {MISSION_LOOP::kElevatorRate, 1.0f}, {MISSION_LOOP::kElevatorRate, -1.0f},
                 {MISSION_LOOP::kRudderRate, 1.0f},   {MISSION_LOOP::kRudderRate, -1.0f}};
    // Command 103 gives index 2, the elevator with sign +1; at a tick budget of 20 it adds 0.02.
    // Nothing here checks the index, so RunCommand's range test is what keeps it within the table.
    const auto& key = kKeys[command - kFirstSteeringCommand];
    controls->AddKeyRate(key.rate, key.sign * 0.001f * static_cast<float>(frame->TickBudget()));
}

// The throttle keys: held, they add to the frame's throttle key rate
// (0.001 per unit of the tick budget); pressed, full throttle or the cut in
// one frame.
void PLAYER_FLIGHT_COMMANDS::RunThrottleKey(int command, int event) {
    MISSION_LOOP::PLAYER_CONTROL_INPUT* controls = mission_.Controls();
    MISSION_LOOP::MISSION_FRAME* frame = mission_.Frame();
    if (controls == nullptr || frame == nullptr)
        return;
    // A reference into the controls' own state, so the writes below take effect there directly.
    float& rate = controls->State().keyRates[MISSION_LOOP::kThrottleRate];
    // Up and down act only while held; their press and release events change nothing.
    if (command == kThrottleUpCommand || command == kThrottleDownCommand) {
        if (event == kKeyHeld)
            rate +=
                (command == kThrottleUpCommand ? 0.001f : -0.001f) * static_cast<float>(frame->TickBudget());
    } else if (event == kKeyPressed) {
        // Assigned and not added, so the rate becomes exactly 100 or -100 whatever the held keys
        // had gathered before.
        rate = command == kFullThrottleCommand ? 100.0f : -100.0f;
    }
}

void PLAYER_FLIGHT_COMMANDS::RunCommand(int command, int event) {
    // A command the chat takes stops here and never reaches the controls or the plane.
    if (HUD::RunChatKey(chat_, command, event))
        return;
    // The whole range ends here, whatever the event, so the press or release of a steering key is
    // not offered to the handlers further down.
    if (command >= kFirstSteeringCommand && command <= kLastSteeringCommand) {
        if (event == kKeyHeld)
            RunSteeringKey(command);
        return;
    }
    if (command >= kThrottleUpCommand && command <= kThrottleCutCommand) {
        RunThrottleKey(command, event);
        return;
    }
    // Asked before the press-only test below, so that the plane's keys also see held and release
    // events.
    if (RunPlaneKey(command, event))
        return;
    if (command >= kFirstUnitDriveCommand && command <= kLastUnitDriveCommand) {
        // Held, each frame adds its share of the tick budget (0.001 a unit).
        const MISSION_LOOP::MISSION_FRAME* frame = mission_.Frame();
        // Without a frame a budget of 20 is assumed, which makes the step 0.02.
        const float step = 0.001f * static_cast<float>(frame != nullptr ? frame->TickBudget() : 20);
        // The brakes act when pressed too; the fire switch only when pressed.
        const int key = command - kFirstUnitDriveCommand;
        const bool fire = key == 9;
        // Command 138 gives key 2, which acts on the press and while held; command 145 gives key
        // 9, which acts on the press alone and so once per stroke.
        if ((event == kKeyHeld && !fire) || (event == kKeyPressed && (key == 2 || fire)))
            AI::RaiseDriveKey(key, step);
        return;
    }
    if (command == kSightBackKeyCommand || command == kSightForwardKeyCommand) {
        // The flag is true for press and hold and false for release, so the release must get this
        // far for the sweep to be told of it.
        COCKPIT::SweepBombSight(command == kSightForwardKeyCommand ? 1 : -1, event != kKeyReleased);
        return;
    }
    // From here on a command acts once per press. Letting held events through would run toggles
    // such as pause again and again while the key is down.
    if (event != kKeyPressed)
        return;
    // Tried from left to right, and the first to return true ends the search, so the order decides
    // if two handlers know the same command.
    if (COCKPIT::RunInstrumentSlotCommand(command) || RunDisplayModeKey(command) ||
        PLANES::RunStartAirfieldKey(command, event) || viewCommands_.RunViewKey(command) ||
        RunTargetKey(command))
        return;
    // Single commands that none of the handlers above took; a command that matches nothing here is
    // dropped silently.
    if (command == kFilmKeyCommand)
        mission_.StartFilmRecording();
    else if (command == kFilmNameKeyCommand)
        OpenFilmNameLine();
    else if (command == kPauseKeyCommand)
        mission_.TogglePause();
    else if (command == GAME::FLIGHT_KEYS::kServiceCommand)
        PLANES::RunCargoCommand();
    else if (command == kGunnerClutchKeyCommand)
        viewCommands_.ToggleGunnerClutch();
    else if (command == kAirfieldHighlightCommand)
        MAPI::ToggleAirfieldHighlight();
}

// Nothing without a film recorded in this mission, nor over an open pick
// list or line; Enter renames the film, Escape keeps its name.
void PLAYER_FLIGHT_COMMANDS::OpenFilmNameLine() {
    const MISSION_LOOP::FILM_RECORDING* films = mission_.Films();
    const MISSION_LOOP::RECORDED_FILM* film = films != nullptr ? films->CurrentFilm() : nullptr;
    // OpenList() gives an index, so 0 is an open list too and only a negative value means none.
    if (film == nullptr || ChoiceMenus().OpenList() >= 0)
        return;
    // The callback can run after this method has returned, so it captures the mission's address
    // and not a local reference or this object. The mission must still exist when the line is
    // closed.
    MISSION_LOOP::GAME_MISSION_RUNTIME* mission = &mission_;
    StartChatLine(film->name.c_str(), GAME::GameText(kFilmNamePrompt), MISSION_LOOP::kFilmNameBytes, 45, 15,
                  kFilmNameHistory, [mission](const char* text, int key) {
                      // A null text becomes an empty string. The closing key goes along with it,
                      // because the choice between renaming and keeping the name is left to
                      // RenameCurrentFilm.
                      mission->RenameCurrentFilm(text != nullptr ? text : "", key);
                  });
}

// Without a current plane each engine counts as stopped, and the start and stop calls below do
// nothing.
bool PLAYER_FLIGHT_COMMANDS::EngineRunning(int engine) {
    const PLANES::PLAYER_PLANE* plane = PLANES::PLAYER_PLANE::Current();
    return plane != nullptr && plane->IsEngineRunningAt(engine);
}

void PLAYER_FLIGHT_COMMANDS::StartEngine(int engine) {
    if (PLANES::PLAYER_PLANE* plane = PLANES::PLAYER_PLANE::Current())
        plane->StartEngineAt(engine);
}

void PLAYER_FLIGHT_COMMANDS::StopEngine(int engine) {
    if (PLANES::PLAYER_PLANE* plane = PLANES::PLAYER_PLANE::Current())
        plane->StopEngineAt(engine);
}

// A frame exists only with a running mission, so its presence is the whole test.
bool PLAYER_FLIGHT_COMMANDS::ScreenModesAllowed() {
    return mission_.Frame() != nullptr;
}

int PLAYER_FLIGHT_COMMANDS::ScreenMode() {
    const int mode = FLIGHT_KEYS::ProgramScreenModes().Mode();
    // Other modes pass through unchanged, which lets the list methods below compare the result
    // with the GAME constants.
    return mode == MISSION_LOOP::GAME_SCREEN_MODES::kFlightView ? 0 : mode;
}

bool PLAYER_FLIGHT_COMMANDS::ClearExitNotice() {
    MISSION_LOOP::MISSION_FRAME* frame = mission_.Frame();
    // A countdown of 0 or less is not running; false then tells the caller that there was no
    // notice to clear.
    if (frame == nullptr || frame->End().exitMessageCountdown <= 0)
        return false;
    frame->End().exitMessageCountdown = 0;
    return true;
}

GAME::EXIT_RULES PLAYER_FLIGHT_COMMANDS::ExitRules() {
    GAME::EXIT_RULES rules;
    const GAME_DEF* definition = CurrentGameDef();
    MISSION_LOOP::MISSION_FRAME* frame = mission_.Frame();
    // Without a definition the default EXIT_RULES apply.
    if (definition == nullptr)
        return rules;
    // A ghost is exempt from the exit-as-crash rule. Without a frame the player counts as no
    // ghost, so the rule holds if the definition sets it.
    rules.exitRule = definition->exitAsCrash != 0 && (frame == nullptr || frame->End().ghost == 0);
    rules.airfieldRule = SideRelationOn();
    rules.earlyExitRule = definition->tournamentActive != 0;
    rules.startDelayMinutes = definition->startDelay;
    rules.shootDelayMinutes = definition->shootDelay;
    return rules;
}

// The leave countdown runs with the key capture on (a key calls it off);
// nothing while the mission is paused.
void PLAYER_FLIGHT_COMMANDS::StartExitCountdown(int milliseconds) {
    MISSION_LOOP::MISSION_FRAME* frame = mission_.Frame();
    if (frame == nullptr || mission_.Paused())
        return;
    frame->StartKeyCapture();
    frame->End().leaveCountdown = milliseconds;
}

void PLAYER_FLIGHT_COMMANDS::StopExitCountdown() {
    if (MISSION_LOOP::MISSION_FRAME* frame = mission_.Frame())
        frame->StopKeyCapture();
}

void PLAYER_FLIGHT_COMMANDS::SetExitNotice(int milliseconds) {
    // This is the field that ClearExitNotice tests and zeroes; the leave countdown is a separate
    // one.
    if (MISSION_LOOP::MISSION_FRAME* frame = mission_.Frame())
        frame->End().exitMessageCountdown = milliseconds;
}

void PLAYER_FLIGHT_COMMANDS::EndFlight(int code) {
    // Only leaves the code in the End() record; nothing is torn down here.
    if (MISSION_LOOP::MISSION_FRAME* frame = mission_.Frame())
        frame->End().code = code;
}

void PLAYER_FLIGHT_COMMANDS::ReleaseMouseButtons() {
    // Clears the whole value, so all buttons go up together.
    PERIPHERALS::g_MouseButtons = 0;
}

bool PLAYER_FLIGHT_COMMANDS::SessionRuns() {
    return NET::VNET::Instance() != nullptr;
}

bool PLAYER_FLIGHT_COMMANDS::HasOwner() {
    const NET::VNET* client = NET::VNET::Instance();
    // The client can exist while its own gamer record is still null, so SessionRuns may be true
    // when this is false.
    return client != nullptr && client->OwnGamerClient() != nullptr;
}

void PLAYER_FLIGHT_COMMANDS::UnloadRenderBacklog() {
    RENDER::UnloadBackloggedResources();
}

bool PLAYER_FLIGHT_COMMANDS::ChoiceMenuOpen() {
    return ChoiceMenus().OpenList() >= 0;
}

void PLAYER_FLIGHT_COMMANDS::CloseChoiceMenu() {
    ChoiceMenus().Close();
}

bool PLAYER_FLIGHT_COMMANDS::KeyPageExists(int page) {
    // Page 0 is accepted without asking the key help, so there is a page to show even if none was
    // laid out.
    return page == 0 || GAME::KeyHelpPageExists(page);
}

int PLAYER_FLIGHT_COMMANDS::ListStart() {
    // The pilot list counts its first line from 0 and callers count from 1: a stored 4 is reported
    // as 5, and SetListStart(5) stores 4 again.
    return HUD::ProgramPilotList().FirstLine() + 1;
}

void PLAYER_FLIGHT_COMMANDS::SetListStart(int start) {
    HUD::ProgramPilotList().SetFirstLine(start - 1);
}

void PLAYER_FLIGHT_COMMANDS::DisplaySwitchChanged(int command) {
    // Ranges and link lines live in the maps' textures; contacts are drawn
    // each frame.
    if (command == 319 || command == 323)
        MAPI::ResetAllMaps(0);
}

void PLAYER_FLIGHT_COMMANDS::RunModeCommand(int mode, int command, int event) {
    // In the list mode each command ends here, known or not, so the start airfield keys never see
    // it.
    if (mode == GAME::kListScreenMode) {
        if (command == 1020)
            HUD::MissionChatLog().NextColumn();
        else if (command == 1021)
            HUD::MissionChatLog().PrevColumn();
        return;
    }
    PLANES::RunStartAirfieldMapKey(mode, command, event);
}

namespace {

// Looks the ring up on each call, so a step to another column takes effect at once. The result
// refers to the log's own ring, and a write to its scroll moves the log itself.
GAME::LINE_RING& CurrentLogList() {
    CHAT_LOG& log = HUD::MissionChatLog();
    return log.Ring(log.CurrentRing());
}

}  // namespace

int PLAYER_FLIGHT_COMMANDS::ListPosition() {
    return CurrentLogList().scroll;
}

void PLAYER_FLIGHT_COMMANDS::SetListPosition(int position) {
    CurrentLogList().scroll = position;
}

// The page size and entry count belong to the list whose screen is shown.
int PLAYER_FLIGHT_COMMANDS::ListPageSize() {
    // A screen that shows neither list gets 0, so callers must not divide by the page size
    // unchecked.
    switch (ScreenMode()) {
        case GAME::kListPageScreenMode:
            return HUD::ProgramPilotList().LinesPerPage();
        case GAME::kListScreenMode:
            return CurrentLogList().visible;
        default:
            return 0;
    }
}

int PLAYER_FLIGHT_COMMANDS::ListCount() {
    // Must pair modes with lists just as ListPageSize does, or paging would mix one list's page
    // size with the other's count.
    switch (ScreenMode()) {
        case GAME::kListPageScreenMode:
            return static_cast<int>(HUD::ProgramPilotList().Lines().size());
        case GAME::kListScreenMode:
            return CurrentLogList().Count();
        default:
            return 0;
    }
}

bool PLAYER_FLIGHT_COMMANDS::FlightPaused() {
    return mission_.Paused();
}

}  // namespace SORTIE
