/*
 * Checks how pixel data becomes device textures: fitting to the device's limits, format fallback,
 * cube maps, partial updates, and recovery after a reset or a lack of video memory. Tests open an
 * interface over a recording adapter, load pixels through the general texture interface, then look
 * at the logged calls or lock the device texture and compare its bytes. Device capabilities are
 * set in `config` before Open(), which probes a new adapter and clears the log. Locked rows are
 * compared one by one because the device's pitch may differ from the packed source rows.
 */
#include <array>
#include <cstring>
#include <vector>
#include "bitmaps/texture_format.h"
#include "d8_test_support.h"
#include "render/device/geometry_backlog.h"
#include "render_d8/shaders/d8_phong_textures.h"
#include "render_d8/textures/d8_texture.h"

namespace {

// The cache rounds its parameters to entries: 0.50 and 0.55 fall into the same one and give the
// same texture, while changing the last value from 12 to 40 selects another.
TEST_F(D8Test, PhongTexturesOfOneEntryAreShared) {
    Open();
    RENDER::PHONG_TEXTURE_CACHE& cache = d8->GetPhongTextures();
    GCPTR<RENDER::TEXTURE> first = cache.Get(*d8, 0.50f, 0.5f, 0.5f, 12.0f);
    ASSERT_TRUE(first);
    EXPECT_EQ(cache.Get(*d8, 0.55f, 0.5f, 0.5f, 12.0f).Get(), first.Get());
    EXPECT_NE(cache.Get(*d8, 0.50f, 0.5f, 0.5f, 40.0f).Get(), first.Get());
    // Open() cleared the log, so the two creations belong to the three requests above: one request
    // was answered from the cache.
    EXPECT_EQ(Log().StartingWith("CreateTexture(128, 128,").size(), 2u) << "one texture per entry";
}

}  // namespace

namespace {

// Sides go to a power of two and are then halved together until they fit: 200x100 becomes 256x128,
// and with a limit of 64 it becomes 64x32, not 64x64. The level count runs down to one texel: 256
// gives 9 levels, 64 gives 7.
TEST_F(D8Test, PicturesBecomeFittedPowerOfTwoChains) {
    for (const auto& [maximum, expected] : {std::pair{2048u, "CreateTexture(256, 128, 9, 0, 22, 1)"},
                                            {64u, "CreateTexture(64, 32, 7, 0, 22, 1)"}}) {
        config.caps.maxTextureWidth = config.caps.maxTextureHeight = maximum;
        Open();
        std::vector<std::uint32_t> pixels(200 * 100, 0xFF336699u);
        // Declared inside the loop so that it is released before the next Open() destroys the
        // interface that made it.
        GCPTR<RENDER::TEXTURE> texture(d8->CreateTexture());
        texture->Load32(pixels.data(), 200, 100);
        EXPECT_TRUE(Log().Contains(expected)) << maximum;
    }
}

}  // namespace

namespace {

TEST_F(D8Test, OutOfVideoMemorySwitchesTheBacklogToLoadOnUse) {
    Open();
    Adapter().Config().outOfVideoMemory = true;
    // The backlog mode outlives the test, so it is saved here and put back at the end. It is then
    // set to 0 to make the change to 1 visible whatever it was before.
    const int previous = RENDER::GetBacklogMode();
    RENDER::SetBacklogMode(0);
    std::vector<std::uint32_t> pixels(16 * 16, 0xFF000000u);
    GCPTR<RENDER::TEXTURE> texture(d8->CreateTexture());
    texture->Load32(pixels.data(), 16, 16);
    EXPECT_EQ(RENDER::GetBacklogMode(), 1);
    EXPECT_EQ(texture->GetDeviceSize(), 0) << "nothing to free: the texture stays unloaded";
    RENDER::SetBacklogMode(previous);
}

}  // namespace

namespace {

// A DXT1 block whose top texel row is red and the rest blue: copied as blocks
// when the device takes DXT1, decoded to 32-bit pixels when it does not.
TEST_F(D8Test, Dxt1LoadsAsBlocksOrDecodedInSoftware) {
    // The first two byte pairs are little-endian 5-6-5 colours: F800 is red and 001F is blue. Then
    // comes one byte per row with two bits per texel: 00 picks the first colour four times, and 55
    // hex, binary 01 four times, picks the second.
    const std::uint8_t block[8] = {0x00, 0xF8, 0x1F, 0x00, 0x00, 0x55, 0x55, 0x55};
    for (const bool s3tc : {true, false}) {
        if (s3tc)
            config.textureFormats.insert(D8::FMT_DXT1);
        else
            config.textureFormats.erase(D8::FMT_DXT1);
        // Opened again in each round, since the supported formats have to be in `config` when the
        // adapter is probed.
        Open();
        GCPTR<RENDER::TEXTURE> texture(d8->CreateTexture());
        texture->Load(S3TC_DXT1_A0R8G8B8, block, 4, 4, 0);
        auto* d8Texture = static_cast<RENDER::D8_TEXTURE*>(texture.Get());
        ASSERT_TRUE(d8Texture->GetDeviceTexture()) << s3tc;
        D8::SURFACE_DESC desc;
        d8Texture->GetDeviceTexture()->GetLevelDesc(0, desc);
        D8::LOCKED_RECT locked;
        ASSERT_FALSE(
            D8::Failed(d8Texture->GetDeviceTexture()->LockRect(0, locked, nullptr, D8::LOCK_READONLY)));
        if (s3tc) {
            EXPECT_EQ(desc.format, D8::FMT_DXT1);
            EXPECT_EQ(std::memcmp(locked.bits, block, sizeof block), 0);
            // A 4x4 DXT1 image is a single block of 8 bytes, against 64 bytes as 32-bit pixels.
            EXPECT_EQ(texture->GetDeviceSize(), 8);
        } else {
            EXPECT_EQ(desc.format, D8::FMT_X8R8G8B8);
            std::uint32_t top = 0, below = 0;
            std::memcpy(&top, locked.bits, 4);
            std::memcpy(&below, static_cast<std::uint8_t*>(locked.bits) + locked.pitch, 4);
            EXPECT_EQ(top, 0xFFFF0000u);
            EXPECT_EQ(below & 0xFFFFFF00u, 0xFF000000u);  // blue, widened from 5 bits by the decoder
            // Accepts F8 to FF, so the check does not depend on how the decoder fills the three
            // low bits of the widened blue.
            EXPECT_GE(below & 0xFFu, 0xF8u);
        }
        d8Texture->GetDeviceTexture()->UnlockRect(0);
    }
}

}  // namespace

namespace {

// A reset drops the device textures; a texture in use is made again from
// its system-memory copy with the same pixels, and so is one the backlog
// dropped when it is next needed.
TEST_F(D8Test, TexturesAreRemadeFromTheirSystemCopy) {
    Open();
    std::vector<std::uint32_t> pixels(4 * 4);
    // Each pixel carries its own index, for instance FF000005 for pixel 5, so swapped or shifted
    // pixels are noticed as well as lost ones.
    for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = 0xFF000000u | static_cast<std::uint32_t>(i);
    GCPTR<RENDER::TEXTURE> texture(d8->CreateTexture());
    texture->Load(0x18283848, pixels.data(), 4, 4, 0);
    auto* d8Texture = static_cast<RENDER::D8_TEXTURE*>(texture.Get());
    // Kept as a bare pointer for comparison alone. It holds no reference, so the reset can really
    // free the texture, and it must not be dereferenced afterwards.
    const D8::TEXTURE* first = d8Texture->GetDeviceTexture().get();
    ASSERT_NE(first, nullptr);

    d8->ResetDevice("USER_REQ_RESET");
    ASSERT_TRUE(d8Texture->GetDeviceTexture());
    EXPECT_NE(d8Texture->GetDeviceTexture().get(), first) << "made again after the reset";

    // Unload drops the device texture but leaves the system copy, from which MakeDeviceTexture
    // rebuilds it. The size goes from 0 back to 4 * 4 * 4 = 64 bytes.
    d8Texture->Unload();
    EXPECT_FALSE(d8Texture->GetDeviceTexture());
    EXPECT_EQ(texture->GetDeviceSize(), 0);
    ASSERT_TRUE(d8Texture->MakeDeviceTexture());
    EXPECT_EQ(texture->GetDeviceSize(), 64);
    D8::LOCKED_RECT locked;
    ASSERT_FALSE(D8::Failed(d8Texture->GetDeviceTexture()->LockRect(0, locked, nullptr, D8::LOCK_READONLY)));
    for (int y = 0; y < 4; ++y)
        EXPECT_EQ(std::memcmp(static_cast<std::uint8_t*>(locked.bits) + y * locked.pitch, &pixels[4 * y], 16),
                  0);
    d8Texture->GetDeviceTexture()->UnlockRect(0);
}

}  // namespace

namespace {

// Six flat faces become a 4-edge cube whose every level of a face keeps that
// face's colour; data other than one 32-bit level loads nothing.
TEST_F(D8Test, CubeFromSixFacesKeepsEachFaceOnEveryLevel) {
    Open();
    std::vector<std::uint32_t> pixels(6 * 16);
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = 0xFF000000u | 0x10u * static_cast<std::uint32_t>(i / 16 + 1);
    GCPTR<RENDER::TEXTURE> texture(d8->CreateTexture());
    auto* d8Texture = dynamic_cast<RENDER::D8_TEXTURE*>(texture.Get());
    ASSERT_NE(d8Texture, nullptr);
    // The first pair differs in format and the second in level count. Both are tried before the
    // valid load, while there is no cube yet that could hide a wrongly accepted one.
    for (const auto& [format, mip] : {std::pair{0x00253645u, 1}, {0x08283848u, 3}}) {
        texture->LoadCubeMap(format, pixels.data(), 4, 4, mip);
        EXPECT_FALSE(d8Texture->GetCubeTexture()) << format << " " << mip;
    }
    texture->LoadCubeMap(0x08283848u, pixels.data(), 4, 4, 1);
    const std::shared_ptr<D8::CUBE_TEXTURE> cube = d8Texture->GetCubeTexture();
    ASSERT_TRUE(cube);
    // One level was supplied, so the loader made the 2-edge and 1-edge levels itself.
    ASSERT_EQ(cube->GetLevelCount(), 3u);
    int width = 0, height = 0;
    d8Texture->GetSize(width, height);
    EXPECT_EQ(width, 4);
    for (int face = 0; face < 6; ++face)
        for (std::uint32_t level = 0; level < 3; ++level) {
            const auto which = static_cast<D8::CUBEMAP_FACE>(face);
            D8::LOCKED_RECT locked;
            ASSERT_FALSE(D8::Failed(cube->LockRect(which, level, locked, nullptr, D8::LOCK_READONLY)));
            std::uint32_t texel = 0;
            std::memcpy(&texel, locked.bits, 4);
            cube->UnlockRect(which, level);
            // The top byte is masked off, so the comparison covers the colour and leaves alpha
            // open.
            EXPECT_EQ(texel & 0xFFFFFFu, 0x10u * static_cast<std::uint32_t>(face + 1))
                << face << " " << level;
        }
}

}  // namespace

namespace {

// A rectangle replaced in place reaches the system copy and the device
// texture; what lies outside it, and any texture it does not fit, keep theirs.
TEST_F(D8Test, ARectangleReplacesItsPixelsInCopyAndDevice) {
    Open();
    std::vector<std::uint32_t> pixels(8 * 4, 0xFF000000u);
    GCPTR<RENDER::TEXTURE> texture(d8->CreateTexture());
    texture->Load(ITF_A8R8G8B8, pixels.data(), 8, 4, 0);
    // The unused third word shows whether the 12-byte pitch is respected: reading the rows as
    // packed would give 0, 3 for the second row instead of 3, 4.
    const std::uint32_t patch[2 * 3] = {1, 2, 0, 3, 4, 0};  // rows of 3 words, 2 used
    ASSERT_TRUE(texture->LoadRect(ITF_A8R8G8B8, patch, 12, 5, 1, 2, 2));
    // In turn: 7 + 2 passes the width of 8, 3 + 2 passes the height of 4, a negative x, and a
    // width of zero. These refusals come before the comparisons below, which therefore also show
    // that they wrote nothing.
    for (const auto& [x, y, w, h] : {std::array{7, 0, 2, 1}, {0, 3, 1, 2}, {-1, 0, 1, 1}, {0, 0, 0, 1}})
        EXPECT_FALSE(texture->LoadRect(ITF_A8R8G8B8, patch, 12, x, y, w, h)) << x << "," << y;
    EXPECT_FALSE(texture->LoadRect(ITF_R5G6B5, patch, 12, 0, 0, 1, 1)) << "another format";
    // The expected image: the patch lands at x 5 and 6 in rows 1 and 2, which are indices 13, 14,
    // 21 and 22.
    pixels[1 * 8 + 5] = 1, pixels[1 * 8 + 6] = 2, pixels[2 * 8 + 5] = 3, pixels[2 * 8 + 6] = 4;
    auto& d8Texture = static_cast<RENDER::D8_TEXTURE&>(*texture);
    const std::vector<std::uint8_t>& copy = d8Texture.GetSystemCopy().bytes;
    ASSERT_EQ(copy.size(), pixels.size() * 4);
    EXPECT_EQ(std::memcmp(copy.data(), pixels.data(), copy.size()), 0);
    D8::LOCKED_RECT locked;
    ASSERT_EQ(d8Texture.GetDeviceTexture()->LockRect(0, locked, nullptr, D8::LOCK_READONLY), D8::D8_OK);
    for (int y = 0; y < 4; ++y)
        EXPECT_EQ(
            std::memcmp(static_cast<std::uint8_t*>(locked.bits) + y * locked.pitch, &pixels[y * 8u], 32), 0)
            << y;
    d8Texture.GetDeviceTexture()->UnlockRect(0);

    std::vector<std::uint32_t> chain(16 * 16, 0xFF000000u);
    // The same texture is loaded again, now with mipmaps. A rectangle that fits is still refused,
    // as it would leave the smaller levels with the old pixels.
    texture->Load(ITF_A8R8G8B8, chain.data(), 16, 16, 1);
    EXPECT_FALSE(texture->LoadRect(ITF_A8R8G8B8, patch, 12, 0, 0, 1, 1)) << "mipmaps";
}

}  // namespace
