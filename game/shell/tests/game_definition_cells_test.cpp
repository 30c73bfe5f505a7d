/*
 * Follows one game definition through its life and asks the shell's seams about it at each stage:
 * none yet, read from the mounted archive, replaced after a failed read, and deleted. The order
 * counts, because the seams share a single current definition.
 */
#include "shell/game_definition_cells.h"

#include <gtest/gtest.h>

#include "files/read_file_system.h"
#include "hud/chat_log.h"
#include "shell/start_seams.h"
#include "shell/tests/app_test_support.h"
#include "shell/transition_seams.h"
#include "world/defs/game_def.h"
#include "world/defs/plane_names.h"
#include "world/world_queries.h"

namespace {

// The cells answer from the current definition, read from the game data.
TEST(GameDefinitionCells, CellsAnswerFromTheCurrentDefinition) {
    APP_TEST::GAME_FOLDER folder;
    ASSERT_EQ(GAME::RFILE_SYSTEM::MountAll("Data%02i.all", 20), 1);
    SHELL::FillGameDefinitionCells();
    TRANSITION_SEAMS& transitions = TransitionSeams();
    EXPECT_FALSE(transitions.hasGameDefinition());
    EXPECT_TRUE(StartSeams().packGameDefinition().empty());
    std::string name = "kept";
    EXPECT_FALSE(WorldQuerySeams().gameName(name));

    ASSERT_TRUE(StartSeams().readGameDefinition("GameDefsAI\\TeamCombat.cfg"));
    EXPECT_TRUE(transitions.hasGameDefinition());
    EXPECT_EQ(transitions.gameDefinitionTerrain(), 1);
    EXPECT_FALSE(transitions.allowsPlane(0, 0));  // no plane types listed
    // Packing and unpacking must keep the name and the camps, so the bytes alone are enough to
    // rebuild the definition.
    const std::vector<std::uint8_t> packed = StartSeams().packGameDefinition();
    const std::unique_ptr<GAME_DEF> back =
        GAME_DEF::SetFromPacked(packed.data(), static_cast<int>(packed.size()));
    ASSERT_NE(back, nullptr);
    EXPECT_STREQ(back->name.c_str(), "Team Combat");
    EXPECT_STREQ(back->camps->Text().c_str(), "012-34");
    EXPECT_TRUE(WorldQuerySeams().gameName(name));
    EXPECT_EQ(name, "Team Combat");
    EXPECT_EQ(ChatLogSeams().arenaName(), "Team Combat");
    EXPECT_EQ(StartSeams().gameDefinitionPicture(), "");

    // A missing file answers false, yet a definition remains: one named "The game", not the Team
    // Combat read before and not null.
    EXPECT_FALSE(transitions.readGameDefinition("GameDefsAI\\Missing.cfg"));
    EXPECT_STREQ(CurrentGameDef()->name.c_str(), "The game");
    transitions.deleteGameDefinition();
    EXPECT_EQ(CurrentGameDef(), nullptr);
    // The plane names are not part of the definition just deleted, so they are cleared separately.
    PLANE_NAMES::ClearPlaneNames();
}

}  // namespace
