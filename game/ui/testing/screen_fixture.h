#pragma once

// Test support for every game screen: the built game data of the run folder
// mounted with its texts, the OpenGL renderer headless at 800 x 600 (the test
// is skipped without a context), the game's screen manager with its fonts,
// and the toolkit on a host that draws through the game's own host while the
// test holds its clock, mouse and keys. A frame runs the dialog stack, draws
// it and reads it back; FrameMatchesGolden compares it with a golden PNG of
// the module's tests (VEXGAME_UPDATE_GOLDENS=1 writes it instead). A walk
// feeds lines of the headless input script ("<frame> move x y", "press 0",
// "release 0", "key <scancode>", "keyup <scancode>", "char <n>"), one frame
// drawn per script frame. A process runs one screen test: name the suite
// with OXLIN_FRESH_PROCESS (after a screen test has ended, later frames no
// longer reach the read-back).
//
//     class MyScreen : public UI_TESTING::SCREEN_FIXTURE {};
//     TEST_F(MyScreen, Looks) {
//         new MY_DIALOG();
//         EXPECT_TRUE(FrameMatchesGolden("my-dialog"));
//     }

#include <gtest/gtest.h>

#include <string>

#include "dialogs/testing/recording_toolkit_host.h"
#include "gamedata/tests/archive_fixture.h"
#include "testing/golden_pictures.h"

namespace UI_TESTING {

// Clock, mouse and keys as RECORDING_HOST holds them; pictures, texts and
// vertices drawn by the game's host on the renderer.
class SCREEN_HOST : public RECORDING_HOST {
public:
    void DrawVertices(const CORE::ARRAY<RENDER::VERTEX2D>& vertices) override;
    void DrawQuad(float x1, float y1, float x2, float y2, TEXTURE_ANIMATION* picture, std::uint32_t colour,
                  const float uv[4][2]) override;
    TEXTURE_ANIMATION* LoadPicture(const char* file, const char* alphaFile) override;
    TEXTURE_ANIMATION* ClonePicture(const TEXTURE_ANIMATION* picture) override;
    void DeletePicture(TEXTURE_ANIMATION* picture) override;
    int TextWidth(int font, const char* text) override;
    int FontHeight(int font) override;
    void DrawText(int font, int colour, int x, int y, const char* text) override;
    void FillPixels(int x, int y, int width, int height, int colour) override;
    void DrawLinePixels(int x1, int y1, int x2, int y2, int colour) override;
    void DrawQueuedDrawing() override;
};

class SCREEN_FIXTURE : public SERVICES_TESTING::IN_RUN_FOLDER {
protected:
    void SetUp() override;
    void TearDown() override;

    // One frame: cleared, the dialog stack run and drawn, the screen's
    // drawing flushed, the frame ended.
    void DrawFrame();
    TESTING::PICTURE ReadPicture();
    // A frame drawn and compared with goldens/<name>.png of the module's tests.
    ::testing::AssertionResult FrameMatchesGolden(const std::string& name);
    // The script's events fed frame by frame (a frame drawn after each);
    // false with the reason when a line does not read.
    ::testing::AssertionResult Walk(const std::string& script);
    // A left click at a point of the screen, a frame drawn for each edge.
    void ClickAt(int x, int y);
    // The screen pictures' usual set-up: the texts as "T<n>" (unless the
    // pictures show the real texts) and the module's goldens compared at
    // 400 x 300.
    void UsePictureGoldens(const char* goldenFolder, const char* failureFolder, bool numberedTexts = true);

    SCREEN_HOST* host = nullptr;
    TESTING::GOLDEN_CHECK goldens;
};

}  // namespace UI_TESTING
