#pragma once

// The creator that offers the Direct3D 8 renderer when the front-end asks
// for renderers (RENDER::ENUMERATE_INTERFACES), woken at start-up level 0.

#include "core/runtime/events.h"
#include "setup/render_setup.h"

namespace RENDER {

class D8CREATE_HELPER : public subscriber2<ENUMERATE_INTERFACES> {
public:
    void OnEvent(ENUMERATE_INTERFACES* event) override;
};

// Makes and probes one interface, which stays in the renderer list when it
// can be used; "xd8render" offers nothing.
void D8CreateInterface();

}  // namespace RENDER
