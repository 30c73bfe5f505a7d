/*
 * Reads the mouse once a frame, compares the buttons with those of the frame before and hands
 * motion and clicks to the host according to the turret view and the current screen. Turret
 * stepping and the trigger come first, then one screen's handler runs.
 */
#include "mission/player/in_flight_mouse.h"

#include <cmath>

namespace MISSION_LOOP {

namespace {

constexpr int kFlightScreen = 1;
constexpr int kPressed = 2;
constexpr int kReleased = 4;
constexpr float kLeastTurn = 0.00001f;

}  // namespace

IN_FLIGHT_MOUSE_HOST::~IN_FLIGHT_MOUSE_HOST() = default;

void IN_FLIGHT_MOUSE::Update() {
    float dx = 0.0f, dy = 0.0f;
    int buttons = 0;
    host_.ReadMouse(dx, dy, buttons);
    // Exclusive or leaves the bits that differ: from 1 to 3 gives 2, the right button alone.
    const int changed = buttons ^ buttons_;
    // The buttons are remembered on every frame, so that a held button
    // counts as one change.
    buttons_ = buttons;
    const bool turret = host_.TurretView();
    if ((changed & kRight) != 0 && (buttons & kRight) != 0 && turret)
        host_.StepTurret(host_.LeftShiftHeld() ? -1 : 1);
    const bool leftChanged = (changed & kLeft) != 0;
    // The turret step stands above this return, so a right click works with the mouse at rest.
    if (dx == 0.0f && dy == 0.0f && !leftChanged)
        return;
    const int screen = host_.ScreenMode();
    if (turret && leftChanged) {
        const bool pressed = (buttons & kLeft) != 0;
        // A press counts only on the flight screen, but a release passes on any screen, so a
        // trigger held while the screen changes is still let go.
        if (!pressed || screen == kFlightScreen)
            host_.Trigger(pressed ? kPressed : kReleased);
    }
    if (screen == kFlightScreen)
        FlightScreen(dx, dy, buttons);
    else if (screen == kEventLog)
        host_.ScrollEventLog(dy, buttons, changed != 0);
    else if (screen == kMap)
        MapScreen(buttons, changed);
}

void IN_FLIGHT_MOUSE::FlightScreen(float dx, float dy, int buttons) {
    const float turnX = dx / kUnits, turnY = dy / kUnits;
    if (std::fabs(turnX) >= kLeastTurn)
        host_.RotateViewHorizontal(-turnX);
    if (std::fabs(turnY) >= kLeastTurn) {
        // Zoom takes the place of the vertical turn only; a dy of 128 gives 0.5 * 30 = 15.
        if ((buttons & kRight) != 0)
            host_.ZoomView(turnY * kZoomScale);
        else
            host_.RotateViewVertical(-turnY);
    }
}

void IN_FLIGHT_MOUSE::MapScreen(int buttons, int changed) {
    host_.MoveMapZoomPoint(buttons, changed != 0);
    const bool click = (changed & kLeft) != 0 && (buttons & kLeft) != 0;
    if (!click || !host_.MapClicksAllowed())
        return;
    // 0 is a valid airfield; only a negative number means none.
    const int airfield = host_.ClickedMapAirfield();
    if (airfield >= 0)
        host_.ChooseMapAirfield(airfield);
}

}  // namespace MISSION_LOOP
