/*
 * Drawing drives the simulation: Render brings the force fields into the space the particles live
 * in, updates the system to the engine clock and submits it while particles live. Hiding and the
 * activation controller all act through SetEmitting, so the last caller decides. The global
 * gravity and wind objects are shared between systems, which is why Render prepares them anew
 * before each update. The second controller polls the living particles and then queues its owner's
 * removal.
 */
#include "scene/particles/particle_render_object.h"

#include "core/base/engine_clock.h"
#include "core/runtime/wakeup.h"
#include "render/device/render_interface.h"
#include "render/frontend/render_frontend.h"
#include "scene/objects/scene_object.h"
#include "scene/particles/force_field.h"
#include "scene/view/scene.h"
#include "scene/view/sound_object.h"

RPARTICLE_SYSTEM::RPARTICLE_SYSTEM(const CORE::STRING& objectName, RENDER::PARTICLE_SYSTEM* deviceSystem)
    : ROBJECT(objectName), system(deviceSystem) {}

// Clones the device system instead of sharing the pointer, so the copy does not run on the
// source's system; a null system stays null.
RPARTICLE_SYSTEM::RPARTICLE_SYSTEM(const RPARTICLE_SYSTEM& other)
    : ROBJECT(other), system(other.system ? other.system->Clone() : nullptr) {}

ROBJECT* RPARTICLE_SYSTEM::Clone() const {
    return new RPARTICLE_SYSTEM(*this);
}

// The answer is the same whichever record version the object was read from.
const CORE::STRING& RPARTICLE_SYSTEM::GetTypeName() const {
    static const CORE::STRING name("RPARTICLE_SYSTEM6");
    return name;
}

// Hiding only stops emission; Render goes on updating and drawing the particles already alive.
void RPARTICLE_SYSTEM::UpdateHidden() {
    if (system)
        system->particles.SetEmitting(hideSet.IsEmpty() ? 1 : 0);
}

// Leaves hideSet alone, so a later UpdateHidden decides again from the set.
void RPARTICLE_SYSTEM::SetHidden(bool hidden) {
    if (system)
        system->particles.SetEmitting(hidden ? 0 : 1);
}

void RPARTICLE_SYSTEM::Render() {
    if (!system)
        return;
    RENDER::SetWorldMatrix(worldMatrix);
    // Code that changes worldMatrix has to clear this flag, or the fields below are transformed
    // with an old inverse.
    if (!secondCacheFlag) {
        MatrixInverse(thirdMatrix, worldMatrix);
        secondCacheFlag = 1;  // thirdMatrix holds the inverse world matrix
    }
    ABSTRACT_PARTICLES<float>& particles = system->particles;
    if (particles.emitting || particles.aliveCount > 0) {
        if (particles.gravity)
            GlobalPlanarGravity().Prepare(MATRIX4::Identity);
        if (particles.worldWind)
            GlobalWorldWind().Prepare(MATRIX4::Identity);
        // Particles kept in the system's own space need the fields there too, hence the inverse
        // world matrix.
        if (!particles.worldSpace) {
            if (particles.gravity)
                GlobalPlanarGravity().Transform(thirdMatrix);
            if (particles.worldWind)
                GlobalWorldWind().Transform(thirdMatrix);
            for (int i = particles.forceFields.Count() - 1; i >= 0; --i)
                particles.forceFields[i]->Transform(thirdMatrix);
        }
        // The step is the time since the system's own clock: engine time 12.50 and systemClock
        // 12.46 give 0.04 s.
        particles.Update(g_EngineClock.time - particles.systemClock, worldMatrix);
    }
    // Tested after the update, which can change the count.
    if (particles.aliveCount > 0)
        if (RENDER::INTERFACE* renderer = RENDER::GetInterface())
            renderer->RenderParticleSystem(system.Get());
}

namespace {

// The render objects of the subtree whose names match.
OBJECT::OBJECTS Matching(OBJECT& owner, const CORE::STRING& pattern) {
    OBJECT::OBJECTS found;
    owner.CollectRenderObjects(pattern.c_str(), found);
    return found;
}

}  // namespace

int ACTIVATE_PARTICLES_CONTROLLER::Process(OBJECT& owner) {
    // With startTime 10 and delay 2.5 this answers 1 until the clock reaches 12.5.
    if (g_EngineClock.time < startTime + delay)
        return 1;
    for (OBJECT* object : Matching(owner, pattern)) {
        if (auto* particles = dynamic_cast<RPARTICLE_SYSTEM*>(object->robject)) {
            if (particles->system)
                particles->system->particles.SetEmitting(on);
        } else if (auto* sound = dynamic_cast<RSOUND*>(object->robject); sound && sounds) {
            if (on)
                sound->Play(sound->playMode);
            else
                sound->Stop();
        }
    }
    return 0;
}

int WAIT_END_PARTICLES_CONTROLLER::Process(OBJECT& owner) {
    if (g_EngineClock.time < startTime)
        return 1;
    // The list is filled once and then kept, so systems added to the owner later are not waited
    // for. If none is found, the removal follows in this same call.
    if (watched.IsEmpty())
        for (OBJECT* object : Matching(owner, "*"))
            if (auto* particles = dynamic_cast<RPARTICLE_SYSTEM*>(object->robject);
                particles && particles->system)
                watched.Add(particles->system);
    for (const GCPTR<RENDER::PARTICLE_SYSTEM>& system : watched)
        if (system->particles.CountAlive() > 0)
            return 1;
    // Queued, not done here, because this call is still working on the owner.
    if (owner.parent)
        SCENE::QueueRemoveFromParent(&owner);
    else
        SCENE::QueueDeleteObject(&owner);
    return 0;
}

namespace {
WAKEUP<ACTIVATE_PARTICLES_CONTROLLER::TYPE_REGISTRATOR, 0> activateParticlesType;
WAKEUP<WAIT_END_PARTICLES_CONTROLLER::TYPE_REGISTRATOR, 0> waitEndParticlesType;
}  // namespace
