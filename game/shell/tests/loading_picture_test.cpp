// The loading screens' pictures come through the texture loader from the
// program's folder (the player's screenshots from the disk, decoded into a
// texture of their own) and are drawn under the progress bar.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "render/frontend/render_frontend.h"
#include "render/testing/material_renderer.h"
#include "render/textures/texture_animation.h"
#include "screen2d/game_picture.h"
#include "screen2d/tests/run_folder_mount.h"
#include "shell/application/chopper_application.h"
#include "shell/steps/game_steps.h"
#include "shell/steps/init_game_step.h"
#include "shell/steps/progress_bar.h"
#include "shell/tests/app_test_support.h"
#include "testing/scratch_folder.h"

namespace {

// Sets up a recording renderer, the mounted run folder and a current application, so that tests
// can load pictures and then inspect the draws. config_ is declared before factory_ and so
// outlives the factory built from it.
class LoadingPictureDraw : public ::testing::Test {
protected:
    void SetUp() override {
        // The factory must exist before the interfaces are enumerated, because Setup then picks
        // the renderer by config_.name. Only after Setup is there a current renderer to point at.
        factory_ = std::make_unique<SCENE_TESTING::MATERIAL_RENDERER_FACTORY>(config_);
        RENDER::EnumerateInterfaces();
        RENDER::Setup(config_.name, -1, nullptr, RENDER::SETTINGS());
        renderer_ = &SCENE_TESTING::MATERIAL_RENDERER::Current();
        runFolder_ = std::make_unique<APP_TEST::RUN_FOLDER_MOUNT>();
        // The application state is global, so both flags are saved here and put back in TearDown.
        // The tests themselves run as an active window that is not minimised.
        savedActive_ = AppState().active;
        savedMinimised_ = AppState().minimised;
        AppState().active = 1;
        AppState().minimised = 0;
        APPLICATION::SetCurrent(&application_);
    }
    void TearDown() override {
        // The loading screens let go of their pictures while the renderer that made the textures
        // is still up. The renderer and its factory go last.
        ReleaseLoadingScreens();
        runFolder_.reset();
        APPLICATION::ClearCurrent();
        AppState().active = savedActive_;
        AppState().minimised = savedMinimised_;
        APP_TEST::ResetGameState();
        RENDER::Shutdown();
        factory_.reset();
    }

    // The full-screen picture quad of the last bar drawn.
    const SCENE_TESTING::DRAW* PictureQuad() const {
        // The quad is known by its shape: two triangles, six vertices, the first lying beyond the
        // top left corner of the -1 to 1 screen range. The first match wins, so a test clears the
        // draws before making the bar it wants to look at.
        for (const SCENE_TESTING::DRAW& draw : renderer_->draws)
            if (draw.vertices.size() == 6 && draw.vertices[0].x < -1.0f && draw.vertices[0].y > 1.0f)
                return &draw;
        return nullptr;
    }

    SCENE_TESTING::MATERIAL_RENDERER_CONFIG config_;
    SCENE_TESTING::MATERIAL_RENDERER* renderer_ = nullptr;
    std::unique_ptr<APP_TEST::RUN_FOLDER_MOUNT> runFolder_;

private:
    std::unique_ptr<SCENE_TESTING::MATERIAL_RENDERER_FACTORY> factory_;
    CHOPPER_APPLICATION application_;
    int savedActive_ = 0;
    int savedMinimised_ = 0;
};

// Compares the three low bytes one by one and ignores the top byte. Each may differ by up to 24,
// which leaves room for JPEG loss: against 0x20, values from 0x08 to 0x38 pass.
bool Near(std::uint32_t pixel, std::uint32_t rgb) {
    for (int shift = 0; shift <= 16; shift += 8)
        if (std::abs(static_cast<int>((pixel >> shift) & 0xFF) - static_cast<int>((rgb >> shift) & 0xFF)) >
            24)
            return false;
    return true;
}

TEST_F(LoadingPictureDraw, TheBarDrawsTheProgramFoldersPicture) {
    LoadLoadingPictures(1);
    ASSERT_NE(PictureBackground(), nullptr);
    ASSERT_NE(LoadingPicture(), nullptr);
    // Drops whatever was drawn earlier, so the quad found below can only come from this bar.
    renderer_->draws.clear();
    MakeProgressBar(209, 10);
    const SCENE_TESTING::DRAW* quad = PictureQuad();
    ASSERT_NE(quad, nullptr);
    ASSERT_TRUE(quad->textured);
    auto* texture = dynamic_cast<SCENE_TESTING::PIXEL_TEXTURE*>(quad->texture);
    ASSERT_NE(texture, nullptr);
    // The top of "main_1" is its dark blue, the bottom its light grey-blue.
    const std::vector<std::uint32_t> words = texture->Words();
    ASSERT_EQ(words.size(), 256u * 256u);
    // The words run row by row, 256 to a row: index 0 is the first pixel of the top row and 255 *
    // 256 = 65280 the first of the bottom row.
    EXPECT_TRUE(Near(words[0], 0x203858)) << std::hex << words[0];
    EXPECT_TRUE(Near(words[255 * 256], 0x8098B0)) << std::hex << words[255 * 256];
}

TEST_F(LoadingPictureDraw, WithoutPicturesTheBarStillDraws) {
    // Unmounting comes before loading, so the loader finds no file. The full-screen quad is still
    // expected, only without a texture.
    runFolder_->Unmount();
    LoadLoadingPictures(1);
    EXPECT_EQ(PictureBackground(), nullptr);
    EXPECT_EQ(LoadingPicture(), nullptr);
    renderer_->draws.clear();
    MakeProgressBar(209, 10);
    const SCENE_TESTING::DRAW* quad = PictureQuad();
    ASSERT_NE(quad, nullptr);
    EXPECT_FALSE(quad->textured);
}

TEST_F(LoadingPictureDraw, BrokenPicturesGiveNone) {
    const std::string whole = APP_TEST::RunFolderFile("BackPictGames/main_1.jpg");
    ASSERT_FALSE(whole.empty());
    // The name matters as well as the bytes: the same whole picture decodes as "a.jpg" but gives
    // null as "a.unknown".
    const auto decode = [](const std::string& bytes, const char* name) {
        return DecodePicture(reinterpret_cast<const unsigned char*>(bytes.data()),
                             static_cast<int>(bytes.size()), name);
    };
    EXPECT_NE(decode(whole, "a.jpg"), nullptr);
    EXPECT_EQ(decode("", "a.jpg"), nullptr);
    EXPECT_EQ(decode("not a picture at all", "a.jpg"), nullptr);
    // Starts with genuine JPEG markers and goes on with 64 filler bytes, so a check of the first
    // bytes alone would let it through.
    EXPECT_EQ(decode(std::string("\xFF\xD8\xFF\xE0", 4) + std::string(64, '\x55'), "a.jpg"), nullptr);
    EXPECT_EQ(decode(whole, "a.unknown"), nullptr);
    EXPECT_EQ(DecodePicture(nullptr, 10, "a.jpg"), nullptr);
    EXPECT_EQ(LoadGamePicture("BackPictGames\\nowhere.jpg", ""), nullptr);
}

TEST_F(LoadingPictureDraw, AScreenshotOnTheDiskMayBeTheBackground) {
    const std::string jpeg = APP_TEST::RunFolderFile("BackPictGames/main_1.jpg");
    ASSERT_FALSE(jpeg.empty());
    TESTING::SCRATCH_FOLDER folder("vexgame-shots");
    folder.Put("ScrShot/ss000001.JPG", jpeg);
    folder.Put("ScrShot/notes.txt", "not a picture");
    // The "!unc\" prefix leads the path to the scratch folder on the disk, not to the mounted run
    // folder. The listing keeps the upper-case .JPG, leaves out notes.txt and is empty for a
    // folder that does not exist.
    const std::string shots = "!unc\\" + folder.Path() + "\\ScrShot";
    EXPECT_EQ(ListLoadingPictures(shots), std::vector<std::string>{"ss000001.JPG"});
    EXPECT_TRUE(ListLoadingPictures("!unc\\" + folder.Path() + "\\Missing").empty());
    ASSERT_TRUE(LoadLoadingPicture(shots + "\\ss000001.JPG", false));
    ASSERT_NE(PictureBackground(), nullptr);
    EXPECT_EQ(PictureBackground()->frameCount, 1);
    // Naming the text file directly gets past the listing's filter, so the load itself has to
    // refuse it.
    EXPECT_FALSE(LoadLoadingPicture(shots + "\\notes.txt", false));
    // A file too large or missing gives none.
    EXPECT_EQ(LoadDiskPicture(folder.Path() + "/ScrShot/none.jpg"), nullptr);
}

TEST_F(LoadingPictureDraw, NoRendererNoPicture) {
    // TearDown calls Shutdown once more after this, so the test also relies on a repeated Shutdown
    // being accepted.
    RENDER::Shutdown();
    EXPECT_EQ(LoadGamePicture("GUI_\\Dp1_podl.jpg", ""), nullptr);
}

}  // namespace
