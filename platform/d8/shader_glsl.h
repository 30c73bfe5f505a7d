#pragma once

// GLSL 3.30 texts of translated shader programs (shader_assembly.h), in the
// interface of the emulated fixed-function pipeline (gl_pipeline.h): a
// vertex program reads the attributes of the vertex arrays (v0 position at
// location 0, v3 normal at 1, v5 diffuse at 2, v6 specular at 3, v7 and v8
// coordinate sets 0 and 1 at 4 and 5; the others read (0, 0, 0, 1)), its
// constants from "vc[96]", and writes vDiffuse, vSpecular, vTex[], vDepth as
// the fixed-function vertex program does; a pixel program reads those, its
// constants from "pc[8]" and the stage samplers "uTex<n>", and ends with the
// fixed-function tail (alpha test, fog). A vertex program's oFog, or its
// position's w, is the depth the fog formulas read.

#include <cstdint>
#include <string>

#include "platform/d8/shader_assembly.h"

namespace D8 {

// remapDepth: no clip control, z' = 2z - w after the half-pixel move.
std::string TranslateVertexShader(const SHADER_CODE& code, bool remapDepth);

// samplers: per stage 0 nothing bound (reads white), 1 a 2D texture, 2 a
// cube map. tail: the lines run on "current" before it is written out.
std::string TranslatePixelShader(const SHADER_CODE& code, const std::uint8_t* samplers,
                                 const std::string& tail);

}  // namespace D8
