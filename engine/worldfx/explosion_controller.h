#pragma once

// The explosion controller ("C_EXPLOSION"): during its lifetime a damage
// shell grows from the owner at a fixed speed; every object the shell passes
// gets one hit on each destructible of its subtree, the damage falling
// linearly from Destroy at the centre to 0 at the largest radius. Then the
// owner waits for its particles (C_WAIT_END_PARTICLES) and goes.
//
// The objects near the centre come from the current world when it answers
// WORLD_SPHERE_QUERY; a world without it has nothing in reach.

#include "core/maths/vector.h"
#include "core/runtime/controller.h"
#include "scene/objects/scene_object.h"

// A world that lists its objects within a sphere.
class WORLD_SPHERE_QUERY {
public:
    virtual ~WORLD_SPHERE_QUERY() = default;
    // Appends the objects within radius of the centre (world space).
    virtual void CollectObjectsInSphere(const VECTOR3& centre, float radius, OBJECT::OBJECTS& out) = 0;
};

class EXPLOSION_CONTROLLER : public OBJECTCONTROLLERQ<EXPLOSION_CONTROLLER> {
public:
    static constexpr const char kClassName[] = "EXPLOSION_CONTROLLER";
    static constexpr const char kTypeName[] = "C_EXPLOSION";

    // A lifetime below 0.01 s becomes 0.01 s.
    EXPLOSION_CONTROLLER(float destroy, float speed, float lifeTime);

    void Attach(OBJECT& owner) override;
    int Process(OBJECT& owner) override;

    float destroy = 0;
    float falloff = 0;  // 1 / (lifeTime x speed)
    float speed = 0;
    double elapsed = 0;
    double lifeTime = 1.0;
    double lastTime = 0;
    unsigned char hitFlag = 0;
};

// Starts or stops the particle system of the object's render object (when
// force is set or run differs from its state), then of every descendant.
void SetParticleSystemsRunning(OBJECT& object, int run, int force);
