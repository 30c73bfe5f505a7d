#pragma once

// The in-flight mouse of the program: the input devices' mouse read of the
// frame, the in-flight screen mode, the view state and its turns, the
// turret view's gunner positions, the flight's first trigger key and the
// start airfield choice of a map click.

#include "mission/player/in_flight_mouse.h"

namespace MISSION_LOOP {
class VIEW_COMMANDS;
}

namespace SORTIE {

class PROGRAM_IN_FLIGHT_MOUSE_HOST : public MISSION_LOOP::IN_FLIGHT_MOUSE_HOST {
public:
    explicit PROGRAM_IN_FLIGHT_MOUSE_HOST(MISSION_LOOP::VIEW_COMMANDS& viewCommands)
        : viewCommands_(viewCommands) {}
    void ReadMouse(float& dx, float& dy, int& buttons) override;
    int ScreenMode() override;
    bool TurretView() override;
    bool LeftShiftHeld() override;
    void StepTurret(int step) override;
    void Trigger(int event) override;
    void RotateViewHorizontal(float delta) override;
    void RotateViewVertical(float delta) override;
    void ZoomView(float delta) override;
    // The mission's message log takes the game cursor and the left button:
    // its scroll bars page and drag the lists.
    void ScrollEventLog(float dy, int buttons, bool buttonEvent) override;
    // The in-flight map's zoom point follows the game cursor (the left
    // button drags a zoomed big map); a click takes the airfield of the
    // zone under the pointer while the player's plane is in the world.
    void MoveMapZoomPoint(int buttons, bool buttonEvent) override;
    bool MapClicksAllowed() override;
    int ClickedMapAirfield() override;
    // The program's start airfield choice for the player's standing plane.
    void ChooseMapAirfield(int airfield) override;

private:
    MISSION_LOOP::VIEW_COMMANDS& viewCommands_;
};

// The in-flight mouse of a running mission's frames; the turret view's
// steps go to the view commands.
class PROGRAM_IN_FLIGHT_MOUSE {
public:
    explicit PROGRAM_IN_FLIGHT_MOUSE(MISSION_LOOP::VIEW_COMMANDS& viewCommands)
        : host_(viewCommands), mouse_(host_) {}
    // Once per frame of a running mission while no dialog and no chat line
    // takes the input.
    void Update();

private:
    PROGRAM_IN_FLIGHT_MOUSE_HOST host_;
    MISSION_LOOP::IN_FLIGHT_MOUSE mouse_;
};

}  // namespace SORTIE
