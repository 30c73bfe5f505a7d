#pragma once

// The mouse in flight, once per frame: the right button steps the turret
// view's gunner position (backwards with the left Shift key held); in
// turret view the left button is the gunners' trigger; in the flight
// screen the motion turns the view, or zooms it while the right button is
// held; in the event log it scrolls the log; on the map it moves the map's
// zoom point, and a fresh left click on an airfield of the plane's side asks
// to move the standing plane there. Motion is read in 1/256 units of the
// view's turn. The parts it
// acts on sit above this module: they act through IN_FLIGHT_MOUSE_HOST,
// which the shell gives.

namespace MISSION_LOOP {

struct IN_FLIGHT_MOUSE_HOST {
    virtual ~IN_FLIGHT_MOUSE_HOST();
    // The motion since the last read (1/256 units) and the buttons (bit 0
    // left, bit 1 right).
    virtual void ReadMouse(float& dx, float& dy, int& buttons) = 0;
    virtual int ScreenMode() = 0;
    virtual bool TurretView() = 0;
    virtual bool LeftShiftHeld() = 0;
    // The next (step 1) or previous (-1) gunner position of the viewed plane.
    virtual void StepTurret(int step) = 0;
    // The trigger event: 2 pressed, 4 released.
    virtual void Trigger(int event) = 0;
    virtual void RotateViewHorizontal(float delta) = 0;
    virtual void RotateViewVertical(float delta) = 0;
    virtual void ZoomView(float delta) = 0;
    // The event log scrolled by the mouse's motion and buttons; buttonEvent:
    // a button changed this frame.
    virtual void ScrollEventLog(float dy, int buttons, bool buttonEvent) = 0;
    // The map's zoom point follows the game cursor; buttonEvent: a button
    // changed this frame.
    virtual void MoveMapZoomPoint(int buttons, bool buttonEvent) = 0;
    // The player's object is a plane, map clicks are on and no other map
    // mode is active.
    virtual bool MapClicksAllowed() = 0;
    // The airfield under the clicked map object (a scene's first one or the
    // object's own), -1 none.
    virtual int ClickedMapAirfield() = 0;
    // The start airfield change to it, under the choice's rules.
    virtual void ChooseMapAirfield(int airfield) = 0;
};

class IN_FLIGHT_MOUSE {
public:
    static constexpr int kMap = 2;
    static constexpr int kEventLog = 5;
    static constexpr int kLeft = 1;
    static constexpr int kRight = 2;
    static constexpr float kUnits = 256.0f;
    static constexpr float kZoomScale = 30.0f;

    explicit IN_FLIGHT_MOUSE(IN_FLIGHT_MOUSE_HOST& host) : host_(host) {}

    void Update();
    // A new mission starts with the buttons up.
    void Reset() { buttons_ = 0; }

private:
    void FlightScreen(float dx, float dy, int buttons);
    void MapScreen(int buttons, int changed);

    IN_FLIGHT_MOUSE_HOST& host_;
    int buttons_ = 0;
};

}  // namespace MISSION_LOOP
