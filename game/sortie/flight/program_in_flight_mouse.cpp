/*
 * Joins the in-flight mouse logic to the program's input, views, commands and map. Update is the
 * entry for a frame and steps mouse_, which was built on the host and reaches the program through
 * its methods. The host stores no mouse state itself: it reads globals and passes actions on.
 */
#include "sortie/flight/program_in_flight_mouse.h"

#include "base/interfaces.h"
#include "cockpit/view_control.h"
#include "cockpit/view_state.h"
#include "controls/flight_commands.h"
#include "controls/hosts/program_screen_modes.h"
#include "dialogs/dialog_toolkit.h"
#include "hud/chat_line.h"
#include "hud/hosts/in_flight_map.h"
#include "hud/hosts/mission_chat_log.h"
#include "input/peripherals.h"
#include "mission/player/screen_modes.h"
#include "mission/player/view_commands.h"
#include "planes/core/player_plane.h"
#include "planes/hosts/program_start_airfields.h"
#include "screen2d/keys/keyboard.h"

namespace SORTIE {

namespace {

constexpr int kLeftShift = 42;
constexpr int kFirstTriggerCommand = 170;

}  // namespace

void PROGRAM_IN_FLIGHT_MOUSE_HOST::ReadMouse(float& dx, float& dy, int& buttons) {
    // The globals are copied and not cleared here, so a second read before they change gives the
    // same movement again.
    dx = PERIPHERALS::g_MouseX;
    dy = PERIPHERALS::g_MouseY;
    buttons = PERIPHERALS::g_MouseButtons;
}

int PROGRAM_IN_FLIGHT_MOUSE_HOST::ScreenMode() {
    return FLIGHT_KEYS::ProgramScreenModes().Mode();
}

bool PROGRAM_IN_FLIGHT_MOUSE_HOST::TurretView() {
    return COCKPIT::View().turret;
}

bool PROGRAM_IN_FLIGHT_MOUSE_HOST::LeftShiftHeld() {
    return GAME::KEYBOARD::IsKeyDown(kLeftShift);
}

void PROGRAM_IN_FLIGHT_MOUSE_HOST::StepTurret(int step) {
    viewCommands_.StepViewTurret(step);
}

void PROGRAM_IN_FLIGHT_MOUSE_HOST::Trigger(int event) {
    // Without installed flight commands the trigger event is dropped, not kept for later.
    if (GAME::IsInstalled<FLIGHT_COMMANDS>())
        GAME::Use<FLIGHT_COMMANDS>().RunCommand(kFirstTriggerCommand, event);
}

void PROGRAM_IN_FLIGHT_MOUSE_HOST::RotateViewHorizontal(float delta) {
    COCKPIT::RotateViewHorizontal(delta);
}

void PROGRAM_IN_FLIGHT_MOUSE_HOST::RotateViewVertical(float delta) {
    COCKPIT::RotateViewVertical(delta);
}

void PROGRAM_IN_FLIGHT_MOUSE_HOST::ZoomView(float delta) {
    COCKPIT::SetViewZoom(delta);
}

void PROGRAM_IN_FLIGHT_MOUSE_HOST::ScrollEventLog(float, int buttons, bool buttonEvent) {
    // The movement is ignored, and of the buttons only the left one's bit is passed on, as a bool.
    HUD::ScrollMissionChatLog((buttons & MISSION_LOOP::IN_FLIGHT_MOUSE::kLeft) != 0, buttonEvent);
}

void PROGRAM_IN_FLIGHT_MOUSE_HOST::MoveMapZoomPoint(int buttons, bool buttonEvent) {
    HUD::MoveInFlightMapZoomPoint((buttons & MISSION_LOOP::IN_FLIGHT_MOUSE::kLeft) != 0, buttonEvent);
}

bool PROGRAM_IN_FLIGHT_MOUSE_HOST::MapClicksAllowed() {
    const PLANES::PLAYER_PLANE* plane = PLANES::PLAYER_PLANE::Current();
    return plane != nullptr && plane->InWorld() && HUD::InFlightMap() != nullptr;
}

int PROGRAM_IN_FLIGHT_MOUSE_HOST::ClickedMapAirfield() {
    return HUD::HoveredMapAirfield();
}

void PROGRAM_IN_FLIGHT_MOUSE_HOST::ChooseMapAirfield(int airfield) {
    // The plane is looked up and tested again, without relying on an earlier MapClicksAllowed,
    // because StartPlaneOf needs a real plane; with none in the world the choice is dropped.
    const PLANES::PLAYER_PLANE* plane = PLANES::PLAYER_PLANE::Current();
    if (plane != nullptr && plane->InWorld())
        PLANES::ProgramStartAirfields().ChooseMapAirfield(airfield, PLANES::StartPlaneOf(*plane));
}

void PROGRAM_IN_FLIGHT_MOUSE::Update() {
    // The installed test comes first so that the toolkit is not asked for when there is none; that
    // case counts as no dialog.
    const bool dialog = GAME::IsInstalled<DIALOG_TOOLKIT>() && GAME::Use<DIALOG_TOOLKIT>().IsDialogOpen();
    // While a dialog or the chat line is open mouse_ is not stepped at all, so no view turn,
    // trigger or map click comes from it in that frame.
    if (!dialog && !IsChatLineOpen())
        mouse_.Update();
}

}  // namespace SORTIE
