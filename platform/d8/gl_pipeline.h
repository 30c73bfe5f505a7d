#pragma once

// The fixed-function pipeline emulated on GLSL: the program key holds only
// what changes the code (per stage the operations, arguments, coordinate
// source and transform; lighting with the light kinds, vertex colours and
// material sources; fog mode; alpha test; the FVF's attributes), and the
// vertex and fragment program texts are generated from it. Matrices,
// colours, fog range, ALPHAREF, TEXTUREFACTOR and the light parameters are
// uniforms; blend, depth, stencil, cull, colour mask, fill mode and depth
// bias are GL state the device sets on change.

#include <cstddef>
#include <cstdint>
#include <string>

namespace D8 {

constexpr int kPipelineStages = 8;
constexpr int kPipelineLights = 8;

// Argument bytes: the device argument (0 DIFFUSE .. 4 SPECULAR, with the
// COMPLEMENT 0x10 and ALPHAREPLICATE 0x20 flags), or kZeroArgument for
// anything else (the invalid value 666 among them).
constexpr std::uint8_t kZeroArgument = 0xFF;

enum COORDINATE_SOURCE : std::uint8_t {
    COORDINATES_PASSTHRU = 0,
    COORDINATES_NORMAL = 1,
    COORDINATES_POSITION = 2,
    COORDINATES_REFLECTION = 3,
    COORDINATES_NONE = 4,  // invalid index: no coordinates, (0, 0)
};

struct PIPELINE_KEY {
    struct STAGE {
        std::uint8_t colorOp = 0, alphaOp = 0;  // device operations; 0 past the last stage
        std::uint8_t colorArg1 = 0, colorArg2 = 0, alphaArg1 = 0, alphaArg2 = 0;
        std::uint8_t source = COORDINATES_PASSTHRU;
        std::uint8_t coordinateSet = 0;
        std::uint8_t count2 = 0;    // texture transform COUNT2
        std::uint8_t textured = 0;  // 1: a 2D texture, 2: a cube map
        bool operator==(const STAGE&) const = default;
    };
    std::uint32_t fvf = 0;
    STAGE stages[kPipelineStages];
    std::uint8_t lighting = 0;
    std::uint8_t colorVertex = 0;
    std::uint8_t specularEnable = 0;
    std::uint8_t diffuseSource = 0, ambientSource = 0, specularSource = 0, emissiveSource = 0;
    std::uint8_t lightTypes[kPipelineLights] = {};  // 0 off, else the light type
    std::uint8_t fogMode = 0;                       // 0 none, else FOG_EXP / FOG_EXP2 / FOG_LINEAR
    std::uint8_t alphaFunction = 0;                 // 0 no alpha test, else the comparison
    std::uint8_t remapDepth = 0;                    // no clip control: z' = 2z - w

    // Field by field: the struct's padding bytes take no part.
    bool operator==(const PIPELINE_KEY&) const = default;
};

struct PIPELINE_KEY_HASH {
    std::size_t operator()(const PIPELINE_KEY& key) const;
};

// The key of the states as the device holds them (render states by number,
// stage states [stage][type], which stages have a texture bound, which
// lights are on and their types).
PIPELINE_KEY MakePipelineKey(std::uint32_t fvf, const std::uint32_t* renderStates,
                             const std::uint32_t (*stageStates)[32], const bool* textured,
                             const bool* lightEnabled, const std::uint32_t* lightTypes, bool clipControl);

// A stage's coordinate source, set and COUNT2 flag from its stage states
// ([32], by type).
void SetStageCoordinates(PIPELINE_KEY::STAGE& stage, const std::uint32_t* stageStates);

// Attribute layout of an FVF: byte offsets (-1 when absent) and the stride.
struct FVF_LAYOUT {
    int stride = 0;
    int normal = -1, diffuse = -1, specular = -1;
    int texture[8] = {-1, -1, -1, -1, -1, -1, -1, -1};
    int textureSize[8] = {};
};
FVF_LAYOUT DecodeFvf(std::uint32_t fvf);

// GLSL 330 core texts. Attributes: 0 position, 1 normal, 2 diffuse (BGRA
// bytes, normalised), 3 specular, 4 + s texture set s.
std::string GenerateVertexProgram(const PIPELINE_KEY& key);
std::string GenerateFragmentProgram(const PIPELINE_KEY& key);
// The lines after the stages: alpha test and fog on "current".
std::string FragmentTail(const PIPELINE_KEY& key);

}  // namespace D8
