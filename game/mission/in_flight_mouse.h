#pragma once

// The mouse in flight, once per frame: the right button steps the turret
// view's gunner position (backwards with the left Shift key held); in
// turret view the left button is the gunners' trigger; in the flight
// screen the motion turns the view, or zooms it while the right button is
// held. Motion is read in 1/256 units of the view's turn. The parts it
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
};

class IN_FLIGHT_MOUSE {
public:
    static constexpr int kLeft = 1;
    static constexpr int kRight = 2;
    static constexpr float kUnits = 256.0f;
    static constexpr float kZoomScale = 30.0f;

    explicit IN_FLIGHT_MOUSE(IN_FLIGHT_MOUSE_HOST& host) : host_(host) {}

    void Update();
    // A new mission starts with the buttons up.
    void Reset() { buttons_ = 0; }

private:
    IN_FLIGHT_MOUSE_HOST& host_;
    int buttons_ = 0;
};

}  // namespace MISSION_LOOP
