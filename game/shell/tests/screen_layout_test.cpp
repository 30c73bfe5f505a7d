/*
 * Checks the 2D screen layer from its pure helpers up to the running manager: texture shrinking,
 * vector and matrix helpers, the palette and colour parser, the layout for a screen size, the
 * choice of screen processor, and the begin, end and present of a scene. The plain tests call free
 * functions that keep their state for the whole process, so the ones that change it put it back at
 * their end. The tests that need a manager share a fixture on a fake screen, whose destructor
 * shuts the manager down and clears the preferences.
 */
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "base/texture_reduction.h"
#include "core/base/command_line.h"
#include "files/read_file_system.h"
#include "prefs/screen_preferences.h"
#include "screen2d/fonts/font_table.h"
#include "screen2d/managers/new_screen_manager.h"
#include "screen2d/managers/screen_manager_lock.h"
#include "screen2d/managers/vex_screen_manager.h"
#include "screen2d/tests/screen_render_test_support.h"
#include "shell/frame/frame_hooks.h"

namespace {

// Both sides shrink by one shared shift, so a narrow texture limits its long side too: 16x512 at
// shift 2 becomes 4x128, while 64x64 takes the full shift of 3 and becomes 8x8. 32x32 stays whole
// although 32 >> 3 would still be 4, so small textures are spared by more than that lower limit.
TEST(TextureReduction, ByQualityAndCategory) {
    struct CASE {
        int quality, category, width, height, rw, rh;
    } cases[] = {
        {0, 0, 16, 512, 4, 128},  // 16 >> 3 is below 4: shift 2
        {0, 0, 64, 64, 8, 8},      {2, 0, 64, 64, 64, 64},     {0, 0, 32, 32, 32, 32},
        {1, 1, 256, 128, 128, 64}, {3, 1, 256, 256, 256, 256}, {4, 0, 1024, 1024, 1024, 1024},
        {0, 3, 2, 1024, 2, 1024},
    };
    for (const CASE& c : cases) {
        SetupTextureReduction(c.quality);
        TextureLoadCategory() = c.category;
        int w = c.width, h = c.height;
        ReduceTextureSize(w, h);
        EXPECT_EQ(w, c.rw) << c.quality << " " << c.category << " " << c.width << "x" << c.height;
        EXPECT_EQ(h, c.rh) << c.quality << " " << c.category << " " << c.width << "x" << c.height;
    }
    // The category and the quality outlive the test. Category 0 at quality 4 leaves even 1024x1024
    // whole, as the table shows.
    TextureLoadCategory() = 0;
    SetupTextureReduction(4);
}

TEST(ScreenGeometry, AnglesAndTransforms) {
    constexpr float kPi = std::numbers::pi_v<float>;
    // A vector this short counts as having no direction and gives 0, not the quarter turn its
    // positive y would mean. The other angles run upward from 0, so straight down is 3/2 pi rather
    // than -pi/2.
    EXPECT_EQ(AngleOfVector2D(0.0f, 0.000001f), 0.0f);
    EXPECT_NEAR(AngleOfVector2D(0.0f, 1.0f), kPi / 2, 1e-5f);
    EXPECT_NEAR(AngleOfVector2D(0.0f, -1.0f), 3 * kPi / 2, 1e-5f);
    EXPECT_NEAR(AngleOfVector2D(1.0f, 0.0f), 0.0f, 1e-5f);
    MATRIX4 m = MATRIX4::Identity;
    // The point is a row vector, so row 3 moves it: (2, 4, 6) becomes (4, 4, 6) with w = -2. The
    // division uses the size of w without its sign, giving (2, 2, 3); a signed division would turn
    // all three negative.
    m.m[3][0] = 2.0f;
    m.m[3][3] = -2.0f;
    VECTOR3 out;
    MatrixTransformPoint(out, VECTOR3{2.0f, 4.0f, 6.0f}, m);
    EXPECT_FLOAT_EQ(out.x, 2.0f);
    EXPECT_FLOAT_EQ(out.y, 2.0f);
    EXPECT_FLOAT_EQ(out.z, 3.0f);
}

TEST(ScreenColors, PaletteAndColourEntries) {
    SCREEN_MANAGER_LOCK lock;
    SetScreenColors(lock);
    EXPECT_EQ(lock.Color(12).pixel32, 0xFF0000u);
    // Entries 16 to 31 are a ramp whose red climbs from 165 to 255, and 33 to 48 are the base
    // palette at half brightness. Entry 32 between them belongs to neither run and is checked by
    // itself.
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(lock.Color(16 + i).red, 165 + 6 * i);
        EXPECT_EQ(lock.Color(33 + i).red, kBasePalette[i][0] / 2);
        EXPECT_EQ(lock.Color(33 + i).blue, kBasePalette[i][2] / 2);
    }
    EXPECT_EQ(lock.Color(32).pixel32, 0xDC9CC4u);
    int r = 0, g = 0, b = 0;
    EXPECT_TRUE(ParseColorEntry("(120, 30, 200)", r, g, b));
    EXPECT_EQ(r, 120);
    EXPECT_EQ(g, 30);
    EXPECT_EQ(b, 200);
    // Exactly three whole numbers are accepted: too few, too many, none, or a letter joined to a
    // digit all fail. Brackets, commas, spaces, tabs and line ends only separate them.
    for (const char* bad : {"(120, 30)", "1 2 3 4", "", "a b c", "1,2,x3"})
        EXPECT_FALSE(ParseColorEntry(bad, r, g, b)) << bad;
    EXPECT_TRUE(ParseColorEntry("\t7\r\n8 9", r, g, b));
}

TEST(ScreenLayoutTest, NarrowScreensTurnTheVisualAidsOff) {
    int aidsOff = 0;
    ScreenPreferences().visualAidsOff = [&] { ++aidsOff; };
    RecalcLayout(800, 600);
    EXPECT_EQ(aidsOff, 1);
    EXPECT_EQ(ScreenLayout().centreY, 300);
    EXPECT_EQ(ScreenLayout().fontA, 2);
    EXPECT_EQ(ScreenLayout().loadingFont, 3);
    EXPECT_EQ(ScreenLayout().columns[0][1], 40);  // the normal tables
    EXPECT_EQ(ScreenLayout().fontF, 2);
    RecalcLayout(800, 600);  // unchanged size: nothing
    EXPECT_EQ(aidsOff, 1);
    // Preferences are read when the size changes, so the enlarged layout shows up with the new
    // size that follows.
    ScreenPreferences().enlargedLayout = [] { return 1; };
    RecalcLayout(1280, 1024);
    EXPECT_EQ(aidsOff, 1);
    EXPECT_EQ(ScreenLayout().fontA, 1);
    EXPECT_EQ(ScreenLayout().loadingFont, 23);
    EXPECT_EQ(ScreenLayout().columns[0][0], 2);
    EXPECT_EQ(ScreenLayout().columns[0][1], 60);
    EXPECT_EQ(ScreenLayout().fontF, 1);
    // The callback holds a reference to the local aidsOff, so it has to go before the test
    // returns, and before the next recalculation could call it. The 0x0 size then replaces the one
    // used here.
    ScreenPreferences() = SCREEN_PREFERENCES();
    RecalcLayout(0, 0);
}

class VexScreenManager : public SCREEN_TEST::FAKE_SCREEN {
protected:
    // A destructor runs even when an ASSERT ends the test early, and its body runs before the fake
    // screen beneath it is taken down, so the manager never outlives its screen.
    ~VexScreenManager() override {
        DoneScreenManager();
        ScreenPreferences() = SCREEN_PREFERENCES();
        AdapterIsKyro = 0;
    }
};

TEST_F(VexScreenManager, ChoosesTheProcessor) {
    InitScreenManager();
    ASSERT_NE(GetVexScreenManager(), nullptr);
    EXPECT_STREQ(GetVexScreenManager()->ProcessorName(), "ScreenLock");
    EXPECT_EQ(GetVexScreenManager()->Processor()->GetScreenInfo().width, 640);
    EXPECT_EQ(GetVexScreenManager()->Processor()->GetScreenInfo().pixelShift, 2);
    EXPECT_EQ(ScreenLayout().width, 640);
    DoneScreenManager();

    ScreenPreferences().screenRender = [] { return 1; };
    InitScreenManager();
    EXPECT_STREQ(GetVexScreenManager()->ProcessorName(), "ScreenRender");
    ScreenPreferences().screenRender = nullptr;
    AdapterIsKyro = 1;
    InitScreenManager();
    EXPECT_STREQ(GetVexScreenManager()->ProcessorName(), "ScreenRender");
    EXPECT_FALSE(GetVexScreenManager()->Processor()->NeedsLock());
    AdapterIsKyro = 0;
    // Copied as strings before the command line is replaced, so the old arguments can be put back
    // for later tests.
    const std::vector<std::string> saved(CORE::GetArgv(), CORE::GetArgv() + CORE::GetArgc());
    const char* const argv[] = {"vexgame", "-disablelockaccess"};
    CORE::SetCommandLine(2, argv);
    InitScreenManager();
    EXPECT_STREQ(GetVexScreenManager()->ProcessorName(), "ScreenRender");
    std::vector<const char*> restore;
    for (const std::string& a : saved) restore.push_back(a.c_str());
    CORE::SetCommandLine(static_cast<int>(restore.size()), restore.data());
}

TEST_F(VexScreenManager, FontsAndColoursFromTheGameData) {
    ASSERT_EQ(GAME::RFILE_SYSTEM::MountAll(OXLIN_RUN_FOLDER "/Data%02i.all", 20), 1);
    ScreenPreferences().screenRender = [] { return 1; };
    InitScreenManager();
    // The cast succeeds only for the ScreenRender processor, which is why the preference is set
    // before the manager is started.
    auto* manager = dynamic_cast<NEW_SCREEN_MANAGER*>(GetVexScreenManager()->Processor());
    ASSERT_NE(manager, nullptr);
    EXPECT_GT(manager->GetFontHeight(1), 0);
    EXPECT_GT(manager->GetFontHeight(23), manager->GetFontHeight(5));
    EXPECT_GT(manager->GetTextWidth(1, "Hello"), 0);
    FONT_TABLE table;
    table.Load();
    EXPECT_EQ(table.Count(), 24);
    EXPECT_EQ(table.GetFontHeight(1), manager->GetFontHeight(1));
    // The recorder has to exist before the flush, since the filled rectangle reaches it as a batch
    // only then.
    SCREEN_TEST::BATCH_RECORDER recorder(640, 480);
    manager->FillRect(0, 0, 1, 1, 50);  // a colour of the fonts folder's table
    manager->Flush();
    ASSERT_EQ(recorder.batches.size(), 1u);
    // Opaque alpha in the top byte, then red 255, green 200 and blue 64.
    EXPECT_EQ(recorder.batches[0].pixels[0].color, 0xFFFFC840u);
    GAME::RFILE_SYSTEM::UnmountAll();
}

// An End with no Begin before it must not push the open state below zero, or the next Begin would
// not count as open.
TEST(SceneFrame, EndWithoutBeginAndPresentWhileOpen) {
    SCENE_FRAME::End("test");
    EXPECT_EQ(SCENE_FRAME::IsOpen(), 0);
    EXPECT_EQ(SCENE_FRAME::Present(), 0);
}

TEST_F(VexScreenManager, PresentWhileASceneIsOpenPresentsNothing) {
    SCENE_FRAME::Begin("test");
    ASSERT_EQ(SCENE_FRAME::IsOpen(), 1);
    // Cleared after Begin, so a Present() found in the log can only come from the calls below. A
    // refused present returns 1, and the same call goes through with 0 once the scene is ended.
    RENDER_TESTING::CallLog().Clear();
    EXPECT_EQ(SCENE_FRAME::Present(), 1);
    EXPECT_FALSE(RENDER_TESTING::CallLog().Contains("Present()"));
    SCENE_FRAME::End("test");
    EXPECT_EQ(SCENE_FRAME::Present(), 0);
    EXPECT_TRUE(RENDER_TESTING::CallLog().Contains("Present()"));
}

}  // namespace
