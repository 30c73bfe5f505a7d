/*
 * Turns a model's rudder part to the heading of the sampled wind and tilts it by the wind's speed.
 * Attach finds the part; without one, Process answers 0 and changes nothing. Otherwise Process
 * refreshes the stored wind when the sample is old, then rewrites the part's local matrix on every
 * call.
 */
#include "world/objects/wind_sock.h"

#include <cmath>
#include <cstdlib>

#include "base/events/game_clock.h"
#include "base/texture_reduction.h"
#include "core/runtime/wakeup.h"
#include "scene/objects/scene_object.h"
#include "scene/particles/force_field.h"

namespace {

constexpr float kTwoPi = 6.2831855f;

VECTOR3 EnvironmentWindAt(const VECTOR3&) {
    return EnvironmentWind();
}

WIND_SOCK_DRAW_CNTRL::WIND_AT_POINT& WindSource() {
    static WIND_SOCK_DRAW_CNTRL::WIND_AT_POINT source = &EnvironmentWindAt;
    return source;
}

WAKEUP<WIND_SOCK_DRAW_CNTRL::TYPE_REGISTRATOR, 0> windSockType;
WAKEUP<TRN_O_DRAW_CNTRL::TYPE_REGISTRATOR, 0> groundObjectDrawType;

}  // namespace

WIND_SOCK_DRAW_CNTRL::WIND_AT_POINT WIND_SOCK_DRAW_CNTRL::SetWindSource(WIND_AT_POINT source) {
    const WIND_AT_POINT previous = WindSource();
    WindSource() = source != nullptr ? source : &EnvironmentWindAt;
    return previous;
}

void WIND_SOCK_DRAW_CNTRL::Attach(OBJECT& owner) {
    OBJECT::OBJECTS found;
    owner.CollectRenderObjects("Rudder", found);
    rudder_ = found.IsEmpty() ? nullptr : found[0];
}

float WIND_SOCK_DRAW_CNTRL::Droop(float speed) {
    if (speed >= 10.0f)
        return 0.0f;
    if (speed <= 0.5f)
        return -1.4922565f;
    // Linear in degrees and continuous with both limits: 5 m/s gives 45 - 90 = -45 degrees, about
    // -0.785 rad.
    return static_cast<float>((9.0 * speed - 90.0) * 0.017453292519943295);
}

int WIND_SOCK_DRAW_CNTRL::Process(OBJECT& owner) {
    if (rudder_ == nullptr)
        return 0;
    const float(*m)[4] = owner.localMatrix.m;
    // The owner's heading is taken once, at the first step with a rudder; later wind angles are
    // measured from it.
    if (headingWanted_ != 0) {
        initialHeading_ = AngleOfVector2D(m[1][0], m[1][1]);
        headingWanted_ = 0;
    }
    const std::uint32_t now = GAME::GAME_TIME::Now();
    // Zero marks a missing sample. The signed difference survives the clock's wrap, and a clock
    // set far back also resamples.
    if (lastSample_ == 0 ||
        std::abs(static_cast<std::int32_t>(now - lastSample_)) >= static_cast<std::int32_t>(kSamplePeriod)) {
        wind_ = WindSource()(VECTOR3{m[3][0], m[3][1], m[3][2]});
        lastSample_ = now;
        windSpeed_ = std::sqrt(wind_.x * wind_.x + wind_.y * wind_.y + wind_.z * wind_.z);
    }
    // fmod keeps the sign of its dividend, so -1 comes out as -1 and is lifted to about 5.283.
    float heading = std::fmod(AngleOfVector2D(wind_.x, wind_.y) - initialHeading_, kTwoPi);
    if (heading < 0.0f)
        heading += kTwoPi;
    const float c = std::cos(heading), s = std::sin(heading);
    MATRIX4 turn = MATRIX4::Identity;
    turn.m[0][0] = c;
    turn.m[0][1] = s;
    turn.m[1][0] = -s;
    turn.m[1][1] = c;
    MATRIX4 droop = MATRIX4::Identity;
    // The tilt axis equals the first row of the turn, so it follows the heading.
    droop.SetRotation(VECTOR3{c, s, 0.0f}, Droop(windSpeed_));
    MATRIX4 local;
    MatrixMultiply(local, turn, droop);
    // The rudder keeps its place on the pole; only its rotation follows the wind.
    for (int k = 0; k < 4; ++k) local.m[3][k] = rudder_->localMatrix.m[3][k];
    rudder_->localMatrix = local;
    rudder_->worldCached = 0;
    rudder_->inverseCached = 0;
    return 1;
}
