/*
 * Moves an object as a rigid body: Process cuts the frame time into steps, and each step runs
 * Integrate and then CollisionStage. Integrate sums the accelerations of the actions, updates the
 * velocities, which are kept in the object's own frame, and rewrites the local matrix.
 * CollisionStage then lets the actions take the move back and change the velocities. Matrix writes
 * must be followed by ClearCaches, because InverseLocal trusts the cached flag.
 */
#include "scene/particles/physics.h"

#include <cmath>

#include "core/base/engine_clock.h"
#include "core/runtime/wakeup.h"
#include "scene/objects/scene_object.h"
#include "scene/particles/force_field.h"
#include "scene/view/world.h"

namespace {

// Clone returns a raw pointer that the caller owns, so it is wrapped at once; null stays null.
template <class P>
std::unique_ptr<P> CloneOf(const std::unique_ptr<P>& part) {
    return part ? std::unique_ptr<P>(part->Clone()) : nullptr;
}

// Rows 0 to 2 of a matrix are the object's axes and row 3 is its position.
VECTOR3 Row(const MATRIX4& m, int row) {
    return VECTOR3{m.m[row][0], m.m[row][1], m.m[row][2]};
}

VECTOR3 Times(const VECTOR3& a, const VECTOR3& b) {
    return VECTOR3{a.x * b.x, a.y * b.y, a.z * b.z};
}

void ClearCaches(OBJECT& object) {
    object.worldCached = 0;
    object.inverseCached = 0;
}

// The reference points into the object, so its contents change when the inverse is next
// recomputed.
const MATRIX4& InverseLocal(OBJECT& object) {
    if (!object.inverseCached) {
        MatrixInverse(object.inverseLocalMatrix, object.localMatrix);
        object.inverseCached = 1;
    }
    return object.inverseLocalMatrix;
}

// The rotation by angle about the (normalised) axis; identity for a null axis.
MATRIX4 RotationAbout(const VECTOR3& axis, float angle) {
    MATRIX4 rotation = MATRIX4::Identity;
    const float length = std::sqrt(axis.VectorLengthSquared());
    if (length > 0 && angle != 0)
        rotation.SetRotation(VECTOR3{axis.x / length, axis.y / length, axis.z / length}, angle);
    return rotation;
}

}  // namespace

bool IsNegligible(const VECTOR3& v) {
    return std::fabs(v.x) < 0.00001f && std::fabs(v.y) < 0.00001f && std::fabs(v.z) < 0.00001f;
}

// stepCount is not copied and starts at 0. The actions keep their order, which STD_PHYSICS needs
// to find its FORCE at index 0.
PHYSICS::PHYSICS(const PHYSICS& other)
    : OBJECTCONTROLLERQ<PHYSICS>(other),
      velocity(other.velocity),
      angularVelocity(other.angularVelocity),
      lastAcceleration(other.lastAcceleration),
      lastAngularAcceleration(other.lastAngularAcceleration),
      lastTime(other.lastTime),
      parameters(other.parameters),
      listener(CloneOf(other.listener)),
      enabled(other.enabled) {
    for (const std::unique_ptr<ACTION>& action : other.actions) actions.Add(CloneOf(action));
}

// Without this the first Process would integrate all the time since lastTime was last set, such as
// 300 s for a fresh controller attached at clock 300.
void PHYSICS::Attach(OBJECT&) {
    lastTime = g_EngineClock.time;
}

int PHYSICS::Process(OBJECT& owner) {
    const double dt = g_EngineClock.time - lastTime;
    // Moved on before the enabled test, so time spent disabled is dropped and not caught up later.
    lastTime = g_EngineClock.time;
    if (!enabled || !(dt > 0))
        return 1;
    // A frame of 0.06 s runs as 0.025, 0.025 and 0.01. A stall of 10 s takes 61 coarse steps where
    // fine ones would need about 400.
    const double h = dt > kCoarseAbove ? kCoarseStep : kStep;
    for (double remaining = dt; remaining > 0; remaining -= h) {
        const double step = remaining < h ? remaining : h;
        Integrate(owner, step);
        CollisionStage(owner, step);
    }
    return 1;
}

void PHYSICS::Integrate(OBJECT& owner, double step) {
    ++stepCount;
    const float t = static_cast<float>(step);
    const MATRIX4& inverse = InverseLocal(owner);
    // All actions get the inverse of the pose at the start of the step before the first one
    // accelerates.
    for (int i = actions.Count() - 1; i >= 0; --i) actions[i]->Prepare(inverse);
    VECTOR3 sum{0, 0, 0}, angularSum{0, 0, 0};
    for (int i = actions.Count() - 1; i >= 0; --i) {
        VECTOR3 linear{0, 0, 0}, angular{0, 0, 0};
        actions[i]->Accelerate(owner.localMatrix, velocity, angularVelocity, parameters, linear, angular,
                               step);
        sum.VectorAdd(linear);
        angularSum.VectorAdd(angular);
    }
    // The velocity changes before the position, so the move uses the new speed: from rest, 10
    // units/s² over 0.025 s gives 0.25 units/s and a move of 0.00625.
    VECTOR3 change;
    VectorScaled(change, sum, t);
    velocity.VectorAdd(change);
    VectorScaled(change, angularSum, t);
    angularVelocity.VectorAdd(change);
    lastAcceleration = sum;
    lastAngularAcceleration = angularSum;

    MATRIX4& local = owner.localMatrix;
    VECTOR3 world;
    // The translation row is in the parent's space, so the velocity is rotated out of the object's
    // frame first.
    TransformByMatrix3(world, velocity, local);
    local.m[3][0] += t * world.x;
    local.m[3][1] += t * world.y;
    local.m[3][2] += t * world.z;
    ClearCaches(owner);

    // The three axes are read from the matrix before it is turned, so no turn shifts the axis of
    // the next.
    MATRIX4 turn = RotationAbout(Row(local, 0), t * angularVelocity.x);
    MatrixMultiplyBy(turn, RotationAbout(Row(local, 1), t * angularVelocity.y));
    MatrixMultiplyBy(turn, RotationAbout(Row(local, 2), t * angularVelocity.z));
    MATRIX4 rotation = local;
    // With the translation left in, the turn would also swing the object's position around the
    // origin.
    rotation.m[3][0] = rotation.m[3][1] = rotation.m[3][2] = 0;
    MatrixMultiplyBy(rotation, turn);
    const VECTOR3 direction = Row(rotation, 2), up = Row(rotation, 1);
    // Only the direction and up rows are passed on, so rounding error in the product's first row
    // is not carried into the next step.
    BuildMatrixFromDirectionUp(local, direction, up);
    ClearCaches(owner);
    // Turning must not bend the path, so the velocity is expressed again in the new frame. This
    // needs the cleared cache above, or the old inverse would be used.
    TransformByMatrix3(velocity, world, InverseLocal(owner));
}

void PHYSICS::CollisionStage(OBJECT& owner, double step) {
    VECTOR3 corners[8];
    float radius = 0;
    // An object without a bounding box takes no part in collisions.
    if (!owner.GetWorldBoundingBox(corners, radius))
        return;
    for (int i = actions.Count() - 1; i >= 0; --i) {
        // Kept for the impact value, before² minus before·after. A speed of 5 reversed head-on
        // gives 25 + 25 = 50, a dead stop 25, and no change 0.
        const VECTOR3 before = velocity;
        OBJECT* contact = nullptr;
        void* contactData = nullptr;
        if (actions[i]->Collide(owner, velocity, angularVelocity, parameters, corners, radius, contact,
                                contactData, step) &&
            listener)
            listener->OnCollision(owner, before.VectorLengthSquared() - VectorDot(before, velocity), contact,
                                  contactData);
    }
}

int PHYSICS::Reset(int argument) {
    velocity = angularVelocity = VECTOR3{0, 0, 0};
    lastTime = g_EngineClock.time;
    for (int i = actions.Count() - 1; i >= 0; --i) actions[i]->Reset(*this, argument);
    return 0;
}

// Force() casts actions[0] unchecked, so this action has to stay first in the list.
STD_PHYSICS::STD_PHYSICS() {
    actions.Add(std::make_unique<FORCE>());
}

// The base copy has already cloned the FORCE action, so none is added here. The clone starts
// unlinked until Process runs.
STD_PHYSICS::STD_PHYSICS(const STD_PHYSICS& other)
    : PHYSICS(other),
      driver(CloneOf(other.driver)),
      stepHook(CloneOf(other.stepHook)),
      MaxAcceleration(other.MaxAcceleration),
      MaxRAcceleration(other.MaxRAcceleration),
      throttle(other.throttle),
      rotationThrottle(other.rotationThrottle) {}

const CORE::STRING& STD_PHYSICS::GetTypeName() const {
    static const CORE::STRING name(kTypeName);
    return name;
}

// The links last for this call only, so FORCE holds no pointer to an owner between frames. The
// hook runs once a frame, not once a step, and also while the physics is disabled.
int STD_PHYSICS::Process(OBJECT& owner) {
    Force().physics = this;
    Force().object = &owner;
    if (stepHook)
        stepHook->BeforeStep(*this, owner);
    const int result = PHYSICS::Process(owner);
    Force().physics = nullptr;
    Force().object = nullptr;
    return result;
}

int STD_PHYSICS::Reset(int argument) {
    PHYSICS::Reset(argument);
    // Cleared before the driver's Reset, so throttle values the driver sets there survive.
    throttle = rotationThrottle = VECTOR3{0, 0, 0};
    return driver ? driver->Reset(*this, argument) : 0;
}

void STD_PHYSICS::FORCE::Accelerate(const MATRIX4&, const VECTOR3&, const VECTOR3&, const PHYSICS_PARAMETERS&,
                                    VECTOR3& linear, VECTOR3& angular, double step) {
    if (!physics || !object)
        return;
    // The driver runs in every step before the throttles are read, so its changes act in the same
    // step. Once it is deleted, the last throttle values stay in force.
    if (physics->driver && !physics->driver->Drive(*physics, *object, step))
        physics->driver.reset();
    // Multiplied per axis: a maximum of (4, 0, 10) with throttle (0.5, 0, -1) gives (2, 0, -10).
    linear = Times(physics->MaxAcceleration, physics->throttle);
    angular = Times(physics->MaxRAcceleration, physics->rotationThrottle);
}

void PHYSICS_EARTH_GRAVITY::Accelerate(const MATRIX4&, const VECTOR3&, const VECTOR3&,
                                       const PHYSICS_PARAMETERS&, VECTOR3& linear, VECTOR3&, double) {
    // Relies on Prepare having stored this step's inverse. For an object rolled upside down, (0,
    // 0, -9.8) becomes (0, 0, 9.8) in its own frame.
    TransformByMatrix3(linear, EnvironmentGravity(), inverse);
}

void PHYSICS_AIRFRICTION::Accelerate(const MATRIX4&, const VECTOR3& velocity, const VECTOR3& angularVelocity,
                                     const PHYSICS_PARAMETERS& parameters, VECTOR3& linear, VECTOR3& angular,
                                     double) {
    // The drag grows with speed on each own axis: coefficient 0.5 at speed 8 gives -4.
    linear = Times(velocity, parameters.CoefAirFriction);
    linear.VectorScale(-1);
    angular = Times(angularVelocity, parameters.CoefRotationAirFriction);
    angular.VectorScale(-1);
}

void LIFT::Accelerate(const MATRIX4& local, const VECTOR3& velocity, const VECTOR3&,
                      const PHYSICS_PARAMETERS&, VECTOR3& linear, VECTOR3&, double) {
    // Only forward motion lifts, and the height test also guards the division below.
    if (!(velocity.z > 0) || !(MaxHeight > 0))
        return;
    const VECTOR3 position = Row(local, 3);
    const float ground = WORLD::GetCurrent() ? WORLD::CurrentGroundHeight(position) : 0.0f;
    auto clamp01 = [](float v) { return v < 0 ? 0.0f : (v > 1 ? 1.0f : v); };
    // The height factor f falls from 1 at the ground to 0 at MaxHeight; g is 1 when the forward
    // axis's vertical part equals Attack. At 25 of 100 up, f is 0.75; Attack 0.1 against 0.3 gives
    // g 0.8. With LiftCoef 0.01 and speed 20 the result is 0.6 × 4 = 2.4 along the object's -y.
    const float f = clamp01((MaxHeight - (position.z - ground)) / MaxHeight);
    const float g = clamp01(1 - std::fabs(Attack - local.m[2][2]));
    linear = VECTOR3{0, -(f * g * LiftCoef * velocity.z * velocity.z), 0};
}

bool VT_PHYS_ACTION::Collide(OBJECT& object, VECTOR3& velocity, VECTOR3& angularVelocity,
                             const PHYSICS_PARAMETERS& parameters, VECTOR3 corners[8], float radius,
                             OBJECT*& contact, void*&, double) {
    bool hit = false;
    // The first call after creation or Reset has no earlier corners to sweep from and only records
    // the pose.
    if (hasHistory && WORLD::GetCurrent()) {
        VECTOR3 normalSum{0, 0, 0};
        const VECTOR3 position = Row(object.localMatrix, 3);
        // Skips the terrain sweep when the object is well clear: at height 200 with radius 10 the
        // corners are swept only if the ground is above 140.
        if (WORLD::CurrentGroundHeight(position) > position.z - radius - 50) {
            for (int i = 7; i >= 0; --i) {
                VECTOR3 point, normal;
                int surface = 0;
                if (WORLD::CurrentIntersectSegment(previousCorners[i], corners[i], point, normal, surface)) {
                    normalSum.VectorAdd(normal);
                    hit = true;
                }
            }
        }
        for (int i = 7; i >= 0; --i) {
            WORLD_OBJECT_HIT found;
            if (OBJECT* other = WORLD::CurrentIntersectObjects(previousCorners[i], corners[i], found, &object,
                                                               1, 10.0f)) {
                normalSum.VectorAdd(found.normal);
                // A later corner's find replaces an earlier one, and a terrain hit alone leaves
                // the contact null.
                contact = other;
                hit = true;
            }
        }
        if (hit) {
            angularVelocity = VECTOR3{0, 0, 0};
            // Opposing normals can cancel out, which leaves no direction to reflect in, so the
            // object stops.
            if (IsNegligible(normalSum)) {
                velocity = VECTOR3{0, 0, 0};
            } else {
                VECTOR3 n = normalSum;
                const float length = std::sqrt(n.VectorLengthSquared());
                if (length >= 0.00001f)
                    n.VectorScale(1.0f / length);
                VECTOR3 own;
                // The velocity is in the object's frame, so the normal has to be brought there
                // before the two are combined.
                TransformByMatrix3(own, n, InverseLocal(object));
                const float along = VectorDot(velocity, own);
                // Mirrors the velocity at the surface: (3, 0, -4) against normal (0, 0, 1) becomes
                // (3, 0, 4), and Bounce 0.5 then makes it (1.5, 0, 2).
                VECTOR3 reflected{velocity.x - 2 * along * own.x, velocity.y - 2 * along * own.y,
                                  velocity.z - 2 * along * own.z};
                VectorScaled(velocity, reflected, parameters.Bounce);
            }
            object.localMatrix = previousMatrix;
            ClearCaches(object);
            // The corners belong to the caller, so later actions in this stage see the restored
            // box, and the history below stores a pose and corners that match.
            for (int i = 0; i < 8; ++i) corners[i] = previousCorners[i];
        }
    }
    hasHistory = 1;
    previousMatrix = object.localMatrix;
    for (int i = 0; i < 8; ++i) previousCorners[i] = corners[i];
    return hit;
}

namespace {
WAKEUP<PHYSICS::TYPE_REGISTRATOR, 0> physicsType;
}  // namespace
