#pragma once

// Stage setups the standard shader and the lights share: a material map on
// a stage (address modes, filters, bias, texture), a phong highlight stage,
// and the draw of the stages set up so far.

#include <cstdint>

#include "render/shaders/standard_material.h"

namespace RENDER {

class D8_INTERFACE;

// Address mode 0 wrap, 1 clamp, 2 border, any other wrap.
std::uint32_t MapAddress(int mode);
std::uint32_t FloatBits(float value);
// ADDRESSU/V from the mapping, the filters from the map's filter,
// MIPMAPLODBIAS, and the map's current texture.
void SetupMapStage(D8_INTERFACE& d8, int stage, const SHADER_STANDARD::MATERIAL::MAP& map,
                   float lodBias = 0.0f);
// Clamped, linear, point-mip phong highlight of that colour and power on
// stage k, coordinates from the camera-space normal (coordinate index
// coordinateSet), through the highlight matrix.
void SetupPhongStage(D8_INTERFACE& d8, int k, int coordinateSet, const float* color, float power);
// COLOROP and ALPHAOP DISABLE on a stage.
void DisableStage(D8_INTERFACE& d8, int stage);
// Draws the geometric (counted in the statistics unless drawn already) and
// marks it drawn; answers the primitives.
int DrawStages(D8_INTERFACE& d8, BGEOMETRIC* geometric, int& drawn, bool terrainBlend,
               std::uint32_t vertexProgram = 0);

}  // namespace RENDER
