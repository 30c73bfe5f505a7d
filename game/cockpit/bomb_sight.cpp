/*
 * Turns the state of the viewed plane into a stabilised camera that looks at the expected impact
 * point of its load. UpdateBombSightView drives a frame: ReadPlane copies the plane into plain
 * numbers, AimBombSight turns them into an eye and two angles, and BombSightMatrix builds the
 * camera. The angles travel through the shared view state, so film playback can skip the aiming
 * and still use the same drawing path. The sweep and field-of-view setters write into that state
 * too, and the load class kept there carries over once the plane has nothing left to drop.
 */
#include "cockpit/bomb_sight.h"

#include <algorithm>
#include <cmath>

#include "cockpit/view_camera.h"
#include "cockpit/view_host.h"
#include "cockpit/view_maths.h"
#include "cockpit/view_state.h"
#include "planes/core/plane.h"
#include "scene/objects/scene_object.h"

namespace COCKPIT {

namespace {

// Both drag tables are indexed by bomb class 0 to 5; cargo, class 6, goes through AimCargo and
// must not reach them.
constexpr float kDrag[6] = {0.01f, 0.0075f, 0.0032f, 0.0032f, 0.0031f, 0.001f};
constexpr float kDragGrowth[6] = {0.004f, 0.016f, 0.019f, 0.022f, 0.026f, 0.032f};
constexpr float kMaxDrag = 0.45f;
constexpr float kDegree = kPi / 180.0f;
constexpr float kFilmStep = 0.05f;

// The field masks of a payload word, class 0 first.
constexpr std::uint32_t kClassMasks[6] = {0x7Fu, 0x1F80u, 0x3E000u, 0x3C0000u, 0x1C00000u, 0x6000000u};

// The time to fall h from climb rate u, at least one second.
float FallTime(float u, float h) {
    // The positive root of h = g * t * t / 2 - u * t, with 19.62 as 2 g and 0.1019368 as 1 / g.
    // With no climb and h = 490.5 the square root is 98.1, so the fall takes 10 seconds.
    return std::max((std::sqrt(u * u + 19.62f * h) + u) * 0.1019368f, 1.0f);
}

float DragTerm(int t, float k, float fall) {
    // The share of the plane's own speed lost over the fall. Class 0 with k = 0.01 and 10 seconds
    // gives 1.04 * 0.01 * 10 = 0.104; the cap leaves at least 55 percent of the speed however long
    // the fall.
    return std::min((fall * kDragGrowth[t] + 1.0f) * k * fall, kMaxDrag);
}

// The angle of (a, b) from the b axis towards a: 0 for a short offset.
float OffsetAngle(float a, float b, float length) {
    if (length < 1.0f)
        return 0.0f;
    if (std::fabs(b) < 0.00001f)
        return a >= 0.0f ? kPi / 2.0f : 3.0f * kPi / 2.0f;
    // atan covers half a circle, so a negative b adds pi, and remainder folds the sum into -pi to
    // pi. For a = b = -1 that is pi / 4 + pi = 5 pi / 4, answered as -3 pi / 4.
    float angle = std::atan(a / b);
    if (b < 0.0f)
        angle += kPi;
    if (angle < 0.0f)
        angle += kTwoPi;
    return std::remainder(angle, kTwoPi);
}

struct OFFSET {
    float dx, dy, h, ground;
    bool refined;
};

// The ballistic offset of a bomb of class t, refined twice over the ground
// at the impact point.
void AimBombs(const BOMB_SIGHT_PLANE& p, int t, BOMB_SIGHT_GROUND ground, OFFSET& o) {
    const float vx = p.velocity[0], vy = p.velocity[1], u = p.velocity[2];
    const float k = ((p.trueAirspeed - 111.12f) * 0.0045f + 1.0f) * kDrag[t];
    float fall = FallTime(u, o.h);
    float d = DragTerm(t, k, fall);
    o.dy += (vy + p.wind[1] - d * vy) * fall;
    o.dx += (vx + p.wind[0] - d * vx) * fall;
    // The first estimate uses the plane's present height above ground; each pass takes the ground
    // at the estimated impact point instead. Keeping a quarter of the old offset damps jumps over
    // uneven terrain.
    for (int pass = 0; pass < 2; ++pass) {
        o.ground = ground(static_cast<float>(p.position[0]) + o.dx, static_cast<float>(p.position[1]) + o.dy);
        o.h = std::max(static_cast<float>(p.position[2]) - o.ground, 1.0f);
        fall = FallTime(u, o.h);
        d = DragTerm(t, k, fall);
        o.dy = 0.75f * (vy + p.wind[1] - d * vy) * fall + 0.25f * o.dy;
        o.dx = 0.75f * (vx + p.wind[0] - d * vx) * fall + 0.25f * o.dx;
    }
    o.refined = true;
}

// Cargo falls under its parachute with the wind; the sweep looks ahead or back.
void AimCargo(const BOMB_SIGHT_PLANE& p, int sweep, OFFSET& o) {
    const float c = std::max(0.168f * o.h, 1.0f);
    o.dy += c * p.wind[1] + 1.5f * p.velocity[1];
    o.dx += c * p.wind[0] + 1.5f * p.velocity[0];
    if (sweep > 0) {
        o.dy += 60.0f * p.velocity[1];
        o.dx += 60.0f * p.velocity[0];
    } else if (sweep < 0) {
        // Together with the 1.5 seconds added above this nets -28.5 seconds of velocity, which
        // puts the point behind the plane in still air.
        o.dy -= 30.0f * p.velocity[1];
        o.dx -= 30.0f * p.velocity[0];
    }
}

float SweptDepression(const VIEW_STATE& view, const BOMB_SIGHT_PLANE& p, int t, float h, float depression) {
    if (view.bombSightSweep > 0)
        return std::min(0.75f * depression - 0.2f * view.bombSightAngle - 0.05235988f,
                        depression - 0.05235988f);
    // The backward sweep ignores the computed depression and builds one in degrees past the
    // vertical. At speed 100, height 1000 and class 3 it is 5.5 + 1.2 + 0 + 96 = 102.7 degrees,
    // 12.7 behind straight down.
    if (view.bombSightSweep < 0)
        return (std::min(0.055f * p.horizontalSpeed + 0.0012f * h, 25.0f) + 0.1134464f * (3 - t) + 96.0f) *
               kDegree;
    // The line rises as the field of view widens: the two terms cancel at the minimum angle and
    // lift it by about 0.133 radians at the maximum.
    return depression - std::atan(0.255f * std::tan(view.bombSightAngle)) +
           std::atan(0.255f * std::tan(kBombSightMinAngle));
}

float HostGround(float x, float y) {
    return Host().GroundHeight(x, y);
}

bool ReadPlane(const INTERFACE_OBJECT* target, BOMB_SIGHT_PLANE& out) {
    const auto* plane = dynamic_cast<const PLANES::PLANE*>(target);
    if (plane == nullptr)
        return false;
    const VECTOR3 position = plane->GetPosition();
    out.position[0] = position.x, out.position[1] = position.y, out.position[2] = position.z;
    MATRIX4 m;
    if (ObjectMatrix(target, m)) {
        out.forward = Row(m, 1);
        out.up = Row(m, 2);
    } else {
        out.forward = plane->GetForward();
    }
    // The flight model keeps (x, up, forward).
    const VECTOR3& v = plane->groundVelocity;
    out.velocity[0] = v.x, out.velocity[1] = v.z, out.velocity[2] = v.y;
    out.wind[0] = plane->windVelocity.x, out.wind[1] = plane->windVelocity.z;
    out.trueAirspeed = plane->trueAirspeed;
    out.horizontalSpeed = std::sqrt(v.x * v.x + v.z * v.z);
    out.heightAboveGround = plane->HeightAboveGround();
    // The order matters, because BombSightClass lets the first word with a known field decide.
    out.payloadWords[0] = plane->carriedLoad[0][1];
    out.payloadWords[1] = plane->carriedLoad[2][1];
    out.payloadWords[2] = plane->carriedLoad[1][1];
    out.cargoItems = plane->paratrooperCount;
    // The eye sits half a unit ahead of the plane's origin and just below it.
    out.eyeSteps = 0;
    out.eyeDrop = 0.4f;
    return true;
}

}  // namespace

// Word order outranks class order. For {0, 0x2080, 0x7F} the second word holds fields of classes 1
// and 2, so the answer is 1 and the third word is not looked at.
int BombSightClass(const std::uint32_t words[3], int cargoItems, int lastClass) {
    for (int w = 0; w < 3; ++w)
        for (int t = 0; t < 6; ++t)
            if ((words[w] & kClassMasks[t]) != 0)
                return t;
    return cargoItems > 0 ? kCargoSightClass : lastClass;
}

BOMB_SIGHT_AIM AimBombSight(VIEW_STATE& view, const BOMB_SIGHT_PLANE& p, BOMB_SIGHT_GROUND ground) {
    // The clamp keeps a stale or odd last class inside the range that the drag tables and the
    // cargo branch expect.
    const int t = std::clamp(BombSightClass(p.payloadWords, p.cargoItems, view.lastBombClass), 0, 6);
    view.lastBombClass = t;
    OFFSET o{p.forward.x, p.forward.y, p.heightAboveGround, 0.0f, false};
    if (o.h > 1.0f) {
        if (t < kCargoSightClass)
            AimBombs(p, t, ground, o);
        else
            AimCargo(p, view.bombSightSweep, o);
    } else {
        o.h = 1.0f;
    }
    const float length = std::sqrt(o.dx * o.dx + o.dy * o.dy);
    float heading = OffsetAngle(o.dx, o.dy, length);
    float depression = OffsetAngle(o.h, length, length);
    if (t < kCargoSightClass)
        depression = SweptDepression(view, p, t, o.h, depression);
    BOMB_SIGHT_AIM aim;
    const float along = 0.75f * static_cast<float>(p.eyeSteps) + 0.5f;
    const float drop = p.eyeDrop + 0.1f;
    const VECTOR3 base{static_cast<float>(p.position[0]), static_cast<float>(p.position[1]),
                       static_cast<float>(p.position[2])};
    aim.eye = Sub(Add(base, Scale(p.forward, along)), Scale(p.up, drop));
    aim.eye.z = std::max(aim.eye.z, o.ground + 0.5f);
    view.bombSightHeading = aim.heading = WrapAngle(heading);
    view.bombSightDepression = aim.depression = WrapAngle(depression);
    return aim;
}

MATRIX4 BombSightMatrix(float heading, float depression, const VECTOR3& eye) {
    const MATRIX4 z = RotZ(-heading);
    MATRIX4 m = Mul(z, RotAxis(Row(z, 0), -depression - kPi / 2.0f));
    SetRow(m, 3, eye);
    return m;
}

void RecordBombSightAngles(VIEW_STATE& view) {
    VIEW_FILM* film = Host().Film();
    if (film == nullptr)
        return;
    float* last = view.filmMarks.angles[4];
    // The comparison is with the pair last written, not the last frame, so slow drift adds up: at
    // 0.02 per frame the third frame writes a record.
    if (std::fabs(view.bombSightHeading - last[0]) <= kFilmStep &&
        std::fabs(view.bombSightDepression - last[1]) <= kFilmStep)
        return;
    last[0] = view.bombSightHeading;
    last[1] = view.bombSightDepression;
    film->WriteViewAngles(20, last[0], last[1]);
}

void SweepBombSight(int direction, bool held) {
    VIEW_STATE& view = View();
    // A release clears the sweep in any mode, so a key let go after leaving the sight does not
    // leave it swinging.
    if (!held)
        view.bombSightSweep = 0;
    else if (view.mode == VIEW_BOMBSIGHT)
        view.bombSightSweep = direction > 0 ? 1 : -1;
}

void SetBombSightAngle(float angle) {
    View().bombSightAngle = std::clamp(angle, kBombSightMinAngle, kBombSightMaxAngle);
}

void UpdateBombSightView(OBJECT& camera) {
    VIEW_STATE& view = View();
    if (view.mode != VIEW_BOMBSIGHT || view.target == nullptr)
        return;
    BOMB_SIGHT_PLANE plane;
    if (!ReadPlane(view.target, plane))
        return;
    VECTOR3 eye;
    // During pure playback the angles already in the view state are used as they stand; aiming
    // here would overwrite them.
    if (Host().FilmPlays() && !Host().MissionRuns()) {
        const float along = 0.75f * static_cast<float>(plane.eyeSteps) + 0.5f;
        const VECTOR3 base{static_cast<float>(plane.position[0]), static_cast<float>(plane.position[1]),
                           static_cast<float>(plane.position[2])};
        eye = Sub(Add(base, Scale(plane.forward, along)), Scale(plane.up, plane.eyeDrop + 0.1f));
    } else {
        eye = AimBombSight(view, plane, HostGround).eye;
        RecordBombSightAngles(view);
    }
    PlaceCamera(camera, BombSightMatrix(view.bombSightHeading, view.bombSightDepression, eye));
    SetCameraProjection(camera, FarPlaneAt(eye.z), 1.0f / std::tan(view.bombSightAngle));
    PublishViewTransform(camera);
}

}  // namespace COCKPIT
