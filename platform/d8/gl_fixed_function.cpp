/*
 * Draws emulated fixed-function primitives through OpenGL. A draw decodes its vertex format,
 * streams the vertices into one shared buffer, reduces the device state to a pipeline key, and
 * looks up or builds a GL program for that key. It then sends changed uniforms and constants, sets
 * up samplers and textures, and issues the call. Vertex arrays, programs and sampler settings are
 * cached between draws, so a repeated state costs mostly comparisons. Uniform calls act on the
 * bound program, so the program must be in use before anything is sent to it.
 */
#include "platform/d8/gl_fixed_function.h"

#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/d8/gl_pipeline.h"
#include "platform/d8/shader_glsl.h"

namespace D8 {

namespace {

// Returns the shader name even when compilation fails, after printing the log and the source.
// Linking a program with such a shader fails in turn, and ProgramOf counts the failure there.
GLuint Compile(GLenum kind, const std::string& text) {
    const GLuint shader = glCreateShader(kind);
    const char* source = text.c_str();
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        std::fprintf(stderr, "d8: pipeline program does not compile: %s\n%s\n", log, source);
    }
    return shader;
}

// Uniforms by number: the fixed ones, then eight per light.
enum UNIFORM : int {
    U_WORLD,
    U_VIEW,
    U_PROJECTION,
    U_TEXTURE_MATRIX0,
    // The texture matrices take one number per stage, so the numbers after them shift with
    // kPipelineStages. With eight stages U_HALF_PIXEL is 11 and U_LIGHT0 is 22.
    U_HALF_PIXEL = U_TEXTURE_MATRIX0 + kPipelineStages,
    U_TFACTOR,
    U_FOG_COLOR,
    U_AMBIENT,
    U_FOG_PARAMS,
    U_ALPHA_REF,
    U_MAT_DIFFUSE,
    U_MAT_AMBIENT,
    U_MAT_SPECULAR,
    U_MAT_EMISSIVE,
    U_MAT_POWER,
    U_LIGHT0,
    U_COUNT = U_LIGHT0 + 8 * kPipelineLights,
};
// Offsets inside one light's block of eight. The order must match the light[] names in
// UniformName, and a ninth entry would need the factor 8 changed in U_COUNT, LightId and
// UniformName together.
enum LIGHT_UNIFORM : int {
    L_DIFFUSE,
    L_SPECULAR,
    L_AMBIENT,
    L_POSITION,
    L_DIRECTION,
    L_ATTENUATION,
    L_SPOT,
    L_RANGE
};

// Turns a uniform number back into its GLSL name. The names must match the declarations in the
// shader heads, since a misspelt one yields location -1 and the uniform is then silently skipped.
std::string UniformName(int id) {
    static const char* const fixed[] = {
        "uWorld",     "uView",     "uProjection", "uHalfPixel",  "uTFactor",     "uFogColor",    "uAmbient",
        "uFogParams", "uAlphaRef", "uMatDiffuse", "uMatAmbient", "uMatSpecular", "uMatEmissive", "uMatPower"};
    static const char* const light[] = {"uLightDiffuse",  "uLightSpecular",  "uLightAmbient",
                                        "uLightPosition", "uLightDirection", "uLightAttenuation",
                                        "uLightSpot",     "uLightRange"};
    if (id < U_TEXTURE_MATRIX0)
        return fixed[id];
    if (id < U_HALF_PIXEL)
        return "uTexMatrix[" + std::to_string(id - U_TEXTURE_MATRIX0) + "]";
    // Adding 3 skips the three matrix names at the front of the table. With eight stages
    // U_FOG_COLOR is 13, so the index is 13 - 11 + 3 = 5, which is uFogColor.
    if (id < U_LIGHT0)
        return fixed[id - U_HALF_PIXEL + 3];
    // Inverse of LightId. With eight stages light 2's position is 22 + 16 + 3 = 41, so n is 19: 19
    // % 8 = 3 picks uLightPosition and 19 / 8 = 2 gives the element [2].
    const int n = id - U_LIGHT0;
    return std::string(light[n % 8]) + "[" + std::to_string(n / 8) + "]";
}

// A linked program, its uniform locations and the values last sent to
// each, so a uniform is sent only when its value changes.
struct PROGRAM {
    GLuint name = 0;
    GLint locations[U_COUNT] = {};
    // GL keeps uniform values in each program object, so this record belongs to the program too
    // and stays valid while other programs are in use. A row holds up to 16 floats, enough for a
    // matrix.
    float sent[U_COUNT][16] = {};
    // False until the first send. Without it a first value of zero would match the zeroed record
    // and be taken as already sent.
    bool known[U_COUNT] = {};
    // The constant arrays of translated programs.
    GLint vertexConstants = -1, pixelConstants = -1;
    // Empty until the first send, so the size test in SendConstants fails and the first array goes
    // out whole.
    std::vector<float> vertexSent, pixelSent;

    // Needs a linked program. GL answers -1 for a uniform the program does not use, and Changed
    // relies on that to skip it.
    void ReadLocations() {
        for (int id = 0; id < U_COUNT; ++id)
            locations[id] = glGetUniformLocation(name, UniformName(id).c_str());
        vertexConstants = glGetUniformLocation(name, "vc");
        pixelConstants = glGetUniformLocation(name, "pc");
    }
    static int LightId(int light, LIGHT_UNIFORM which) { return U_LIGHT0 + 8 * light + which; }
    // True (and the value kept) when the uniform exists and its n floats
    // differ from those last sent.
    bool Changed(int id, const float* values, int n) {
        // Compares bits, not numbers: 0.0 and -0.0 count as different and cause a harmless resend,
        // while a NaN with the same bits counts as unchanged.
        if (locations[id] < 0 || (known[id] && std::memcmp(sent[id], values, sizeof(float) * n) == 0))
            return false;
        std::memcpy(sent[id], values, sizeof(float) * n);
        known[id] = true;
        return true;
    }
};

// Sends n floats (1 to 4, or 16 for a matrix) when they changed.
void Send(PROGRAM& program, int id, const float* values, int n, std::uint64_t& counter) {
    // The program must be the one in use, because the glUniform calls below carry a location but
    // no program name.
    if (!program.Changed(id, values, n))
        return;
    ++counter;
    const GLint location = program.locations[id];
    switch (n) {
        case 1:
            glUniform1f(location, values[0]);
            break;
        case 2:
            glUniform2f(location, values[0], values[1]);
            break;
        case 3:
            glUniform3f(location, values[0], values[1], values[2]);
            break;
        case 4:
            glUniform4f(location, values[0], values[1], values[2], values[3]);
            break;
        default:
            // GL_FALSE makes GL read the sixteen floats column by column, so floats 12 to 14
            // become the translation when the shader multiplies matrix by column vector.
            glUniformMatrix4fv(location, 1, GL_FALSE, values);
            break;
    }
}

// Splits a 0xAARRGGBB word into red, green, blue, alpha from 0 to 1. For example 0x80FF4000 gives
// about 1.0, 0.251, 0.0, 0.502.
void ColorOf(std::uint32_t argb, float (&out)[4]) {
    out[0] = static_cast<float>((argb >> 16) & 0xFF) / 255.0f;
    out[1] = static_cast<float>((argb >> 8) & 0xFF) / 255.0f;
    out[2] = static_cast<float>(argb & 0xFF) / 255.0f;
    out[3] = static_cast<float>(argb >> 24) / 255.0f;
}

// Reinterprets the bits of a state word that holds a float, so 0x3F800000 becomes 1.0. A numeric
// cast would give 1065353216 instead.
float Float(std::uint32_t bits) {
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// Types without a case fall to triangles here and to three vertices per primitive in VertexCount.
// The two switches must agree, or a draw would read the wrong number of vertices.
GLenum Mode(PRIMITIVETYPE type) {
    switch (type) {
        case PT_POINTLIST:
            return GL_POINTS;
        case PT_LINELIST:
            return GL_LINES;
        case PT_LINESTRIP:
            return GL_LINE_STRIP;
        case PT_TRIANGLESTRIP:
            return GL_TRIANGLE_STRIP;
        case PT_TRIANGLEFAN:
            return GL_TRIANGLE_FAN;
        default:
            return GL_TRIANGLES;
    }
}

// Strips and fans share vertices between neighbours: four triangles need 6 vertices as a strip but
// 12 as a list.
std::uint32_t VertexCount(PRIMITIVETYPE type, std::uint32_t primitives) {
    switch (type) {
        case PT_POINTLIST:
            return primitives;
        case PT_LINELIST:
            return 2 * primitives;
        case PT_LINESTRIP:
            return primitives + 1;
        case PT_TRIANGLESTRIP:
        case PT_TRIANGLEFAN:
            return primitives + 2;
        default:
            return 3 * primitives;
    }
}

// Unlisted modes fall back to repeat, which is also GL's own default.
GLint Address(std::uint32_t mode) {
    switch (mode) {
        case TADDRESS_CLAMP:
            return GL_CLAMP_TO_EDGE;
        case TADDRESS_BORDER:
            return GL_CLAMP_TO_BORDER;
        case 2:
            return GL_MIRRORED_REPEAT;
        default:
            return GL_REPEAT;
    }
}

// Sends a constant array when it differs from what was sent last.
void SendConstants(GLint location, std::vector<float>& sent, const float (*values)[4], int count,
                   std::uint64_t& counter) {
    // The location is -1 when the program has no such array, as with the generated programs, and
    // the values may be null when the state supplies none.
    if (location < 0 || !values)
        return;
    // The rows lie end to end: read them as one flat run of floats.
    const float* flat = reinterpret_cast<const float*>(values);
    const std::size_t n = static_cast<std::size_t>(count) * 4;
    if (sent.size() == n && std::memcmp(sent.data(), flat, n * sizeof(float)) == 0)
        return;
    // Copies the values, since the caller's array may change before the next comparison. The whole
    // array goes out in one call and adds one to the counter, however many rows differ.
    sent.assign(flat, flat + n);
    ++counter;
    glUniform4fv(location, count, flat);
}

// A cached program: the fixed-function key and the translated programs.
struct PROGRAM_KEY {
    PIPELINE_KEY pipeline;
    std::uint32_t vertexProgram = 0, pixelProgram = 0;
    bool operator==(const PROGRAM_KEY&) const = default;
};

struct PROGRAM_KEY_HASH {
    std::size_t operator()(const PROGRAM_KEY& key) const {
        std::size_t h = PIPELINE_KEY_HASH()(key.pipeline);
        // Both ids are 0 for a pure fixed-function program, which leaves the pipeline hash as it
        // is. The shift by 32 needs a 64-bit size_t.
        h ^= (static_cast<std::size_t>(key.vertexProgram) * 0x9E3779B97F4A7C15ull) ^
             (static_cast<std::size_t>(key.pixelProgram) << 32);
        return h;
    }
};

// Clears the key's fields that a translated program replaces, so that states
// the program ignores make no GL programs of their own: the stage operations
// under a pixel program (which keeps each stage's coordinates and sampler
// kind), the vertex stage's fields under a vertex program.
void NormalizeForPrograms(PIPELINE_KEY& key, bool vertexProgram, int pixelStages) {
    for (int s = 0; pixelStages > 0 && s < kPipelineStages; ++s) {
        PIPELINE_KEY::STAGE& stage = key.stages[s];
        // A stage past those the pixel program can sample has no effect on the output, so it
        // returns to the default state and drops out of the key.
        if (s >= pixelStages) {
            stage = PIPELINE_KEY::STAGE();
            continue;
        }
        // A nonzero operation must remain, because GenerateVertexProgram stops writing coordinates
        // at the first stage whose colorOp is 0.
        stage.colorOp = stage.alphaOp = TOP_SELECTARG1;
        stage.colorArg1 = stage.colorArg2 = stage.alphaArg1 = stage.alphaArg2 = 0;
    }
    if (pixelStages > 0)
        key.specularEnable = 0;
    if (!vertexProgram)
        return;
    // Affects the program key alone. The vertex array is chosen from the fvf passed to Draw, so
    // the attributes still follow the real vertex layout.
    key.fvf = 0;
    key.lighting = key.colorVertex = 0;
    key.diffuseSource = key.ambientSource = key.specularSource = key.emissiveSource = 0;
    for (std::uint8_t& type : key.lightTypes) type = 0;
    for (PIPELINE_KEY::STAGE& stage : key.stages) stage.source = stage.coordinateSet = stage.count2 = 0;
}

}  // namespace

struct FIXED_FUNCTION_GL::IMPL {
    GLuint buffer = 0;
    GLuint samplers[kPipelineStages] = {};
    // The signature last applied to each sampler. Zero means none yet, and ApplySampler never
    // builds a zero signature.
    std::uint64_t samplerKeys[kPipelineStages] = {};
    // Held as raw float bits. Zero is 0.0, which equals GL's initial LOD bias, so no first send is
    // needed.
    std::uint32_t samplerBias[kPipelineStages] = {};
    std::unordered_map<std::uint32_t, GLuint> arrays;
    std::unordered_map<PROGRAM_KEY, PROGRAM, PROGRAM_KEY_HASH> programs;
    PIPELINE_STATISTICS statistics;
    // Name of the program used by the last draw. It feeds the programSwitches count and does not
    // decide whether glUseProgram is called.
    GLuint current = 0;

    // Returns the vertex array for a format, creating it on first use. A newly made array is left
    // bound, so the caller binds the result itself to get the same state in both cases.
    GLuint ArrayOf(std::uint32_t fvf) {
        auto found = arrays.find(fvf);
        if (found != arrays.end())
            return found->second;
        const FVF_LAYOUT layout = DecodeFvf(fvf);
        GLuint array = 0;
        glGenVertexArrays(1, &array);
        glBindVertexArray(array);
        // Each attribute pointer records the buffer bound at this moment. The buffer keeps its
        // name when Draw refills it, so cached arrays stay valid.
        glBindBuffer(GL_ARRAY_BUFFER, buffer);
        const auto at = [&](int offset) {
            return reinterpret_cast<const void*>(static_cast<std::uintptr_t>(offset));
        };
        const GLsizei stride = layout.stride;
        // Attribute numbers follow the layout locations in the vertex shader head: 0 position, 1
        // normal, 2 diffuse, 3 specular, 4 to 7 texture sets.
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, at(0));
        if (layout.normal >= 0) {
            glEnableVertexAttribArray(1);
            glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, at(layout.normal));
        }
        // Colours are 0xAARRGGBB words: BGRA bytes, normalised.
        if (layout.diffuse >= 0) {
            glEnableVertexAttribArray(2);
            glVertexAttribPointer(2, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, stride, at(layout.diffuse));
        }
        if (layout.specular >= 0) {
            glEnableVertexAttribArray(3);
            glVertexAttribPointer(3, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, stride, at(layout.specular));
        }
        // The shader head declares four texture inputs, so sets 4 to 7 count towards the stride
        // but get no attribute.
        for (int s = 0; s < 4; ++s)
            if (layout.texture[s] >= 0) {
                glEnableVertexAttribArray(static_cast<GLuint>(4 + s));
                glVertexAttribPointer(static_cast<GLuint>(4 + s), layout.textureSize[s], GL_FLOAT, GL_FALSE,
                                      stride, at(layout.texture[s]));
            }
        arrays.emplace(fvf, array);
        return array;
    }

    // Finds or builds the program for a key. The state supplies the translated shader code, which
    // the key names by id alone, so one id must keep meaning the same code until Forget is called
    // for it.
    PROGRAM& ProgramOf(const PROGRAM_KEY& full, const DRAW_STATE& state) {
        auto found = programs.find(full);
        if (found != programs.end()) {
            ++statistics.programHits;
            return found->second;
        }
        ++statistics.programsBuilt;
        const PIPELINE_KEY& key = full.pipeline;
        std::uint8_t samplers[kPipelineStages] = {};
        // The sampler kind of each stage (0 none, 1 two-dimensional, 2 cube) is handed to the
        // translator, as the sampler's type is fixed in the program text.
        for (int s = 0; s < kPipelineStages; ++s) samplers[s] = key.stages[s].textured;
        const std::string vertexText = state.vertexProgram
                                           ? TranslateVertexShader(*state.vertexProgram, key.remapDepth != 0)
                                           : GenerateVertexProgram(key);
        const std::string fragmentText =
            state.pixelProgram ? TranslatePixelShader(*state.pixelProgram, samplers, FragmentTail(key))
                               : GenerateFragmentProgram(key);
        PROGRAM program;
        program.name = glCreateProgram();
        const GLuint vertex = Compile(GL_VERTEX_SHADER, vertexText);
        const GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragmentText);
        glAttachShader(program.name, vertex);
        glAttachShader(program.name, fragment);
        glLinkProgram(program.name);
        GLint linked = 0;
        glGetProgramiv(program.name, GL_LINK_STATUS, &linked);
        // A program that fails to link is still cached below, so its key is counted and its shader
        // logs are printed once, not on each draw.
        if (!linked)
            ++statistics.programsFailed;
        // Marks the shaders for deletion. GL keeps them while they are attached, so they go when
        // the program is deleted.
        glDeleteShader(vertex);
        glDeleteShader(fragment);
        glUseProgram(program.name);
        program.ReadLocations();
        // Stage s reads texture unit s for the program's whole life, so these are set once here
        // and left out of the numbered uniforms. Draw binds the textures to the same units.
        for (int s = 0; s < kPipelineStages; ++s)
            glUniform1i(glGetUniformLocation(program.name, ("uTex" + std::to_string(s)).c_str()), s);
        // References into an unordered_map survive later insertions, so the result stays usable
        // until Forget erases the entry.
        return programs.emplace(full, std::move(program)).first->second;
    }

    // Sampler objects change only when the stage's sampling states do.
    void ApplySampler(int s, const std::uint32_t* st) {
        // Packs the states into one word for a single comparison. The address and the mag and min
        // filter values must fit in 4 bits, and the border colour fills bits 24 to 55. Bit 63
        // keeps the result nonzero, so a fresh sampler is set up on its first use.
        const std::uint64_t signature = static_cast<std::uint64_t>(st[TSS_ADDRESSU]) |
                                        static_cast<std::uint64_t>(st[TSS_ADDRESSV]) << 4 |
                                        static_cast<std::uint64_t>(st[TSS_MAGFILTER]) << 8 |
                                        static_cast<std::uint64_t>(st[TSS_MINFILTER]) << 12 |
                                        static_cast<std::uint64_t>(st[TSS_MIPFILTER]) << 16 |
                                        static_cast<std::uint64_t>(st[TSS_BORDERCOLOR]) << 24 | 1ull << 63;
        // Comes before the early return, so the unit uses this sampler even when no setting
        // changed. A bound sampler object overrides the parameters of the texture itself.
        glBindSampler(static_cast<GLuint>(s), samplers[s]);
        // The bias is a full 32-bit float with no room in the signature, so it is tracked apart.
        if (samplerBias[s] != st[TSS_MIPMAPLODBIAS]) {
            samplerBias[s] = st[TSS_MIPMAPLODBIAS];
            glSamplerParameterf(samplers[s], GL_TEXTURE_LOD_BIAS, Float(samplerBias[s]));
        }
        if (samplerKeys[s] == signature)
            return;
        samplerKeys[s] = signature;
        const GLuint sampler = samplers[s];
        glSamplerParameteri(sampler, GL_TEXTURE_WRAP_S, Address(st[TSS_ADDRESSU]));
        glSamplerParameteri(sampler, GL_TEXTURE_WRAP_T, Address(st[TSS_ADDRESSV]));
        // Filter values above TEXF_LINEAR are treated as linear too.
        const bool magLinear = st[TSS_MAGFILTER] >= TEXF_LINEAR;
        const bool minLinear = st[TSS_MINFILTER] >= TEXF_LINEAR;
        glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER, magLinear ? GL_LINEAR : GL_NEAREST);
        GLint min = minLinear ? GL_LINEAR : GL_NEAREST;
        // GL folds the filter within a level and the filter between levels into one enum. With any
        // other mip setting the plain filter stays and just the base level is sampled.
        if (st[TSS_MIPFILTER] == TEXF_POINT)
            min = minLinear ? GL_LINEAR_MIPMAP_NEAREST : GL_NEAREST_MIPMAP_NEAREST;
        else if (st[TSS_MIPFILTER] >= TEXF_LINEAR)
            min = minLinear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_LINEAR;
        glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, min);
        const std::uint32_t border = st[TSS_BORDERCOLOR];
        const float colour[4] = {static_cast<float>((border >> 16) & 0xFF) / 255.0f,
                                 static_cast<float>((border >> 8) & 0xFF) / 255.0f,
                                 static_cast<float>(border & 0xFF) / 255.0f,
                                 static_cast<float>(border >> 24) / 255.0f};
        glSamplerParameterfv(sampler, GL_TEXTURE_BORDER_COLOR, colour);
    }

    // Offers the whole state to Send, which drops what the program lacks or already holds. The
    // world, view, projection and material pointers are read even under a translated vertex
    // program, so they must not be null.
    void SetUniforms(PROGRAM& program, const DRAW_STATE& state) {
        const std::uint32_t* rs = state.renderStates;
        std::uint64_t& sent = statistics.uniformsSent;
        const auto matrix = [&](int id, const MATRIX& m) { Send(program, id, m.m, 16, sent); };
        const auto vector = [&](int id, float x, float y, float z) {
            const float v[3] = {x, y, z};
            Send(program, id, v, 3, sent);
        };
        const auto scalar = [&](int id, float value) { Send(program, id, &value, 1, sent); };
        const auto word = [&](int id, std::uint32_t argb) {
            float c[4];
            ColorOf(argb, c);
            Send(program, id, c, 4, sent);
        };
        const auto colour = [&](int id, const COLORVALUE& c) {
            const float v[4] = {c.r, c.g, c.b, c.a};
            Send(program, id, v, 4, sent);
        };
        matrix(U_WORLD, *state.world);
        matrix(U_VIEW, *state.view);
        matrix(U_PROJECTION, *state.projection);
        for (int s = 0; s < kPipelineStages; ++s) matrix(U_TEXTURE_MATRIX0 + s, state.textureMatrices[s]);
        // Clip space is 2 units wide, so one pixel is 2 / width and half a pixel is 1 / width: 1 /
        // 640 = 0.0015625 for a 640-pixel viewport. Both sizes must be nonzero.
        const float halfPixel[2] = {1.0f / state.viewportWidth, 1.0f / state.viewportHeight};
        Send(program, U_HALF_PIXEL, halfPixel, 2, sent);
        word(U_TFACTOR, rs[RS_TEXTUREFACTOR]);
        // The fog code reads just the rgb part, so forcing alpha to a constant keeps a change in
        // alpha alone from causing a send.
        word(U_FOG_COLOR, rs[RS_FOGCOLOR] | 0xFF000000u);
        word(U_AMBIENT, rs[RS_AMBIENT]);
        // These render states hold float bits in integer words.
        vector(U_FOG_PARAMS, Float(rs[RS_FOGSTART]), Float(rs[RS_FOGEND]), Float(rs[RS_FOGDENSITY]));
        // Kept on the 0 to 255 scale, where the shader compares it with the rounded alpha.
        scalar(U_ALPHA_REF, static_cast<float>(rs[RS_ALPHAREF] & 0xFF));
        const MATERIAL& material = *state.material;
        colour(U_MAT_DIFFUSE, material.diffuse);
        colour(U_MAT_AMBIENT, material.ambient);
        colour(U_MAT_SPECULAR, material.specular);
        colour(U_MAT_EMISSIVE, material.emissive);
        scalar(U_MAT_POWER, material.power);
        for (int i = 0; i < kPipelineLights; ++i) {
            // A disabled light has type 0 in the key and gets no shader code, so its uniforms may
            // stay stale until a draw enables it.
            if (!state.lightEnabled[i])
                continue;
            const LIGHT& light = state.lights[i];
            colour(PROGRAM::LightId(i, L_DIFFUSE), light.diffuse);
            colour(PROGRAM::LightId(i, L_SPECULAR), light.specular);
            colour(PROGRAM::LightId(i, L_AMBIENT), light.ambient);
            vector(PROGRAM::LightId(i, L_POSITION), light.position.x, light.position.y, light.position.z);
            vector(PROGRAM::LightId(i, L_DIRECTION), light.direction.x, light.direction.y, light.direction.z);
            vector(PROGRAM::LightId(i, L_ATTENUATION), light.attenuation0, light.attenuation1,
                   light.attenuation2);
            // theta and phi are full cone angles, so half of each is the angle from the axis.
            // Taking the cosines here lets the shader compare them directly with a dot product:
            // theta of 60 degrees gives cos 30 = 0.866.
            vector(PROGRAM::LightId(i, L_SPOT), std::cos(light.theta * 0.5f), std::cos(light.phi * 0.5f),
                   light.falloff);
            scalar(PROGRAM::LightId(i, L_RANGE), light.range);
        }
    }
};

// Makes GL objects, so the context must already be current.
FIXED_FUNCTION_GL::FIXED_FUNCTION_GL() : impl_(std::make_unique<IMPL>()) {
    glGenBuffers(1, &impl_->buffer);
    glGenSamplers(kPipelineStages, impl_->samplers);
}

// Frees GL names, so the context must still be current when the object is destroyed.
FIXED_FUNCTION_GL::~FIXED_FUNCTION_GL() {
    for (auto& [key, program] : impl_->programs) glDeleteProgram(program.name);
    for (auto& [fvf, array] : impl_->arrays) glDeleteVertexArrays(1, &array);
    glDeleteSamplers(kPipelineStages, impl_->samplers);
    glDeleteBuffers(1, &impl_->buffer);
}

const PIPELINE_STATISTICS& FIXED_FUNCTION_GL::Statistics() const {
    return impl_->statistics;
}

// The id is matched against both the vertex and the pixel side of each key. Id 0 marks a
// fixed-function side, so pass the nonzero id of a translated program.
void FIXED_FUNCTION_GL::Forget(std::uint32_t programId) {
    for (auto it = impl_->programs.begin(); it != impl_->programs.end();) {
        if (it->first.vertexProgram == programId || it->first.pixelProgram == programId) {
            // GL may hand the freed name to a later program, which would then look like the
            // current one and miss being counted as a switch.
            if (impl_->current == it->second.name)
                impl_->current = 0;
            glDeleteProgram(it->second.name);
            it = impl_->programs.erase(it);
        } else {
            ++it;
        }
    }
}

RESULT FIXED_FUNCTION_GL::Draw(const DRAW_STATE& state, PRIMITIVETYPE type, std::uint32_t startVertex,
                               std::uint32_t primitiveCount, const void* vertices, std::uint32_t stride,
                               std::uint32_t fvf) {
    const FVF_LAYOUT layout = DecodeFvf(fvf);
    // Zero primitives succeed without any GL call, even with null vertices.
    if (!vertices || primitiveCount == 0 || static_cast<int>(stride) < layout.stride)
        return primitiveCount == 0 ? D8_OK : D8ERR_INVALIDCALL;
    IMPL& impl = *impl_;
    ++impl.statistics.draws;
    // The cached vertex arrays take their stride from the decoded format, so the caller's stride
    // must equal it exactly.
    if (static_cast<int>(stride) != layout.stride)
        return D8ERR_INVALIDCALL;
    const std::uint32_t count = VertexCount(type, primitiveCount);
    // Copies just the vertices this draw uses, beginning at startVertex, which is why glDrawArrays
    // below starts at 0.
    glBindBuffer(GL_ARRAY_BUFFER, impl.buffer);
    // Orphans the store: the previous draw's data stay with the GPU.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(count) * stride,
                 static_cast<const std::uint8_t*>(vertices) + static_cast<size_t>(startVertex) * stride,
                 GL_STREAM_DRAW);
    glBindVertexArray(impl.ArrayOf(fvf));

    bool textured[kPipelineStages];
    for (int s = 0; s < kPipelineStages; ++s) textured[s] = state.textures[s] != 0;
    std::uint32_t lightTypes[kPipelineLights];
    for (int i = 0; i < kPipelineLights; ++i) lightTypes[i] = state.lights[i].type;
    PIPELINE_KEY key = MakePipelineKey(fvf, state.renderStates, state.stageStates, textured,
                                       state.lightEnabled, lightTypes, state.clipControl);
    // A pixel program samples its stages whatever their operations say; the
    // fixed-function vertex stage makes the coordinates of each.
    const int pixelStages = state.pixelProgram ? kShaderTexCoords : 0;
    for (int s = 0; s < pixelStages; ++s) {
        PIPELINE_KEY::STAGE& stage = key.stages[s];
        // MakePipelineKey stops at the first disabled stage and leaves the later ones empty. Here
        // they regain an operation, coordinates and a texture flag so the pixel program can sample
        // them.
        if (stage.colorOp == 0 || stage.colorOp == TOP_DISABLE) {
            stage.colorOp = TOP_SELECTARG1;
            stage.alphaOp = TOP_SELECTARG1;
            SetStageCoordinates(stage, state.stageStates[s]);
            stage.textured = textured[s] ? 1 : 0;
        }
    }
    // Raises the flag from 1 to 2 for cube maps. This must precede the program lookup, since the
    // sampler type is part of the generated text.
    for (int s = 0; s < kPipelineStages; ++s)
        if (key.stages[s].textured && state.cubes && state.cubes[s])
            key.stages[s].textured = 2;
    NormalizeForPrograms(key, state.vertexProgram != nullptr, pixelStages);
    // Uses the ids only when code is present, so a leftover id does not split the cache. A
    // translated program needs a nonzero id of its own, or it would share a key with the
    // fixed-function one.
    const PROGRAM_KEY full{key, state.vertexProgram ? state.vertexProgramId : 0u,
                           state.pixelProgram ? state.pixelProgramId : 0u};
    PROGRAM& program = impl.ProgramOf(full, state);
    if (impl.current != program.name) {
        ++impl.statistics.programSwitches;
        impl.current = program.name;
    }
    // Issued on each draw, because ProgramOf or other GL code may have bound another program
    // since.
    glUseProgram(program.name);
    impl.SetUniforms(program, state);
    SendConstants(program.vertexConstants, program.vertexSent, state.vertexConstants, kVertexConstantSlots,
                  impl.statistics.uniformsSent);
    SendConstants(program.pixelConstants, program.pixelSent, state.pixelConstants, kPixelConstantSlots,
                  impl.statistics.uniformsSent);
    // Untextured stages are skipped, since their program code reads no sampler.
    for (int s = 0; s < kPipelineStages && (key.stages[s].colorOp != 0 || s < pixelStages); ++s)
        if (key.stages[s].textured) {
            impl.ApplySampler(s, state.stageStates[s]);
            glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(s));
            glBindTexture(key.stages[s].textured == 2 ? GL_TEXTURE_CUBE_MAP : GL_TEXTURE_2D,
                          state.textures[s]);
        }
    glActiveTexture(GL_TEXTURE0);
    glDrawArrays(Mode(type), 0, static_cast<GLsizei>(count));
    // Out of memory is the one GL error reported to the caller, for instance when the vertex
    // upload cannot be stored.
    return glGetError() == GL_OUT_OF_MEMORY ? D8ERR_OUTOFVIDEOMEMORY : D8_OK;
}

}  // namespace D8
