#pragma once

// One draw of a standard material (d8_standard_shader.h): its flags, the
// material states every pass opens with, and the passes. The fixed-function
// passes are in d8_standard_shader.cpp, the programmable ones in
// d8_standard_passes.cpp.

#include <cstdint>

#include "render_d8/shaders/d8_standard_shader.h"

namespace RENDER {

class D8_STANDARD_DRAW {
public:
    D8_STANDARD_DRAW(D8_SHADER_STANDARD& shader, BGEOMETRIC* geometric, const CORE::ARRAY<LIGHT*>* lights);

    int Run();

    // ---- what the passes share ----
    using MAP = SHADER_STANDARD::MATERIAL::MAP;
    bool Present(int slot) const;
    // The map of a slot (an empty map past the material's maps).
    const MAP& Map(int slot) const;
    float Amount(int slot) const;
    // The map's current texture has an alpha channel.
    bool HasAlpha(int slot) const;
    float DiffuseAlpha() const { return shader_.material.colors[1][3]; }
    bool Blend() const;
    // The FVF of the geometric's first buffer (0 without one).
    std::uint32_t GeometricFvf() const;
    // The water passes' extra reasons to blend.
    bool WaterAlpha() const;
    void MaterialStates(bool blend, bool premultiplied);
    void DeviceMaterial();
    void Phong(int stage, int coordinateSet);
    void ReflectionStage(int stage);
    void DiffuseStage(bool gloss);
    void PixelConstant(int reg, float x, float y, float z, float w);
    void VertexConstants(int reg, const MATRIX4& matrix);
    void VertexConstant(int reg, float x, float y, float z, float w);
    void BindPixelProgram(std::uint32_t handle);

    // ---- the ways ----
    void SimplePass();
    int BasePass(int start, bool refl);
    int FixedReflectionStage(int n);
    void LightPasses();
    void GlossPhongPass();
    void NoDiffuseMapPass(bool phong);
    void ReflectionPass(bool gloss, bool phong);
    void TerrainPass();
    void TerrainSecondMapPass();
    void WaterPasses(bool ps14);

private:
    D8_SHADER_STANDARD& shader_;
    D8_INTERFACE& d8_;
    BGEOMETRIC* geometric_;
    const CORE::ARRAY<LIGHT*>* lights_;
    bool terrainBlend_;
    int drawn_ = 0;
    int pending_ = 0;
    int pixelBound_ = 0;
    int n_ = 0;
};

}  // namespace RENDER
