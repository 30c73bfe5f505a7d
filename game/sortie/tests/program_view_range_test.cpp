// The view's far plane: its reach grows with the height by the view-range
// factor of the game definition's clouds and stops at the loaded terrain's
// heights: (N - 1) x width / N for N height samples a side, the wider side
// of the terrain's box, and nothing for an empty terrain.

#include <gtest/gtest.h>

#include "defs/game_def.h"
#include "sortie/player/program_view_host.h"
#include "terrain/terrain.h"

namespace {

TEST(ProgramTerrainExtent, TheFarPlanesLimitIsTheReachOfTheTerrainsHeights) {
    struct CASE {
        const char* what;
        float width, depth;
        int samplesX, samplesY;
        float extent;
    } const cases[] = {
        {"a square terrain", 4096.0f, 4096.0f, 64, 64, 4032.0f},
        {"the wider side and the denser samples", 2048.0f, 8192.0f, 16, 128, 8128.0f},
        {"no height samples", 4096.0f, 4096.0f, 0, 0, 0.0f},
    };
    for (const CASE& c : cases) {
        OTERRAIN terrain;
        terrain.width = terrain.height = 1;
        terrain.heightsX = c.samplesX;
        terrain.heightsY = c.samplesY;
        terrain.min = VECTOR3{-100.0f, -200.0f, 0.0f};
        terrain.max = VECTOR3{-100.0f + c.width, -200.0f + c.depth, 50.0f};
        EXPECT_FLOAT_EQ(SORTIE::TerrainExtentOf(terrain), c.extent) << c.what;
    }
}

TEST(ProgramViewRange, CloudLayersShortenTheViewAndTheirRainMore) {
    struct CASE {
        int clouds, rain;
        float factor;
    } const cases[] = {{0, 0, 6.0f}, {1, 1, 6.0f}, {2, 0, 4.5f}, {2, 1, 3.0f}};
    for (const CASE& c : cases) {
        GAME_DEF definition;
        definition.cloudsType = c.clouds;
        definition.rain = c.rain;
        EXPECT_FLOAT_EQ(SORTIE::ViewRangeFactorOf(&definition), c.factor) << c.clouds << " " << c.rain;
    }
    EXPECT_FLOAT_EQ(SORTIE::ViewRangeFactorOf(nullptr), 6.0f);
}

}  // namespace
