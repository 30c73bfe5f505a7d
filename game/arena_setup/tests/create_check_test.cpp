/*
 * Checks the tests an arena must pass before it is created: its name, its key in the lobby, and
 * its camps against those of the terrain. CheckDefinition answers true or false and puts the lines
 * for the message box into a string. The terrain's camps come as a mask with one bit for each
 * camp.
 */
#include "arena_setup/wizard/create_check.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "arena_setup/tests/arena_setup_fixture.h"
#include "defs/camp_alliances.h"

namespace {

namespace CREATE = UI::NEW_ARENA_CREATE;

class CreateCheck : public ARENA_SETUP_TESTS::ARENA_SETUP_FIXTURE {};

// Only spaces at the ends go; the tab and the space inside "a b" stay.
TEST(CreateNames, NamesAreTrimmedOfSpacesAndComparedExactlyAndKeysAreFree) {
    const struct {
        const char* typed;
        const char* trimmed;
    } names[] = {{"  My Arena ", "My Arena"}, {"   ", ""}, {"", ""}, {"\tA", "\tA"}, {"a b", "a b"}};
    for (const auto& n : names) EXPECT_EQ(CREATE::TrimmedArenaName(n.typed), n.trimmed) << n.typed;
    EXPECT_TRUE(CREATE::NameTaken({"x", " Arena  "}, "Arena"));
    EXPECT_FALSE(CREATE::NameTaken({"Arena"}, "arena")) << "letter case counts";
    EXPECT_EQ(CREATE::FreeKey({}), 1);
    EXPECT_EQ(CREATE::FreeKey({1, 7, 3}), 8) << "not the count + 1, which is taken";
    // One above the highest key would overflow here, so the lowest unused key is taken: 1 and 2
    // are in use, which gives 3.
    EXPECT_EQ(CREATE::FreeKey({INT_MAX, 1, 2}), 3);
}

// Mask 0x0F holds camps 0 to 3, just enough for "01-23". "0-1-2" on 0x03 needs three camps where
// the terrain has two, and both numbers are named. A lone camp passes or fails by the remembered
// values, as the definition text is the same in all three cases.
TEST_F(CreateCheck, CampsAreCheckedAgainstTheTerrain) {
    const struct {
        std::vector<std::string> lines;
        std::uint32_t terrainMask;
        CREATE::REMEMBERED remembered;
        const char* error;
    } cases[] = {
        {{"Camps = 01-23"}, 0x0F, {}, ""},
        {{"Camps = 0-1"}, 0x03, {}, ""},
        {{"Camps = 0"}, 0x1F, {0, true}, ""},
        {{"Camps = 0"}, 0x1F, {1, true}, "T1634\nT1632\nT1633"},
        {{"Camps = 0"}, 0x1F, {0, false}, "T1636\nT1632\nT1633"},
        {{"Camps = 0-5"}, 0x1F, {}, "T1626"},
        {{"Camps = 0-1-2"}, 0x03, {}, "T1630 3\nT1631 2\nT1632\nT1633"},
        {{"Camps = 0-1-2"}, 0, {}, "T1630 3\nT1631 0\nT1632\nT1633"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> lines = c.lines;
        lines.insert(lines.begin(), "[Main]");
        const std::unique_ptr<GAME_DEF> d = GAME_DEF_TESTING::ReadLines(lines);
        // Starts with a leftover text to show that a passed check empties it.
        std::string error = "old";
        EXPECT_EQ(CREATE::CheckDefinition(*d, c.terrainMask, c.remembered, error), *c.error == '\0')
            << c.lines[0];
        EXPECT_EQ(error, c.error) << c.lines[0];
    }
}

TEST_F(CreateCheck, ACampNoTerrainCampTranslatesToIsNamed) {
    const std::unique_ptr<GAME_DEF> d = GAME_DEF_TESTING::ReadLines({"[Main]", "Camps = 0-1"});
    // Terrain camps 0 and 1 both translate to camp 1, so camp 0 has no place on the terrain
    // although the mask holds both bits.
    d->translation[0] = 1;
    d->translation[1] = 1;
    std::string error;
    EXPECT_FALSE(CREATE::CheckDefinition(*d, 0x03, {}, error));
    // The name may be null, and building a std::string from null is undefined.
    const char* name = d->camps->CampName(0, true);
    EXPECT_EQ(error, std::string("T1627 ") + (name != nullptr ? name : "") + "\nT1632\nT1633");
    // Numbers that stand for no terrain give an empty mask, not a read outside the terrain list.
    for (const int terrain : {0, -1, 41}) EXPECT_EQ(CREATE::TerrainCampMask(terrain), 0u) << terrain;
}

}  // namespace
