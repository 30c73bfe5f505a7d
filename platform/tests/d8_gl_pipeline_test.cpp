// The emulated fixed-function pipeline against the device's formulas: a few
// small frames drawn headless (EGL) and read back.

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "d8_gl_test_device.h"
#include "platform/d8/gl_device.h"
#include "platform/d8/gl_pipeline.h"

namespace {

using namespace D8;

// The field order and the size are passed to DrawPrimitive as raw memory, so they must stay in
// step with kFvf.
struct VERTEX {
    float x, y, z;
    std::uint32_t color;
    float u, v;
};
constexpr std::uint32_t kFvf = 0x142;

// Render states are 32-bit words, and float states travel as their bit pattern, not as a converted
// number: Bits(1.0f) is 0x3F800000, whereas a cast would give 1.
std::uint32_t Bits(float value) {
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

class GlPipelineTest : public ::testing::Test {
protected:
    // A skip in SetUp keeps the test body from running, so the tests here need no check of their
    // own. It leaves a plain starting point that each test then changes: no depth test, culling or
    // lighting, with the vertex colour as the output.
    void SetUp() override {
        std::string why;
        if (!OpenGlTestDevice(16, adapter, device, backBuffer, why))
            GTEST_SKIP() << "no headless OpenGL 3.3 context: " << why;
        const struct {
            RENDERSTATE state;
            std::uint32_t value;
        } states[] = {{RS_ZENABLE, 0},
                      {RS_CULLMODE, CULL_NONE},
                      {RS_LIGHTING, 0},
                      {RS_COLORWRITEENABLE, 15},
                      {RS_FILLMODE, FILL_SOLID},
                      {RS_STENCILMASK, 0xFFFFFFFF},
                      {RS_STENCILWRITEMASK, 0xFFFFFFFF}};
        for (const auto& s : states) device->SetRenderState(s.state, s.value);
        Stage(0, TOP_SELECTARG1, TA_DIFFUSE, TA_DIFFUSE);
        // A disabled stage ends the chain, so stage 0 alone decides the colour.
        device->SetTextureStageState(1, TSS_COLOROP, TOP_DISABLE);
        // Blue is the background the tests look for where nothing may be drawn. The stencil starts
        // at 0, which the stencil test counts on.
        device->Clear(0, nullptr, CLEAR_TARGET | CLEAR_ZBUFFER | CLEAR_STENCIL, 0xFF0000FF, 1.0f, 0);
    }
    // Gives colour and alpha the same operation and arguments. Point filters without mipmaps make
    // a pixel take exactly one texel, so expected colours need no blending between neighbours.
    void Stage(int stage, std::uint32_t op, std::uint32_t arg1, std::uint32_t arg2) {
        const auto s = static_cast<std::uint32_t>(stage);
        // The first element is spelled as std::pair so that the list has a type to deduce; the
        // others follow it.
        for (auto [type, value] : {std::pair{TSS_COLOROP, op},
                                   {TSS_ALPHAOP, op},
                                   {TSS_COLORARG1, arg1},
                                   {TSS_ALPHAARG1, arg1},
                                   {TSS_COLORARG2, arg2},
                                   {TSS_ALPHAARG2, arg2},
                                   {TSS_TEXCOORDINDEX, s},
                                   {TSS_MAGFILTER, TEXF_POINT},
                                   {TSS_MINFILTER, TEXF_POINT},
                                   {TSS_MIPFILTER, TEXF_NONE}})
            device->SetTextureStageState(s, type, value);
    }
    // A rectangle in clip coordinates at depth z, two triangles.
    void Quad(float x1, float y1, float x2, float y2, float z, std::uint32_t color) {
        // Texture row v = 0 lies along y2, the upper edge when y2 > y1. The corners run top left,
        // top right, bottom left, which is clockwise on the screen; passing x1 > x2 reverses the
        // turn.
        const VERTEX v[6] = {{x1, y2, z, color, 0, 0}, {x2, y2, z, color, 1, 0}, {x1, y1, z, color, 0, 1},
                             {x2, y2, z, color, 1, 0}, {x2, y1, z, color, 1, 1}, {x1, y1, z, color, 0, 1}};
        ASSERT_EQ(device->DrawPrimitive(PT_TRIANGLELIST, 0, 2, v, sizeof(VERTEX), kFvf), D8_OK);
    }
    // Pixel at column x, row y from the top.
    std::uint32_t Pixel(int x, int y) { return ReadPixel(*backBuffer, x, y); }
    // Compares the three low bytes and ignores alpha, so a test that cares about alpha has to
    // check it separately. The tolerance allows for rounding in the colour arithmetic; 0 demands
    // an exact match.
    static void ExpectNear(std::uint32_t actual, std::uint32_t expected, int tolerance = 2) {
        for (int shift : {0, 8, 16}) {
            const int a = static_cast<int>((actual >> shift) & 0xFF),
                      e = static_cast<int>((expected >> shift) & 0xFF);
            EXPECT_LE(std::abs(a - e), tolerance) << std::hex << actual << " vs " << expected;
        }
    }

    std::unique_ptr<DIRECT3D> adapter;
    std::unique_ptr<DEVICE> device;
    std::shared_ptr<SURFACE> backBuffer;
};

TEST_F(GlPipelineTest, TextureModulatedByVertexColour) {
    std::shared_ptr<TEXTURE> texture;
    ASSERT_EQ(device->CreateTexture(2, 2, 1, 0, FMT_A8R8G8B8, POOL_MANAGED, texture), D8_OK);
    LOCKED_RECT locked;
    ASSERT_EQ(texture->LockRect(0, locked, nullptr, 0), D8_OK);
    const std::uint32_t texels[2] = {0xFF808080, 0xFFFFFFFF};  // top row grey, bottom row white
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x)
            std::memcpy(static_cast<std::uint8_t*>(locked.bits) + y * locked.pitch + x * 4, &texels[y], 4);
    texture->UnlockRect(0);
    device->SetTexture(0, texture.get());
    Stage(0, TOP_MODULATE, TA_TEXTURE, TA_DIFFUSE);
    Quad(-1, -1, 1, 1, 0.5f, 0xFF00FF80);
    // Modulation multiplies channel by channel: grey 0x80 times green 0xFF stays 0x80, and times
    // blue 0x80 gives 128 * 128 / 255 = 64, or 0x40. Pixel row 2 lies in the upper half of the 16
    // rows and row 13 in the lower.
    ExpectNear(Pixel(4, 2), 0x008040);  // v = 0 samples the top row
    ExpectNear(Pixel(4, 13), 0x00FF80);
}

// The packed and alpha-only formats sampled through SELECTARG1 TEXTURE: a
// 1 x 1 texture of one word becomes the pixel (alpha included).
TEST_F(GlPipelineTest, PackedAndAlphaOnlyFormatsSample) {
    // Narrow channels must widen to the full range: the 4-bit alpha 8 in 0x80F0 becomes 8 * 17 =
    // 0x88, and the green 15 becomes 0xFF.
    const struct {
        FORMAT format;
        std::uint32_t texel;
        std::uint32_t pixel;
    } cases[] = {
        {FMT_A8, 0x80, 0x80000000},          // alpha over black
        {FMT_R5G6B5, 0xF800, 0xFFFF0000},    // red
        {FMT_A4R4G4B4, 0x80F0, 0x8800FF00},  // green at alpha 8/15
        {FMT_X4R4G4B4, 0x00F0, 0xFF00FF00},  // X reads opaque
        {FMT_X1R5G5B5, 0x001F, 0xFF0000FF},  // blue, opaque
        {FMT_A1R5G5B5, 0x83E0, 0xFF00FF00},  // green, alpha bit
    };
    Stage(0, TOP_SELECTARG1, TA_TEXTURE, TA_DIFFUSE);
    for (const auto& c : cases) {
        std::shared_ptr<TEXTURE> texture;
        ASSERT_EQ(device->CreateTexture(1, 1, 1, 0, c.format, POOL_MANAGED, texture), D8_OK) << c.format;
        LOCKED_RECT locked;
        ASSERT_EQ(texture->LockRect(0, locked, nullptr, 0), D8_OK);
        // Copies just the texel's own bytes. Taking them from the front of a 32-bit word works
        // because the low bytes come first on a little-endian machine.
        std::memcpy(locked.bits, &c.texel, static_cast<size_t>(BytesPerPixel(c.format)));
        texture->UnlockRect(0);
        device->SetTexture(0, texture.get());
        Quad(-1, -1, 1, 1, 0.5f, 0xFFFFFFFF);
        const std::uint32_t pixel = Pixel(8, 8);
        ExpectNear(pixel, c.pixel);
        // ExpectNear leaves alpha out, and alpha is what tells the X formats from the A formats.
        EXPECT_NEAR(static_cast<int>(pixel >> 24), static_cast<int>(c.pixel >> 24), 2) << c.format;
    }
}

// A 4 x 4 DXT1 block whose top texel row is red and the others blue keeps
// its rows the right way up; levels below a block keep their own rows.
TEST_F(GlPipelineTest, Dxt1BlocksKeepTheirRowOrder) {
    if (adapter->CheckDeviceFormat(0, DEVTYPE_HAL, FMT_X8R8G8B8, 0, RTYPE_TEXTURE, FMT_DXT1) != D8_OK)
        GTEST_SKIP() << "no S3TC";
    std::shared_ptr<TEXTURE> texture;
    ASSERT_EQ(device->CreateTexture(4, 4, 1, 0, FMT_DXT1, POOL_MANAGED, texture), D8_OK);
    LOCKED_RECT locked;
    ASSERT_EQ(texture->LockRect(0, locked, nullptr, 0), D8_OK);
    // For a block format the pitch spans a row of blocks: one block of 8 bytes here.
    EXPECT_EQ(locked.pitch, 8);
    // The first two words are the colours 0xF800 and 0x001F, low byte first. Then comes one byte
    // per texel row, two bits per texel: 0x00 picks the first colour four times, and 0x55 picks
    // the second.
    const std::uint8_t block[8] = {0x00, 0xF8, 0x1F, 0x00, 0x00, 0x55, 0x55, 0x55};  // red, blue; row 0 red
    std::memcpy(locked.bits, block, sizeof block);
    texture->UnlockRect(0);
    device->SetTexture(0, texture.get());
    Stage(0, TOP_SELECTARG1, TA_TEXTURE, TA_DIFFUSE);
    Quad(-1, -1, 1, 1, 0.5f, 0xFFFFFFFF);
    // Each texel row covers 4 of the 16 pixel rows, so pixel row 1 shows texel row 0 and pixel row
    // 14 shows texel row 3.
    ExpectNear(Pixel(8, 1), 0xFF0000);
    ExpectNear(Pixel(8, 14), 0x0000FF);

    // The level still stores a whole 4 x 4 block, of which the first two rows count. Flipping the
    // block as if it had four rows would bring in blue rows and lose the red one.
    std::shared_ptr<TEXTURE> small;  // 2 x 2: one block, two rows
    ASSERT_EQ(device->CreateTexture(2, 2, 1, 0, FMT_DXT1, POOL_MANAGED, small), D8_OK);
    ASSERT_EQ(small->LockRect(0, locked, nullptr, 0), D8_OK);
    std::memcpy(locked.bits, block, sizeof block);
    small->UnlockRect(0);
    device->SetTexture(0, small.get());
    Quad(-1, -1, 1, 1, 0.5f, 0xFFFFFFFF);
    ExpectNear(Pixel(8, 2), 0xFF0000);
    ExpectNear(Pixel(8, 13), 0x0000FF);
}

TEST_F(GlPipelineTest, LinearFogAtAKnownDepth) {
    device->SetRenderState(RS_FOGENABLE, 1);
    device->SetRenderState(RS_FOGTABLEMODE, FOG_LINEAR);
    device->SetRenderState(RS_FOGCOLOR, 0x000000);
    // Start and end are floats, so they go through Bits.
    device->SetRenderState(RS_FOGSTART, Bits(0.0f));
    device->SetRenderState(RS_FOGEND, Bits(1.0f));
    // The factor 0.75 keeps three quarters of the white and adds a quarter of the black fog: 0.75
    // * 255 = 191, or 0xBF.
    Quad(-1, -1, 1, 1, 0.25f, 0xFFFFFFFF);
    ExpectNear(Pixel(8, 8), 0xBFBFBF);  // f = (1 - 0.25) / 1
}

// Culling by the turn of the corners as the picture shows them: Quad's
// triangles turn clockwise on the screen (the device's front faces, kept by
// its default CULL_CCW), the quad mirrored across x turns them the other way.
TEST_F(GlPipelineTest, CullModesRemoveTheFacesTurningTheirWayOnTheScreen) {
    const struct {
        std::uint32_t mode;
        bool mirrored;
        bool drawn;
    } cases[] = {{CULL_NONE, false, true}, {CULL_NONE, true, true}, {CULL_CCW, false, true},
                 {CULL_CCW, true, false},  {CULL_CW, false, false}, {CULL_CW, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "cull " << c.mode << (c.mirrored ? " mirrored" : ""));
        // Wipes the previous case's quad, which would otherwise pass for a drawn one when this
        // case culls its own.
        device->Clear(0, nullptr, CLEAR_TARGET, 0xFF0000FF, 1.0f, 0);
        device->SetRenderState(RS_CULLMODE, c.mode);
        if (c.mirrored)
            Quad(1, -1, -1, 1, 0.5f, 0xFFFFFFFF);
        else
            Quad(-1, -1, 1, 1, 0.5f, 0xFFFFFFFF);
        ExpectNear(Pixel(8, 8), c.drawn ? 0xFFFFFF : 0x0000FF, 0);
    }
}

TEST_F(GlPipelineTest, AlphaTestGreater127) {
    device->SetRenderState(RS_ALPHATESTENABLE, 1);
    device->SetRenderState(RS_ALPHAFUNC, CMP_GREATER);
    device->SetRenderState(RS_ALPHAREF, 127);
    // The left half has alpha 0x7F = 127, which is not greater than the reference and is dropped;
    // the right half's 0x80 = 128 passes. The pair pins the comparison as strict.
    Quad(-1, -1, 0, 1, 0.5f, 0x7FFFFFFF);
    Quad(0, -1, 1, 1, 0.5f, 0x80FFFFFF);
    ExpectNear(Pixel(3, 8), 0x0000FF, 0);
    ExpectNear(Pixel(12, 8), 0xFFFFFF, 0);
}

TEST_F(GlPipelineTest, StencilIncrementThenNotEqual) {
    device->SetRenderState(RS_STENCILENABLE, 1);
    device->SetRenderState(RS_STENCILFUNC, CMP_ALWAYS);
    device->SetRenderState(RS_STENCILPASS, STENCILOP_INCR);
    // With colour writes off, the first quad leaves no trace but the stencil, raised from 0 to 1
    // in the left half.
    device->SetRenderState(RS_COLORWRITEENABLE, 0);
    Quad(-1, -1, 0, 1, 0.5f, 0xFFFFFFFF);
    device->SetRenderState(RS_COLORWRITEENABLE, 15);
    device->SetRenderState(RS_STENCILPASS, STENCILOP_KEEP);
    // The second quad covers everything but passes where the stencil differs from the reference 0,
    // so the left half turns red and the right half keeps the blue. KEEP stops it from changing
    // the stencil.
    device->SetRenderState(RS_STENCILFUNC, CMP_NOTEQUAL);
    device->SetRenderState(RS_STENCILREF, 0);
    Quad(-1, -1, 1, 1, 0.5f, 0xFFFF0000);
    ExpectNear(Pixel(3, 8), 0xFF0000, 0);
    ExpectNear(Pixel(12, 8), 0x0000FF, 0);
}

// A second identical draw sends no uniform; a changed texture factor sends
// just that one, and the pixel follows it.
TEST_F(GlPipelineTest, UniformsAreSentOnlyWhenChanged) {
    Stage(0, TOP_SELECTARG1, TA_TFACTOR, TA_DIFFUSE);
    device->SetRenderState(RS_TEXTUREFACTOR, 0xFF00FF00);
    GL_PIPELINE_COUNTS before, after;
    Quad(-1, -1, 1, 1, 0.5f, 0xFFFFFFFF);
    // The counts are taken after a first draw, since that one has to send the initial values. The
    // comparisons below are differences from this point.
    ASSERT_TRUE(GetGlPipelineCounts(*device, before));
    EXPECT_GT(before.uniformsSent, 0u);
    Quad(-1, -1, 1, 1, 0.5f, 0xFFFFFFFF);
    ASSERT_TRUE(GetGlPipelineCounts(*device, after));
    EXPECT_EQ(after.uniformsSent, before.uniformsSent);
    device->SetRenderState(RS_TEXTUREFACTOR, 0xFFFF0000);
    Quad(-1, -1, 1, 1, 0.5f, 0xFFFFFFFF);
    ASSERT_TRUE(GetGlPipelineCounts(*device, after));
    EXPECT_EQ(after.uniformsSent, before.uniformsSent + 1);
    ExpectNear(Pixel(8, 8), 0xFF0000);
}

// A cube map looked up by a three-float coordinate set: each axis finds its
// face in Direct3D's order, and the +X face's top row is looked up towards +Y
// (sc = -z, tc = -y on +X, as in the device's face table).
TEST_F(GlPipelineTest, CubeFacesInDirect3DOrderAndOrientation) {
    std::shared_ptr<CUBE_TEXTURE> cube;
    ASSERT_EQ(device->CreateCubeTexture(2, 1, 0, FMT_X8R8G8B8, POOL_MANAGED, cube), D8_OK);
    // One colour per face, indexed by the face number, so a lookup landing on the wrong face shows
    // which one it hit.
    const std::uint32_t colours[6] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0x00FFFF, 0xFF00FF};
    for (std::uint32_t face = 0; face < 6; ++face) {
        LOCKED_RECT locked;
        ASSERT_EQ(cube->LockRect(static_cast<CUBEMAP_FACE>(face), 0, locked, nullptr, 0), D8_OK);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 2; ++x) {
                // Grey in the lower row of face 0 makes that face's vertical orientation visible;
                // the other faces are uniform and test just the order.
                const std::uint32_t texel =
                    face == 0 && y == 1 ? 0x808080u : colours[face];  // +X: bottom row grey
                std::memcpy(static_cast<std::uint8_t*>(locked.bits) + y * locked.pitch + x * 4, &texel, 4);
            }
        cube->UnlockRect(static_cast<CUBEMAP_FACE>(face), 0);
    }
    device->SetTexture(0, cube.get());
    Stage(0, TOP_SELECTARG1, TA_TEXTURE, TA_DIFFUSE);
    struct CUBE_VERTEX {
        float x, y, z;
        std::uint32_t color;
        float u, v, w;
    };
    // On +X, v = 0.5 gives tc = -0.5 and the row coordinate (-0.5 + 1) / 2 = 0.25, the red top
    // row; v = -0.5 gives 0.75, the grey bottom row.
    const struct {
        float u, v, w;
        std::uint32_t expected;
    } lookups[] = {{1, 0.5f, 0, 0xFF0000}, {1, -0.5f, 0, 0x808080}, {-1, 0, 0, 0x00FF00}, {0, 1, 0, 0x0000FF},
                   {0, -1, 0, 0xFFFF00},   {0, 0, 1, 0x00FFFF},     {0, 0, -1, 0xFF00FF}};
    for (const auto& l : lookups) {
        // One oversized triangle covers the whole clip square. Its three corners carry the same
        // direction, so interpolation changes nothing and every pixel makes the same lookup. It
        // turns counterclockwise on the screen, so it needs the CULL_NONE from SetUp.
        const CUBE_VERTEX v[3] = {{-1, -1, 0.5f, 0xFFFFFFFF, l.u, l.v, l.w},
                                  {3, -1, 0.5f, 0xFFFFFFFF, l.u, l.v, l.w},
                                  {-1, 3, 0.5f, 0xFFFFFFFF, l.u, l.v, l.w}};
        // The extra flag announces the third coordinate float, in line with the larger CUBE_VERTEX
        // stride.
        ASSERT_EQ(device->DrawPrimitive(PT_TRIANGLELIST, 0, 1, v, sizeof(CUBE_VERTEX), kFvf | 0x10000u),
                  D8_OK);
        ExpectNear(Pixel(8, 8), l.expected);
    }
    // Takes the cube off the stage before the local pointer to it goes away.
    device->SetTexture(0, nullptr);
}

// Builds keys from plain state arrays, so it needs neither a device nor a GL context. States that
// select different shader code must change the key, while values sent as uniforms must not, or
// each new value would call for another program.
TEST(PipelineKey, HoldsOnlyWhatChangesTheCode) {
    std::uint32_t rs[256] = {};
    std::uint32_t ss[8][32] = {};
    ss[0][TSS_COLOROP] = TOP_MODULATE;
    ss[0][TSS_ALPHAOP] = TOP_SELECTARG1;
    ss[0][TSS_COLORARG1] = TA_TEXTURE;
    // 666 is no valid argument or coordinate index. The key turns it into defined values, a zero
    // argument and no coordinate source, rather than carrying it along.
    ss[0][TSS_COLORARG2] = 666;
    ss[0][TSS_TEXCOORDINDEX] = 666;
    ss[1][TSS_COLOROP] = TOP_DISABLE;
    ss[2][TSS_COLOROP] = TOP_MODULATE;  // after a disabled stage: not part of the key
    const bool textured[8] = {true};
    const bool lights[8] = {};
    const std::uint32_t types[8] = {};
    const PIPELINE_KEY key = MakePipelineKey(kFvf, rs, ss, textured, lights, types, true);
    EXPECT_EQ(key.stages[0].colorArg2, kZeroArgument);
    EXPECT_EQ(key.stages[0].source, COORDINATES_NONE);
    // The disabled stage 1 ends the chain, so stage 2's MODULATE is stored as 0 and cannot split
    // otherwise equal keys.
    EXPECT_EQ(key.stages[2].colorOp, 0);
    rs[RS_TEXTUREFACTOR] = 0x12345678;
    rs[RS_ALPHAREF] = 99;
    rs[RS_FOGSTART] = Bits(3.0f);
    EXPECT_TRUE(MakePipelineKey(kFvf, rs, ss, textured, lights, types, true) == key) << "uniforms only";
    // Switching the alpha test on with a comparison adds code to the shader, so this time the key
    // has to differ.
    rs[RS_ALPHATESTENABLE] = 1;
    rs[RS_ALPHAFUNC] = CMP_GREATER;
    EXPECT_FALSE(MakePipelineKey(kFvf, rs, ss, textured, lights, types, true) == key);
    // Uses the key made before the later state changes: stage 0 still samples its texture, and the
    // zero argument appears as a constant in the text.
    const std::string fragment = GenerateFragmentProgram(key);
    EXPECT_NE(fragment.find("texture(uTex0"), std::string::npos);
    EXPECT_NE(fragment.find("vec4(0.0)"), std::string::npos) << "the invalid argument reads zero";
}

}  // namespace
