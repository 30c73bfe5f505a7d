/*
 * Runs a checked instruction list on the CPU, for one vertex or one pixel per call. The two public
 * functions load the inputs into a new MACHINE, call Run and copy the result registers out, so no
 * register state passes from one call to the next. Run sends texture instructions to Texture and
 * the others to Arithmetic; both return a value, and Write stores it under the destination mask.
 * The rules for clamping, modifiers and co-issue follow those of the GLSL translator, and the two
 * must be changed together for their results to agree.
 */
#include "platform/d8/shader_interpreter.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace D8 {

namespace {

// With n = 3 the w components take no part, as dp3 and the texture matrix rows need.
float Dot(const SHADER_VECTOR& a, const SHADER_VECTOR& b, int n) {
    float sum = 0.0f;
    for (int i = 0; i < n; ++i) sum += a.v[i] * b.v[i];
    return sum;
}

SHADER_VECTOR Splat(float value) {
    return SHADER_VECTOR{{value, value, value, value}};
}

// The register files of one run.
struct MACHINE {
    MACHINE(const SHADER_CODE& program, const SHADER_VECTOR* values, bool isPixel, float clampRange)
        : code(program), constants(values), pixel(isPixel), range(clampRange) {}

    const SHADER_CODE& code;
    // Borrowed from the caller and read without a bounds check, so the array must reach the
    // highest constant the program names, including the three after the base of an m4x4.
    const SHADER_VECTOR* constants;
    bool pixel;
    float range;
    SHADER_VECTOR inputs[kShaderInputs];
    SHADER_VECTOR temps[kShaderTemps];
    // The t registers, filled by texture instructions and read as sources by later ones.
    SHADER_VECTOR textures[kShaderTexCoords];
    // The interpolated coordinates of the pixel, kept apart from the t registers so that writing
    // t0 does not alter the coordinate of stage 0.
    SHADER_VECTOR texCoords[kShaderTexCoords];
    SHADER_VECTOR position, colors[kShaderColors], outTex[kShaderTexCoords], fog;
    // Stays null in vertex runs.
    const SHADER_SAMPLER* sample = nullptr;

    // Returns a reference so that Write can store through it. Constants have no case here and
    // would land in the temporaries, so Raw deals with them first. The index is not checked.
    SHADER_VECTOR& Register(REGISTER_FILE file, int index) {
        switch (file) {
            case REGISTER_FILE::INPUT:
                return inputs[index];
            case REGISTER_FILE::TEXTURE:
                return textures[index];
            case REGISTER_FILE::OUT_POS:
                return position;
            case REGISTER_FILE::OUT_COLOR:
                return colors[index];
            case REGISTER_FILE::OUT_TEX:
                return outTex[index];
            case REGISTER_FILE::OUT_FOG:
                return fog;
            default:
                return temps[index];
        }
    }

    // Works on a copy, so limiting a pixel constant to the range leaves the caller's array as it
    // was.
    SHADER_VECTOR Raw(REGISTER_FILE file, int index) {
        if (file != REGISTER_FILE::CONST)
            return Register(file, index);
        SHADER_VECTOR value = constants[index];
        if (pixel)
            for (float& x : value.v) x = std::clamp(x, -range, range);
        return value;
    }

    // Picks the component first, then applies _bx2, 1-x and negation in that order, as the
    // translator's Source does. With x = 0.25, _bx2 gives -0.5 and 1-x then gives 1.5.
    SHADER_VECTOR Read(const SHADER_SOURCE& s, int row = 0) {
        const SHADER_VECTOR raw = Raw(s.file, s.index + row);
        SHADER_VECTOR out;
        for (int i = 0; i < 4; ++i) {
            float x = raw.v[s.swizzle[i]];
            if (s.bias2x)
                x = 2.0f * x - 1.0f;
            if (s.complement)
                x = 1.0f - x;
            if (s.negate)
                x = -x;
            out.v[i] = x;
        }
        return out;
    }

    // Computes the value without storing it. The caller decides when to write, which co-issue
    // depends on, and an instruction may name the same register as source and destination.
    SHADER_VECTOR Arithmetic(const SHADER_INSTRUCTION& in) {
        SHADER_VECTOR a = in.sourceCount > 0 ? Read(in.sources[0]) : SHADER_VECTOR();
        SHADER_VECTOR b = in.sourceCount > 1 ? Read(in.sources[1]) : SHADER_VECTOR();
        SHADER_VECTOR c = in.sourceCount > 2 ? Read(in.sources[2]) : SHADER_VECTOR();
        SHADER_VECTOR r;
        switch (in.op) {
            case OPCODE::ADD:
                for (int i = 0; i < 4; ++i) r.v[i] = a.v[i] + b.v[i];
                break;
            case OPCODE::MUL:
                for (int i = 0; i < 4; ++i) r.v[i] = a.v[i] * b.v[i];
                break;
            case OPCODE::MAD:
                for (int i = 0; i < 4; ++i) r.v[i] = a.v[i] * b.v[i] + c.v[i];
                break;
            case OPCODE::LRP:
                // The first source is the weight of the second: weight 0.25 between 1 and 0 gives
                // 0.25.
                for (int i = 0; i < 4; ++i) r.v[i] = a.v[i] * b.v[i] + (1.0f - a.v[i]) * c.v[i];
                break;
            case OPCODE::MAX:
                for (int i = 0; i < 4; ++i) r.v[i] = std::max(a.v[i], b.v[i]);
                break;
            case OPCODE::DP3:
                r = Splat(Dot(a, b, 3));
                break;
            case OPCODE::DP4:
                r = Splat(Dot(a, b, 4));
                break;
            case OPCODE::RSQ: {
                // The sign is dropped before the root, so -4 gives 0.5. Zero gives infinity, which
                // the clamp below turns into the upper limit in a pixel program, 8 in ps.1.4.
                const float x = std::fabs(a.v[0]);
                r = Splat(x == 0.0f ? std::numeric_limits<float>::infinity() : 1.0f / std::sqrt(x));
                break;
            }
            case OPCODE::M4X4:
                // Reads source 1 afresh for every row, stepping the register index: a base of c4
                // uses c4 to c7 for x to w.
                for (int row = 0; row < 4; ++row) r.v[row] = Dot(a, Read(in.sources[1], row), 4);
                break;
            default:
                r = a;
                break;
        }
        // Vertex values leave unclamped and unscaled. For pixels the scale comes before the limit,
        // so 0.75 with _x2 ends at 1 in ps.1.1 and at 1.5 in ps.1.4.
        if (pixel) {
            const float low = in.dest.saturate ? 0.0f : -range, high = in.dest.saturate ? 1.0f : range;
            for (float& x : r.v) x = std::clamp(x * in.dest.scale, low, high);
        }
        return r;
    }

    // Unmasked components keep their old value, which lets a pair fill one register: mask 7 writes
    // xyz and mask 8 writes w.
    void Write(const SHADER_DEST& dest, const SHADER_VECTOR& value) {
        SHADER_VECTOR& target = Register(dest.file, dest.index);
        for (int i = 0; i < 4; ++i)
            if (dest.mask & (1 << i))
                target.v[i] = value.v[i];
    }

    SHADER_VECTOR Sample(int stage, const SHADER_VECTOR& coordinate) {
        // White stands in when there is no sampler to call. The coordinate is passed on as it is,
        // without the vertical flip that the GLSL text applies to 2D textures.
        return sample && *sample ? (*sample)(stage, coordinate) : Splat(1.0f);
    }

    SHADER_VECTOR Texture(const SHADER_INSTRUCTION& in) {
        const int d = in.dest.index;
        switch (in.op) {
            case OPCODE::TEX:
                return Sample(d, texCoords[d]);
            case OPCODE::TEXM3X3PAD: {
                // The row's product; texm3x3vspec reads it back.
                return Splat(Dot(texCoords[d], Read(in.sources[0]), 3));
            }
            case OPCODE::TEXM3X3VSPEC: {
                // The two pad instructions for stages d - 2 and d - 1 must have run by now,
                // because their products are the x and y of the normal. This row supplies z, and d
                // must be at least 2.
                const SHADER_VECTOR n = Read(in.sources[0]);
                const SHADER_VECTOR normal{
                    {textures[d - 2].v[0], textures[d - 1].v[0], Dot(texCoords[d], n, 3)}};
                const SHADER_VECTOR eye{{texCoords[d - 2].v[3], texCoords[d - 1].v[3], texCoords[d].v[3]}};
                // Dividing by the squared length means the normal need not be of unit length:
                // normal (0, 0, 2) and eye (1, 0, 1) give nn = 4, ne = 2 and the reflection (-1,
                // 0, 1). A zero normal would divide by zero, so it yields the negated eye vector
                // instead.
                const float nn = Dot(normal, normal, 3), ne = Dot(normal, eye, 3);
                SHADER_VECTOR reflected;
                for (int i = 0; i < 3; ++i)
                    reflected.v[i] = nn != 0.0f ? 2.0f * normal.v[i] * ne / nn - eye.v[i] : -eye.v[i];
                return Sample(d, reflected);
            }
            case OPCODE::TEXLD: {
                const SHADER_SOURCE& s = in.sources[0];
                // A t source means the interpolated coordinate of that set, while an r source uses
                // a value computed earlier in the program as the coordinate.
                return Sample(d, s.file == REGISTER_FILE::TEXTURE ? texCoords[s.index] : temps[s.index]);
            }
            default: {  // TEXCRD
                SHADER_VECTOR value = texCoords[in.sources[0].index];
                value.v[3] = 1.0f;
                return value;
            }
        }
    }

    void Run() {
        const auto& list = code.instructions;
        for (std::size_t i = 0; i < list.size(); ++i) {
            const SHADER_INSTRUCTION& in = list[i];
            const bool texture = in.op == OPCODE::TEX || in.op == OPCODE::TEXLD || in.op == OPCODE::TEXCRD ||
                                 in.op == OPCODE::TEXM3X3PAD || in.op == OPCODE::TEXM3X3VSPEC;
            if (texture) {
                // Stored at once, because a following texm3x3vspec reads the pad results from the
                // t registers.
                Write(in.dest, Texture(in));
                continue;
            }
            const SHADER_VECTOR value = Arithmetic(in);
            // A co-issued partner reads the registers as they were before
            // this instruction wrote.
            if (i + 1 < list.size() && list[i + 1].coissue) {
                const SHADER_VECTOR partner = Arithmetic(list[i + 1]);
                Write(in.dest, value);
                Write(list[i + 1].dest, partner);
                // Steps over the partner, which has just been run; a second run would apply it
                // twice, for instance adding a constant again.
                ++i;
                continue;
            }
            Write(in.dest, value);
        }
    }
};

}  // namespace

void RunVertexShader(const SHADER_CODE& code, const SHADER_VECTOR* constants, const SHADER_VECTOR* inputs,
                     VERTEX_SHADER_OUTPUT& out) {
    // The range of 0 has no effect, since both clamps that use it are made for pixel programs
    // alone.
    MACHINE machine(code, constants, false, 0.0f);
    for (int i = 0; i < kShaderInputs; ++i) machine.inputs[i] = inputs[i];
    machine.Run();
    // The position is what the program wrote, without the half-pixel move or depth remapping that
    // the GLSL text adds.
    out.position = machine.position;
    for (int i = 0; i < kShaderColors; ++i)
        for (int k = 0; k < 4; ++k) out.colors[i].v[k] = std::clamp(machine.colors[i].v[k], 0.0f, 1.0f);
    for (int i = 0; i < kShaderTexCoords; ++i) out.texCoords[i] = machine.outTex[i];
    // Without a fog write the depth for fog is the position's w, the same choice the GLSL text
    // makes.
    out.fog = code.writesFog ? machine.fog.v[0] : machine.position.v[3];
}

// Returns the colour before any alpha test or fog; the fixed-function tail of the GLSL version has
// no counterpart here.
SHADER_VECTOR RunPixelShader(const SHADER_CODE& code, const SHADER_VECTOR* constants,
                             const PIXEL_SHADER_INPUT& input, const SHADER_SAMPLER& sample) {
    MACHINE machine(code, constants, true, code.PixelRange());
    // Points at the caller's sampler, which is enough because the machine does not outlive this
    // call.
    machine.sample = &sample;
    for (int i = 0; i < kShaderColors; ++i) machine.inputs[i] = input.colors[i];
    for (int i = 0; i < kShaderTexCoords; ++i) machine.texCoords[i] = input.texCoords[i];
    machine.Run();
    // r0 is the output register. Its values may reach the program's range, up to 8 either way in
    // ps.1.4, so they are cut to 0..1 here.
    SHADER_VECTOR result = machine.temps[0];
    for (float& x : result.v) x = std::clamp(x, 0.0f, 1.0f);
    return result;
}

}  // namespace D8
