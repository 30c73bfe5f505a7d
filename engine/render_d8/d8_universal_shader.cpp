// The UNIVERSAL shader of the Direct3D 8 renderer as far as the device layer
// draws today: it keeps its colour block, options and passes for the front-end
// (2D drawing builds on it from the start) and answers the shader queries; the
// device programs that draw its passes come with the vertex-buffer work.

#include "core/runtime/events.h"
#include "core/runtime/wakeup.h"
#include "render_d8/d8_events.h"

namespace RENDER {

namespace {

class D8_SHADER_UNIVERSAL : public SHADER_UNIVERSAL {
public:
    void OnColorBlockChanged(const UNIVERSAL_COLOR_BLOCK&, int) override {}
    void OnOptionsChanged(const SHADER_OPTIONS&, int) override {}
    void GetSurfaceInfo(SURFACE_INFO&) const override {}
    void GetTextureName(CORE::STRING& name) const override { name = CORE::STRING(); }
    SHADER* Clone() const override { return new D8_SHADER_UNIVERSAL(*this); }
};

class D8_UNIVERSAL_FACTORY : public subscriber2<D8_SHADER_CREATION_EVENT> {
public:
    void OnEvent(D8_SHADER_CREATION_EVENT* event) override {
        if (!event->result && event->className == "UNIVERSAL")
            event->result = new D8_SHADER_UNIVERSAL;
    }
};

WAKEUP<D8_UNIVERSAL_FACTORY, 0> universalFactory;

}  // namespace

}  // namespace RENDER
