#pragma once

// The "UNIVERSAL" shader of the Direct3D 8 renderer: the material of text,
// shadows, 2D quads and effects. It draws a geometric once per pass of its
// description, mapping every pass and stage field to device states through
// fixed tables (below, for the tests and the other shaders).

#include <cstdint>

#include "render/shaders/render_pass.h"
#include "render_d8/shaders/d8_shader_factory.h"

namespace RENDER {

// Stage operation 0..19 to the device's operation; any other value DISABLE.
std::uint32_t UniversalOperation(int value);
// Argument 0 texture, 1 texture factor, 2 current; any other the invalid 666.
std::uint32_t UniversalArgument(int value);
// Blend factors 1..11 pass as they are; any other value ZERO.
std::uint32_t UniversalBlend(int value);
// Comparisons 1..8 pass as they are; any other value NEVER.
std::uint32_t UniversalCompare(int value);
// Stencil operation by the device's stencil capabilities.
std::uint32_t UniversalStencilOp(int value, std::uint32_t stencilCaps);
// TEXCOORDINDEX of stage s for a coordinate source.
std::uint32_t UniversalCoordinateIndex(int stage, int source);

class D8_SHADER_UNIVERSAL : public SHADER_UNIVERSAL, public D8_SHADER_FLAVOUR {
public:
    explicit D8_SHADER_UNIVERSAL(D8_INTERFACE& owner);

    void OnColorBlockChanged(const UNIVERSAL_COLOR_BLOCK&, int) override {}
    void OnOptionsChanged(const SHADER_OPTIONS&, int) override {}
    void GetSurfaceInfo(SURFACE_INFO&) const override {}
    void GetTextureName(CORE::STRING& name) const override { name = CORE::STRING(); }
    SHADER* Clone() const override { return new D8_SHADER_UNIVERSAL(*this); }

    int Render(BGEOMETRIC& geometric) override;

private:
    void ApplyMaterial();
    void ApplyOptions();
    void ApplyPass(const PASS& pass);
    void ApplyStage(int index, PASS::STAGE& stage, const PASS& pass);

    D8_INTERFACE* owner_;
};

}  // namespace RENDER
