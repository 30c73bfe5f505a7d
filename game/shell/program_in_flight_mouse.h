#pragma once

// The in-flight mouse of the program: the input devices' mouse read of the
// frame, the in-flight screen mode, the view state and its turns, the
// turret view's gunner positions, the flight's first trigger key and the
// start airfield choice of a map click.

#include "mission/in_flight_mouse.h"

namespace SHELL {

class PROGRAM_IN_FLIGHT_MOUSE_HOST : public MISSION_LOOP::IN_FLIGHT_MOUSE_HOST {
public:
    void ReadMouse(float& dx, float& dy, int& buttons) override;
    int ScreenMode() override;
    bool TurretView() override;
    bool LeftShiftHeld() override;
    void StepTurret(int step) override;
    void Trigger(int event) override;
    void RotateViewHorizontal(float delta) override;
    void RotateViewVertical(float delta) override;
    void ZoomView(float delta) override;
    // The program draws no event log page and no in-flight map yet: the log
    // and the map's zoom point take no mouse, and no map click is taken.
    void ScrollEventLog(float, int) override {}
    void MoveMapZoomPoint(int, bool) override {}
    bool MapClicksAllowed() override { return false; }
    int ClickedMapAirfield() override { return -1; }
    // The program's start airfield choice for the player's standing plane.
    void ChooseMapAirfield(int airfield) override;
};

// Once per frame of a running mission while no dialog and no chat line
// takes the input.
void UpdateInFlightMouse();

}  // namespace SHELL
