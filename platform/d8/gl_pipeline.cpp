/*
 * Turns render state into a compact key and the key into GLSL text. MakePipelineKey reduces the
 * states to the fields that shape the shader code, and values such as colours and matrices stay
 * outside it as uniforms. GenerateVertexProgram and GenerateFragmentProgram then write matching
 * shaders from that key, linked through the vDiffuse, vSpecular, vTex and vDepth variables.
 * DecodeFvf supplies the vertex layout to the generator, and the same layout must drive the
 * attribute setup. Both generators treat a colorOp of 0 as the end of the stages.
 */
#include "platform/d8/gl_pipeline.h"

#include <cstring>
#include <functional>
#include <string_view>

#include "platform/d8/d8_types.h"

namespace D8 {

// Equal keys must hash alike, and padding bytes may differ between equal keys, so the fields are
// copied one by one. A field left out would still give correct lookups, as equality decides, but
// with more collisions.
std::size_t PIPELINE_KEY_HASH::operator()(const PIPELINE_KEY& key) const {
    // The fields' bytes in order, without the struct's padding.
    char bytes[sizeof key];
    std::size_t used = 0;
    // Each field is added once, so the bytes written cannot exceed sizeof key, the size of the
    // buffer.
    const auto add = [&bytes, &used](const auto& field) {
        std::memcpy(bytes + used, &field, sizeof field);
        used += sizeof field;
    };
    add(key.fvf);
    for (const PIPELINE_KEY::STAGE& s : key.stages) {
        for (std::uint8_t v : {s.colorOp, s.alphaOp, s.colorArg1, s.colorArg2, s.alphaArg1, s.alphaArg2,
                               s.source, s.coordinateSet, s.count2, s.textured})
            add(v);
    }
    for (std::uint8_t v : {key.lighting, key.colorVertex, key.specularEnable, key.diffuseSource,
                           key.ambientSource, key.specularSource, key.emissiveSource})
        add(v);
    add(key.lightTypes);
    for (std::uint8_t v : {key.fogMode, key.alphaFunction, key.remapDepth}) add(v);
    // Hashes just the used bytes, because the rest of the buffer is uninitialised.
    return std::hash<std::string_view>()(std::string_view(bytes, used));
}

namespace {

// Accepts a source in the low four bits plus the two modifier bits 0x10 and 0x20. Anything else,
// such as 0x41 with its stray bit 0x40, becomes kZeroArgument, which reads as zero in the shader.
std::uint8_t Argument(std::uint32_t value) {
    const std::uint32_t base = value & 0xF;
    if (value == INVALID_VALUE || base > TA_SPECULAR || (value & ~0x3Fu) != 0)
        return kZeroArgument;
    return static_cast<std::uint8_t>(value);
}

}  // namespace

// The low half of the index names a vertex texture set and the high half a way to generate
// coordinates. For example 0x00020001 gives set 1 and source 2, so the COORDINATES values must
// equal the high half of the matching flags.
void SetStageCoordinates(PIPELINE_KEY::STAGE& stage, const std::uint32_t* st) {
    const std::uint32_t index = st[TSS_TEXCOORDINDEX];
    const std::uint32_t generation = index & 0xFFFF0000u;
    stage.coordinateSet = static_cast<std::uint8_t>(index & 7);
    // A set above 7 or an unknown generator gives no coordinates, and the vertex program then
    // writes zeros.
    if (index == INVALID_VALUE || (index & 0xFFFF) > 7 || generation > TSS_TCI_CAMERASPACEREFLECTIONVECTOR)
        stage.source = COORDINATES_NONE;
    else
        stage.source = static_cast<std::uint8_t>(generation >> 16);
    // Just the two-component transform turns the texture matrix on; with other flag values the
    // coordinates pass through unchanged.
    stage.count2 = st[TSS_TEXTURETRANSFORMFLAGS] == TTFF_COUNT2 ? 1 : 0;
}

// Builds the key from raw device state. Fields that cannot matter keep their defaults, so states
// that differ just in ignored values share one program.
PIPELINE_KEY MakePipelineKey(std::uint32_t fvf, const std::uint32_t* rs, const std::uint32_t (*ss)[32],
                             const bool* textured, const bool* lightEnabled, const std::uint32_t* lightTypes,
                             bool clipControl) {
    PIPELINE_KEY key;
    key.fvf = fvf;
    for (int s = 0; s < kPipelineStages; ++s) {
        const std::uint32_t* st = ss[s];
        // The first disabled or unknown colour operation ends the chain. Later stages keep colorOp
        // 0, even if their own states are valid.
        if (st[TSS_COLOROP] == TOP_DISABLE || st[TSS_COLOROP] > TOP_MODULATEINVCOLOR_ADDALPHA ||
            st[TSS_COLOROP] == 0)
            break;
        PIPELINE_KEY::STAGE& stage = key.stages[s];
        stage.colorOp = static_cast<std::uint8_t>(st[TSS_COLOROP]);
        // An unknown alpha operation becomes TOP_DISABLE, which passes the previous alpha on,
        // while the stage's colour still applies.
        stage.alphaOp = static_cast<std::uint8_t>(
            st[TSS_ALPHAOP] <= TOP_MODULATEINVCOLOR_ADDALPHA ? st[TSS_ALPHAOP] : TOP_DISABLE);
        stage.colorArg1 = Argument(st[TSS_COLORARG1]);
        stage.colorArg2 = Argument(st[TSS_COLORARG2]);
        stage.alphaArg1 = Argument(st[TSS_ALPHAARG1]);
        stage.alphaArg2 = Argument(st[TSS_ALPHAARG2]);
        SetStageCoordinates(stage, st);
        stage.textured = textured[s] ? 1 : 0;
    }
    key.lighting = rs[RS_LIGHTING] ? 1 : 0;
    // Material sources and light types matter to lit vertices alone, so they stay at their
    // defaults when lighting is off.
    if (key.lighting) {
        key.colorVertex = rs[RS_COLORVERTEX] ? 1 : 0;
        key.specularEnable = rs[RS_SPECULARENABLE] ? 1 : 0;
        key.diffuseSource = static_cast<std::uint8_t>(rs[RS_DIFFUSEMATERIALSOURCE] & 3);
        key.ambientSource = static_cast<std::uint8_t>(rs[RS_AMBIENTMATERIALSOURCE] & 3);
        key.specularSource = static_cast<std::uint8_t>(rs[RS_SPECULARMATERIALSOURCE] & 3);
        key.emissiveSource = static_cast<std::uint8_t>(rs[RS_EMISSIVEMATERIALSOURCE] & 3);
        // Type 0 stands for a disabled light, and the vertex generator writes no code for it.
        for (int i = 0; i < kPipelineLights; ++i)
            key.lightTypes[i] = lightEnabled[i] ? static_cast<std::uint8_t>(lightTypes[i]) : 0;
    } else {
        key.specularEnable = rs[RS_SPECULARENABLE] ? 1 : 0;
    }
    if (rs[RS_FOGENABLE]) {
        // The table mode wins over the vertex mode when both are set. Either way the fog is
        // computed per pixel in FragmentTail.
        const std::uint32_t mode =
            rs[RS_FOGTABLEMODE] != FOG_NONE ? rs[RS_FOGTABLEMODE] : rs[RS_FOGVERTEXMODE];
        key.fogMode = static_cast<std::uint8_t>(mode <= FOG_LINEAR ? mode : FOG_NONE);
    }
    // A comparison outside the known range leaves the field at 0, which means no alpha test.
    if (rs[RS_ALPHATESTENABLE] && rs[RS_ALPHAFUNC] >= CMP_NEVER && rs[RS_ALPHAFUNC] <= CMP_ALWAYS)
        key.alphaFunction = static_cast<std::uint8_t>(rs[RS_ALPHAFUNC]);
    // Without clip control GL expects depth from -w to w, so the vertex program has to convert it.
    key.remapDepth = clipControl ? 0 : 1;
    return key;
}

// Walks the elements in their fixed order and adds up offsets. An fvf of 0x152 has the normal at
// 12, diffuse at 24, one two-float texture set at 28 and a stride of 36. Absent elements keep a
// negative offset, which is what callers test for.
FVF_LAYOUT DecodeFvf(std::uint32_t fvf) {
    FVF_LAYOUT layout;
    int offset = 12;
    const std::uint32_t position = fvf & 0x00E;
    // One extra float per step: 0x006 gives (6 - 4) / 2 = 1 weight or 4 bytes, and 0x00E gives 5
    // weights or 20 bytes. They are skipped, not exposed in the layout.
    if (position >= 0x006)
        offset += 4 * static_cast<int>((position - 0x004) / 2);  // blend weights
    else if (position == 0x004)
        offset += 4;  // reciprocal w
    if (fvf & 0x010)
        layout.normal = offset, offset += 12;
    if (fvf & 0x020)
        offset += 4;  // point size
    if (fvf & 0x040)
        layout.diffuse = offset, offset += 4;
    if (fvf & 0x080)
        layout.specular = offset, offset += 4;
    const int sets = static_cast<int>((fvf >> 8) & 0xF);
    // The count field can reach 15. Stopping at 8 keeps the array indexes in range and the shift
    // below at 30 or less.
    for (int s = 0; s < sets && s < 8; ++s) {
        // The two-bit size code is not the size itself: 0 means 2 floats, 1 means 3, 2 means 4 and
        // 3 means 1.
        static constexpr int kSizes[4] = {2, 3, 4, 1};
        const int size = kSizes[(fvf >> (16 + 2 * s)) & 3];
        layout.texture[s] = offset;
        layout.textureSize[s] = size;
        offset += 4 * size;
    }
    layout.stride = offset;
    return layout;
}

namespace {

std::string N(int i) {
    return std::to_string(i);
}

// The input locations must match the attribute numbers used for the vertex arrays, and the uniform
// names those in UniformName. The outputs must agree with the inputs in kFragmentHead, or the
// program will not link.
const char* kVertexHead = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aDiffuse;
layout(location = 3) in vec4 aSpecular;
layout(location = 4) in vec4 aTex0;
layout(location = 5) in vec4 aTex1;
layout(location = 6) in vec4 aTex2;
layout(location = 7) in vec4 aTex3;
uniform mat4 uWorld, uView, uProjection;
uniform mat4 uTexMatrix[8];
uniform vec2 uHalfPixel;
uniform vec4 uMatDiffuse, uMatAmbient, uMatSpecular, uMatEmissive;
uniform float uMatPower;
uniform vec4 uAmbient;
uniform vec4 uLightDiffuse[8], uLightSpecular[8], uLightAmbient[8];
uniform vec3 uLightPosition[8], uLightDirection[8], uLightAttenuation[8], uLightSpot[8];
uniform float uLightRange[8];
out vec4 vDiffuse;
out vec4 vSpecular;
out vec4 vTex[8];
out float vDepth;
)";

// The material colour of a source: 0 the material, 1 the vertex diffuse, 2
// the vertex specular (when the vertex has it and COLORVERTEX is on).
std::string MaterialColor(const PIPELINE_KEY& key, const FVF_LAYOUT& layout, int source,
                          const char* material) {
    // Falls through to the material when the vertex lacks the colour, since an attribute without
    // data would read as a constant.
    if (key.colorVertex && source == 1 && layout.diffuse >= 0)
        return "aDiffuse";
    if (key.colorVertex && source == 2 && layout.specular >= 0)
        return "aSpecular";
    return material;
}

}  // namespace

// Writes main() in order: transform, colours, texture coordinates, then the final position.
// Lighting is done in eye space, so light positions and directions go through uView while the
// world matrix applies to the vertex alone.
std::string GenerateVertexProgram(const PIPELINE_KEY& key) {
    const FVF_LAYOUT layout = DecodeFvf(key.fvf);
    std::string s = kVertexHead;
    s += "void main() {\n";
    s += "  vec4 world = uWorld * vec4(aPosition, 1.0);\n";
    s += "  vec4 eye = uView * world;\n";
    s += "  vec4 clip = uProjection * eye;\n";
    // Eye-space depth, passed on for the per-pixel fog.
    s += "  vDepth = eye.z;\n";
    // Without a normal n is zero, so each light's diffuse and specular parts vanish and just the
    // ambient parts remain.
    s += layout.normal >= 0 ? "  vec3 n = normalize(mat3(uView) * mat3(uWorld) * aNormal);\n"
                            : "  vec3 n = vec3(0.0);\n";
    if (key.lighting) {
        const std::string md = MaterialColor(key, layout, key.diffuseSource, "uMatDiffuse");
        const std::string ma = MaterialColor(key, layout, key.ambientSource, "uMatAmbient");
        const std::string ms = MaterialColor(key, layout, key.specularSource, "uMatSpecular");
        const std::string me = MaterialColor(key, layout, key.emissiveSource, "uMatEmissive");
        s += "  vec3 diffuse = vec3(0.0), ambient = vec3(0.0), specular = vec3(0.0);\n";
        // The viewer sits at the origin of eye space, so the way to it is the negated position.
        s += "  vec3 toEye = -normalize(eye.xyz);\n";
        for (int i = 0; i < kPipelineLights; ++i) {
            const int type = key.lightTypes[i];
            if (type == 0)
                continue;
            const std::string I = "[" + N(i) + "]";
            s += "  {\n    vec3 L; float a = 1.0;\n";
            if (type == LIGHT_DIRECTIONAL) {
                // L points from the surface to the light, against the direction in which the light
                // shines.
                s += "    L = -normalize(mat3(uView) * uLightDirection" + I + ");\n";
            } else {
                s += "    vec3 p = (uView * vec4(uLightPosition" + I + ", 1.0)).xyz - eye.xyz;\n";
                s += "    float d = length(p);\n    L = d > 0.0 ? p / d : vec3(0.0, 0.0, 1.0);\n";
                s += "    vec3 k = uLightAttenuation" + I + ";\n";
                // Past the range the light is cut to zero. Inside it, factors of 1, 0 and 0.25 at
                // distance 2 give 1 / (1 + 0.25 * 4) = 0.5. The lower bound avoids a division by
                // zero when all three factors are 0.
                s += "    a = d > uLightRange" + I +
                     " ? 0.0 : 1.0 / max(k.x + k.y * d + k.z * d * d, 1e-6);\n";
                if (type == LIGHT_SPOT) {
                    // sp holds the cosines of the inner and outer half angles and the falloff. rho
                    // is the cosine of the vertex's angle from the axis, so a larger value is
                    // nearer the centre. With sp = (0.9, 0.7, 1.0) and rho = 0.8 the factor is 0.1
                    // / 0.2 = 0.5.
                    s += "    vec3 sp = uLightSpot" + I + ";\n";
                    s += "    float rho = dot(-L, normalize(mat3(uView) * uLightDirection" + I + "));\n";
                    s += "    a *= rho > sp.x ? 1.0 : rho <= sp.y ? 0.0 : "
                         "pow(clamp((rho - sp.y) / max(sp.x - sp.y, 1e-6), 0.0, 1.0), sp.z);\n";
                }
            }
            s += "    float nl = max(dot(n, L), 0.0);\n";
            s += "    ambient += uLightAmbient" + I + ".rgb * a;\n";
            s += "    diffuse += uLightDiffuse" + I + ".rgb * nl * a;\n";
            // Uses the half vector between the light and the viewer. The nl test keeps highlights
            // off surfaces that face away from the light.
            if (key.specularEnable)
                s += "    if (nl > 0.0) specular += uLightSpecular" + I +
                     ".rgb * pow(max(dot(n, normalize(toEye + L)), 0.0), uMatPower) * a;\n";
            s += "  }\n";
        }
        // Light ambient and global ambient both scale the ambient material. Alpha comes from the
        // diffuse source alone, untouched by the lights.
        s += "  vDiffuse = vec4(clamp(" + me + ".rgb + uAmbient.rgb * " + ma + ".rgb + ambient * " + ma +
             ".rgb + diffuse * " + md + ".rgb, 0.0, 1.0), " + md + ".a);\n";
        s += "  vSpecular = vec4(clamp(specular * " + ms + ".rgb, 0.0, 1.0), 0.0);\n";
    } else {
        // Unlit vertices without colours get white diffuse and black specular, which leave a
        // modulated texture unchanged.
        s += layout.diffuse >= 0 ? "  vDiffuse = aDiffuse;\n" : "  vDiffuse = vec4(1.0);\n";
        s += layout.specular >= 0 ? "  vSpecular = aSpecular;\n" : "  vSpecular = vec4(0.0);\n";
    }
    for (int i = 0; i < kPipelineStages; ++i) {
        const PIPELINE_KEY::STAGE& stage = key.stages[i];
        // The fragment generator stops at the same stage, so the coordinates left unwritten after
        // this are not read by it.
        if (stage.colorOp == 0)
            break;
        std::string coordinate = "vec4(0.0, 0.0, 0.0, 0.0)";
        switch (stage.source) {
            case COORDINATES_PASSTHRU:
                // Just four sets are declared as inputs. A higher or absent set leaves the
                // coordinate at zero.
                if (stage.coordinateSet < 4 && layout.texture[stage.coordinateSet] >= 0) {
                    const int size = layout.textureSize[stage.coordinateSet];
                    const std::string a = "aTex" + N(stage.coordinateSet);
                    // The component after the supplied ones is 1, so a matrix can translate: a
                    // two-float set becomes (u, v, 1, 0) and picks up the third column. With u =
                    // 0.5 and 0.25 in that column's x the result is 0.75 under an otherwise
                    // identity matrix.
                    coordinate = size == 1   ? "vec4(" + a + ".x, 1.0, 0.0, 0.0)"
                                 : size == 2 ? "vec4(" + a + ".xy, 1.0, 0.0)"
                                 : size == 3 ? "vec4(" + a + ".xyz, 1.0)"
                                             : a;
                }
                break;
            case COORDINATES_NORMAL:
                coordinate = "vec4(n, 1.0)";
                break;
            case COORDINATES_POSITION:
                coordinate = "vec4(eye.xyz, 1.0)";
                break;
            case COORDINATES_REFLECTION:
                coordinate = "vec4(reflect(normalize(eye.xyz), n), 1.0)";
                break;
            default:
                break;
        }
        if (stage.count2)
            coordinate = "uTexMatrix[" + N(i) + "] * " + coordinate;
        s += "  vTex[" + N(i) + "] = " + coordinate + ";\n";
    }
    // Moves the image half a pixel right and down, because GL samples at pixel centres that lie
    // half a pixel from the device's. Scaling by clip.w keeps the shift constant after the
    // perspective divide.
    s += "  clip.x += clip.w * uHalfPixel.x;\n  clip.y -= clip.w * uHalfPixel.y;\n";
    // Maps depth from 0..w to -w..w: z = 0 becomes -w and z = w stays w.
    if (key.remapDepth)
        s += "  clip.z = 2.0 * clip.z - clip.w;\n";
    s += "  gl_Position = clip;\n}\n";
    return s;
}

namespace {

// The expression of an argument on a stage.
std::string ArgumentText(std::uint8_t value, int stage) {
    // Tested first, since it is a marker and not a source with modifier bits.
    if (value == kZeroArgument)
        return "vec4(0.0)";
    std::string base;
    switch (value & 0xF) {
        case TA_DIFFUSE:
            base = "vDiffuse";
            break;
        case TA_CURRENT:
            base = "current";
            break;
        case TA_TEXTURE:
            base = "t" + N(stage);
            break;
        case TA_TFACTOR:
            base = "uTFactor";
            break;
        default:
            base = "vSpecular";
            break;
    }
    // Both modifiers may apply together: a texture on stage 0 with both becomes (vec4(1.0) -
    // t0.aaaa). The parentheses let Operation put the text next to any operator.
    if (value & TA_ALPHAREPLICATE)
        base = base + ".aaaa";
    if (value & TA_COMPLEMENT)
        base = "(vec4(1.0) - " + base + ")";
    return base;
}

// The result of an operation on a1 and a2 (vec4 expressions), for stage s.
std::string Operation(int op, const std::string& a1, const std::string& a2, int s) {
    // The operands are pasted in without parentheses, so each must be a single GLSL term. The
    // result is not clamped and may be a bare sum, so the caller wraps and clamps it.
    const std::string t = "t" + N(s);
    // The alpha is the weight of a1: 1 gives a1 and 0 gives a2. GLSL's mix takes them the other
    // way round, hence the swapped order.
    const auto blend = [&](const std::string& alpha) { return "mix(" + a2 + ", " + a1 + ", " + alpha + ")"; };
    switch (op) {
        case TOP_SELECTARG1:
        case TOP_PREMODULATE:
            return a1;
        case TOP_SELECTARG2:
            return a2;
        case TOP_MODULATE:
            return a1 + " * " + a2;
        case TOP_MODULATE2X:
            return "2.0 * " + a1 + " * " + a2;
        case TOP_MODULATE4X:
            return "4.0 * " + a1 + " * " + a2;
        case TOP_ADD:
            return a1 + " + " + a2;
        case TOP_ADDSIGNED:
            return a1 + " + " + a2 + " - vec4(0.5)";
        case TOP_ADDSIGNED2X:
            return "2.0 * (" + a1 + " + " + a2 + " - vec4(0.5))";
        case TOP_SUBTRACT:
            return a1 + " - " + a2;
        case TOP_ADDSMOOTH:
            // A sum that cannot pass 1 for inputs within 0 to 1: two halves give 0.5 + 0.5 * 0.5 =
            // 0.75.
            return a1 + " + " + a2 + " * (vec4(1.0) - " + a1 + ")";
        case TOP_BLENDDIFFUSEALPHA:
            return blend("vDiffuse.a");
        case TOP_BLENDTEXTUREALPHA:
            return blend(t + ".a");
        case TOP_BLENDFACTORALPHA:
            return blend("uTFactor.a");
        case TOP_BLENDTEXTUREALPHAPM:
            // Here a1 is expected to be multiplied by its alpha already, so only a2 is scaled.
            return a1 + " + " + a2 + " * (1.0 - " + t + ".a)";
        case TOP_BLENDCURRENTALPHA:
            return blend("current.a");
        case TOP_MODULATEALPHA_ADDCOLOR:
            return a1 + " + " + a1 + ".a * " + a2;
        case TOP_MODULATECOLOR_ADDALPHA:
            return a1 + " * " + a2 + " + " + a1 + ".aaaa";
        case TOP_MODULATEINVALPHA_ADDCOLOR:
            return "(1.0 - " + a1 + ".a) * " + a2 + " + " + a1;
        case TOP_MODULATEINVCOLOR_ADDALPHA:
            return "(vec4(1.0) - " + a1 + ") * " + a2 + " + " + a1 + ".aaaa";
        // An operation without a case passes the previous stage's result through.
        default:
            return "current";
    }
}

const char* kFragmentHead = R"(#version 330 core
in vec4 vDiffuse;
in vec4 vSpecular;
in vec4 vTex[8];
in float vDepth;
uniform vec4 uTFactor;
uniform vec4 uFogColor;
uniform vec3 uFogParams;
uniform float uAlphaRef;
out vec4 fragColor;
)";

// Gives the condition for keeping a pixel. The names a and ref are the locals declared in
// FragmentTail.
const char* AlphaCompare(int function) {
    switch (function) {
        case CMP_NEVER:
            return "false";
        case CMP_LESS:
            return "a < ref";
        case CMP_EQUAL:
            return "a == ref";
        case CMP_LESSEQUAL:
            return "a <= ref";
        case CMP_GREATER:
            return "a > ref";
        case CMP_NOTEQUAL:
            return "a != ref";
        case CMP_GREATEREQUAL:
            return "a >= ref";
        default:
            return "true";
    }
}

}  // namespace

// Writes the stages as a chain on one variable, current, then the specular sum, then the alpha
// test and fog. Specular goes before fog so that highlights fade with distance too.
std::string GenerateFragmentProgram(const PIPELINE_KEY& key) {
    std::string s = kFragmentHead;
    // Declares a sampler for each stage, used or not. The type must suit the bound texture, so a
    // cube map needs a key and a program of its own.
    for (int i = 0; i < kPipelineStages; ++i)
        s +=
            std::string(key.stages[i].textured == 2 ? "uniform samplerCube uTex" : "uniform sampler2D uTex") +
            N(i) + ";\n";
    s += "void main() {\n  vec4 current = vDiffuse;\n";
    for (int i = 0; i < kPipelineStages; ++i) {
        const PIPELINE_KEY::STAGE& stage = key.stages[i];
        if (stage.colorOp == 0)
            break;
        // Rows of the device's textures run top-down, GL's bottom-up.
        s += "  vec4 t" + N(i) + " = " +
             (stage.textured == 2 ? "texture(uTex" + N(i) + ", vTex[" + N(i) + "].xyz)"
              : stage.textured
                  ? "texture(uTex" + N(i) + ", vec2(vTex[" + N(i) + "].x, 1.0 - vTex[" + N(i) + "].y))"
                  : std::string("vec4(1.0)")) +
             ";\n";
        const std::string colour =
            Operation(stage.colorOp, ArgumentText(stage.colorArg1, i), ArgumentText(stage.colorArg2, i), i);
        // A disabled alpha operation keeps the alpha of the stage before.
        const std::string alpha = stage.alphaOp == TOP_DISABLE
                                      ? std::string("current")
                                      : Operation(stage.alphaOp, ArgumentText(stage.alphaArg1, i),
                                                  ArgumentText(stage.alphaArg2, i), i);
        // Colour and alpha are joined in one assignment, so both read the previous value of
        // current. Clamping after each stage keeps a bright result, such as one from MODULATE4X,
        // from carrying values above 1 into the next.
        s += "  current = clamp(vec4((" + colour + ").rgb, (" + alpha + ").a), 0.0, 1.0);\n";
    }
    if (key.specularEnable)
        s += "  current.rgb = clamp(current.rgb + vSpecular.rgb, 0.0, 1.0);\n";
    s += FragmentTail(key);
    s += "  fragColor = current;\n}\n";
    return s;
}

// Shared by the generated fragment program and the translated pixel programs. The text around it
// must provide current, vDepth and the fog and alpha uniforms, and must not declare a, ref, d or f
// in the same scope.
std::string FragmentTail(const PIPELINE_KEY& key) {
    std::string s;
    if (key.alphaFunction) {
        // Rounds alpha to a whole step of 0 to 255, so the equality tests are exact: 0.5 becomes
        // floor(127.5 + 0.5) = 128 and equals a reference of 128.
        s += "  float a = floor(current.a * 255.0 + 0.5), ref = uAlphaRef;\n";
        s += std::string("  if (!(") + AlphaCompare(key.alphaFunction) + ")) discard;\n";
    }
    if (key.fogMode) {
        // f is the share of the pixel's own colour that remains, 1 for no fog. With linear fog
        // from 10 to 50 a depth of 20 gives (50 - 20) / 40 = 0.75. The absolute value makes the
        // sign of eye z irrelevant.
        s += "  float d = abs(vDepth), f;\n";
        if (key.fogMode == FOG_LINEAR)
            s += "  f = (uFogParams.y - d) / max(uFogParams.y - uFogParams.x, 1e-6);\n";
        else if (key.fogMode == FOG_EXP)
            s += "  f = exp(-uFogParams.z * d);\n";
        else
            s += "  f = exp(-(uFogParams.z * d) * (uFogParams.z * d));\n";
        // Changes rgb alone, so the alpha written for blending is the one that passed the test
        // above.
        s += "  current.rgb = mix(uFogColor.rgb, current.rgb, clamp(f, 0.0, 1.0));\n";
    }
    return s;
}

}  // namespace D8
