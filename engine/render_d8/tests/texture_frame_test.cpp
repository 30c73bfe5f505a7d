// Pictures reaching the OpenGL device: a TGA loaded frame by frame through a
// texture animation, and a mipmapped DDS reflection cube, both read back
// from GL itself; headless (EGL, Mesa's llvmpipe in CI).

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include <unistd.h>

#include "console/language/command_language.h"
#include "d8_test_support.h"
#include "platform/d8/gl_device.h"
#include "render/frontend/render_frontend.h"
#include "render/shaders/podlo_settings.h"
#include "render/textures/texture_animation.h"
#include "render_d8/textures/d8_texture.h"
#include "setup/render_setup.h"
#include "vfs/open_flags.h"
#include "vfs/search_folders.h"
#include "vfs/streams/streams.h"
#include "vfs/vfs.h"

namespace {

// A memory folder of its own for each use.
std::string FreshFolder() {
    static std::atomic<int> next{0};
    return "!MEM\\texture_frame_" + std::to_string(::getpid()) + "_" + std::to_string(next++) + "\\";
}

// A folder searched for pictures while it lives.
struct SEARCHED {
    explicit SEARCHED(const std::string& folder) { VFS::PushSearchPath(folder.c_str()); }
    ~SEARCHED() { VFS::PopSearchPath(); }
    SEARCHED(const SEARCHED&) = delete;
    SEARCHED& operator=(const SEARCHED&) = delete;
};

void PutFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    GCPTR<VFS::OSTREAM> out = VFS::OpenOutputStream(path.c_str(), VFS::CREATE_PATH);
    out->Write(bytes.data(), static_cast<int>(bytes.size()));
    out->Close();
}

void Put16(std::vector<std::uint8_t>& out, unsigned value) {
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// The picture's texel at column x, row y (row 0 on top), as ARGB.
std::uint32_t Texel(int x, int y) {
    return 0x80000000u + static_cast<std::uint32_t>(y * 4 + x) * 0x01030507u + 0x00102030u;
}

// A 4 x 4 uncompressed true-colour TGA of Texel, 24 or 32 bits a pixel,
// its rows stored top-down or bottom-up as the descriptor's bit 5 says.
std::vector<std::uint8_t> Tga(int depth, bool topDown) {
    std::vector<std::uint8_t> file;
    file.push_back(0);                              // id length
    file.push_back(0);                              // no colour map
    file.push_back(2);                              // uncompressed true colour
    for (int i = 0; i < 5; ++i) file.push_back(0);  // colour map: first, length, entry size
    Put16(file, 0);                                 // x origin
    Put16(file, 0);                                 // y origin
    Put16(file, 4);                                 // width
    Put16(file, 4);                                 // height
    file.push_back(static_cast<std::uint8_t>(depth));
    file.push_back(static_cast<std::uint8_t>((depth == 32 ? 8 : 0) | (topDown ? 0x20 : 0)));
    for (int row = 0; row < 4; ++row) {
        const int y = topDown ? row : 3 - row;
        for (int x = 0; x < 4; ++x) {
            const std::uint32_t argb = Texel(x, y);
            for (int byte = 0; byte < depth / 8; ++byte)  // blue, green, red, alpha
                file.push_back(static_cast<std::uint8_t>(argb >> (8 * byte)));
        }
    }
    return file;
}

// The renderer on the OpenGL back-end set up as the current one, so that
// texture animations load their frames through it.
class TextureFrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        if (!D8::CreateGlDirect3D(&why))
            GTEST_SKIP() << "no headless OpenGL 3.3 context: " << why;
        RENDER::EnumerateInterfaces();
        for (RENDER::INTERFACE* offered : RENDER::GetInterfaceList())
            if (auto* d8Offered = dynamic_cast<RENDER::D8_INTERFACE*>(offered))
                d8 = d8Offered;
        ASSERT_NE(d8, nullptr);
        RENDER::Setup(d8->name, -1, nullptr, RENDER::SETTINGS());
    }
    void TearDown() override {
        TEXTURE_ANIMATION::ClearPrototypes();
        RENDER::Shutdown();
        ReflectionPath() = "K_MAPS\\Autoreflect.dds";
    }
    static CORE::STRING& ReflectionPath() { return RENDER::ReflectionMapPath(); }

    RENDER::D8_INTERFACE* d8 = nullptr;
};

// Each row: a TGA of one depth and row order, loaded as the animation's
// only frame. GL holds its texels as the picture gives them, and a quad
// drawn with the animation over the whole frame buffer shows each texel in
// its quarter-by-quarter cell.
TEST_F(TextureFrameTest, ATgaFrameReachesTheDeviceAndTheFrameBuffer) {
    struct ROW {
        int depth;
        bool topDown;
        std::uint32_t mask;  // the bits the picture gives
    };
    for (const ROW& row : {ROW{32, true, 0xFFFFFFFFu}, ROW{24, false, 0x00FFFFFFu}}) {
        SCOPED_TRACE(std::to_string(row.depth) + (row.topDown ? " bits, top-down" : " bits, bottom-up"));
        const std::string folder = FreshFolder();
        PutFile(folder + "t.tga", Tga(row.depth, row.topDown));
        TEXTURE_ANIMATION_DESC desc;
        desc.colorName = "t.tga";  // found in the map search folders
        std::unique_ptr<TEXTURE_ANIMATION> animation;
        {
            const SEARCHED searched(folder);
            animation.reset(TEXTURE_ANIMATION::Create(desc));
        }
        auto* texture = dynamic_cast<RENDER::D8_TEXTURE*>(animation->GetTexture(0));
        ASSERT_NE(texture, nullptr);
        ASSERT_TRUE(texture->MakeDeviceTexture());
        std::vector<std::uint8_t> texels;
        ASSERT_TRUE(D8::ReadGlTextureLevel(*texture->GetDeviceTexture(), -1, 0, texels));
        ASSERT_EQ(texels.size(), 64u);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) {
                const std::size_t at = static_cast<std::size_t>(y * 4 + x) * 4;
                const std::uint32_t got = texels[at] | texels[at + 1] << 8 | texels[at + 2] << 16 |
                                          static_cast<std::uint32_t>(texels[at + 3]) << 24;
                EXPECT_EQ(got & row.mask, Texel(x, y) & row.mask) << "texel " << x << ", " << y;
            }

        D8::DEVICE* device = d8->GetDevice();
        SetUpTexelDraw(*device);
        d8->SetStageTexture(0, animation.get());
        struct VERTEX {
            float x, y, z;
            std::uint32_t color;
            float u, v;
        };
        const VERTEX quad[6] = {{-1, 1, 0.5f, 0xFFFFFFFF, 0, 0},  {1, 1, 0.5f, 0xFFFFFFFF, 1, 0},
                                {-1, -1, 0.5f, 0xFFFFFFFF, 0, 1}, {1, 1, 0.5f, 0xFFFFFFFF, 1, 0},
                                {1, -1, 0.5f, 0xFFFFFFFF, 1, 1},  {-1, -1, 0.5f, 0xFFFFFFFF, 0, 1}};
        ASSERT_EQ(device->DrawPrimitive(D8::PT_TRIANGLELIST, 0, 2, quad, sizeof(VERTEX), 0x142u), D8::D8_OK);
        d8->SetStageTexture(0, nullptr);
        int width = 0, height = 0;
        CORE::ARRAY<std::uint32_t> pixels;
        d8->ReadFrameBuffer(width, height, pixels);
        ASSERT_EQ(pixels.Count(), width * height);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) {
                const int px = (2 * x + 1) * width / 8, py = (2 * y + 1) * height / 8;
                EXPECT_EQ(pixels[py * width + px] & 0x00FFFFFFu, Texel(x, y) & 0x00FFFFFFu)
                    << "cell " << x << ", " << y;
            }
    }
}

// A DDS cube (the header written field by field) of edge 4 with three
// levels of 32-bit texels, every byte of the data different from its
// neighbours.
constexpr int kEdge = 4;
constexpr int kLevels = 3;
constexpr std::size_t kLevelBytes[kLevels] = {64, 16, 4};
constexpr std::size_t kFaceBytes = 64 + 16 + 4;

std::vector<std::uint8_t> DdsCube() {
    std::vector<std::uint8_t> file;
    Put32(file, 0x20534444);                      // magic "DDS "
    Put32(file, 124);                             // header size
    Put32(file, 0x0002100F);                      // flags (not checked)
    Put32(file, kEdge);                           // height
    Put32(file, kEdge);                           // width
    Put32(file, kEdge * 4);                       // pitch
    Put32(file, 0);                               // depth
    Put32(file, kLevels);                         // mipmap count
    for (int i = 0; i < 11; ++i) Put32(file, 0);  // reserved
    Put32(file, 32);                              // pixel format size
    Put32(file, 0x41);                            // RGB with alpha bits
    Put32(file, 0);                               // FOURCC
    Put32(file, 32);                              // RGB bit count
    for (std::uint32_t mask : {0x00FF0000u, 0x0000FF00u, 0x000000FFu, 0xFF000000u}) Put32(file, mask);
    Put32(file, 0x401008);  // caps 1: texture, mipmap, complex
    Put32(file, 0xFE00);    // caps 2: cube map, all six faces
    for (int i = 0; i < 3; ++i) Put32(file, 0);
    for (std::size_t i = 0; i < 6 * kFaceBytes; ++i) file.push_back(static_cast<std::uint8_t>(i * 7 + 3));
    return file;
}

// Loaded by LoadDDSTexture on a device with mipmapped cubes, every face and
// level holds its own place of the file in GL; the path becomes the
// reflection map's, so a reset and a new Open load the cube again.
// A picture kept by name across a restart of the renderer: the one held
// from before binds nothing (its renderer is gone), the same name asked for
// again loads on the new renderer.
TEST_F(TextureFrameTest, APictureAskedForAfterARestartLoadsOnTheNewRenderer) {
    const std::string folder = FreshFolder();
    PutFile(folder + "t.tga", Tga(32, true));
    const SEARCHED searched(folder);
    TEXTURE_ANIMATION_DESC desc;
    desc.colorName = "t.tga";
    std::unique_ptr<TEXTURE_ANIMATION> before(TEXTURE_ANIMATION::Create(desc));
    auto* old = dynamic_cast<RENDER::D8_TEXTURE*>(before->GetTexture(0));
    ASSERT_NE(old, nullptr);
    ASSERT_TRUE(old->MakeDeviceTexture());

    RENDER::Shutdown();
    EXPECT_EQ(TEXTURE_ANIMATION::GetPrototypeCount(), 0);
    EXPECT_EQ(old->GetDeviceTexture(), nullptr);
    EXPECT_FALSE(old->MakeDeviceTexture());
    SetUp();

    std::unique_ptr<TEXTURE_ANIMATION> after(TEXTURE_ANIMATION::Create(desc));
    auto* fresh = dynamic_cast<RENDER::D8_TEXTURE*>(after->GetTexture(0));
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, old);
    ASSERT_TRUE(fresh->MakeDeviceTexture());
    std::vector<std::uint8_t> texels;
    ASSERT_TRUE(D8::ReadGlTextureLevel(*fresh->GetDeviceTexture(), -1, 0, texels));
    EXPECT_EQ(texels.size(), 64u);
    d8->SetStageTexture(0, before.get());  // binds nothing, and does not fail
    d8->SetStageTexture(0, nullptr);
}

TEST_F(TextureFrameTest, AMipmappedDdsCubeLoadsFaceByFaceAndLevelByLevel) {
    SCOPED_SETTING water("enablewater", "1");
    RENDER::SETTINGS settings;
    d8->Open(-1, nullptr, &settings);
    ASSERT_TRUE(d8->IsWaterEnabled());
    EXPECT_FALSE(d8->GetReflectionCube());  // no file at the default path

    const std::vector<std::uint8_t> file = DdsCube();
    ASSERT_EQ(file.size(), 128 + 6 * kFaceBytes);
    const std::string path = FreshFolder() + "sky.dds";
    PutFile(path, file);
    EXPECT_EQ(d8->LoadDDSTexture(path.c_str()), nullptr);
    EXPECT_EQ(std::string(ReflectionPath().c_str()), path);

    const auto check = [&](const char* when) {
        SCOPED_TRACE(when);
        const std::shared_ptr<D8::CUBE_TEXTURE> cube = d8->GetReflectionCube();
        ASSERT_TRUE(cube);
        ASSERT_EQ(cube->GetLevelCount(), static_cast<std::uint32_t>(kLevels));
        for (int face = 0; face < 6; ++face) {
            std::size_t offset = 128 + face * kFaceBytes;
            for (int level = 0; level < kLevels; ++level) {
                std::vector<std::uint8_t> texels;
                ASSERT_TRUE(D8::ReadGlTextureLevel(*cube, face, static_cast<std::uint32_t>(level), texels));
                EXPECT_EQ(texels,
                          std::vector<std::uint8_t>(
                              file.begin() + static_cast<std::ptrdiff_t>(offset),
                              file.begin() + static_cast<std::ptrdiff_t>(offset + kLevelBytes[level])))
                    << "face " << face << " level " << level;
                offset += kLevelBytes[level];
            }
        }
    };
    check("loaded");
    d8->ResetDevice("USER_REQ_RESET");
    check("after a reset");
    d8->Open(-1, nullptr, &settings);
    check("after a new Open");
}

// The PODLO shader's noise-texture entry loads the named picture as the
// shared noise texture on the renderer; a name that cannot be found keeps
// it, and the last PODLO shader's end drops it.
TEST_F(TextureFrameTest, ThePodloNoiseNameLoadsTheSharedNoiseTexture) {
    const std::string folder = FreshFolder();
    PutFile(folder + "noise.tga", Tga(32, true));
    const SEARCHED searched(folder);
    GCPTR<RENDER::SHADER> shader(d8->CreateShader("PODLO", nullptr));
    CONSOLE::Execute("podloshader_noisetexname noise.tga", 1);
    TEXTURE_ANIMATION* noise = GetPodloShaderNoiseTexture();
    ASSERT_NE(noise, nullptr);
    auto* texture = dynamic_cast<RENDER::D8_TEXTURE*>(noise->GetTexture(0));
    ASSERT_NE(texture, nullptr);
    EXPECT_TRUE(texture->MakeDeviceTexture());
    CONSOLE::Execute("podloshader_noisetexname missing.tga", 1);
    EXPECT_EQ(GetPodloShaderNoiseTexture(), noise) << "a failing name keeps the texture";
    shader = nullptr;
    EXPECT_EQ(GetPodloShaderNoiseTexture(), nullptr);
}

}  // namespace
