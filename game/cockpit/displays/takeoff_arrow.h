#pragma once

// The take-off arrow of a ground start: wanted when the game definition's
// start value is 1 and the plane's airfield is not a carrier (kind 4),
// placed each frame in front of the camera along the take-off direction,
// shown blinking only in pilot-eye views, and gone once the plane lifts off
// faster than 20 (with the take-off message posted once), on a carrier or
// without a plane.

#include "core/maths/matrix.h"

namespace COCKPIT {

inline constexpr int kCarrierAirfield = 4;
inline constexpr float kTakeOffSpeed = 20.0f;

// A ground start on an airfield of this kind (-1: none) shows the arrow.
bool ArrowWanted(int startValue, int airfieldKind);
// The arrow's matrix: its y axis along the horizontal take-off direction,
// placed at r3 + 10 r2 - 2 r1 + (0, 0, 3) of the camera's rows.
MATRIX4 ArrowMatrix(const MATRIX4& camera, const VECTOR3& takeOffDirection);
// Shown in a pilot-eye view while (frame time / 200) is even.
bool ArrowShown(bool pilotEyeView, unsigned frameTime);

struct ARROW_CHECK {
    bool plane = true;
    bool cameraOnPlayer = true;
    bool flying = true;    // the game screen mode is 1
    int airfieldKind = 0;  // -1: none
    int motionState = 0;
    float trueAirspeed = 0.0f;
};

enum class ARROW_ACTION { kKeep, kRemove, kTakenOff };

// The per-frame check while an arrow exists.
ARROW_ACTION CheckArrowTakeOff(const ARROW_CHECK& check);

}  // namespace COCKPIT
