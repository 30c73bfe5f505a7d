// The effect table's rows, the shock-wave ring's lines (a two-triangle
// fixture; counts that lie give no ring) and the console command's text.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "effects/effect_table.h"
#include "effects/particle_effects.h"

namespace {

TEST(EffectTable, HoldsEachIdFrom4To75OnceWithPlainNamesFor22_43_44) {
    std::set<int> ids;
    for (const EFFECTS::EFFECT_ROW& row : EFFECTS::EffectTable())
        EXPECT_TRUE(ids.insert(row.id).second) << row.id;
    // Together with the smallest and largest id this proves there are no gaps: 75 - 4 + 1 = 72
    // different ids fill the whole range.
    EXPECT_EQ(ids.size(), 72u);
    EXPECT_EQ(*ids.begin(), 4);
    EXPECT_EQ(*ids.rbegin(), 75);
    EXPECT_EQ(EFFECTS::EffectFileName("x"), "objects\\effects\\particle\\x.txt");
    std::map<int, std::string> names;
    for (const EFFECTS::EFFECT_ROW& row : EFFECTS::EffectTable()) names[row.id] = row.name;
    EXPECT_EQ(names[22], "explosion_large");
    EXPECT_EQ(names[43], "explosion_huge");
    EXPECT_EQ(names[44], "explosion_huge_air");
    EXPECT_EQ(names[4], "rocket_hit_ground");
    EXPECT_EQ(names[75], "demise_boil_big");
}

TEST(ShockWaveMesh, ReadsItsTrianglesAndRefusesCountsTheLinesDoNotHold) {
    // The first line gives the number of triangles. Each vertex then takes two lines, position and
    // texture place, so 2 triangles need 2 x 3 x 2 = 12 more lines.
    const std::vector<std::string> two = {"Ring 2", "0 0 0", "0 0",   "1 0 0", "1 0",     "1 1 0", "1 1",
                                          "0 0 0",  "0 0",   "1 1 0", "1 1",   "0 1 0.5", "0 1"};
    const std::vector<EFFECTS::SHOCKWAVE_VERTEX> mesh = EFFECTS::ReadShockWaveLines(two);
    ASSERT_EQ(mesh.size(), 6u);
    EXPECT_EQ(mesh[5].z, 0.5f);
    EXPECT_EQ(mesh[2].u, 1.0f);
    EXPECT_EQ(mesh[5].v, 1.0f);
    std::vector<std::string> short_ = two;
    // With one line too few the whole mesh is refused; the complete first triangle is not handed
    // back alone.
    short_.pop_back();
    EXPECT_TRUE(EFFECTS::ReadShockWaveLines(short_).empty());
    EXPECT_TRUE(EFFECTS::ReadShockWaveLines({"Ring 1000000000"}).empty());
    EXPECT_TRUE(EFFECTS::ReadShockWaveLines({"Ring -3"}).empty());
    EXPECT_TRUE(EFFECTS::ReadShockWaveLines({}).empty());
}

TEST(StartEffectCommand, TakesAnIdAndAnOptionalDistance) {
    const struct {
        const char* text;
        bool read;
        int id;
        // Without a distance the command uses 100. Extra spaces are skipped, but a third word
        // makes the whole text invalid.
        float distance;
    } cases[] = {{"18 60", true, 18, 60}, {"23", true, 23, 100}, {" 7  250.5 ", true, 7, 250.5f},
                 {"", false, 0, 0},       {"x 3", false, 0, 0},  {"1 2 3", false, 0, 0}};
    for (const auto& c : cases) {
        int id = 0;
        float distance = 0;
        EXPECT_EQ(EFFECTS::ParseStartEffect(c.text, id, distance), c.read) << c.text;
        // The outputs are compared only after a successful read; what a refused text leaves in
        // them is not fixed here.
        if (c.read) {
            EXPECT_EQ(id, c.id) << c.text;
            EXPECT_EQ(distance, c.distance) << c.text;
        }
    }
}

}  // namespace
