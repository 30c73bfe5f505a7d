#pragma once

// The bomb sight (view mode 12): a stabilised camera under the plane's nose
// that looks at the point where the current bomb load would hit the ground,
// from the plane's height, speed, climb rate and the wind, with a drag
// correction per class of bomb. The sweep keys swing it forward or back;
// the field of view changes its projection. The sight's controller runs
// UpdateBombSightView every frame.

#include <cstdint>

#include "core/maths/matrix.h"

class OBJECT;

namespace COCKPIT {

struct VIEW_STATE;

inline constexpr int kCargoSightClass = 6;
inline constexpr float kBombSightMinAngle = 0.05235988f;
inline constexpr float kBombSightMaxAngle = 0.5235988f;
inline constexpr float kBombSightDefaultAngle = 0.5235988f;

// What the sight reads of the viewed plane (world axes: x, y horizontal, z up).
struct BOMB_SIGHT_PLANE {
    double position[3] = {};
    VECTOR3 forward{0.0f, 1.0f, 0.0f};
    VECTOR3 up{0.0f, 0.0f, 1.0f};
    // The velocity over the ground (x, y) and the climb rate.
    float velocity[3] = {};
    float wind[2] = {};
    float trueAirspeed = 0.0f;
    float horizontalSpeed = 0.0f;
    float heightAboveGround = 0.0f;
    // The carried payload words of the first, third and second payload pair.
    std::uint32_t payloadWords[3] = {};
    int cargoItems = 0;
    // The plane type's eye values: steps along the nose and drop below it.
    int eyeSteps = 0;
    float eyeDrop = 0.0f;
};

// The ground height at (x, y).
using BOMB_SIGHT_GROUND = float (*)(float x, float y);

struct BOMB_SIGHT_AIM {
    float heading = 0.0f;
    float depression = 0.0f;
    VECTOR3 eye{0.0f, 0.0f, 0.0f};
};

// The class of the load: the first non-empty field of the words; with all
// words empty 6 for cargo aboard, else the last class.
int BombSightClass(const std::uint32_t words[3], int cargoItems, int lastClass);
// One frame of the sight: stores the class and the wrapped angles in the
// view state and answers them with the eye position.
BOMB_SIGHT_AIM AimBombSight(VIEW_STATE& view, const BOMB_SIGHT_PLANE& plane, BOMB_SIGHT_GROUND ground);
// The stabilised camera matrix looking along heading and depression from the eye.
MATRIX4 BombSightMatrix(float heading, float depression, const VECTOR3& eye);
// Writes record 20 when heading or depression moved more than 0.05 from
// the pair last written.
void RecordBombSightAngles(VIEW_STATE& view);

// A sweep key of the bomb-sight view: while held in mode 12 the sight
// swings by the direction (+1 forward, -1 back); released, it stops.
void SweepBombSight(int direction, bool held);
// The sight's field of view, kept within its minimum and maximum.
void SetBombSightAngle(float angle);

// The bomb-sight controller's per-frame operation: nothing unless the mode
// is 12 and the view has a plane to look from.
void UpdateBombSightView(OBJECT& camera);

}  // namespace COCKPIT
