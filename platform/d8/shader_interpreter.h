#pragma once

// A CPU interpreter of the shader-assembly subset (shader_assembly.h): the
// reference the GLSL translation is held against in tests. Vertex programs
// read nine inputs and the constants and give the clip position, two colours
// (clamped to 0..1, as the pixel stage receives them), five coordinate sets
// and the fog value; pixel programs read the two colours, the coordinate
// sets and the constants, sample through a callback and give r0.

#include <functional>

#include "platform/d8/shader_assembly.h"

namespace D8 {

struct SHADER_VECTOR {
    float v[4] = {0, 0, 0, 0};
};

struct VERTEX_SHADER_OUTPUT {
    SHADER_VECTOR position;
    SHADER_VECTOR colors[kShaderColors];
    SHADER_VECTOR texCoords[kShaderTexCoords];
    // The value the fog formulas read as depth: oFog when written, else the
    // position's w.
    float fog = 0.0f;
};

// inputs: kShaderInputs vectors; constants: kVertexConstantSlots vectors.
void RunVertexShader(const SHADER_CODE& code, const SHADER_VECTOR* constants, const SHADER_VECTOR* inputs,
                     VERTEX_SHADER_OUTPUT& out);

struct PIXEL_SHADER_INPUT {
    SHADER_VECTOR colors[kShaderColors];
    SHADER_VECTOR texCoords[kShaderTexCoords];
};

// The colour of a stage at a coordinate (a direction for a cube lookup).
using SHADER_SAMPLER = std::function<SHADER_VECTOR(int stage, const SHADER_VECTOR& coordinate)>;

// constants: kPixelConstantSlots vectors. Answers r0 clamped to 0..1.
SHADER_VECTOR RunPixelShader(const SHADER_CODE& code, const SHADER_VECTOR* constants,
                             const PIXEL_SHADER_INPUT& input, const SHADER_SAMPLER& sample);

}  // namespace D8
