// The map texture on the recording renderer: made once, the target of the
// texture pass while the view is dirty, the small map rendered through the
// world's seam with the render state restored after it.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "hud/map_drawers.h"
#include "hud/map_view.h"
#include "map_test_support.h"
#include "render/frontend/render_frontend.h"
#include "render/textures/texture_animation.h"
#include "screen2d/tests/run_folder_mount.h"
#include "screen2d/tests/screen_render_test_support.h"
#include "testing/scratch_folder.h"
#include "world/small_map_render.h"

namespace {

class RENDERING_WORLD : public MAP_TEST::FAKE_WORLD {
public:
    void BeginMapRender(int& height) override {
        calls.push_back("Begin " + std::to_string(height));
        height += 3000;  // close to the ground
    }
    void SetMapRenderSwitch(int on) override { calls.push_back("Switch " + std::to_string(on)); }
    void SetShipsActive(bool on) override { calls.push_back(on ? "Ships on" : "Ships off"); }
    MATRIX4 RenderWorld() override {
        calls.push_back(WORLD_RENDER::SmallMapDrawing() ? "Render (small map drawing)" : "Render");
        MATRIX4 matrix = MATRIX4::Identity;
        matrix.m[0][0] = 0.5f;
        return matrix;
    }
    void EndMapRender() override { calls.push_back("End"); }
    std::vector<std::string> calls;
};

class MapTextureTest : public SCREEN_TEST::FAKE_SCREEN {
protected:
    MapTextureTest() {
        MAPI::ResetMapState();
        MAPI::MAP_WORLD::SetCurrent(&world);
    }
    ~MapTextureTest() override {
        MAPI::MAP_WORLD::SetCurrent(nullptr);
        MAPI::ResetMapState();
    }
    static int Count(const std::string& line) {
        int count = 0;
        for (const std::string& call : RENDER_TESTING::CallLog().Lines()) count += call == line;
        return count;
    }
    RENDERING_WORLD world;
};

TEST_F(MapTextureTest, TheSmallMapRendersTheWorldIntoTheTextureOnce) {
    RENDER::EnableFog(1);
    MAPI::MAP map(1, 0);
    RENDER_TESTING::CallLog().Clear();
    map.DrawLayer(1);
    ASSERT_NE(map.Texture(), nullptr);
    EXPECT_EQ(Count("CreateTexture()"), 1);
    EXPECT_EQ(world.calls,
              (std::vector<std::string>{"Begin 24000", "Switch 0", "Ships on", "Render (small map drawing)",
                                        "Ships off", "Switch 1", "End"}));
    EXPECT_FALSE(WORLD_RENDER::SmallMapDrawing());
    EXPECT_EQ(MAPI::MapState().scale, 27000);
    EXPECT_FLOAT_EQ(MAPI::MapState().smallMapMatrix.m[0][0], 0.5f);
    EXPECT_TRUE(RENDER::IsFogEnabled());
    EXPECT_EQ(RENDER_TESTING::CallLog().Lines().back(), "SetRenderTarget(null)");
    EXPECT_EQ(map.height, 600);  // a square of the screen height, centred
    EXPECT_EQ(map.left, 100);

    // Clean: no second render, no texture target.
    world.calls.clear();
    RENDER_TESTING::CallLog().Clear();
    map.DrawLayer(1);
    EXPECT_TRUE(world.calls.empty());
    EXPECT_EQ(Count("SetRenderTarget(texture)"), 0);
    EXPECT_EQ(Count("CreateTexture()"), 0);

    map.Invalidate(0);
    map.DrawLayer(1);
    EXPECT_EQ(Count("SetRenderTarget(texture)"), 1);
    EXPECT_EQ(world.calls.size(), 7u);
}

TEST_F(MapTextureTest, TheBigMapWithoutAPictureDrawsAnEmptyQuad) {
    MAPI::MAP map(1, 0);
    MAPI::MapState().scale = 36003;
    world.hasPlayer = true;
    world.playerPosition = {0, 0, 0};
    map.DrawLayer(1);
    EXPECT_TRUE(world.calls.empty());
    const float width = (1.0f - 20000.0f / 262144.0f) * 3.0f / 5.0f;
    EXPECT_NEAR(map.x1 - map.x0, width, 1e-5f);
    EXPECT_NEAR(map.x0 + map.x1, 1.0f, 1e-5f);
    EXPECT_GT(Renders(), 0);
    map.DrawLayer(0);
}

// A world narrower than the closest level's margin (8192 units against
// 20000) zooms over its whole region, never a mirrored, negative span.
TEST_F(MapTextureTest, ASmallWorldZoomsWithoutMirroringTheMap) {
    world.constants.worldSize2 = 13;
    MAPI::MAP map(0, 0);
    ASSERT_EQ(MAPI::MapState().zoomLevels, 4);
    MAPI::MapState().scale = 36002;
    map.DrawLayer(1);
    EXPECT_NEAR(map.x1 - map.x0, 0.5f, 1e-5f);
    EXPECT_NEAR(map.x0 + map.x1, 1.0f, 1e-5f);
}

TEST_F(MapTextureTest, TheQueuedPrimitivesAreFlushedIntoTheTexture) {
    MAPI::MAP map(0, 0);
    map.DrawLayer(1);
    EXPECT_EQ(world.screen.flushes, 1);
    EXPECT_EQ(world.screen.GetScreenInfo().width, 800);
    map.DrawLayer(1);
    EXPECT_EQ(world.screen.flushes, 1);  // clean
}

}  // namespace

namespace {

// The icon atlas in the program's folder: 64 x 64 BMP pictures, white colour
// and the shapes in the alpha picture (rows bottom-up, bytes B, G, R, A).
TEST(MapIconData, TheAtlasPicturesAreInTheProgramsFolder) {
    const std::string colourFile = APP_TEST::RunFolderFile("JPG/MapIcons.bmp");
    const std::string alphaFile = APP_TEST::RunFolderFile("JPG/MapIconsAlpha.bmp");
    const auto* colour = reinterpret_cast<const unsigned char*>(colourFile.data());
    const auto* alpha = reinterpret_cast<const unsigned char*>(alphaFile.data());
    const std::size_t size = 54 + 64 * 64 * 4;
    EXPECT_EQ(colourFile.size(), size);
    ASSERT_EQ(alphaFile.size(), size);
    EXPECT_EQ(alpha[0], 'B');
    EXPECT_EQ(alpha[1], 'M');
    auto blue = [&](int x, int y) { return alpha[54 + ((63 - y) * 64 + x) * 4]; };
    EXPECT_EQ(blue(8, 2), 255);       // on the first icon's ring
    EXPECT_EQ(blue(8, 8), 0);         // inside it
    EXPECT_EQ(blue(8, 16 + 8), 255);  // the filled circle below
    EXPECT_EQ(colour[54 + 100], 255);
}

}  // namespace

namespace {

// A 32-bit BMP of w x h pixels of one colour.
std::string SmallBmp(int w, int h, std::uint32_t colour) {
    std::string bytes;
    auto put = [&bytes](std::uint32_t value, int count) {
        for (int i = 0; i < count; ++i) bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
    };
    const std::uint32_t pixels = static_cast<std::uint32_t>(w * h * 4);
    bytes += "BM";
    put(54 + pixels, 4), put(0, 4), put(54, 4);
    put(40, 4), put(static_cast<std::uint32_t>(w), 4), put(static_cast<std::uint32_t>(h), 4), put(1, 2),
        put(32, 2);
    put(0, 4), put(pixels, 4), put(2835, 4), put(2835, 4), put(0, 4), put(0, 4);
    for (int i = 0; i < w * h; ++i) put(colour, 4);
    return bytes;
}

TEST_F(MapTextureTest, TheBigMapDrawsTheTerrainsPicture) {
    TESTING::SCRATCH_FOLDER folder("vexgame-bigmap");
    folder.Put("Trn01/bigmap.bmp", SmallBmp(4, 4, 0xFF336699u));
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(folder.Path());
    {
        MAPI::MAP map(0, 0);
        map.DrawLayer(1);
        const MAPI::DRAW_INTO_TEXTURE_BIG* big = nullptr;
        for (auto& drawer : map.Drawers())
            if (auto* found = dynamic_cast<const MAPI::DRAW_INTO_TEXTURE_BIG*>(drawer.get()))
                big = found;
        ASSERT_NE(big, nullptr);
        EXPECT_NE(big->Picture(), nullptr);
    }
    TEXTURE_ANIMATION::ClearPrototypes();
    std::filesystem::current_path(previous);
}

}  // namespace
