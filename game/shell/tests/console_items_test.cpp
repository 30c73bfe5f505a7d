/*
 * Runs console commands against the started application and checks them from two sides: the
 * renderer's state that a command changes, and the text the registered variable gives back. The
 * last cases look at the registry itself: which items are marked for saving, what they hold at the
 * start, and that they can be removed and registered again.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "app_test_support.h"
#include "console/language/command_language.h"
#include "console/language/console_registry.h"
#include "render/frontend/render_frontend.h"
#include "shell/frame/game_console_items.h"

namespace {

using ConsoleItemsTest = APP_TEST::STARTED_APPLICATION;

CORE::STRING ValueOf(const char* name) {
    const CONSOLE::REGISTER_VARIABLE* entry = CONSOLE::FindVariable(name);
    return entry != nullptr ? entry->GetValue() : CORE::STRING("<none>");
}

// 255 is stored as 1.0 and 128 as 128/255, about 0.502; reading multiplies back to 128.000000.
TEST_F(ConsoleItemsTest, SunColourIsStoredInUnitsAndReadInBytes) {
    CONSOLE::Execute("sun_color (255,128,0)", 1);
    const VECTOR3& color = RENDER::GetSunLight().color;
    EXPECT_FLOAT_EQ(color.x, 1.0f);
    EXPECT_NEAR(color.y, 0.502f, 0.0005f);
    EXPECT_FLOAT_EQ(color.z, 0.0f);
    EXPECT_STREQ(ValueOf("sun_color").c_str(), "(255.000000,128.000000,0.000000)");
}

// The colour is set first, so a direction command that rewrote the whole light would show up as a
// lost green of 1.0.
TEST_F(ConsoleItemsTest, SunDirectionKeepsTheColour) {
    CONSOLE::Execute("sun_color (0,255,0)", 1);
    CONSOLE::Execute("sun_dir (1,2,3)", 1);
    EXPECT_STREQ(ValueOf("sun_dir").c_str(), "(1.000000,2.000000,3.000000)");
    EXPECT_FLOAT_EQ(RENDER::GetSunLight().color.y, 1.0f);
}

TEST_F(ConsoleItemsTest, WireframeOnlyForTrueOnOrNumbers) {
    const struct {
        const char* text;
        // From the second row on, each row expects the opposite of the one before, so a command
        // that did nothing would fail.
        int on;
    } cases[] = {{"on", 1}, {"yes", 0}, {"TRUE", 1}, {"0", 0}, {"3", 1}, {"off", 0}};
    for (const auto& c : cases) {
        CONSOLE::Execute(CORE::STRING("wireframe ") + c.text, 1);
        EXPECT_EQ(RENDER::IsWireframe(), c.on) << c.text;
        EXPECT_STREQ(ValueOf("wireframe").c_str(), c.on ? "TRUE" : "FALSE");
    }
}

TEST_F(ConsoleItemsTest, AmbientReadsMissingChannelsAsZero) {
    CONSOLE::Execute("env_ambient (10,20)", 1);
    // Opaque alpha, then 10 as 0A, 20 as 14 and the missing blue as 00.
    EXPECT_EQ(RENDER::GetAmbientColor(), 0xFF0A1400u);
    EXPECT_STREQ(ValueOf("env_ambient").c_str(), "(10,20,0)");
}

TEST_F(ConsoleItemsTest, SaveAllSkipsTheUnsavedItems) {
    for (const char* name : {"vfs_log_flags", "wireframe", "kme", "info", "timers"}) {
        const CONSOLE::REGISTER_VARIABLE* entry = CONSOLE::FindVariable(name);
        // Asserted, because the next line reads through the pointer.
        ASSERT_NE(entry, nullptr) << name;
        EXPECT_EQ(entry->saved, 0) << name;
    }
    for (const char* name :
         {"stable_fps", "con_capacity", "con_color", "con_font", "fpsmult", "cm_fov", "env_ambient",
          "panel_color", "panel_font_size", "part_maxdt", "sun", "sun_dir", "sun_color"}) {
        const CONSOLE::REGISTER_VARIABLE* entry = CONSOLE::FindVariable(name);
        ASSERT_NE(entry, nullptr) << name;
        EXPECT_EQ(entry->saved, 1) << name;
    }
}

TEST_F(ConsoleItemsTest, InitialValues) {
    EXPECT_STREQ(ValueOf("cm_fov").c_str(), "45");
    EXPECT_STREQ(ValueOf("env_maxdist").c_str(), "6666");
    EXPECT_STREQ(ValueOf("panel_color").c_str(), "(255,255,0)");
    EXPECT_STREQ(ValueOf("con_capacity").c_str(), "32");
    EXPECT_STREQ(ValueOf("con_font").c_str(), "test666");
}

TEST_F(ConsoleItemsTest, RemovalLeavesNothingSoTheyRegisterAgain) {
    UnregisterGameConsoleItems();
    for (const char* name : {"vfs_log_state", "objt_clear", "mem_draw", "efstat", "efstat_color",
                             "panel_color", "sun", "part_maxdt", "info", "env_wind_speed"})
        EXPECT_EQ(CONSOLE::FindVariable(name), nullptr) << name;
    // Registering again also gives the application its items back before the fixture ends.
    RegisterGameConsoleItems();
    EXPECT_NE(CONSOLE::FindVariable("sun"), nullptr);
}

}  // namespace
