#pragma once

// The "PODLO" shader: scenes that use it load and render without error, it
// draws nothing, and the shared PODLO settings' console entries
// ("podloshader_*", render/shaders/podlo_settings.h) exist exactly while at
// least one PODLO shader lives (one program-wide count).

#include "render_d8/shaders/d8_shader_factory.h"

namespace RENDER {

class D8_PODLO_SHADER : public SHADER, public D8_SHADER_FLAVOUR {
public:
    D8_PODLO_SHADER();
    D8_PODLO_SHADER(const D8_PODLO_SHADER& other);
    ~D8_PODLO_SHADER() override;
    D8_PODLO_SHADER& operator=(const D8_PODLO_SHADER&) = delete;

    void GetSurfaceInfo(SURFACE_INFO&) const override {}
    void GetTextureName(CORE::STRING& name) const override { name = CORE::STRING(); }
    bool IsTransparent() const override { return false; }
    SHADER* Clone() const override { return new D8_PODLO_SHADER(*this); }
    // Draws nothing.
    int Render(BGEOMETRIC& geometric) override;

    float value = 1.0f;
};

// Live PODLO shaders of the program.
int GetPodloShaderCount();

}  // namespace RENDER
