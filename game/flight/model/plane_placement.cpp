// Placing the flight model in the air or on the ground: a reset, the
// atmosphere of the altitude, the attitude from the given axes, the
// velocity and the throttle of the state.

#include <cmath>

#include "flight/data/phys_data.h"
#include "flight/engines/engine_element.h"
#include "flight/ground/mounting_element.h"
#include "flight/model/atmosphere.h"
#include "flight/model/fast_maths.h"
#include "flight/model/plane_physics.h"

namespace {
// These constants are keys handed to TypeFloat, not quantities: the throttle used on the ground is
// whatever the type data holds under 72.
constexpr int kGroundThrottle = 72;
constexpr int kEconomyRpm = 272;
constexpr int kRestPitch = 480;
constexpr int kGroundCgHeight = 476;

// Cross product p x q. Argument order decides the sign: up (0,1,0) with forward (0,0,1) gives
// right (1,0,0), and swapping them would give (-1,0,0).
VECTOR3 CrossOf(const VECTOR3& p, const VECTOR3& q) {
    return VECTOR3{p.y * q.z - p.z * q.y, p.z * q.x - p.x * q.z, p.x * q.y - p.y * q.x};
}
}  // namespace

// Returns 1 once the model is placed. State 1 places it in the air and state 0 on the ground or a
// deck. Another state also returns 0, but only after the reset, the repair and the density update
// have run, so a 0 does not prove that the model is unchanged.
int PLN_PHYS::PlaceFlightModel(int state, const double* position, const VECTOR3* forward, const VECTOR3* up,
                               const VECTOR3* velocity, bool keepPlatform) {
    // Without a position, or with a model whose set-up failed, nothing moves.
    if (position == nullptr || Mounting() == nullptr)
        return 0;
    // Copied before ResetState so that the keepPlatform branch can put the deck's motion and
    // height back afterwards.
    const VECTOR3 savedPlatformVelocity = platformVelocity;
    const VECTOR3 savedPlatformAxis = platformAxis;
    const float savedDeckHeight = deckHeight;
    ResetState();
    flightState = state;
    Repair(1);
    airDensity = FLIGHT::AirDensityAt(static_cast<float>(position[1]));
    if (state == 1) {
        for (int i = 0; i < 3; ++i) worldPosition[i] = position[i];
        // The lowest altitude allowed in the air is three times the type's value: with 2 in the
        // data, a request for 1 is raised to 6.
        const double lowest = 3.0 * static_cast<double>(TypeFloat(kGroundCgHeight));
        if (worldPosition[1] < lowest)
            worldPosition[1] = lowest;
        FLIGHT::ATTITUDE& a = attitude;
        // The vertical part is dropped, so the nose starts level whatever pitch was asked for: (3,
        // 5, 4) becomes (0.6, 0, 0.8) once normalized.
        a.forward = forward != nullptr ? VECTOR3{forward->x, 0.0f, forward->z} : VECTOR3{0.0f, 0.0f, 1.0f};
        FLIGHT::VectorNormalize(a.forward);
        if (up != nullptr) {
            // The given up vector need not be perpendicular to the levelled nose. Right is taken
            // from the two, then up is rebuilt from forward and right, which keeps the requested
            // bank and makes the axes orthogonal.
            a.right = CrossOf(*up, a.forward);
            FLIGHT::VectorNormalize(a.right);
            a.up = CrossOf(a.forward, a.right);
            FLIGHT::VectorNormalize(a.up);
        } else {
            a.up = VECTOR3{0.0f, 1.0f, 0.0f};
        }
        FLIGHT::RebuildRightAxis(a);
        FLIGHT::UpdateAttitudeAngles(a);
        if (velocity != nullptr)
            SetWorldVelocity(*velocity);
        else
            SetForwardSpeed(cruiseSpeed);
        SetGearUp();
        throttleCommand = engineKind == 2 ? TypeFloat(kEconomyRpm) : 0.81f;
        // Every engine started and put straight into running at that throttle.
        for (int slot = 0; slot < engineCount; ++slot) {
            PLN_ENGINE* engine = EngineAt(slot);
            // A slot below engineCount can still yield null, so each one is tested.
            if (engine == nullptr)
                continue;
            engine->Start();
            engine->SetThrottle(throttleCommand, false);
            if (engine->IsRunning())
                engine->EnterPlacedRunning();
        }
    } else if (state == 0) {
        for (int i = 0; i < 3; ++i) worldPosition[i] = position[i];
        flightState = 1;
        const float theta = TypeFloat(kRestPitch);
        // A missing or exactly vertical forward leaves the heading at +z and avoids dividing by
        // zero.
        float hx = 0.0f, hz = 1.0f;
        if (forward != nullptr) {
            const float length = std::sqrt(forward->x * forward->x + forward->z * forward->z);
            if (length != 0.0f) {
                hx = forward->x / length;
                hz = forward->z / length;
            }
        }
        FLIGHT::ATTITUDE& a = attitude;
        // The nose is tilted by theta radians while keeping unit length. Right stays horizontal
        // and perpendicular to it, so the wings are level: heading (0, 1) gives right (1, 0, 0).
        a.forward = VECTOR3{std::cos(theta) * hx, std::sin(theta), std::cos(theta) * hz};
        a.right = VECTOR3{hz, 0.0f, -hx};
        FLIGHT::RebuildUpAxis(a);
        FLIGHT::UpdateAttitudeAngles(a);
        FLIGHT::SetAttitudeFromAngles(a);
        flightState = 0;
        // On a deck a missing velocity means moving with the platform, so platformVelocity must be
        // restored before it is read here. Off a deck it means standing still.
        if (keepPlatform) {
            platformVelocity = savedPlatformVelocity;
            platformAxis = savedPlatformAxis;
            deckHeight = savedDeckHeight;
            onShipDeck = 1;
            groundFlags = 8;
            SetWorldVelocity(velocity != nullptr ? *velocity : platformVelocity);
        } else {
            SetWorldVelocity(velocity != nullptr ? *velocity : VECTOR3{0.0f, 0.0f, 0.0f});
        }
        SetGearDown();
        // The wheels stand on the ground (or the deck): the reference point
        // rides the wheel height above it.
        Mounting()->ResetMounting();
        const double wheels = static_cast<double>(Mounting()->WheelHeight());
        const double floor = static_cast<double>(groundHeight + (keepPlatform ? deckHeight : 0.0f));
        // The position is first raised to the floor, then the wheel height is subtracted, so a
        // negative wheel height lifts the model: floor 10 and wheels -2 turn a request for 4 into
        // 12.
        worldPosition[1] = (worldPosition[1] < floor ? floor : worldPosition[1]) - wheels;
        SetThrottle(TypeFloat(kGroundThrottle), 0);
        StopEngine(0);
        for (int slot = 0; slot < engineCount; ++slot)
            if (PLN_ENGINE* engine = EngineAt(slot))
                engine->ClearPlacedStopped();
    } else {
        return 0;
    }
    previousHeightAboveGround = heightAboveGround;
    speedOfSound = FLIGHT::SpeedOfSoundAt(static_cast<float>(worldPosition[1]));
    // Mach stays zero on the ground, and also when the speed of sound is not positive, which
    // guards the division.
    mach = state == 1 && speedOfSound > 0.0f ? trueAirspeed / speedOfSound : 0.0f;
    // Runs last because it reads the final position and axes.
    UpdateReferencePoint();
    return 1;
}
