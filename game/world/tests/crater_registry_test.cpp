/*
 * Checks how craters are packed into words, sorted into sectors and worn away over time. Tests
 * feed a registry with single craters or with batches of words, move its clock by calling Expire
 * with later times, and read back the weights of a sector. The times are plain numbers chosen by
 * each test, so every due moment can be worked out from the registry's start time, delay and
 * vanish number, the three constructor arguments.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "world/craters/crater_registry.h"

namespace {

// The crater is returned as a unique_ptr because AddCrater takes ownership of it. It counts as
// local unless a test says otherwise.
std::unique_ptr<REGISTERED_CRATER> Crater(float x, float y, int weight, bool local = true) {
    auto crater = std::make_unique<REGISTERED_CRATER>();
    crater->x = x, crater->y = y, crater->weight = weight, crater->local = local;
    return crater;
}

// Weights come out in the registry's own order, so one comparison checks both the wear and the
// sorting.
std::vector<int> Weights(const CRATER_REGISTRY& registry, int sector) {
    std::vector<int> out;
    for (const REGISTERED_CRATER* crater : registry.Craters(sector)) out.push_back(crater->weight);
    return out;
}

TEST(CraterSectors, PositionsMapToSectorsInsideTheRegistryOnly) {
    struct CASE {
        float x, y;
        int sector;
    };
    // The world is 64 by 64 sectors of 4096 units, and the index is column + row * 64 with 32
    // added to each. For x = -100.5 the column is -1 + 32 = 31, and y = 0 gives row 32. The lower
    // edge -131072 belongs to the world, the upper edge 131072 does not, and NaN or a huge value
    // gives -1.
    for (const CASE& c :
         {CASE{131072.0f, 0.0f, -1}, CASE{-131072.0f, -131072.0f, 0}, CASE{-131073.0f, 0.0f, -1},
          CASE{131071.0f, 131071.0f, 4095}, CASE{-100.5f, 0.0f, 31 + 32 * 64},
          CASE{4096.0f, -4096.0f, 33 + 31 * 64}, CASE{NAN, 0.0f, -1}, CASE{0.0f, 1.0e30f, -1}})
        EXPECT_EQ(GetCraterSector(c.x, c.y), c.sector) << c.x << ", " << c.y;
}

TEST(CraterSectors, TheCraterWordKeepsThePlaceInEighthsAndTheKind) {
    const std::uint32_t word = PackCraterPosition(-100.5f, 2000.25f, 3);
    // The top 15 bits hold x within its sector in eighths: (-100.5 + 4096) * 8 = 31964. The next
    // 15 hold y, 2000.25 * 8 = 16002, and the last two the kind. A sector's 4096 units make 32768
    // eighths, which just fill 15 bits.
    EXPECT_EQ(word >> 17, 31964u);
    EXPECT_EQ((word >> 2) & 0x7FFFu, 16002u);
    EXPECT_EQ(word & 3u, 3u);
    // The word keeps no sector, so unpacking needs the one the position was packed in.
    const CRATER_POSITION at = UnpackCraterPosition(word, GetCraterSector(-100.5f, 2000.25f));
    EXPECT_FLOAT_EQ(at.x, -100.5f);
    EXPECT_FLOAT_EQ(at.y, 2000.25f);
    EXPECT_EQ(at.z, 0.0f);
    // Far corners and points just below a sector edge come back within an
    // eighth, in the sector their word is read against.
    for (float v : {-131072.0f, 131071.875f, -0.125f, -0.01f, 4095.9f, -4096.05f}) {
        const CRATER_POSITION back = UnpackCraterPosition(PackCraterPosition(v, v, 0), GetCraterSector(v, v));
        // Packing rounds down, never up: -0.01 becomes eighth 32767 and comes back as -0.125.
        // Rounded up, it would need 32768, which does not fit in 15 bits.
        EXPECT_LE(back.x, v) << v;
        EXPECT_NEAR(back.x, v, 0.125f) << v;
        EXPECT_NEAR(back.y, v, 0.125f) << v;
    }
}

TEST(CraterRegistry, AddingKeepsSectorsLightestFirstAndSetsTheExpiryOnce) {
    CRATER_REGISTRY registry(1000, 60000, 10);
    EXPECT_FALSE(registry.AddCrater(Crater(200000.0f, 0.0f, 1), 1000));
    EXPECT_FALSE(registry.AddCrater(nullptr, 1000));
    const int sector = GetCraterSector(10.0f, 10.0f);
    ASSERT_TRUE(registry.AddCrater(Crater(10.0f, 10.0f, 4), 2000));
    // The first crater sets the expiry to 2000 + 60000. The later ones, added at 5000 to 7000,
    // leave it there.
    EXPECT_EQ(registry.SectorExpiry(sector), 62000u);
    ASSERT_TRUE(registry.AddCrater(Crater(20.0f, 10.0f, 1), 5000));
    ASSERT_TRUE(registry.AddCrater(Crater(30.0f, 10.0f, 8), 6000));
    ASSERT_TRUE(registry.AddCrater(Crater(40.0f, 10.0f, 2), 7000));
    EXPECT_EQ(Weights(registry, sector), (std::vector<int>{1, 2, 4, 8}));
    EXPECT_EQ(registry.SectorExpiry(sector), 62000u);
    EXPECT_EQ(registry.ActiveSectorCount(), 1);
}

TEST(CraterRegistry, ExpiryRemovesTheVanishNumberOfWeightLightestFirst) {
    struct CASE {
        int vanish;
        std::vector<int> weights;
        std::vector<int> afterOne;
        std::vector<int> afterTwo;
    };
    // Wear spends the vanish number from the lightest crater on. With 10 on {4, 4, 4}, two go and
    // the third keeps 2. With 3 on {1, 2, 8}, the 1 goes and the 2 uses up the rest, staying at 0;
    // the next wear drops that 0 for free and takes 8 to 5. A vanish number of 0 changes nothing.
    for (const CASE& c :
         {CASE{10, {4, 4, 4}, {2}, {}}, CASE{3, {1, 2, 8}, {0, 8}, {5}}, CASE{0, {1, 2}, {1, 2}, {1, 2}}}) {
        CRATER_REGISTRY registry(0, 1000, c.vanish);
        for (int weight : c.weights) registry.AddCrater(Crater(5.0f, 5.0f, weight), 0);
        const int sector = GetCraterSector(5.0f, 5.0f);
        // One unit before the expiry nothing is due; at exactly 1000 it is.
        registry.Expire(999);
        EXPECT_EQ(Weights(registry, sector), c.weights) << c.vanish;
        registry.Expire(1000);
        EXPECT_EQ(Weights(registry, sector), c.afterOne) << c.vanish;
        registry.Expire(2000);
        EXPECT_EQ(Weights(registry, sector), c.afterTwo) << c.vanish;
    }
}

TEST(CraterRegistry, EmptiedSectorsLeaveTheActiveListAndALongGapCatchesUp) {
    CRATER_REGISTRY registry(0, 1000, 2);
    registry.AddCrater(Crater(5.0f, 5.0f, 1), 0);
    registry.AddCrater(Crater(5000.0f, 5.0f, 1), 0);
    registry.AddCrater(Crater(5000.0f, 5.0f, 1), 0);
    EXPECT_EQ(registry.ActiveSectorCount(), 2);
    registry.Expire(1000);
    EXPECT_EQ(registry.ActiveSectorCount(), 1);
    // A vanish number of 2 removes the first crater and uses its last unit on the second, which
    // stays at 0 and keeps the sector active.
    EXPECT_EQ(Weights(registry, GetCraterSector(5000.0f, 5.0f)), std::vector<int>{0});
    // Three periods due at once wear three times; a crater worn to 0 goes
    // at the next wear without spending any of it.
    CRATER_REGISTRY late(0, 1000, 1);
    for (int i = 0; i < 5; ++i) late.AddCrater(Crater(5.0f, 5.0f, 1), 0);
    // The times 1000, 2000 and 3000 have passed by 3500, so the five craters become {0, 1, 1, 1,
    // 1}, {0, 1, 1, 1} and {0, 1, 1}.
    late.Expire(3500);
    EXPECT_EQ(Weights(late, GetCraterSector(5.0f, 5.0f)), (std::vector<int>{0, 1, 1}));
    EXPECT_EQ(late.NextExpiry(), 4000u);
}

TEST(CraterRegistry, ABatchReplacesLocalCratersAndKeepsReceivedOnes) {
    CRATER_REGISTRY registry(0, 1000, 1);
    const int sector = GetCraterSector(5.0f, 5.0f);
    registry.AddCrater(Crater(5.0f, 5.0f, 1, true), 0);
    const std::uint32_t words[] = {PackCraterPosition(7.0f, 9.0f, 3), PackCraterPosition(8.0f, 9.0f, 0)};
    ASSERT_TRUE(registry.AddBatch(sector, 500, 2, words));
    std::vector<const REGISTERED_CRATER*> craters = registry.Craters(sector);
    ASSERT_EQ(craters.size(), 2u);
    EXPECT_EQ(craters[0]->weight, 1);
    EXPECT_EQ(craters[0]->kind, 0);
    EXPECT_FLOAT_EQ(craters[0]->x, 8.0f);
    EXPECT_EQ(craters[1]->weight, 8);
    EXPECT_EQ(craters[1]->kind, 3);
    EXPECT_FLOAT_EQ(craters[1]->y, 9.0f);
    EXPECT_FALSE(craters[1]->local);
    EXPECT_EQ(craters[1]->batch, 1);
    // The local crater had set the expiry to 1000; the batch that replaces it starts again from
    // its own time, 500 + 1000.
    EXPECT_EQ(registry.SectorExpiry(sector), 1500u);
    // Received craters stay; the next batch adds to them and keeps the expiry.
    const std::uint32_t more[] = {PackCraterPosition(6.0f, 6.0f, 1)};
    ASSERT_TRUE(registry.AddBatch(sector, 900, 1, more));
    EXPECT_EQ(Weights(registry, sector), (std::vector<int>{1, 2, 8}));
    EXPECT_EQ(registry.SectorExpiry(sector), 1500u);
    EXPECT_EQ(registry.BatchCount(sector), 2);
    EXPECT_EQ(registry.ActiveSectorCount(), 1);
}

TEST(CraterRegistry, ABatchIntoAnEmptySectorActivatesItAndBadBatchesAreRefused) {
    CRATER_REGISTRY registry(0, 1000, 1);
    const std::uint32_t word = PackCraterPosition(0.0f, 0.0f, 2);
    EXPECT_FALSE(registry.AddBatch(-1, 0, 1, &word));
    EXPECT_FALSE(registry.AddBatch(CRATER_REGISTRY::kSectors, 0, 1, &word));
    EXPECT_FALSE(registry.AddBatch(0, 0, -1, &word));
    EXPECT_FALSE(registry.AddBatch(0, 0, 1, nullptr));
    // An empty batch is accepted even with a null pointer, since no word is read, but it does not
    // activate the sector.
    EXPECT_TRUE(registry.AddBatch(7, 0, 0, nullptr));
    EXPECT_EQ(registry.ActiveSectorCount(), 0);
    ASSERT_TRUE(registry.AddBatch(7, 100, 1, &word));
    EXPECT_EQ(registry.ActiveSectorCount(), 1);
    // Adding does not move the next expiry, which still stands at the registry's start time.
    EXPECT_EQ(registry.NextExpiry(), 0u);
    registry.Expire(1100);
    EXPECT_EQ(Weights(registry, 7), std::vector<int>{3});
}

TEST(CraterRegistry, AZeroDelayStillEndsTheExpiryLoop) {
    CRATER_REGISTRY registry(0, 0, 1);
    registry.AddCrater(Crater(5.0f, 5.0f, 100), 0);
    registry.Expire(10);
    // Ten units of time cost ten wears of 1, from 100 to 90, so time still advances by one unit
    // per wear when the delay is 0.
    EXPECT_EQ(Weights(registry, GetCraterSector(5.0f, 5.0f)), std::vector<int>{90});
}

}  // namespace
