/*
 * Exercises the renderer's life from being offered to being shut down, plus two small maths
 * helpers, with recording adapters standing in for a graphics device. Some tests install a
 * SCOPED_RECORDING_SOURCE and create or enumerate interfaces themselves; others call Open(), which
 * installs its own source and fills `d8`. Adapters are built from the fixture's `config`, so a
 * test edits it before the interface that should see the change is made. The interface list,
 * console variables and settings are shared by the whole process, so tests count relative to a
 * starting value or undo what they set. Those that go through RENDER::Setup end with
 * RENDER::Shutdown, after which their interface pointer is dead.
 */
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "console/language/command_language.h"
#include "console/language/console_registry.h"
#include "core/base/fatal_error.h"
#include "core/maths/color.h"
#include "core/maths/vector.h"
#include "d8_test_support.h"
#include "render/frontend/render_frontend.h"
#include "render/frontend/render_variables.h"
#include "render_d8/d8_creator.h"
#include "render_d8/d8_variables.h"
#include "vfs/streams/streams.h"
#include "vfs/vfs.h"

namespace {

// Adds the matches of two name patterns, so a variable outside both prefixes, such as
// r_phong_enabled, has to be checked separately.
int RegisteredD8Variables() {
    return CONSOLE::FindVariables("d8_*").Count() + CONSOLE::FindVariables("kludge_*").Count();
}

// The switch is read when D8CreateInterface runs: with xd8render at 1 the list stays as it was,
// and once the inner scope sets it back to 0 the same call adds one entry.
TEST_F(D8Test, SwitchedOffRendererIsNotOffered) {
    SCOPED_RECORDING_SOURCE recording(config);
    const int before = RENDER::GetInterfaceList().Count();
    {
        SCOPED_SETTING off("xd8render", "1");
        RENDER::D8CreateInterface();
        EXPECT_EQ(RENDER::GetInterfaceList().Count(), before);
    }
    RENDER::D8CreateInterface();
    ASSERT_EQ(RENDER::GetInterfaceList().Count(), before + 1);
    // New entries go to the end, so index `before` is the one just added. Deleting the interface
    // also takes it out of the list, which the next check relies on.
    delete RENDER::GetInterfaceList()[before];
    EXPECT_EQ(RENDER::GetInterfaceList().Count(), before);
}

// An empty mode list alone does not rule the adapter out; clearing caps2 as well does. The source
// holds `config` by reference, so the second D8CreateInterface call sees the changed caps without
// a new source.
TEST_F(D8Test, AdapterWithoutModesStaysOfferedWhenItRendersWindowed) {
    SCOPED_RECORDING_SOURCE recording(config);
    config.modes.clear();
    const int before = RENDER::GetInterfaceList().Count();
    RENDER::D8CreateInterface();
    ASSERT_EQ(RENDER::GetInterfaceList().Count(), before + 1);
    delete RENDER::GetInterfaceList()[before];
    config.caps.caps2 = 0;
    RENDER::D8CreateInterface();
    EXPECT_EQ(RENDER::GetInterfaceList().Count(), before);
}

// The console variables are shared by the living interfaces: the first one registers them, a
// second adds no duplicates, and they go away with the last. Destroying the second while the first
// lives must therefore leave the count unchanged.
TEST_F(D8Test, VariablesLiveWhileAnInterfaceDoes) {
    SCOPED_RECORDING_SOURCE recording(config);
    // An interface left over from an earlier test would have registered the variables already, so
    // the test stops here if one is still alive.
    ASSERT_EQ(RENDER::GetD8InterfaceCount(), 0);
    EXPECT_EQ(RegisteredD8Variables(), 0);
    auto first = std::make_unique<RENDER::D8_INTERFACE>();
    const int registered = RegisteredD8Variables();
    // The sum follows the two patterns of RegisteredD8Variables: 22 names starting with d8_ and 4
    // starting with kludge_. Adding or removing such a variable means changing this number.
    EXPECT_EQ(registered, 22 + 4);
    EXPECT_EQ(CONSOLE::FindVariables("r_phong_enabled").Count(), 1);
    auto second = std::make_unique<RENDER::D8_INTERFACE>();
    EXPECT_EQ(RegisteredD8Variables(), registered);
    second.reset();
    EXPECT_EQ(RegisteredD8Variables(), registered);
    first.reset();
    EXPECT_EQ(RegisteredD8Variables(), 0);
    EXPECT_EQ(CONSOLE::FindVariables("r_phong_enabled").Count(), 0);
}

TEST_F(D8Test, MeshAndControllerSwitchesReachTheScene) {
    SCOPED_RECORDING_SOURCE recording(config);
    auto d8 = std::make_unique<RENDER::D8_INTERFACE>();
    // Held by reference, so the reads below see values written by later console commands. A copy
    // would keep the old ones.
    const RENDER::RENDER_VARIABLES& scene = RENDER::GetRenderVariables();
    CONSOLE::Execute("kludge_norm 1", 1);
    CONSOLE::Execute("kludge_nopc 1", 1);
    EXPECT_EQ(scene.kludgeNorm, 1);
    EXPECT_EQ(scene.kludgeNopc, 1);
    CONSOLE::Execute("kludge_norm 0", 1);
    CONSOLE::Execute("kludge_nopc 0", 1);
    EXPECT_EQ(scene.kludgeNorm, 0);
    EXPECT_EQ(scene.kludgeNopc, 0);
}

// An unknown class name must raise ClassNotFoundException, with a message that gives the renderer
// and the requested class. FAIL() returns from the test when nothing is thrown, and an exception
// of another type is not caught here and fails the test too.
TEST_F(D8Test, UnknownShaderAndLightClassesRaise) {
    Open();
    try {
        d8->CreateShader("NOSUCH", nullptr);
        FAIL();
    } catch (const CORE::ClassNotFoundException& e) {
        EXPECT_STREQ(e.Message().c_str(), "D8_RENDER/NOSUCH: unknown shader class");
    }
    RENDER::LIGHT_DESC desc;
    desc.lightClass = "DARK";
    try {
        d8->CreateLight(desc);
        FAIL();
    } catch (const CORE::ClassNotFoundException& e) {
        EXPECT_STREQ(e.Message().c_str(), "D8_RENDER/DARK: unknown magic light class");
    }
}

TEST(D8Helpers, ColorToARGBAndVector3Lerp) {
    // Channels are clamped to 0..1, scaled by 255 and rounded: 1.2 gives FF, -0.1 gives 00, and
    // 0.5 gives 127.5, which becomes 128 or 80 in hex. Alpha goes to the top byte although it is
    // the last argument.
    EXPECT_EQ(ColorToARGB(1.2f, -0.1f, 0.5f, 1.0f), 0xFFFF0080u);
    // 0.33 * 255 is 84.15, so alpha becomes 84 and the other channels stay zero.
    EXPECT_EQ(ColorToARGB(0.0f, 0.0f, 0.0f, 0.33f), 84u << 24);
    VECTOR3 out;
    // A quarter of the way from the first vector to the second: 0 + 0.25 * 4 = 1, 4 - 0.25 * 4 = 3
    // and -8 + 0.25 * 16 = -4.
    Vector3Lerp(out, 0.25f, VECTOR3{0, 4, -8}, VECTOR3{4, 0, 8});
    EXPECT_FLOAT_EQ(out.x, 1.0f);
    EXPECT_FLOAT_EQ(out.y, 3.0f);
    EXPECT_FLOAT_EQ(out.z, -4.0f);
}

}  // namespace

namespace {

// The front-end finds the renderer through its creator, opens it and reads
// its capabilities and pixel format.
TEST_F(D8Test, FrontEndChoosesAndOpensTheRenderer) {
    SCOPED_RECORDING_SOURCE recording(config);
    RENDER::EnumerateInterfaces();
    RENDER::D8_INTERFACE* offered = nullptr;
    // The list can hold interfaces of other types, so the cast picks out this renderer; with
    // several matches the last one wins.
    for (RENDER::INTERFACE* candidate : RENDER::GetInterfaceList())
        if (auto* d8candidate = dynamic_cast<RENDER::D8_INTERFACE*>(candidate))
            offered = d8candidate;
    ASSERT_NE(offered, nullptr);
    const CORE::STRING name = offered->name;
    RENDER::Setup(name, -1, nullptr, RENDER::SETTINGS());
    EXPECT_EQ(RENDER::GetInterface(), offered);
    EXPECT_EQ(RENDER::GetPixelFormat().redBits, 8);
    EXPECT_EQ(RENDER::GetCaps().maxTextureUnits, 4);
    RENDER::BeginScene();
    RENDER::EndScene();
    RENDER::Present();
    RENDER::Shutdown();
    // Shutdown destroys the interface the front-end was using, so `offered` must not be touched
    // from here on.
    EXPECT_EQ(RENDER::GetD8InterfaceCount(), 0);
}

TEST_F(D8Test, RenderTargetWithoutVideoMemoryKeepsTheBackBuffer) {
    Open();
    RENDER::TEXTURE* texture = d8->CreateTexture();
    texture->LoadEmpty(64, 32);
    // Set after LoadEmpty, so that the texture exists and the shortage is first met when it
    // becomes the render target.
    Adapter().Config().outOfVideoMemory = true;
    d8->SetRenderTarget(texture);
    // The last logged call restores a viewport of 800 by 600, the back buffer's size. A switch to
    // the texture would have ended with 64 by 32.
    EXPECT_EQ(Log().Lines().back(), "SetViewport(0, 0, 800, 600, 0, 1)");
    // The target is cleared before the texture is deleted, so the renderer is not left with a
    // pointer to a freed texture.
    d8->SetRenderTarget(nullptr);
    delete texture;
}

}  // namespace

namespace {

TEST_F(D8Test, WaterNeedsTheSettingAndShaders) {
    SCOPED_RECORDING_SOURCE recording(config);
    SCOPED_SETTING water("enablewater", "1");
    RENDER::EnumerateInterfaces();
    RENDER::INTERFACE* offered = RENDER::GetInterfaceList()[RENDER::GetInterfaceList().Count() - 1];
    RENDER::Setup(offered->name, -1, nullptr, RENDER::SETTINGS());
    EXPECT_TRUE(offered->IsWaterEnabled());
    // SetWaterEnabled and SwitchWater are two separate ways to the same state; both are turned off
    // and on again, and the interface is asked after each call.
    RENDER::SetWaterEnabled(false);
    EXPECT_FALSE(offered->IsWaterEnabled());
    RENDER::SetWaterEnabled(true);
    EXPECT_TRUE(offered->IsWaterEnabled());
    // Offered, the renderer is the front-end's water switch (the world
    // loader's).
    RENDER::SwitchWater(false);
    EXPECT_FALSE(offered->IsWaterEnabled());
    RENDER::SwitchWater(true);
    EXPECT_TRUE(offered->IsWaterEnabled());
    RENDER::Shutdown();
    // The interface is gone after Shutdown, so the state is read through the front-end's flag,
    // which must have been cleared.
    EXPECT_FALSE(RENDER::IsWaterEnabledFlag());
}

}  // namespace

namespace {

// Sets up the last renderer offered (the device layer's) and answers it.
RENDER::D8_INTERFACE* SetUpLastOffered() {
    RENDER::EnumerateInterfaces();
    RENDER::INTERFACE* offered = RENDER::GetInterfaceList()[RENDER::GetInterfaceList().Count() - 1];
    RENDER::Setup(offered->name, -1, nullptr, RENDER::SETTINGS());
    // Gives null when the last entry is of another type, so callers assert on the result. The
    // front-end keeps ownership, and callers end with RENDER::Shutdown instead of deleting the
    // pointer.
    return dynamic_cast<RENDER::D8_INTERFACE*>(offered);
}

// A 4-edge cube of three levels whose data bytes all differ from their
// neighbours.
constexpr std::size_t kCubeFace = 64 + 16 + 4;
// A face takes 4*4*4 + 2*2*4 + 1*4 = 84 bytes, so six need 504 after the 128-byte header. Steps of
// 7 modulo 256 make the faces start with different bytes (0, 76, 152, 228, 48, 124), so a copy
// from the wrong face shows up.
std::vector<std::uint8_t> PatternedCube() {
    std::vector<std::uint8_t> file = MakeDds(4, 3, 6 * kCubeFace);
    for (std::size_t i = 128; i < file.size(); ++i) file[i] = static_cast<std::uint8_t>((i - 128) * 7);
    return file;
}

// With water on, the renormalisation cube is a 128-edge X8R8G8B8 cube whose
// +X face holds the texel formula; with water off there is none.
TEST_F(D8Test, RenormalisationCubeFollowsWater) {
    SCOPED_RECORDING_SOURCE recording(config);
    SCOPED_SETTING water("enablewater", "1");
    RENDER::D8_INTERFACE* d8Offered = SetUpLastOffered();
    ASSERT_NE(d8Offered, nullptr);
    ASSERT_TRUE(d8Offered->IsWaterEnabled());
    d8Offered->CreateRenormalizeCube();
    const std::shared_ptr<D8::CUBE_TEXTURE> cube = d8Offered->GetRenormalizeCube();
    ASSERT_TRUE(cube);
    D8::SURFACE_DESC desc;
    ASSERT_FALSE(D8::Failed(cube->GetLevelDesc(0, desc)));
    EXPECT_EQ(desc.width, 128u);
    EXPECT_EQ(desc.format, D8::FMT_X8R8G8B8);
    D8::LOCKED_RECT locked;
    ASSERT_FALSE(
        D8::Failed(cube->LockRect(D8::CUBEMAP_FACE_POSITIVE_X, 0, locked, nullptr, D8::LOCK_READONLY)));
    std::uint32_t texel = 0;
    // Reads texel (63, 63), next to the middle of the face, stepping rows by the locked pitch,
    // which need not equal 128 * 4. There the direction is almost exactly +X, hence a red near its
    // maximum and green and blue near the midpoint 80 hex.
    std::memcpy(&texel, static_cast<std::uint8_t*>(locked.bits) + 63 * locked.pitch + 63 * 4, 4);
    cube->UnlockRect(D8::CUBEMAP_FACE_POSITIVE_X, 0);
    EXPECT_EQ(texel, 0xFFFE8080u);
    RENDER::SetWaterEnabled(false);
    // The cube is brought in line with the water state by this call, so it is repeated after the
    // switch; the getter must then give null.
    d8Offered->CreateRenormalizeCube();
    EXPECT_FALSE(d8Offered->GetRenormalizeCube());
    RENDER::Shutdown();
}

}  // namespace

namespace {

// A 4-edge cube of three levels on a device without mipmapped cube maps:
// level 0 of every face is copied from its own place in the file, the
// skipped levels still advance the data. A file cut short is refused by name.
TEST_F(D8Test, ReflectionCubeCopiesEachFaceFromTheDds) {
    SCOPED_RECORDING_SOURCE recording(config);
    SCOPED_SETTING water("enablewater", "1");
    RENDER::D8_INTERFACE* d8Offered = SetUpLastOffered();
    ASSERT_NE(d8Offered, nullptr);
    std::vector<std::uint8_t> file = PatternedCube();
    d8Offered->LoadReflectionCubeData(file.data(), file.size(), "sky.dds");
    const std::shared_ptr<D8::CUBE_TEXTURE> cube = d8Offered->GetReflectionCube();
    ASSERT_TRUE(cube);
    D8::SURFACE_DESC desc;
    ASSERT_FALSE(D8::Failed(cube->GetLevelDesc(0, desc)));
    EXPECT_EQ(desc.width, 4u);
    EXPECT_EQ(desc.format, D8::FMT_X8R8G8B8);
    for (int face = 0; face < 6; ++face) {
        const auto which = static_cast<D8::CUBEMAP_FACE>(face);
        D8::LOCKED_RECT locked;
        ASSERT_FALSE(D8::Failed(cube->LockRect(which, 0, locked, nullptr, D8::LOCK_READONLY)));
        for (int row = 0; row < 4; ++row)
            EXPECT_EQ(std::memcmp(static_cast<std::uint8_t*>(locked.bits) + row * locked.pitch,
                                  &file[128 + face * kCubeFace + static_cast<std::size_t>(row) * 16], 16),
                      0)
                << "face " << face << " row " << row;
        cube->UnlockRect(which, 0);
    }
    // Leaves 503 of the 504 data bytes, the smallest shortage there can be.
    file.resize(file.size() - 1);
    // The statement runs in a child process, so the replaced fatal handler and the exit do not
    // touch this one. The handler writes the text to stderr, where the expected message is looked
    // for, and exits with 3 to tell this end from a crash.
    EXPECT_EXIT(
        {
            CORE::SetFatalHandler([](const char* text) {
                std::fputs(text, stderr);
                std::_Exit(3);
            });
            d8Offered->LoadReflectionCubeData(file.data(), file.size(), "sky.dds");
        },
        ::testing::ExitedWithCode(3), "sky.dds: invalid DDS -- too short file, 504 bytes of image expected");
    RENDER::SetWaterEnabled(false);
    // `file` is still one byte short here. With water off the load has to drop the cube without
    // refusing the data, or the fatal error would end the test run.
    d8Offered->LoadReflectionCubeData(file.data(), file.size(), "sky.dds");
    EXPECT_FALSE(d8Offered->GetReflectionCube());
    RENDER::Shutdown();
}

}  // namespace

namespace {

// Loaded by path on a device with mipmapped cube maps, every level of the
// file is copied, each from its own place.
TEST_F(D8Test, ReflectionCubeCopiesEveryLevelWhenCubesAreMipmapped) {
    // Has to be set before SetUpLastOffered, because the adapter made there takes its capabilities
    // from `config`.
    config.caps.textureCaps |= 0x10000;
    SCOPED_RECORDING_SOURCE recording(config);
    SCOPED_SETTING water("enablewater", "1");
    RENDER::D8_INTERFACE* d8Offered = SetUpLastOffered();
    ASSERT_NE(d8Offered, nullptr);
    std::vector<std::uint8_t> file = PatternedCube();
    {
        // The stream is closed and released within this block, so the file is complete before it
        // is loaded by path.
        GCPTR<VFS::OSTREAM> out = VFS::OpenOutputStream("!MEM\\d8cube\\sky.dds", VFS::CREATE_PATH);
        out->Write(file.data(), static_cast<int>(file.size()));
        out->Close();
    }
    d8Offered->LoadReflectionCube("!MEM\\d8cube\\sky.dds");
    const std::shared_ptr<D8::CUBE_TEXTURE> cube = d8Offered->GetReflectionCube();
    ASSERT_TRUE(cube);
    ASSERT_EQ(cube->GetLevelCount(), 3u);
    // Byte offsets of the levels within a face: level 1 follows 64 bytes of level 0, and level 2
    // follows another 16. Face 2, level 1 thus starts at 128 + 168 + 64 = 360.
    const std::size_t levelOffset[3] = {0, 64, 80};
    for (int face = 0; face < 6; ++face)
        for (std::uint32_t level = 0; level < 3; ++level) {
            const auto which = static_cast<D8::CUBEMAP_FACE>(face);
            D8::LOCKED_RECT locked;
            ASSERT_FALSE(D8::Failed(cube->LockRect(which, level, locked, nullptr, D8::LOCK_READONLY)));
            EXPECT_EQ(std::memcmp(locked.bits, &file[128 + face * kCubeFace + levelOffset[level]], 4), 0)
                << face << " " << level;
            cube->UnlockRect(which, level);
        }
    RENDER::Shutdown();
}

}  // namespace
