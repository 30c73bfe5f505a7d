// Translated programs on the GL device against the interpreter: small
// frames drawn headless (EGL) and read back.

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>

#include "d8_gl_test_device.h"
#include "platform/d8/gl_device.h"
#include "platform/d8/shader_interpreter.h"

namespace {

using namespace D8;

// Position, normal and one coordinate pair, 32 bytes in all. The terrain test also reads it
// through a declaration of FLOAT3, FLOAT3, FLOAT2, so the field order here and there must change
// together.
struct LIT_VERTEX {
    float x, y, z;
    float nx, ny, nz;
    float u, v;
};
constexpr std::uint32_t kLitFvf = 0x112;

struct COLOR_VERTEX {
    float x, y, z;
    std::uint32_t color;
    float u, v;
};
constexpr std::uint32_t kColorFvf = 0x142;

// Splits an ARGB word into r, g, b, a order, each 0 to 1: 0xCCFF8040 gives about (1, 0.502, 0.251,
// 0.8). The shift by 24 leaves just the alpha byte, so it needs no mask.
SHADER_VECTOR Unpack(std::uint32_t argb) {
    return SHADER_VECTOR{{static_cast<float>((argb >> 16) & 0xFF) / 255.0f,
                          static_cast<float>((argb >> 8) & 0xFF) / 255.0f,
                          static_cast<float>(argb & 0xFF) / 255.0f, static_cast<float>(argb >> 24) / 255.0f}};
}

class GlShaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        // GTEST_SKIP returns from SetUp and the test body does not run, so the tests may use
        // device and backBuffer without checks. The buffer is 8 x 8: coordinates given to Pixel
        // must stay within 0 to 7.
        if (!OpenGlTestDevice(8, adapter, device, backBuffer, why))
            GTEST_SKIP() << "no headless OpenGL 3.3 context: " << why;
        // Depth, culling and lighting are off so that nothing but the programs decides the colour
        // of a covered pixel. The colour write mask has to include alpha, because ExpectNear
        // compares that channel too.
        for (auto [state, value] : {std::pair{RS_ZENABLE, 0u},
                                    {RS_CULLMODE, CULL_NONE},
                                    {RS_LIGHTING, 0u},
                                    {RS_COLORWRITEENABLE, 15u},
                                    {RS_FILLMODE, FILL_SOLID}})
            device->SetRenderState(state, value);
        device->SetTextureStageState(0, TSS_COLOROP, TOP_DISABLE);
        // Opaque blue marks pixels that no draw has reached.
        device->Clear(0, nullptr, CLEAR_TARGET | CLEAR_ZBUFFER, 0xFF0000FF, 1.0f, 0);
    }
    // A 1 x 1 texture of one ARGB word on a stage.
    void Texel(int stage, std::uint32_t argb) {
        // One texel gives the same colour at whatever coordinate it is sampled. An ASSERT that
        // fails in here leaves this helper, not the test that called it.
        std::shared_ptr<TEXTURE> texture;
        ASSERT_EQ(device->CreateTexture(1, 1, 1, 0, FMT_A8R8G8B8, POOL_MANAGED, texture), D8_OK);
        LOCKED_RECT locked;
        ASSERT_EQ(texture->LockRect(0, locked, nullptr, 0), D8_OK);
        std::memcpy(locked.bits, &argb, 4);
        texture->UnlockRect(0);
        // SetTexture is handed a raw pointer; this array holds the shared reference that keeps the
        // texture alive after the helper returns. Its four slots limit stage to 0 to 3.
        textures[stage] = texture;
        device->SetTexture(static_cast<std::uint32_t>(stage), texture.get());
    }
    // The version line of the text decides between a pixel and a vertex program, and declaration
    // matters for the latter alone. The checks are EXPECT because ASSERT cannot be used in a
    // function that returns a value.
    std::uint32_t Program(const char* text, const std::uint32_t* declaration = nullptr) {
        SHADER_CODE code;
        std::string error;
        EXPECT_TRUE(AssembleShader(text, code, &error)) << error;
        std::uint32_t handle = 0;
        const RESULT result = code.kind == SHADER_KIND::PIXEL
                                  ? device->CreatePixelShader(code, handle)
                                  : device->CreateVertexShader(declaration, code, handle);
        EXPECT_EQ(result, D8_OK);
        // Keeps the very instructions the device was given, so that the interpreter runs the same
        // program. Vertex and pixel programs share this map, so their handles must differ.
        codes[handle] = code;
        return handle;
    }
    std::uint32_t Pixel(int x, int y) { return ReadPixel(*backBuffer, x, y); }
    // Allows a difference of 2 in 255 per channel for rounding on the way through the GPU. Nothing
    // clamps expected here, so it has to lie within 0 to 1 already.
    static void ExpectNear(std::uint32_t actual, const SHADER_VECTOR& expected, const char* what) {
        for (int i = 0; i < 4; ++i) {
            // Component order r, g, b, a becomes shifts 16, 8, 0 and 24 in the ARGB word.
            const int shift = i == 3 ? 24 : 16 - 8 * i;
            const int a = static_cast<int>((actual >> shift) & 0xFF);
            const int e = static_cast<int>(expected.v[i] * 255.0f + 0.5f);
            EXPECT_LE(std::abs(a - e), 2) << what << " channel " << i << ": " << std::hex << actual;
        }
    }

    // Members are destroyed from last to first: textures and back buffer let go before the device,
    // and the device before the adapter. Keep this order when adding resources.
    std::unique_ptr<DIRECT3D> adapter;
    std::unique_ptr<DEVICE> device;
    std::shared_ptr<SURFACE> backBuffer;
    std::shared_ptr<TEXTURE> textures[4];
    std::map<std::uint32_t, SHADER_CODE> codes;
};

// Pixel programs on the fixed-function vertex stage: v0 is the vertex
// colour, the stages sample their 1 x 1 textures.
TEST_F(GlShaderTest, PixelProgramsMatchTheInterpreter) {
    // In the first case v0 is 0.502 and c0 adds 0.1, so the texel (1, 0.502, 0.251) is scaled by
    // 0.602; alpha is 0.8 * 0.5 = 0.4. In the last, the pair doubles c0 * c1 to (0.2, 0.6, 0.2)
    // while alpha takes the blue r0 held before, 0.4.
    const struct {
        const char* text;
        std::uint32_t color, t0, t1;
        SHADER_VECTOR c0, c1;
    } cases[] = {
        {"ps.1.1\ntex t0\nadd r1,v0,c0\nmul r0,r1,t0\nmul r0.w,t0.w,c0.w\n",
         0xFF808080,
         0xCCFF8040,
         0,
         {{0.1f, 0.1f, 0.1f, 0.5f}},
         {}},
        {"ps.1.1\ntex t0\ntex t1\ndp3_sat r1,t0_bx2,v0_bx2\nmul r0,r1,v1\nadd r1,r0,c0\nmul r0,r1,t1\n"
         "mul r0.w,v0.w,t1.w\n",
         0x80C08080,
         0xFFFF8080,
         0xC0FFC040,
         {{0.2f, 0.1f, 0.0f, 0.5f}},
         {}},
        {"ps.1.1\ntex t0\ntex t1\nadd r0,v0,c0\nmul r1,r0,t0\nlrp r0,c0.w,t1,r1\nmov r0.w,t0.w\n",
         0xFF404040,
         0x80FFFFFF,
         0xFF0000FF,
         {{0.1f, 0.1f, 0.1f, 0.25f}},
         {}},
        {"ps.1.1\ntex t0\ntex t1\nmul r0,v0,t0\nmul r0,r0,c0.w\nmad r0,t1,1-t0.w,r0\nmov r0.w,c0.w\n",
         0xFFFFFFFF,
         0x40806040,
         0xFF204060,
         {{0, 0, 0, 0.75f}},
         {}},
        {"ps.1.4\nmov r0,c0\nmul_x2 r0.rgb,r0,c1\n+mov r0.a,r0.b\n",
         0xFFFFFFFF,
         0,
         0,
         {{0.2f, 0.3f, 0.4f, 1.0f}},
         {{0.5f, 1.0f, 0.25f, 0.0f}}},
    };
    for (const auto& c : cases) {
        // Without this clear, a case that draws nothing would be compared with the pixels of the
        // case before it.
        device->Clear(0, nullptr, CLEAR_TARGET, 0xFF0000FF, 1.0f, 0);
        Texel(0, c.t0);
        Texel(1, c.t1);
        const std::uint32_t handle = Program(c.text);
        ASSERT_EQ(device->SetPixelShader(handle), D8_OK);
        device->SetPixelShaderConstant(0, c.c0.v, 1);
        device->SetPixelShaderConstant(1, c.c1.v, 1);
        // Two triangles fill the whole target, since the test device sets identity transforms. The
        // six corners share one colour, so interpolation leaves it constant and the choice of
        // pixel does not matter.
        const COLOR_VERTEX v[6] = {{-1, 1, 0.5f, c.color, 0, 0},  {1, 1, 0.5f, c.color, 1, 0},
                                   {-1, -1, 0.5f, c.color, 0, 1}, {1, 1, 0.5f, c.color, 1, 0},
                                   {1, -1, 0.5f, c.color, 1, 1},  {-1, -1, 0.5f, c.color, 0, 1}};
        ASSERT_EQ(device->DrawPrimitive(PT_TRIANGLELIST, 0, 2, v, sizeof(COLOR_VERTEX), kColorFvf), D8_OK);
        SHADER_VECTOR constants[kPixelConstantSlots];
        constants[0] = c.c0;
        constants[1] = c.c1;
        PIXEL_SHADER_INPUT input;
        input.colors[0] = Unpack(c.color);
        const SHADER_VECTOR texels[2] = {Unpack(c.t0), Unpack(c.t1)};
        // The lambda stands in for the bound 1 x 1 textures and can ignore the coordinate for that
        // reason.
        const SHADER_VECTOR expected = RunPixelShader(
            codes[handle], constants, input,
            [&](int stage, const SHADER_VECTOR&) { return stage < 2 ? texels[stage] : Unpack(0xFFFFFFFF); });
        ExpectNear(Pixel(4, 4), expected, c.text);
        device->SetPixelShader(0);
    }
    GL_PIPELINE_COUNTS counts;
    ASSERT_TRUE(GetGlPipelineCounts(*device, counts));
    EXPECT_EQ(counts.programsFailed, 0u);
}

// A ps.1.4 program samples in its second phase at a coordinate worked out in
// the first.
TEST_F(GlShaderTest, TwoPhaseProgramMatchesTheInterpreter) {
    // In ps.1.4 the destination register of texld names the stage, so r1 needs its texture on
    // stage 1. Here t0 is just a coordinate set.
    Texel(1, 0x80336699);
    const std::uint32_t handle =
        Program("ps.1.4\ntexcrd r1.rgb,t0\nadd r1.rgb,r1,c0\nphase\ntexld r1,r1\nmul r0,r1,v0\n");
    ASSERT_EQ(device->SetPixelShader(handle), D8_OK);
    const SHADER_VECTOR c0{{0.25f, 0.25f, 0.0f, 0.0f}};
    device->SetPixelShaderConstant(0, c0.v, 1);
    // Texel (0.2, 0.4, 0.6, 0.502) times this colour (1, 0.502, 0.251, 0.753) gives about (0.2,
    // 0.201, 0.151, 0.378).
    const std::uint32_t color = 0xC0FF8040;
    const COLOR_VERTEX v[6] = {{-1, 1, 0.5f, color, 0, 0},  {1, 1, 0.5f, color, 1, 0},
                               {-1, -1, 0.5f, color, 0, 1}, {1, 1, 0.5f, color, 1, 0},
                               {1, -1, 0.5f, color, 1, 1},  {-1, -1, 0.5f, color, 0, 1}};
    ASSERT_EQ(device->DrawPrimitive(PT_TRIANGLELIST, 0, 2, v, sizeof(COLOR_VERTEX), kColorFvf), D8_OK);
    SHADER_VECTOR constants[kPixelConstantSlots];
    constants[0] = c0;
    // The coordinates stay unset because the sampler below ignores them. The value of the computed
    // coordinate is checked by TwoPhasesSampleAtACoordinateWorkedOutInTheFirst, on the interpreter
    // alone.
    PIXEL_SHADER_INPUT input;
    input.colors[0] = Unpack(color);
    const SHADER_VECTOR expected = RunPixelShader(
        codes[handle], constants, input, [](int, const SHADER_VECTOR&) { return Unpack(0x80336699); });
    ExpectNear(Pixel(3, 3), expected, "two phases");
}

// texm3x3vspec: the bump normal from stage 0 through the rows of coordinate
// sets 1 to 3 reflects the eye vector in their w parts; the cube on stage 3
// is sampled with the reflected direction (faces of distinct colours).
TEST_F(GlShaderTest, Texm3x3vspecLooksUpTheReflectedDirection) {
    struct VSPEC_VERTEX {
        float x, y, z;
        std::uint32_t color;
        float u, v;
        float rows[3][4];
    };
    // Sets 1 to 3 hold four floats each, as rows does; the size field of set n starts at bit 16 +
    // 2n, hence 18, 20 and 22. Set 0 keeps the default of two floats.
    constexpr std::uint32_t kVspecFvf = 0x442 | (2u << 18) | (2u << 20) | (2u << 22);
    // Ordered +X, -X, +Y, -Y, +Z, -Z, as the cube faces are numbered; the sampler below computes
    // its index from this order.
    const std::uint32_t faces[6] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFF00, 0xFFFF00FF, 0xFF00FFFF};
    std::shared_ptr<CUBE_TEXTURE> cube;
    ASSERT_EQ(device->CreateCubeTexture(1, 1, 0, FMT_A8R8G8B8, POOL_MANAGED, cube), D8_OK);
    for (int face = 0; face < 6; ++face) {
        LOCKED_RECT locked;
        ASSERT_EQ(cube->LockRect(static_cast<CUBEMAP_FACE>(face), 0, locked, nullptr, 0), D8_OK);
        std::memcpy(locked.bits, &faces[face], 4);
        cube->UnlockRect(static_cast<CUBEMAP_FACE>(face), 0);
    }
    Texel(0, 0xFF8080FF);  // the normal (0, 0, 1)
    device->SetTexture(3, cube.get());
    // Each of these stages must read its own coordinate set, since the sets carry the matrix rows.
    for (std::uint32_t stage = 1; stage < 4; ++stage)
        device->SetTextureStageState(stage, TSS_TEXCOORDINDEX, stage);
    const std::uint32_t handle = Program(
        "ps.1.1\ntex t0\ntexm3x3pad   t1,t0_bx2\ntexm3x3pad   t2,t0_bx2\ntexm3x3vspec t3,t0_bx2\n"
        "mul r0,t3,c0.w\nmov r0.w,v0.w\n");
    ASSERT_EQ(device->SetPixelShader(handle), D8_OK);
    const SHADER_VECTOR c0{{0, 0, 0, 0.5f}};
    device->SetPixelShaderConstant(0, c0.v, 1);
    // Identity rows; the eye vector (0.5, 0, 1) reflects to (-0.5, 0, 1): +Z.
    const float rows[3][4] = {{1, 0, 0, 0.5f}, {0, 1, 0, 0}, {0, 0, 1, 1}};
    VSPEC_VERTEX v[6];
    const float corners[6][2] = {{-1, 1}, {1, 1}, {-1, -1}, {1, 1}, {1, -1}, {-1, -1}};
    for (int i = 0; i < 6; ++i) {
        // The vertex alpha 0x80 passes through v0.w to the result's alpha. The rows are equal at
        // each corner, so they reach the pixel uninterpolated in effect.
        v[i] = VSPEC_VERTEX{corners[i][0], corners[i][1], 0.5f, 0x80FFFFFF, 0, 0, {}};
        std::memcpy(v[i].rows, rows, sizeof rows);
    }
    ASSERT_EQ(device->DrawPrimitive(PT_TRIANGLELIST, 0, 2, v, sizeof(VSPEC_VERTEX), kVspecFvf), D8_OK);
    SHADER_VECTOR constants[kPixelConstantSlots];
    constants[0] = c0;
    PIXEL_SHADER_INPUT input;
    input.colors[0] = Unpack(0x80FFFFFF);
    // Row i belongs to coordinate set i + 1; set 0 plays no part in the matrix.
    for (int i = 0; i < 3; ++i) std::memcpy(input.texCoords[i + 1].v, rows[i], sizeof rows[i]);
    const SHADER_VECTOR expected =
        RunPixelShader(codes[handle], constants, input, [&](int stage, const SHADER_VECTOR& coordinate) {
            if (stage == 0)
                return Unpack(0xFF8080FF);
            // Picks the face as a cube map does, by the component of largest size and its sign.
            // For (-0.5, 0, 1) the axis is 2 and positive, so the index is 4, magenta.
            int axis = 0;
            for (int k = 1; k < 3; ++k)
                if (std::abs(coordinate.v[k]) > std::abs(coordinate.v[axis]))
                    axis = k;
            return Unpack(faces[2 * axis + (coordinate.v[axis] < 0 ? 1 : 0)]);
        });
    ExpectNear(Pixel(4, 4), expected, "vspec");
    // A result worked out by hand, half of magenta, also catches an error that device and
    // interpreter have in common.
    ExpectNear(Pixel(4, 4), SHADER_VECTOR{{0.5f, 0.0f, 0.5f, 128.0f / 255.0f}}, "the +Z face at half");
}

// The terrain programs: the vertex program lights the quad, the pixel program
// adds the ambient term and modulates the texture.
TEST_F(GlShaderTest, TerrainProgramsOnALitTexturedQuad) {
    const std::uint32_t declaration[] = {VsdStream(0), VsdReg(0, VSDT_FLOAT3), VsdReg(3, VSDT_FLOAT3),
                                         VsdReg(7, VSDT_FLOAT2), VSD_END};
    // Normalises the normal, takes its dot product with the reversed light direction c16, raises
    // it to at least c16.w and scales the light colour c17. The normal (0, 1.2, -1.6) has length 2
    // and becomes (0, 0.6, -0.8); the product is 0.8, and oD0 is (0.8, 0.64, 0.48).
    const std::uint32_t vertex = Program(
        "vs.1.1\ndp4 r3.x,c0,v0\ndp4 r3.y,c1,v0\ndp4 r3.z,c2,v0\ndp4 r3.w,c3,v0\n"
        "mov oT0,v7\ndp3 r1.w,v3,v3\nrsq r1.w,r1.w\nmul r1.xyz,v3,r1.w\n"
        "dp3 r2.w,r1,-c16\nmax r2.w,r2.w,c16.w\nmul oD0,c17.xyz,r2.www\n"
        "mov oPos,r3\nmov oFog,r3.z\n",
        declaration);
    const std::uint32_t pixel = Program("ps.1.1\ntex t0\nadd r1,v0,c0\nmul r0,r1,t0\nmul r0.w,t0.w,c0.w\n");
    Texel(0, 0xCCFF8040);
    SHADER_VECTOR vc[kVertexConstantSlots];
    // Ones on the diagonal of c0 to c3 make the transform an identity, which needs the other
    // components to start at zero.
    for (int i = 0; i < 4; ++i) vc[i].v[i] = 1.0f;
    vc[16] = SHADER_VECTOR{{0, 0, 1, 0}};
    vc[17] = SHADER_VECTOR{{1, 0.8f, 0.6f, 1}};
    device->SetVertexShaderConstant(0, vc[0].v, kVertexConstantSlots);
    SHADER_VECTOR pc[kPixelConstantSlots];
    pc[0] = SHADER_VECTOR{{0.1f, 0.1f, 0.1f, 0.5f}};
    device->SetPixelShaderConstant(0, pc[0].v, 1);
    ASSERT_EQ(device->SetVertexShader(vertex), D8_OK);
    ASSERT_EQ(device->SetPixelShader(pixel), D8_OK);
    const LIT_VERTEX v[6] = {{-1, 1, 0.5f, 0, 1.2f, -1.6f, 0, 0},  {1, 1, 0.5f, 0, 1.2f, -1.6f, 1, 0},
                             {-1, -1, 0.5f, 0, 1.2f, -1.6f, 0, 1}, {1, 1, 0.5f, 0, 1.2f, -1.6f, 1, 0},
                             {1, -1, 0.5f, 0, 1.2f, -1.6f, 1, 1},  {-1, -1, 0.5f, 0, 1.2f, -1.6f, 0, 1}};
    ASSERT_EQ(device->DrawPrimitive(PT_TRIANGLELIST, 0, 2, v, sizeof(LIT_VERTEX), kLitFvf), D8_OK);

    SHADER_VECTOR inputs[kShaderInputs];
    // One vertex is enough: the normal is the same at all corners and the lit colour does not
    // depend on position.
    inputs[0] = SHADER_VECTOR{{0, 0, 0.5f, 1}};
    inputs[3] = SHADER_VECTOR{{0, 1.2f, -1.6f, 0}};
    VERTEX_SHADER_OUTPUT out;
    RunVertexShader(codes[vertex], vc, inputs, out);
    PIXEL_SHADER_INPUT input;
    // The interpreted vertex colour feeds the interpreted pixel program, so the comparison covers
    // both stages. With 0.1 ambient the result is about (0.9, 0.371, 0.146, 0.4).
    input.colors[0] = out.colors[0];
    const SHADER_VECTOR expected =
        RunPixelShader(codes[pixel], pc, input, [](int, const SHADER_VECTOR&) { return Unpack(0xCCFF8040); });
    EXPECT_NEAR(out.colors[0].v[0], 0.8f, 1e-5);  // lit by N . -L = 0.8
    ExpectNear(Pixel(2, 5), expected, "terrain");
    GL_PIPELINE_COUNTS counts;
    ASSERT_TRUE(GetGlPipelineCounts(*device, counts));
    // The fixture makes a new device for each test, so the count covers this one draw: the vertex
    // and pixel program together make one build.
    EXPECT_EQ(counts.programsBuilt, 1u);
    EXPECT_EQ(counts.programsFailed, 0u);
    // A deleted program is no longer bound nor drawn with.
    EXPECT_EQ(device->DeletePixelShader(pixel), D8_OK);
    EXPECT_EQ(device->SetPixelShader(pixel), D8ERR_INVALIDCALL);
}

}  // namespace
