// The player's key scheme in the whole program: the preferences name a
// scheme whose files lie in the writable folder; at the start the key store
// loads them (the probe's "keys" line names the scheme in every context),
// the old version-1 flight file is rewritten as version 2, and in the flight
// a key bound only in that scheme (F11 on the outside view, the flight
// command F7 has by default; the input script names SDL scan codes, F11 68)
// changes the player's view.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "controls/layouts/layout_files.h"
#include "prefs/game_config.h"
#include "shell/tests/built_run_folder.h"
#include "shell/tests/preferences_record.h"
#include "shell/tests/probe_lines.h"
#include "shell/tests/program_run.h"
#include "testing/scratch_folder.h"

namespace {

using GAME::KEYBOARD_LAYOUT::RecordBytes;

constexpr unsigned char kF11 = 87;
constexpr int kOutsideView = 201;

TEST(KeySchemeProgram, ThePreferencesSchemeIsLoadedAtTheStartAndItsKeysWorkInFlight) {
    setenv("ALSOFT_DRIVERS", "null", 0);
    TESTING::SCRATCH_FOLDER folder{"vexgame-key-scheme"};
    APP_TEST::CopyBuiltRunFiles(folder.Path());
    GAME_CONFIG preferences;
    std::strcpy(preferences.layoutNames[0], "pilot");
    APP_TEST::WritePreferencesRecord(folder.Path(), preferences);
    folder.Put("Kbd_Fly/pilot", "ver1,ac=165\r\n" + RecordBytes(kF11, kOutsideView));
    folder.Put("Kbd_Map/pilot", "ver2,ac=165\r\n" + RecordBytes(kF11, 1008));
    folder.Put("scenario.cfg",
               "mission_plane \"Fighter_One air player\"\r\n"
               "testbed_at \"8 testbed_probe before.jsonl\"\r\n"
               "testbed_at \"30 testbed_probe after.jsonl\"\r\n");
    folder.Put("input.txt", "# frame event\n10 key 68\n11 keyup 68\n");
    setenv("VEXGAME_INPUT_SCRIPT", (folder.Path() + "/input.txt").c_str(), 1);
    const APP_TEST::RUN run =
        APP_TEST::RunProgram(VEXGAME_FAKE_PATH, folder.Path(),
                             {"-fixedframe=40", "-framelimit=32", "-exec=scenario.cfg", "/AI:TeamCombat"});
    unsetenv("VEXGAME_INPUT_SCRIPT");
    ASSERT_EQ(run.exitCode, 0) << run.output;

    const std::string before = APP_TEST::ReadFile(folder.Path() + "/before.jsonl");
    const std::vector<std::string> keys = APP_TEST::LinesWith(before, {"\"kind\":\"keys\""});
    ASSERT_EQ(keys.size(), 1u) << before;
    for (const char* context : {"flight", "map", "film"})
        EXPECT_NE(keys[0].find(std::string("\"") + context + "Scheme\":\"pilot\""), std::string::npos)
            << keys[0];

    const std::string rewritten = folder.Get("Kbd_Fly/pilot");
    EXPECT_EQ(rewritten.substr(0, 8), "ver2,ac=") << "the version-1 file is rewritten";
    EXPECT_NE(rewritten.find(RecordBytes(kF11, kOutsideView)), std::string::npos);

    const auto viewMode = [](const std::string& probe) {
        const std::vector<std::string> view = APP_TEST::LinesWith(probe, {"\"kind\":\"view\""});
        return view.empty() ? NAN : APP_TEST::Field(view[0], "mode");
    };
    const std::string after = APP_TEST::ReadFile(folder.Path() + "/after.jsonl");
    EXPECT_NE(viewMode(before), 7) << before;
    EXPECT_EQ(viewMode(after), 7) << "the scheme's F11 took the outside view\n" << after;
}

}  // namespace
