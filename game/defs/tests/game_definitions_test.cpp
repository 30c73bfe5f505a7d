#include <gtest/gtest.h>

#include "base/testing/scoped_interface.h"
#include "defs/current_definitions.h"
#include "defs/game_def.h"
#include "defs/plane_names.h"
#include "defs/testing/fake_plane_types.h"
#include "files/read_file_system.h"
#include "flight/data/realism_option_sets.h"
#include "flight/data/realism_options.h"

namespace {

// The game data the build made, mounted for one test; the option sets of
// the definitions' realism levels as the program has them, and no plane types.
struct GAME_DATA_MOUNTED {
    GAME_DATA_MOUNTED() { mounted = GAME::RFILE_SYSTEM::MountAll(OXLIN_RUN_FOLDER "/Data%02i.all", 20); }
    ~GAME_DATA_MOUNTED() { GAME::RFILE_SYSTEM::UnmountAll(); }
    int mounted = 0;
    REALISM_OPTION_SETS options;
    GAME_TESTING::SCOPED_INTERFACE<PHYSICS_OPTIONS> installed{options};
    // No plane types are listed.
    GAME_TESTING::FAKE_PLANE_TYPES planes;
    GAME_TESTING::SCOPED_INTERFACE<PLANE_TYPES> planesInstalled{planes};
};

// The program's game definitions answer from the current definition, read
// from the game data the build made.
TEST(GameDefinitions, AnswerFromTheCurrentDefinition) {
    GAME_DATA_MOUNTED data;
    ASSERT_EQ(data.mounted, 1);
    CURRENT_GAME_DEFINITIONS definitions;
    EXPECT_FALSE(definitions.HasGameDefinition());
    EXPECT_TRUE(definitions.PackGameDefinition().empty());
    std::string name = "kept";
    EXPECT_FALSE(definitions.GameName(name));
    // Without a definition the world follows a definition's defaults.
    EXPECT_EQ(definitions.AllianceFlag(), 0);
    EXPECT_EQ(definitions.CloudsType(), 0);
    EXPECT_FALSE(definitions.Rain());
    EXPECT_EQ(definitions.CampTranslation(4), 4);
    EXPECT_EQ(definitions.BuildingsScore(), 100);

    ASSERT_TRUE(definitions.ReadGameDefinition("GameDefsAI\\TeamCombat.cfg"));
    EXPECT_TRUE(definitions.HasGameDefinition());
    EXPECT_EQ(definitions.GameDefinitionTerrain(), 1);
    EXPECT_FALSE(definitions.AllowsPlane(0, 0));  // no plane types listed
    EXPECT_EQ(definitions.GameDefinitionPicture(), "");
    const std::vector<std::uint8_t> packed = definitions.PackGameDefinition();
    const std::unique_ptr<GAME_DEF> back =
        GAME_DEF::SetFromPacked(packed.data(), static_cast<int>(packed.size()));
    ASSERT_NE(back, nullptr);
    EXPECT_STREQ(back->name.c_str(), "Team Combat");
    EXPECT_STREQ(back->camps->Text().c_str(), "012-34");
    EXPECT_EQ(back->camps->FindCampByName("ge"), 3);
    EXPECT_TRUE(definitions.GameName(name));
    EXPECT_EQ(name, "Team Combat");
    // Two camp groups: the sides fight; the weather and translation as read.
    EXPECT_EQ(definitions.AllianceFlag(), 0);
    EXPECT_EQ(definitions.CloudsType(), CurrentGameDef()->cloudsType);
    EXPECT_FALSE(definitions.Rain());
    CurrentGameDef()->translation[2] = 0;
    EXPECT_EQ(definitions.CampTranslation(2), 0);
    EXPECT_EQ(definitions.CampTranslation(3), 3);
    EXPECT_EQ(definitions.CampTranslation(8), 8) << "outside the table";
    EXPECT_EQ(definitions.CampTranslation(-1), -1);
    CurrentGameDef()->camps->SetText("01234");
    CurrentGameDef()->camps->Parse();
    EXPECT_EQ(definitions.AllianceFlag(), 1) << "one group";
    // Its three realism option sets, read from the option files it names.
    const float overspeeds[3] = {1.5f, 1.1f, 1.0f};
    const float gForces[3] = {0.75f, 0.8f, 1.0f};
    for (int level = 0; level < 3; ++level) {
        PLN_PHYS_OPTIONS options;
        options.Unpack(back->physics[level]);
        EXPECT_EQ(options.level, level);
        EXPECT_FLOAT_EQ(options.overspeed, overspeeds[level]);
        EXPECT_FLOAT_EQ(options.gForce, gForces[level]);
        EXPECT_EQ(back->physics[level][4], 2);  // the packed form's version
    }

    ASSERT_TRUE(definitions.ReadGameDefinition("GameDefs\\Channel.cfg"));
    EXPECT_EQ(CurrentGameDef()->timeZone, 240);
    EXPECT_FALSE(definitions.ReadGameDefinition("GameDefsAI\\Missing.cfg"));
    EXPECT_STREQ(CurrentGameDef()->name.c_str(), "The game");
    definitions.DeleteGameDefinition();
    EXPECT_FALSE(definitions.HasGameDefinition());
    PLANE_NAMES::ClearPlaneNames();
}

}  // namespace
