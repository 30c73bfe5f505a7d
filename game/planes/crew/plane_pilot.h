#pragma once

// Who flies a plane: the pilot behind PLNPILOT (the shared idle pilot
// DUMMYPILOT, the player's pilot PLAYERPILOT, or a computer manoeuvre), and
// the one user regulator UZERREGULATOR that carries the player's control
// values to the plane the player's pilot flies. SetPlaneManeuver switches a
// plane's pilot (Finish of the old, Start of the new) and puts the plane
// back into the list of regulated objects.

#include "ai/framework/regulable.h"

namespace PLANES {

class PLANE;

// One set of control inputs, as the player's controls give them.
struct PLN_CONTROLS {
    bool input = false;  // a control axis is away from zero
    float throttle = 0.0f;
    float lever = 0.0f;
    float yaw = 0.0f;
    float pitch = 0.0f;
    float roll = 0.0f;
};

class PLNPILOT {
public:
    virtual ~PLNPILOT() = default;
    virtual const char* GetShortName() const = 0;
    virtual const char* GetTitle() const { return GetShortName(); }
    // A computer manoeuvre flying the plane.
    virtual bool IsManeuver() const { return false; }
    virtual bool IsInterruptible() const { return true; }
    virtual void Start(PLANE& /*plane*/) {}
    virtual void ApplyControls(PLANE& /*plane*/, const PLN_CONTROLS& /*controls*/) {}
    virtual void Update(PLANE& /*plane*/) {}
    virtual void Finish(PLANE& /*plane*/) {}
};

class DUMMYPILOT : public PLNPILOT {
public:
    const char* GetShortName() const override { return "dummy"; }
};

// The player's control values, kept by the mission's control processing:
// the commands it read and the inputs the plane applied, which it reads
// back the next frame.
struct PLAYER_CONTROL_VALUES {
    bool inputActive = false;
    float roll = 0.0f, pitch = 0.0f, yaw = 0.0f;
    float throttle = 0.0f, lever = 0.0f;
    bool throttleLock = false;
    int controlMode = 0;
    float appliedRoll = 0.0f, appliedPitch = 0.0f, appliedYaw = 0.0f;
};
PLAYER_CONTROL_VALUES& PlayerControlValues();

class UZERREGULATOR : public AI::REGULATOR<PLANE> {
public:
    void Regulate(PLANE& plane) override;
};

class PLAYERPILOT : public PLNPILOT {
public:
    const char* GetShortName() const override { return "player"; }
    // Attaches the user regulator to this plane (taking it from the last one).
    void Start(PLANE& plane) override;
    void ApplyControls(PLANE& plane, const PLN_CONTROLS& controls) override;
    UZERREGULATOR& Regulator() { return regulator_; }

private:
    UZERREGULATOR regulator_;
};

DUMMYPILOT& DummyPilot();
PLAYERPILOT& PlayerPilot();

// The pilot of the plane becomes the given one (nothing when it is already).
void SetPlaneManeuver(PLANE& plane, PLNPILOT& pilot);
// The plane back to its idle pilot.
void ResetPlaneManeuver(PLANE& plane);

}  // namespace PLANES
