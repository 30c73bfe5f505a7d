#pragma once

// D8_PARTICLE_SYSTEM: the scene's particle system with the dynamic vertex
// buffer its billboards are drawn from (made at the first draw, grown when
// the particle records outgrow it, never shrunk). Clones start without one.

#include "core/runtime/referenceable.h"
#include "render/device/render_interface.h"
#include "render/particles/particle_system.h"

namespace RENDER {

class D8_INTERFACE;

class D8_PARTICLE_SYSTEM : public PARTICLE_SYSTEM {
public:
    explicit D8_PARTICLE_SYSTEM(D8_INTERFACE& owner) : owner_(owner) {}
    D8_PARTICLE_SYSTEM(const D8_PARTICLE_SYSTEM& other) : PARTICLE_SYSTEM(other), owner_(other.owner_) {}

    PARTICLE_SYSTEM* Clone() const override { return new D8_PARTICLE_SYSTEM(*this); }
    // Draws the live particles as billboards under the front-end's budget;
    // nothing outside a scene or with "particles" off.
    int Draw();

    D8_INTERFACE& GetOwner() const { return owner_; }
    VERTEX_BUFFER4* GetBuffer() const { return buffer_.Get(); }

private:
    D8_INTERFACE& owner_;
    GCPTR<VERTEX_BUFFER4> buffer_;
};

}  // namespace RENDER
