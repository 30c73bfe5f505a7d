// The OpenGL back-end of the device layer keeps the device's conventions:
// top-left viewports, clockwise front faces, depth 0..1, saturating and
// wrapping stencil increments, the 16-bit formats' words. Headless (EGL).

#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "platform/d8/gl_device.h"

namespace {

using namespace D8;

class GlDeviceTest : public ::testing::Test {
protected:
    // GTEST_SKIP leaves this function alone, not the test that called it, so each test checks
    // IsSkipped() right after Make before it touches the device.
    void Make(FORMAT backBuffer, std::uint32_t width = 800, std::uint32_t height = 600) {
        std::string why;
        adapter = CreateGlDirect3D(&why);
        if (!adapter)
            GTEST_SKIP() << "no headless OpenGL 3.3 context: " << why;
        PRESENT_PARAMETERS parameters;
        parameters.backBufferWidth = width;
        parameters.backBufferHeight = height;
        parameters.backBufferFormat = backBuffer;
        parameters.autoDepthStencilFormat = FMT_D24S8;
        ASSERT_EQ(adapter->CreateDevice(0, DEVTYPE_HAL, nullptr, 0, parameters, device), D8_OK);
        ASSERT_EQ(device->GetBackBuffer(0, backBufferSurface), D8_OK);
    }
    // The value starts at 0 because glGetIntegerv writes nothing when it rejects the name.
    static GLint Integer(GLenum name) {
        GLint value = 0;
        glGetIntegerv(name, &value);
        return value;
    }

    // Members are destroyed in reverse order: the surface reference goes first, then the device,
    // then the adapter that created it.
    std::unique_ptr<DIRECT3D> adapter;
    std::unique_ptr<DEVICE> device;
    std::shared_ptr<SURFACE> backBufferSurface;
};

TEST(GlSwapInterval, TheSwapIntervalFollowsThePresentationParameters) {
    struct CASE {
        std::uint32_t windowed;
        std::uint32_t swapEffect;
        std::uint32_t interval;
        int expected;
    };
    // In a window the swap effect decides: COPY_VSYNC waits for one refresh and DISCARD for none.
    // In full screen, with the same DISCARD, the presentation interval decides: the default gives
    // 1 and IMMEDIATE gives 0.
    for (const CASE& c : {CASE{1, SWAPEFFECT_COPY_VSYNC, PRESENT_INTERVAL_DEFAULT, 1},
                          CASE{1, SWAPEFFECT_DISCARD, PRESENT_INTERVAL_DEFAULT, 0},
                          CASE{0, SWAPEFFECT_DISCARD, PRESENT_INTERVAL_DEFAULT, 1},
                          CASE{0, SWAPEFFECT_DISCARD, PRESENT_INTERVAL_IMMEDIATE, 0}}) {
        PRESENT_PARAMETERS parameters;
        parameters.windowed = c.windowed;
        parameters.swapEffect = c.swapEffect;
        parameters.fullScreenPresentationInterval = c.interval;
        EXPECT_EQ(SwapIntervalFor(parameters), c.expected)
            << c.windowed << " " << c.swapEffect << " " << c.interval;
    }
}

TEST_F(GlDeviceTest, StatesFollowTheDeviceConventions) {
    Make(FMT_A8R8G8B8);
    if (IsSkipped())
        return;
    EXPECT_EQ(Integer(GL_FRONT_FACE), GL_CW) << "clockwise as the picture shows it";
    EXPECT_EQ(Integer(GL_CLIP_DEPTH_MODE), GL_ZERO_TO_ONE);
    // Each row sets one device state and reads back the GL value it must turn into. Names do not
    // map one to one: GL_INCR clamps, so it serves INCRSAT, while the plain INCR wraps and needs
    // GL_INCR_WRAP. With clockwise fronts, culling counterclockwise faces means culling GL_BACK.
    const struct {
        RENDERSTATE state;
        std::uint32_t value;
        GLenum query;
        GLint expected;
    } cases[] = {
        {RS_STENCILPASS, STENCILOP_INCRSAT, GL_STENCIL_PASS_DEPTH_PASS, GL_INCR},
        {RS_STENCILPASS, STENCILOP_INCR, GL_STENCIL_PASS_DEPTH_PASS, GL_INCR_WRAP},
        {RS_STENCILFAIL, STENCILOP_DECR, GL_STENCIL_FAIL, GL_DECR_WRAP},
        {RS_CULLMODE, CULL_CCW, GL_CULL_FACE_MODE, GL_BACK},
        {RS_CULLMODE, CULL_CW, GL_CULL_FACE_MODE, GL_FRONT},
        {RS_ZFUNC, CMP_LESSEQUAL, GL_DEPTH_FUNC, GL_LEQUAL},
        {RS_SRCBLEND, BLEND_SRCALPHA, GL_BLEND_SRC_RGB, GL_SRC_ALPHA},
        {RS_BLENDOP, BLENDOP_REVSUBTRACT, GL_BLEND_EQUATION_RGB, GL_FUNC_REVERSE_SUBTRACT},
        {RS_STENCILWRITEMASK, 0x0F, GL_STENCIL_WRITEMASK, 0x0F},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(device->SetRenderState(c.state, c.value), D8_OK);
        EXPECT_EQ(Integer(c.query), c.expected) << c.state << " = " << c.value;
    }
    // CULL_NONE has no matching GL face mode, so it has to show as the culling switch being off.
    device->SetRenderState(RS_CULLMODE, CULL_NONE);
    EXPECT_FALSE(glIsEnabled(GL_CULL_FACE));

    // The viewport's top-left origin becomes GL's bottom-left one.
    ASSERT_EQ(device->SetViewport({100, 50, 400, 300, 0.0f, 1.0f}), D8_OK);
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[0], 100);
    // GL measures from the bottom edge: 600 rows less the top offset 50 and the height 300 puts
    // the lower edge at 250.
    EXPECT_EQ(viewport[1], 600 - 50 - 300);
    EXPECT_EQ(viewport[2], 400);
    EXPECT_EQ(viewport[3], 300);
    // The right edge would lie at 700 + 400 = 1100, beyond the 800-pixel target, and the call is
    // refused.
    EXPECT_EQ(device->SetViewport({700, 0, 400, 300, 0.0f, 1.0f}), D8ERR_INVALIDCALL);
}

TEST_F(GlDeviceTest, SixteenBitBackBufferKeepsItsWords) {
    Make(FMT_R5G6B5, 64, 32);
    if (IsSkipped())
        return;
    // Count 0 with no rectangles clears the whole target to blue; the next clear paints the top 8
    // rows red. Different colours at the two ends reveal a picture read back upside down.
    device->Clear(0, nullptr, CLEAR_TARGET, 0xFF0000FF, 1.0f, 0);
    const RECT top{0, 0, 64, 8};
    device->Clear(1, &top, CLEAR_TARGET, 0xFFFF0000, 1.0f, 0);
    LOCKED_RECT locked;
    ASSERT_EQ(backBufferSurface->LockRect(locked, nullptr, LOCK_READONLY), D8_OK);
    // 64 pixels of 2 bytes each.
    EXPECT_EQ(locked.pitch, 128);
    std::uint16_t first, last;
    std::memcpy(&first, locked.bits, 2);
    // Row 31, column 63 starts at byte 31 * 128 + 126 = 4094, the last word of the 4096-byte
    // picture.
    std::memcpy(&last, static_cast<std::uint8_t*>(locked.bits) + 31 * locked.pitch + 63 * 2, 2);
    EXPECT_EQ(first, 0xF800) << "red, top row first";
    EXPECT_EQ(last, 0x001F);
    backBufferSurface->UnlockRect();
}

// A second adapter made and dropped while a device lives (a probe of the
// limits, as a new renderer list makes) leaves the device drawing.
TEST_F(GlDeviceTest, AnAdapterMadeWhileADeviceLivesLeavesItDrawing) {
    Make(FMT_A8R8G8B8, 16, 16);
    if (IsSkipped())
        return;
    // The returned pointer is a temporary, so the second adapter is already destroyed when the
    // next statement clears. The clear then shows whether the first device still reaches its own
    // context.
    ASSERT_NE(CreateGlDirect3D(), nullptr);
    device->Clear(0, nullptr, CLEAR_TARGET, 0xFF00FF00, 1.0f, 0);
    LOCKED_RECT locked;
    ASSERT_EQ(backBufferSurface->LockRect(locked, nullptr, LOCK_READONLY), D8_OK);
    std::uint32_t pixel = 0;
    std::memcpy(&pixel, locked.bits, 4);
    // The mask leaves alpha out and compares the colour bytes.
    EXPECT_EQ(pixel & 0xFFFFFFu, 0x00FF00u);
    backBufferSurface->UnlockRect();
}

TEST_F(GlDeviceTest, TexturesTakeLockedPixels) {
    Make(FMT_X8R8G8B8, 16, 16);
    if (IsSkipped())
        return;
    std::shared_ptr<TEXTURE> texture;
    ASSERT_EQ(device->CreateTexture(8, 4, 0, 0, FMT_A4R4G4B4, POOL_MANAGED, texture), D8_OK);
    // Level count 0 asks for the full chain: 8x4, 4x2, 2x1 and 1x1 make four levels, so level 3 is
    // the single texel checked below.
    EXPECT_EQ(texture->GetLevelCount(), 4u);
    SURFACE_DESC desc;
    ASSERT_EQ(texture->GetLevelDesc(3, desc), D8_OK);
    EXPECT_EQ(desc.width, 1u);
    EXPECT_EQ(desc.height, 1u);
    LOCKED_RECT locked;
    ASSERT_EQ(texture->LockRect(0, locked, nullptr, 0), D8_OK);
    // The refused second lock must leave the first one valid, which the successful unlock after it
    // confirms.
    EXPECT_EQ(texture->LockRect(0, locked, nullptr, 0), D8ERR_INVALIDCALL) << "one lock at a time";
    EXPECT_EQ(texture->UnlockRect(0), D8_OK);
    EXPECT_EQ(device->SetTexture(0, texture.get()), D8_OK);
    EXPECT_EQ(device->CreateTexture(1u << 20, 4, 1, 0, FMT_A8R8G8B8, POOL_MANAGED, texture),
              D8ERR_INVALIDCALL);
}

}  // namespace

namespace {

// A lock of a rectangle sends only that rectangle to GL: bytes written
// beside it through the same memory stay behind until a lock covers them.
TEST_F(GlDeviceTest, ARectangleLockSendsOnlyItsRectangle) {
    Make(FMT_X8R8G8B8, 16, 16);
    if (IsSkipped())
        return;
    std::shared_ptr<TEXTURE> texture;
    ASSERT_EQ(device->CreateTexture(8, 4, 1, 0, FMT_A8R8G8B8, POOL_MANAGED, texture), D8_OK);
    LOCKED_RECT locked;
    ASSERT_EQ(texture->LockRect(0, locked, nullptr, 0), D8_OK);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x) {
            // Each texel carries its own index, so a misplaced one can be told apart: x = 3, y = 2
            // holds 0xFF000013.
            const std::uint32_t word = 0xFF000000u | static_cast<std::uint32_t>(y * 8 + x);
            std::memcpy(static_cast<std::uint8_t*>(locked.bits) + y * locked.pitch + x * 4, &word, 4);
        }
    ASSERT_EQ(texture->UnlockRect(0), D8_OK);
    // Right and bottom are exclusive: the rectangle covers columns 2 to 4 and rows 1 and 2.
    const RECT rect{2, 1, 5, 3};
    ASSERT_EQ(texture->LockRect(0, locked, &rect, 0), D8_OK);
    // The pointer starts at the rectangle's corner, texel (2, 1), while the pitch remains that of
    // the whole level. Rows -1 and 2 of the loop below are therefore texture rows 0 and 3, both
    // outside the rectangle.
    auto* bits = static_cast<std::uint8_t*>(locked.bits);
    for (int y = -1; y < 3; ++y)  // row -1 lies outside the rectangle
        for (int x = 0; x < 3; ++x) {
            // y + 1 is the texture's row number, which is what the expected value further down
            // uses.
            const std::uint32_t word = 0xFF00AA00u | static_cast<std::uint32_t>(y + 1);
            std::memcpy(bits + y * locked.pitch + x * 4, &word, 4);
        }
    ASSERT_EQ(texture->UnlockRect(0), D8_OK);
    std::uint32_t gl[4][8] = {};
    // Reads the texture bound to the active unit, so it relies on the upload having left this one
    // bound. BGRA with the reversed packed type gives words in the 0xAARRGGBB layout that were
    // written.
    glGetTexImage(GL_TEXTURE_2D, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, gl);
    for (int y = 0; y < 4; ++y)  // GL rows run bottom up
        for (int x = 0; x < 8; ++x) {
            const bool inside = x >= 2 && x < 5 && y >= 1 && y < 3;
            const std::uint32_t expected = inside ? 0xFF00AA00u | static_cast<std::uint32_t>(y)
                                                  : 0xFF000000u | static_cast<std::uint32_t>(y * 8 + x);
            EXPECT_EQ(gl[3 - y][x], expected) << x << "," << y;
        }
}

}  // namespace
