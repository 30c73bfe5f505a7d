/*
 * Checks how definition files in a mounted archive become numbered lobby arenas. The test packs
 * source texts into an archive of its own, lets LOBBY_ARENAS read one folder and compares names,
 * flags and the count of live definitions, which must fall back once the arenas are destroyed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/testing/scoped_interface.h"
#include "defs/tests/game_def_test_support.h"
#include "gamedata/prepared_data.h"
#include "gamedata/tests/archive_fixture.h"
#include "lobby/state/lobby_arenas.h"
#include "world/testing/fake_terrain_worlds.h"

namespace {

class LocalArenas : public SERVICES_TESTING::ARCHIVES {
protected:
    // Each text goes through PrepareSourceFile first, which yields the stored name and bytes that
    // the archive takes.
    void MountDefinitions(const std::vector<std::pair<std::string, std::string>>& files) {
        GAMEDATA::ARCHIVE_WRITER archive;
        for (const auto& [name, text] : files) {
            std::string storedName, stored, error;
            ASSERT_TRUE(GAMEDATA::PrepareSourceFile(name, text, &storedName, &stored, &error)) << error;
            archive.AddFile(storedName, stored);
        }
        ASSERT_EQ(Mount("Data00.all", archive), 1);
    }

    GAME_DEF_TESTING::DEFINITION_WORLD world;
    GAME_TESTING::FAKE_TERRAIN_WORLDS terrains;
    GAME_TESTING::SCOPED_INTERFACE<TERRAIN_WORLDS> terrainScope{terrains};
};

// Numbered in name order without regard to case, whatever the archive's order.
TEST_F(LocalArenas, TheDefinitionFilesAreNumberedInNameOrderWithoutCase) {
    // Only Bravo names terrain 2. Alpha names none, so its arena must count as not installed.
    terrains.terrainExists = [](int terrain) { return terrain == 2; };
    MountDefinitions({
        {"GameDefs\\bravo.cfg.txt", "[Main]\nName = Bravo\nTerrain = 2\nPassword = secret\n"},
        {"GameDefs\\Charlie.cfg.txt", "[Main]\nName = Charlie\nLobbyType = Duel\n"},
        {"GameDefs\\ALPHA.cfg.txt", "[Main]\nName = Alpha\n"},
        {"Elsewhere\\zulu.cfg.txt", "[Main]\nName = Zulu\n"},
    });
    // The inner block destroys the arenas before the count is compared again, which proves that
    // they own their definitions.
    const int alive = GAME_DEF::AliveCount();
    {
        UI::LOBBY_ARENAS arenas;
        arenas.AddLocalDefinitions("GameDefs");
        // Zulu lies in another folder and is left out.
        ASSERT_EQ(arenas.arenas.size(), 3u);
        const char* const names[] = {"Alpha", "Bravo", "Charlie"};
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(arenas.arenas[i].id, i + 1);
            EXPECT_EQ(arenas.arenas[i].name, names[i]);
            ASSERT_NE(arenas.arenas[i].gameDef, nullptr);
        }
        EXPECT_EQ(arenas.arenas[1].hasPassword, 1);
        EXPECT_EQ(arenas.arenas[1].terrainInstalled, 1);
        EXPECT_EQ(arenas.arenas[0].terrainInstalled, 0);
        EXPECT_EQ(arenas.arenas[2].lobbyType, "Duel");
        EXPECT_EQ(GAME_DEF::AliveCount() - alive, 3);
    }
    EXPECT_EQ(GAME_DEF::AliveCount(), alive);
}

}  // namespace
