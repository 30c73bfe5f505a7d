/*
 * Turns a checked instruction list into the text of a GLSL 3.30 vertex or pixel program. The two
 * public functions write the interface and the register variables, TRANSLATOR::Body adds the
 * statements of the program, and closing lines hand the registers to the outputs. An instruction
 * becomes a fresh variable q<n> holding its value and a masked assignment from it, so the
 * assignments of a co-issued pair can be held back. Indices and operand counts are taken from the
 * list as they stand. The interpreter codes the same instructions separately, so a change of
 * meaning here has to be made there too.
 */
#include "platform/d8/shader_glsl.h"

#include <cstdio>

namespace D8 {

namespace {

std::string N(int value) {
    return std::to_string(value);
}

// Keeps one decimal place, which is enough for the ranges 1 and 8 and the scale 2; a value such as
// 0.125 would come out as "0.1".
std::string Float(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(value));
    return text;
}

// The names must match the variables and uniforms that the two Translate functions declare. The
// pixel flag matters for constants alone: c3 is "pc[3]" in a pixel program and "vc[3]" in a vertex
// program.
std::string RegisterName(REGISTER_FILE file, int index, bool pixel) {
    switch (file) {
        case REGISTER_FILE::INPUT:
            return "v" + N(index);
        case REGISTER_FILE::CONST:
            return (pixel ? "pc[" : "vc[") + N(index) + "]";
        case REGISTER_FILE::TEXTURE:
            return "t" + N(index);
        case REGISTER_FILE::OUT_POS:
            return "oPos";
        case REGISTER_FILE::OUT_COLOR:
            return "oD" + N(index);
        case REGISTER_FILE::OUT_TEX:
            return "oT" + N(index);
        case REGISTER_FILE::OUT_FOG:
            return "oFog";
        default:
            return "r" + N(index);
    }
}

const char kComponents[] = "xyzw";

class TRANSLATOR {
public:
    TRANSLATOR(const SHADER_CODE& code, const std::uint8_t* samplers)
        : code_(code),
          samplers_(samplers),
          pixel_(code.kind == SHADER_KIND::PIXEL),
          range_(code.PixelRange()) {}

    // Numbering the q variables by instruction index keeps their names unique within main. For a
    // pair at 0 and 1 writing r0.xyz and r0.w the order is q0, q1, r0.xyz = q0.xyz, r0.w = q1.w.
    std::string Body() {
        std::string s;
        const auto& list = code_.instructions;
        for (std::size_t i = 0; i < list.size(); ++i) {
            const SHADER_INSTRUCTION& in = list[i];
            s += "  vec4 q" + N(static_cast<int>(i)) + " = " + Value(in) + ";\n";
            // A co-issued pair reads before either writes.
            if (i + 1 < list.size() && list[i + 1].coissue)
                continue;
            // The write held back in the previous round is made up here. This needs an instruction
            // before the co-issued one, so the first of a list must not carry the flag.
            if (in.coissue)
                s += Write(list[i - 1].dest, static_cast<int>(i - 1));
            s += Write(in.dest, static_cast<int>(i));
        }
        return s;
    }

private:
    // Modifiers nest in a fixed order: _bx2, then 1-x, then negation. With x = 0.75, _bx2 gives
    // 0.5 and negation then gives -0.5. The row is added to the register index and lets m4x4 step
    // through consecutive constants.
    std::string Source(const SHADER_SOURCE& s, int row = 0) {
        std::string x = RegisterName(s.file, s.index + row, pixel_);
        // Constants are limited before swizzle and modifiers apply: a c0 of 3 reads as 1 in
        // ps.1.1, so 1-x of it is 0 and not -2.
        if (pixel_ && s.file == REGISTER_FILE::CONST)
            x = "clamp(" + x + ", -" + Float(range_) + ", " + Float(range_) + ")";
        const bool identity =
            s.swizzle[0] == 0 && s.swizzle[1] == 1 && s.swizzle[2] == 2 && s.swizzle[3] == 3;
        if (!identity) {
            x += '.';
            for (int i = 0; i < 4; ++i) x += kComponents[s.swizzle[i]];
        }
        if (s.bias2x)
            x = "(2.0 * " + x + " - 1.0)";
        if (s.complement)
            x = "(1.0 - " + x + ")";
        if (s.negate)
            x = "(-" + x + ")";
        return x;
    }

    // The 2D case turns the vertical coordinate over, so y = 0.25 samples at 0.75, while a cube
    // map takes the direction unchanged. A null samplers pointer counts as nothing bound at every
    // stage.
    std::string Sample(int stage, const std::string& coordinate) const {
        const int kind = samplers_ ? samplers_[stage] : 0;
        if (kind == 2)
            return "texture(uTex" + N(stage) + ", (" + coordinate + ").xyz)";
        if (kind == 1)
            return "texture(uTex" + N(stage) + ", vec2((" + coordinate + ").x, 1.0 - (" + coordinate +
                   ").y))";
        return "vec4(1.0)";
    }

    // The destination index d also selects the texture stage. Coordinates come from the
    // interpolated vTex[], not from the t variables, which hold the results of earlier texture
    // instructions.
    std::string Texture(const SHADER_INSTRUCTION& in) {
        const int d = in.dest.index;
        const std::string tc = "vTex[" + N(d) + "]";
        switch (in.op) {
            case OPCODE::TEX:
                return Sample(d, tc);
            case OPCODE::TEXM3X3PAD:
                return "vec4(dot(" + tc + ".xyz, " + Source(in.sources[0]) + ".xyz))";
            case OPCODE::TEXM3X3VSPEC: {
                // Needs d of at least 2 and the pad results already in the two t registers before
                // it. For d = 3 the normal is t1.x, t2.x and the product of this row, and the eye
                // vector is the w of vTex[1], vTex[2] and vTex[3].
                const std::string a = "vTex[" + N(d - 2) + "]", b = "vTex[" + N(d - 1) + "]";
                const std::string normal = "vec3(t" + N(d - 2) + ".x, t" + N(d - 1) + ".x, dot(" + tc +
                                           ".xyz, " + Source(in.sources[0]) + ".xyz))";
                const std::string eye = "vec3(" + a + ".w, " + b + ".w, " + tc + ".w)";
                return Sample(d, "vspec(" + normal + ", " + eye + ")");
            }
            case OPCODE::TEXLD: {
                const SHADER_SOURCE& s = in.sources[0];
                return Sample(
                    d, s.file == REGISTER_FILE::TEXTURE ? "vTex[" + N(s.index) + "]" : "r" + N(s.index));
            }
            default:
                return "vec4(vTex[" + N(in.sources[0].index) + "].xyz, 1.0)";
        }
    }

    std::string Value(const SHADER_INSTRUCTION& in) {
        const auto src = [&](int i) { return Source(in.sources[i]); };
        std::string r;
        switch (in.op) {
            case OPCODE::TEX:
            case OPCODE::TEXLD:
            case OPCODE::TEXCRD:
            case OPCODE::TEXM3X3PAD:
            case OPCODE::TEXM3X3VSPEC:
                // Returns before the code at the end of this method, so texture results get
                // neither a destination modifier nor the range clamp.
                return Texture(in);
            case OPCODE::ADD:
                r = src(0) + " + " + src(1);
                break;
            case OPCODE::MUL:
                r = src(0) + " * " + src(1);
                break;
            case OPCODE::MAD:
                // Needs no brackets around the operands, because Source puts its own around any
                // modifier it adds.
                r = src(0) + " * " + src(1) + " + " + src(2);
                break;
            case OPCODE::LRP:
                // GLSL's mix takes the weight last and returns its first argument at weight 0,
                // hence the reversed operands: lrp with weight 0.25 gives a quarter of source 1
                // and three quarters of source 2.
                r = "mix(" + src(2) + ", " + src(1) + ", " + src(0) + ")";
                break;
            case OPCODE::MAX:
                r = "max(" + src(0) + ", " + src(1) + ")";
                break;
            case OPCODE::DP3:
                r = "vec4(dot((" + src(0) + ").xyz, (" + src(1) + ").xyz))";
                break;
            case OPCODE::DP4:
                r = "vec4(dot(" + src(0) + ", " + src(1) + "))";
                break;
            case OPCODE::RSQ:
                r = "vec4(inversesqrt(abs((" + src(0) + ").x)))";
                break;
            case OPCODE::M4X4:
                // Source 1 names the first of four consecutive registers: with c4, the x result
                // uses c4 and the w result c7.
                r = "vec4(dot(" + src(0) + ", " + Source(in.sources[1], 0) + "), dot(" + src(0) + ", " +
                    Source(in.sources[1], 1) + "), dot(" + src(0) + ", " + Source(in.sources[1], 2) +
                    "), dot(" + src(0) + ", " + Source(in.sources[1], 3) + "))";
                break;
            default:
                r = src(0);
                break;
        }
        if (!pixel_)
            return r;
        // The brackets make the scale cover the whole expression; without them an add would have
        // just its first operand doubled.
        if (in.dest.scale != 1.0f)
            r = Float(in.dest.scale) + " * (" + r + ")";
        // The limit follows the scale: 0.75 with _x2 becomes 1.5, which ps.1.4 keeps and ps.1.1 or
        // _sat cuts to 1.
        return in.dest.saturate ? "clamp(" + r + ", 0.0, 1.0)"
                                : "clamp(" + r + ", -" + Float(range_) + ", " + Float(range_) + ")";
    }

    // Components outside the mask keep their old value. Mask 5 has bits 0 and 2 set and gives
    // "r0.xz = q4.xz" for instruction 4.
    std::string Write(const SHADER_DEST& dest, int value) {
        std::string mask;
        for (int i = 0; i < 4; ++i)
            if (dest.mask & (1 << i))
                mask += kComponents[i];
        const std::string name = RegisterName(dest.file, dest.index, pixel_);
        if (mask == "xyzw")
            return "  " + name + " = q" + N(value) + ";\n";
        return "  " + name + "." + mask + " = q" + N(value) + "." + mask + ";\n";
    }

    // Both the code and the sampler kinds are borrowed, so they must outlive the translator.
    const SHADER_CODE& code_;
    const std::uint8_t* samplers_;
    bool pixel_;
    float range_;
};

}  // namespace

std::string TranslateVertexShader(const SHADER_CODE& code, bool remapDepth) {
    std::string s = "#version 330 core\n";
    // Indexed by v register; -1 marks an input without a vertex array, which becomes a constant so
    // that a program naming it still compiles.
    static const int kLocations[kShaderInputs] = {0, -1, -1, 1, -1, 2, 3, 4, 5};
    for (int i = 0; i < kShaderInputs; ++i)
        s += kLocations[i] >= 0 ? "layout(location = " + N(kLocations[i]) + ") in vec4 v" + N(i) + ";\n"
                                : "const vec4 v" + N(i) + " = vec4(0.0, 0.0, 0.0, 1.0);\n";
    s += "uniform vec4 vc[" + N(kVertexConstantSlots) + "];\nuniform vec2 uHalfPixel;\n";
    s += "out vec4 vDiffuse;\nout vec4 vSpecular;\nout vec4 vTex[8];\nout float vDepth;\n";
    s += "void main() {\n";
    // GLSL leaves locals undefined until they are written, so the registers are set to zero in
    // case a program reads one first or writes it through a partial mask.
    for (int i = 0; i < kShaderTemps; ++i) s += "  vec4 r" + N(i) + " = vec4(0.0);\n";
    s += "  vec4 oPos = vec4(0.0), oD0 = vec4(0.0), oD1 = vec4(0.0), oFog = vec4(0.0);\n";
    for (int i = 0; i < kShaderTexCoords; ++i) s += "  vec4 oT" + N(i) + " = vec4(0.0);\n";
    s += TRANSLATOR(code, nullptr).Body();
    s += "  vDiffuse = clamp(oD0, 0.0, 1.0);\n  vSpecular = clamp(oD1, 0.0, 1.0);\n";
    // The interface has eight coordinate sets but programs write at most five; the rest are zeroed
    // so that no output is left undefined.
    for (int i = 0; i < 8; ++i)
        s += "  vTex[" + N(i) + "] = " + (i < kShaderTexCoords ? "oT" + N(i) : std::string("vec4(0.0)")) +
             ";\n";
    s += code.writesFog ? "  vDepth = oFog.x;\n" : "  vDepth = oPos.w;\n";
    // Scaling by w cancels the later perspective divide: with w = 2 and uHalfPixel.x = 0.01, x
    // grows by 0.02 and the final position by 0.01.
    s += "  oPos.x += oPos.w * uHalfPixel.x;\n  oPos.y -= oPos.w * uHalfPixel.y;\n";
    // Stretches a depth of 0..w to the -w..w that GL clips against by default: z = 0 becomes -w
    // and z = w stays w.
    if (remapDepth)
        s += "  oPos.z = 2.0 * oPos.z - oPos.w;\n";
    s += "  gl_Position = oPos;\n}\n";
    return s;
}

std::string TranslatePixelShader(const SHADER_CODE& code, const std::uint8_t* samplers,
                                 const std::string& tail) {
    std::string s = "#version 330 core\n";
    s += "in vec4 vDiffuse;\nin vec4 vSpecular;\nin vec4 vTex[8];\nin float vDepth;\n";
    s += "uniform vec4 pc[" + N(kPixelConstantSlots) + "];\n";
    s += "uniform vec4 uFogColor;\nuniform vec3 uFogParams;\nuniform float uAlphaRef;\n";
    // When samplers is not null it must hold at least five entries. The declared type has to agree
    // with the kind Sample sees, since a cube lookup takes three coordinates and a 2D one two.
    for (int i = 0; i < kShaderTexCoords; ++i)
        s += std::string(samplers && samplers[i] == 2 ? "uniform samplerCube uTex"
                                                      : "uniform sampler2D uTex") +
             N(i) + ";\n";
    s += "out vec4 fragColor;\n";
    // The reflection of the eye vector about the normal (texm3x3vspec).
    s += "vec4 vspec(vec3 n, vec3 e) {\n  float nn = dot(n, n);\n"
         "  return vec4(nn != 0.0 ? 2.0 * n * dot(n, e) / nn - e : -e, 1.0);\n}\n";
    s += "void main() {\n  vec4 v0 = vDiffuse, v1 = vSpecular;\n";
    for (int i = 0; i < 6; ++i) s += "  vec4 r" + N(i) + " = vec4(0.0);\n";
    for (int i = 0; i < kShaderTexCoords; ++i) s += "  vec4 t" + N(i) + " = vec4(0.0);\n";
    s += TRANSLATOR(code, samplers).Body();
    // The result of a pixel program is what it leaves in r0, which can lie outside 0..1 until this
    // clamp.
    s += "  vec4 current = clamp(r0, 0.0, 1.0);\n";
    // Pasted inside main, so the tail must be whole statements; it can use the fog and alpha
    // uniforms declared above and changes the output by assigning to "current".
    s += tail;
    s += "  fragColor = current;\n}\n";
    return s;
}

}  // namespace D8
