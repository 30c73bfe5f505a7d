// The game's pictures as the running program finds them: the program's
// folder mounted into the file system's root, the engine's texture loader
// loading colour and alpha pictures by their paths.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "render/frontend/render_frontend.h"
#include "render/testing/material_renderer.h"
#include "render/textures/texture_animation.h"
#include "screen2d/game_picture.h"
#include "screen2d/tests/run_folder_mount.h"
#include "shell/steps/init_game_step.h"
#include "shell/tests/app_test_support.h"
#include "testing/scratch_folder.h"

namespace {

class GamePicture : public ::testing::Test {
protected:
    void SetUp() override {
        // The factory must exist before the interfaces are enumerated, since it supplies the
        // renderer that Setup then picks by name.
        factory_ = std::make_unique<SCENE_TESTING::MATERIAL_RENDERER_FACTORY>(config_);
        RENDER::EnumerateInterfaces();
        RENDER::Setup(config_.name, -1, nullptr, RENDER::SETTINGS());
    }
    void TearDown() override {
        // The loaded prototypes are dropped while the renderer is still up, and the factory goes
        // last, after the shutdown.
        TEXTURE_ANIMATION::ClearPrototypes();
        APP_TEST::ResetGameState();
        RENDER::Shutdown();
        factory_.reset();
    }

private:
    SCENE_TESTING::MATERIAL_RENDERER_CONFIG config_;
    std::unique_ptr<SCENE_TESTING::MATERIAL_RENDERER_FACTORY> factory_;
};

struct PAIR {
    const char* colour;
    const char* alpha;
    int width, height;
};
// An empty alpha name marks a picture without a separate alpha file. The sizes are those expected
// in pixels after loading.
constexpr PAIR kPictures[] = {
    {"JPG\\ar_up.bmp", "JPG\\ar_upA.bmp", 16, 32},
    {"JPG\\ar_down.bmp", "JPG\\ar_downA.bmp", 16, 32},
    {"GUI_\\GameCur.bmp", "GUI_\\GameCurA.bmp", 32, 32},
    {"GUI_\\HandCur.bmp", "GUI_\\HandCurA.bmp", 32, 32},
    {"JPG\\MapIcons.bmp", "JPG\\MapIconsAlpha.bmp", 64, 64},
    {"BackPictGames\\main_1.jpg", "", 256, 256},
    {"GUI_\\Dp1_podl.jpg", "", 256, 256},
};

TEST_F(GamePicture, TheTextureLoaderFindsEveryPictureInTheProgramsFolder) {
    APP_TEST::RUN_FOLDER_MOUNT runFolder;
    for (const PAIR& pair : kPictures) {
        TEXTURE_ANIMATION_DESC desc;
        desc.colorName = pair.colour;
        desc.alphaName = pair.alpha;
        std::unique_ptr<TEXTURE_ANIMATION> picture;
        ASSERT_NO_THROW(picture.reset(TEXTURE_ANIMATION::Create(desc))) << pair.colour;
        ASSERT_NE(picture, nullptr) << pair.colour;
        ASSERT_EQ(picture->frameCount, 1) << pair.colour;
        // The cast reaches the fake renderer's own texture, which lets the test count loads and
        // read pixels.
        auto* texture = dynamic_cast<SCENE_TESTING::PIXEL_TEXTURE*>(picture->GetTexture(0));
        ASSERT_NE(texture, nullptr) << pair.colour;
        // Every picture is loaded as 32-bit pixels of its size.
        EXPECT_EQ(texture->loads, 1) << pair.colour;
        // One word stands for one pixel: a 16 x 32 arrow must give 512 words.
        EXPECT_EQ(texture->Words().size(), static_cast<std::size_t>(pair.width * pair.height)) << pair.colour;
        // The game's own loader gives the same picture.
        EXPECT_NE(std::unique_ptr<TEXTURE_ANIMATION>(LoadGamePicture(pair.colour, pair.alpha)), nullptr);
    }
}

// Checks two pixels of the first icon, one on its drawn line and one inside it, to show that the
// alpha file reaches the top byte.
TEST_F(GamePicture, TheAlphaPictureGivesTheMapIconsTheirShapes) {
    APP_TEST::RUN_FOLDER_MOUNT runFolder;
    std::unique_ptr<TEXTURE_ANIMATION> atlas(LoadGamePicture("JPG\\MapIcons.bmp", "JPG\\MapIconsAlpha.bmp"));
    ASSERT_NE(atlas, nullptr);
    auto* texture = dynamic_cast<SCENE_TESTING::PIXEL_TEXTURE*>(atlas->GetTexture(0));
    ASSERT_NE(texture, nullptr);
    const std::vector<std::uint32_t> words = texture->Words();
    ASSERT_EQ(words.size(), 64u * 64u);
    // Pixels lie row by row, so row 2, column 8 of the 64-wide picture is word 136.
    EXPECT_EQ(words[2 * 64 + 8], 0xFFFFFFFFu);  // on the first icon's ring: white, opaque
    // The shift leaves the alpha byte; the colour under a clear pixel does not matter.
    EXPECT_EQ(words[8 * 64 + 8] >> 24, 0u);     // inside it: clear
}

// Without the mount the same paths give null, and no exception, for pictures with and without an
// alpha file.
TEST_F(GamePicture, OutsideTheProgramsFolderThereIsNone) {
    for (const PAIR& pair : kPictures)
        EXPECT_EQ(std::unique_ptr<TEXTURE_ANIMATION>(LoadGamePicture(pair.colour, pair.alpha)), nullptr)
            << pair.colour;
}

// The same call finds nothing before the folder is mounted. Afterwards it returns bare file names
// in order, takes the extension in either case and leaves out the text file.
TEST_F(GamePicture, BackgroundsAreListedWhereThePicturesLive) {
    TESTING::SCRATCH_FOLDER folder("vexgame-backgrounds");
    folder.Put("Backgrounds/b.jpg", "x");
    folder.Put("Backgrounds/a.JPG", "x");
    folder.Put("Backgrounds/notes.txt", "x");
    EXPECT_TRUE(ListLoadingPictures("Backgrounds").empty());
    APP_TEST::RUN_FOLDER_MOUNT mounted(folder.Path());
    EXPECT_EQ(ListLoadingPictures("Backgrounds"), (std::vector<std::string>{"a.JPG", "b.jpg"}));
}

}  // namespace
