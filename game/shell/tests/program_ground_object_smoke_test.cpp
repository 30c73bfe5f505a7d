// A bombed ground object's fire and smoke in the running program: a
// computer bomber lets its bombs go over the airbase's hangar, the player's
// fighter flying towards it from the south. The hangar is made one that
// burns (a later archive's table of the terrain's object types): once it
// falls the probe finds its fire standing at it for the ten seconds it
// burns, and when the fire is out its destruction's burst and the smoke of
// its ruin, which rises on there. Nothing of it stands there before. With
// OpenGL the run also looks at the burning hangar from behind the
// fighter flying towards it.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "files/read_file_system.h"
#include "gamedata/archive_writer.h"
#include "platform/d8/gl_device.h"
#include "shell/tests/built_run_folder.h"
#include "shell/tests/probe_lines.h"
#include "shell/tests/program_run.h"
#include "testbed/testing/golden_pictures.h"
#include "testing/scratch_folder.h"
#include "world/terrain_world/ground_object.h"
#include "world/terrain_world/world_file_writer.h"

namespace {

constexpr int kFirstProbe = 20, kLastProbe = 560, kProbeStep = 10;
constexpr int kBurnFrames = 250;  // 10 s of 40 ms frames
constexpr double kHangar[2] = {-1850.0, 300.0};
// The fire, burst and smoke effects of a burning object of the hangar's size.
constexpr double kFire = 40.0, kBurst = 17.0, kSmoke = 38.0;
// The picture of the burning hangar ahead of the fighter, some 330 m short
// of it, seen from behind the fighter.
constexpr const char* kFireShot = "screenshot_ext png\r\ntestbed_at \"172 screenshot 1\"\r\n";

// The built terrain's object types with the hangar (type 1) burning, as
// the table of a later archive.
std::string BurningHangarArchive() {
    EXPECT_EQ(GAME::RFILE_SYSTEM::Mount(OXLIN_RUN_FOLDER "/Data00.all"), 1);
    const GAME::RFILE_SYSTEM::FILE_ENTRY* table = GAME::RFILE_SYSTEM::FindFile("Trn01\\table.got");
    std::vector<TERRAIN_WORLD::TRN_OBJECT_TYPE> types;
    if (table != nullptr)
        types = TERRAIN_WORLD::DecodeTable<TERRAIN_WORLD::TRN_OBJECT_TYPE, TERRAIN_WORLD::DecodeObjectType>(
            std::vector<std::uint8_t>(table->data, table->data + table->size));
    GAME::RFILE_SYSTEM::UnmountAll();
    EXPECT_GT(types.size(), 1u);
    if (types.size() > 1)
        types[1].objectClass = TERRAIN_WORLD::TRN_OBJECT::kBurns;
    GAMEDATA::ARCHIVE_WRITER archive;
    archive.AddFile("Trn01\\table.got", TERRAIN_WORLD::EncodeTable<TERRAIN_WORLD::TRN_OBJECT_TYPE>(
                                            types, TERRAIN_WORLD::EncodeObjectType));
    return archive.Write(1262304000);
}

// The probe's effects of the frame standing at the hangar with that id.
std::vector<std::string> EffectsAtHangar(const std::string& probe, int frame, double id) {
    std::vector<std::string> found;
    for (const std::string& effect : APP_TEST::FrameLines(probe, frame, "effect")) {
        const double dx = APP_TEST::Field(effect, "position", 0) - kHangar[0];
        const double dy = APP_TEST::Field(effect, "position", 1) - kHangar[1];
        if (APP_TEST::Field(effect, "id") == id && dx * dx + dy * dy < 1.0)
            found.push_back(effect);
    }
    return found;
}

TEST(ProgramGroundObjectSmokeTest, TheBombedHangarShowsItsBurstAndThenItsSmoke) {
    setenv("ALSOFT_DRIVERS", "null", 0);
    TESTING::SCRATCH_FOLDER folder{"vexgame-ground-smoke"};
    APP_TEST::CopyBuiltRunFiles(folder.Path());
    folder.Put("Data01.all", BurningHangarArchive());
    std::string why;
    const bool drawn = D8::CreateGlDirect3D(&why) != nullptr;  // else no picture
    folder.Put("smoke.cfg",
               "mission_plane \"Fighter_One ground player\"\r\n"
               "mission_plane \"Bomber_One air bombs release over -2200 300 100 90\"\r\n"
               "testbed_at \"8 testbed_place -1800,-760,40,0\"\r\n" +
                   APP_TEST::ProbesAt(kFirstProbe, kLastProbe, kProbeStep) + (drawn ? kFireShot : ""));
    folder.Put("input.txt", "# frame event\n10 key 64\n11 keyup 64\n");
    setenv("VEXGAME_INPUT_SCRIPT", (folder.Path() + "/input.txt").c_str(), 1);
    const APP_TEST::RUN run =
        APP_TEST::RunProgram(drawn ? VEXGAME_PATH : VEXGAME_FAKE_PATH, folder.Path(),
                             {"-fixedframe=40", "-framelimit=" + std::to_string(kLastProbe + 2),
                              "-exec=smoke.cfg", "/AI:TeamCombat"});
    unsetenv("VEXGAME_INPUT_SCRIPT");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::string probe = APP_TEST::ReadFile(folder.Path() + "/probe.jsonl");
    int fallen = 0;
    for (int frame = kFirstProbe; frame <= kLastProbe && fallen == 0; frame += kProbeStep) {
        if (!APP_TEST::FrameLines(probe, frame, "groundObject", {"\"number\":1,", "\"destroyed\":true"})
                 .empty())
            fallen = frame;
        for (const double id : {kFire, kBurst, kSmoke})
            EXPECT_TRUE(fallen != 0 || EffectsAtHangar(probe, frame, id).empty()) << frame << "\n" << probe;
    }
    ASSERT_GT(fallen, kFirstProbe) << "the hangar falls within the run\n" << probe;
    ASSERT_LE(fallen + kBurnFrames + 3 * kProbeStep, kLastProbe) << "and burns out within it\n" << probe;
    // Burning: the fire alone, its flames alive after it started.
    for (int frame = fallen; frame < fallen + kBurnFrames - kProbeStep; frame += kProbeStep) {
        const std::vector<std::string> fire = EffectsAtHangar(probe, frame, kFire);
        ASSERT_EQ(fire.size(), 1u) << frame << "\n" << probe;
        EXPECT_TRUE(frame == fallen || APP_TEST::Field(fire[0], "particles") > 0.0) << fire[0];
        EXPECT_TRUE(EffectsAtHangar(probe, frame, kSmoke).empty()) << frame << "\n" << probe;
    }
    // Burnt out: the burst and the smoke, which keeps rising after the fire
    // and the burst went.
    const int out = fallen + kBurnFrames + kProbeStep;
    EXPECT_EQ(EffectsAtHangar(probe, out, kBurst).size(), 1u) << out << "\n" << probe;
    for (int frame = out; frame <= kLastProbe; frame += kProbeStep) {
        const std::vector<std::string> smoke = EffectsAtHangar(probe, frame, kSmoke);
        ASSERT_EQ(smoke.size(), 1u) << frame << "\n" << probe;
        EXPECT_GT(APP_TEST::Field(smoke[0], "particles"), 0.0) << smoke[0];
    }
    EXPECT_TRUE(EffectsAtHangar(probe, kLastProbe, kFire).empty()) << probe;
    if (drawn) {
        TESTBED_TESTING::GOLDEN_CHECK check;
        check.goldenFolder = OXLIN_GOLDEN_FOLDER;
        check.failureFolder = OXLIN_GOLDEN_FAILURES;
        EXPECT_TRUE(TESTBED_TESTING::MatchesGolden(check, "hangar-fire-172", folder.Path() + "/ss000000.png"))
            << run.output;
    }
}

}  // namespace
