#pragma once

// The on-screen gauges' draw controllers (namespace FS_PRIBORS): each turns
// its gauge's needles every frame from the values of the plane shown
// (PRIBOR_SOURCE, set by the program), finding the needles by id below the
// gauge at Attach. A needle is turned by overwriting its local matrix (its
// pivot at the parent's origin). A gauge without its needle loses its
// controller at the first step; with no plane shown the needles stay.

#include "core/runtime/controller.h"

namespace FS_PRIBORS {

// What the gauges read of the plane shown.
struct PRIBOR_VALUES {
    bool metric = true;
    int altitude = 0;            // display units, as the altimeter setting chooses
    float verticalSpeed = 0.0f;  // m/s
    int steps = 0;               // the flight model's step count
    float forwardAirVelocity = 0.0f;
    float airDensity = 1.225f;
    int airspeedType = 0;  // 0 indicated
    float heading = 0.0f, bank = 0.0f, pitch = 0.0f, sideslip = 0.0f;
    int motionState = 0;
    float indicatedSpeed = 0.0f, horizontalSpeed = 0.0f;
};

class PRIBOR_SOURCE {
public:
    virtual ~PRIBOR_SOURCE() = default;
    // False when no plane is shown.
    virtual bool ReadPriborValues(PRIBOR_VALUES& out) const = 0;
};

// The program's plane shown (not owned; null: none).
void SetPriborSource(const PRIBOR_SOURCE* source);

// Attaches the controller of the gauge kind (0 altimeter .. 4 horizon), the
// British variometer and airspeed ones without metric units.
void AttachGaugeController(OBJECT& gauge, int kind, bool metric);

// The needles' turns: about the gauge's viewing axis, and about the
// horizontal axis (the horizon's pitch drum).
void TurnAboutViewAxis(OBJECT& needle, float angle);
void TurnAboutHorizontalAxis(OBJECT& needle, float angle);

// The slip pointer's new smoothed angle from the sideslip and the speed.
float SmoothedSlip(float smoothed, const PRIBOR_VALUES& values);

}  // namespace FS_PRIBORS
