/*
 * Spreads explosion damage as a growing shell and switches particle systems on and off. Each
 * Process step takes the ring between the previous and the present radius, so the time kept in
 * elapsed and lastTime decides which objects are hit. The hits are only handed over with AddHit;
 * what they do is up to each destructible. When the lifetime is over, a controller that waits for
 * the particles takes over.
 */
#include "worldfx/explosion_controller.h"

#include <algorithm>
#include <cmath>

#include "core/base/engine_clock.h"
#include "core/runtime/wakeup.h"
#include "scene/particles/particle_render_object.h"
#include "scene/view/world.h"
#include "worldfx/destructible.h"
#include "worldfx/keyword_controller_factory.h"

EXPLOSION_CONTROLLER::EXPLOSION_CONTROLLER(float destroyValue, float speedValue, float lifeTimeValue)
    : destroy(destroyValue),
      speed(speedValue),
      lifeTime(std::max(lifeTimeValue, 0.01f)),
      lastTime(g_EngineClock.time) {
    // Needs the clamped lifeTime, so it is computed after the initialisers. With lifetime 2 and
    // speed 10 the reach is 20 and falloff 0.05: an object 5 away takes 75 per cent of destroy.
    falloff = static_cast<float>(1.0 / (lifeTime * speed));
}

void EXPLOSION_CONTROLLER::Attach(OBJECT&) {
    // Restarts the clock, so that time between construction and attaching does not widen the first
    // step.
    lastTime = g_EngineClock.time;
    elapsed = 0;
}

namespace {

VECTOR3 WorldPosition(const OBJECT& object) {
    MATRIX4 world;
    object.GetWorldMatrix(world);
    return VECTOR3{world.m[3][0], world.m[3][1], world.m[3][2]};
}

float SquaredDistance(const VECTOR3& a, const VECTOR3& b) {
    const float x = a.x - b.x, y = a.y - b.y, z = a.z - b.z;
    return x * x + y * y + z * z;
}

}  // namespace

int EXPLOSION_CONTROLLER::Process(OBJECT& owner) {
    const double now = g_EngineClock.time;
    const double dt = now - lastTime;
    lastTime = now;
    // Taken before elapsed grows, this is the radius of the previous step. At speed 10, with
    // elapsed going from 0.5 to 0.6, the ring runs from 5 to 6: an object at 5.5 is hit now and
    // skipped at the next step, when inner is 6.
    const float inner = static_cast<float>(speed * elapsed);
    elapsed += dt;
    const float radius = static_cast<float>(speed * std::min(elapsed, lifeTime));
    const VECTOR3 centre = WorldPosition(owner);

    OBJECT::OBJECTS found;
    // With no current world, or one without the query, found stays empty, yet the lifetime still
    // runs out normally.
    if (auto* query = dynamic_cast<WORLD_SPHERE_QUERY*>(WORLD::GetCurrent()))
        query->CollectObjectsInSphere(centre, radius, found);
    const VECTOR3 origin{owner.localMatrix.m[3][0], owner.localMatrix.m[3][1], owner.localMatrix.m[3][2]};
    for (int i = found.Count() - 1; i >= 0; --i) {
        OBJECT& object = *found[i];
        // Distance is measured to the object's origin, not its surface. The owner itself, at
        // distance 0, is passed over by the test below.
        const float d2 = SquaredDistance(centre, WorldPosition(object));
        if (d2 <= inner * inner)
            continue;  // the shell passed it at an earlier step
        CORE::ARRAY<DESTRUCTIBLE*> destructibles;
        CollectDestructibles(object, true, destructibles);
        if (destructibles.IsEmpty())
            continue;
        DESTRUCTIBLE::HIT hit;
        hit.damage = (1.0f - std::sqrt(d2) * falloff) * destroy;
        hit.position = origin;
        hit.flag = hitFlag;
        for (DESTRUCTIBLE* destructible : destructibles) destructible->AddHit(hit);
    }
    if (elapsed < lifeTime)
        return 1;
    // Reached only after the last ring has been dealt out, so a single long step still delivers
    // its hits before the controller ends.
    WAIT_END_PARTICLES_CONTROLLER wait;
    wait.startTime = now;
    owner.controllers.AddAttached(wait, false, owner);
    return 0;
}

void SetParticleSystemsRunning(OBJECT& object, int run, int force) {
    if (auto* particles = dynamic_cast<RPARTICLE_SYSTEM*>(object.robject); particles && particles->system) {
        auto& state = particles->system->particles;
        // Both sides are compared as truth values, so run = 2 on an emitting system changes
        // nothing unless force is set.
        if (force || (run != 0) != (state.emitting != 0))
            state.SetEmitting(run);
    }
    for (OBJECT* child : object.children) SetParticleSystemsRunning(*child, run, force);
}

namespace REGISTRY {

// "C_EXPLOSION": Destroy and Speed (required), LifeTime (default 1).
class EXPLOSION_FACTORY : public KEYWORD_CONTROLLER_FACTORY {
public:
    CORE::STRING GetClassName() const override { return EXPLOSION_CONTROLLER::kTypeName; }

protected:
    void Begin() override {
        destroy_ = speed_ = 0;
        lifeTime_ = 1.0f;
        given_ = 0;
    }
    int Take(const char* token, FARSH_LOAD::LINE& line) override {
        if (FARSH_LOAD::ReadValue("Destroy", token, line, destroy_)) {
            // Bit 1 marks Destroy and bit 2 Speed, so a value given as 0 still counts as given.
            given_ |= 1;
            return 1;
        }
        if (FARSH_LOAD::ReadValue("Speed", token, line, speed_)) {
            given_ |= 2;
            return 1;
        }
        return FARSH_LOAD::ReadValue("LifeTime", token, line, lifeTime_);
    }
    OBJECT_CONTROLLER* End() override {
        if (!(given_ & 1))
            RaiseMissingKey("Destroy");
        if (!(given_ & 2))
            RaiseMissingKey("Speed");
        return new EXPLOSION_CONTROLLER(destroy_, speed_, lifeTime_);
    }

private:
    float destroy_ = 0;
    float speed_ = 0;
    float lifeTime_ = 1.0f;
    int given_ = 0;
};

}  // namespace REGISTRY

namespace {
WAKEUP<EXPLOSION_CONTROLLER::TYPE_REGISTRATOR, 0> explosionType;
WAKEUP<REGISTRY::EXPLOSION_FACTORY, 0> explosionFactory;
}  // namespace
