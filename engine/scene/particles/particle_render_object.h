#pragma once

// RPARTICLE_SYSTEM: the render object of a particle system. Each draw
// advances the device system's simulation to the engine clock and hands it
// to the renderer while particles live. Also the two controllers that act on
// particle systems: C_ACTIVATE_PARTICLES switches emission of matching
// systems, C_WAIT_END_PARTICLES removes an effect once its particles died.

#include "core/runtime/controller.h"
#include "core/runtime/referenceable.h"
#include "render/particles/particle_system.h"
#include "scene/objects/render_object.h"

class RPARTICLE_SYSTEM : public ROBJECT {
public:
    // Holds a reference on the system (may be null).
    RPARTICLE_SYSTEM(const CORE::STRING& objectName, RENDER::PARTICLE_SYSTEM* deviceSystem);

    void PrepareDraw(int* wantsRender) override { *wantsRender = 1; }
    void Render() override;
    ROBJECT* Clone() const override;
    void UpdateHidden() override;
    void SetHidden(bool hidden) override;
    const CORE::STRING& GetTypeName() const override;

    RENDER::PARTICLE_SYSTEM* GetSystem() const { return system.Get(); }

    GCPTR<RENDER::PARTICLE_SYSTEM> system;

protected:
    RPARTICLE_SYSTEM(const RPARTICLE_SYSTEM& other);
};

class ACTIVATE_PARTICLES_CONTROLLER : public OBJECTCONTROLLERQ<ACTIVATE_PARTICLES_CONTROLLER> {
public:
    static constexpr const char kClassName[] = "ACTIVATE_PARTICLES_CONTROLLER";
    static constexpr const char kTypeName[] = "C_ACTIVATE_PARTICLES";

    double startTime = 0;  // engine-clock seconds
    double delay = 0;
    CORE::STRING pattern = "*";
    int on = 1;
    int sounds = 0;  // also start (on) or stop (off) matching sounds

    // Waits for start + delay, then switches once and ends.
    int Process(OBJECT& owner) override;
};

class WAIT_END_PARTICLES_CONTROLLER : public OBJECTCONTROLLERQ<WAIT_END_PARTICLES_CONTROLLER> {
public:
    static constexpr const char kClassName[] = "WAIT_END_PARTICLES_CONTROLLER";
    static constexpr const char kTypeName[] = "C_WAIT_END_PARTICLES";

    double startTime = 0;
    CORE::ARRAY<GCPTR<RENDER::PARTICLE_SYSTEM>> watched;

    // 1 while the start time is ahead or particles live; then queues the
    // owner's deletion (or its removal from its parent) and answers 0.
    int Process(OBJECT& owner) override;
};
