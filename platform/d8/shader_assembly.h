#pragma once

// The shader-assembly reader of the device layer: vs.1.1, ps.1.1 and ps.1.4
// program texts of the subset the renderer's programs use, read into a
// checked instruction list (SHADER_CODE) that the GL device translates into
// GLSL (shader_glsl.h) and the CPU interpreter runs (shader_interpreter.h).
//
// The subset: registers v0-v8 (vertex inputs; v0-v1 colours in pixel
// programs), r0-r7, c0-c32, oPos, oD0, oD1, oT0-oT4, oFog, t0-t4;
// instructions dp3, dp4, mov, mul, mad, add, rsq, max, m4x4, lrp, tex,
// texld, texcrd, texm3x3pad, texm3x3vspec, phase and "+" co-issue; source
// modifiers _bx2, 1-x and negation, result modifiers _sat and _x2, write
// masks and swizzles. Anything else is refused with a message naming the
// line.
//
//     D8::SHADER_CODE code;
//     std::string error;
//     if (!D8::AssembleShader(text, code, &error)) ... error ...

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace D8 {

enum class SHADER_KIND : std::uint8_t { VERTEX, PIXEL };

enum class REGISTER_FILE : std::uint8_t {
    INPUT,      // v
    TEMP,       // r
    CONST,      // c
    TEXTURE,    // t
    OUT_POS,    // oPos
    OUT_COLOR,  // oD
    OUT_TEX,    // oT
    OUT_FOG,    // oFog
};

enum class OPCODE : std::uint8_t {
    ADD,
    DP3,
    DP4,
    LRP,
    M4X4,
    MAD,
    MAX,
    MOV,
    MUL,
    RSQ,
    TEX,
    TEXLD,
    TEXCRD,
    TEXM3X3PAD,
    TEXM3X3VSPEC,
};

struct SHADER_SOURCE {
    REGISTER_FILE file = REGISTER_FILE::TEMP;
    std::uint8_t index = 0;
    std::uint8_t swizzle[4] = {0, 1, 2, 3};  // component read for x, y, z, w
    bool negate = false;
    bool bias2x = false;      // _bx2: 2 x - 1
    bool complement = false;  // 1 - x
};

struct SHADER_DEST {
    REGISTER_FILE file = REGISTER_FILE::TEMP;
    std::uint8_t index = 0;
    std::uint8_t mask = 0xF;  // bit 0 x .. bit 3 w
    bool saturate = false;
    float scale = 1.0f;  // _x2: 2
};

struct SHADER_INSTRUCTION {
    OPCODE op = OPCODE::MOV;
    SHADER_DEST dest;
    SHADER_SOURCE sources[3];
    std::uint8_t sourceCount = 0;
    bool coissue = false;    // "+": runs with the instruction before it
    std::uint8_t phase = 0;  // ps.1.4: 1 after "phase"
    int line = 0;
};

struct SHADER_CODE {
    SHADER_KIND kind = SHADER_KIND::PIXEL;
    std::uint16_t version = 0;  // 0x101 or 0x104
    std::vector<SHADER_INSTRUCTION> instructions;
    // Highest index used of each file + 1 (bounds for the translators).
    std::uint8_t textureStagesUsed = 0;  // pixel: stages sampled (bit mask)
    bool writesFog = false;

    // The clamp range of pixel-program values (1 for ps.1.1, 8 for ps.1.4).
    float PixelRange() const { return version >= 0x104 ? 8.0f : 1.0f; }
};

// Limits of the subset.
constexpr int kShaderInputs = 9;     // v0-v8
constexpr int kShaderTemps = 8;      // r0-r7
constexpr int kShaderConsts = 33;    // c0-c32
constexpr int kShaderTexCoords = 5;  // oT0-oT4, t0-t4
constexpr int kShaderColors = 2;     // oD0-oD1, v0-v1 of pixel programs
constexpr int kShaderMaxInstructions = 128;
// Constant registers a device keeps (vs.1.1 96, pixel programs 8).
constexpr int kVertexConstantSlots = 96;
constexpr int kPixelConstantSlots = 8;

// Reads a program text. False (and the message in error) for anything
// outside the subset: unknown version, instruction, register, modifier,
// index out of range, wrong operand count, too many instructions.
bool AssembleShader(std::string_view text, SHADER_CODE& code, std::string* error = nullptr);

// A vertex declaration of stream 0: VsdStream(0), VsdReg tokens of input
// registers v0-v8 with types FLOAT2, FLOAT3 or D3DCOLOR, VSD_END, within
// maxTokens tokens.
bool CheckVertexDeclaration(const std::uint32_t* tokens, std::size_t maxTokens);

// Programs read since start (for tests: a second draw translates nothing).
std::uint64_t ShaderAssemblyCount();

}  // namespace D8
