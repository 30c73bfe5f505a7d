// The cloud field every client derives alike: the keyed hash's golden
// values, the birth test by density, and where and how a cloud is born.

#include "sky/clouds/cloud_field.h"

#include <gtest/gtest.h>

#include <cmath>

#include "sky/clouds/cloud_hash.h"

namespace {

using SKY::CLOUD_GENERATOR;
using SKY::CLOUD_PARAMETERS;
using SKY::kCloudSeed;

// Passed to each Generate call as the cell's side, so cell x spans x * 5000 to (x + 1) * 5000; the
// golden positions below hold for this size only.
constexpr float kCell = 5000.0f;

CLOUD_PARAMETERS Parameters(float density) {
    return {2, density, kCloudSeed};
}

// Fixed once for every client: these blocks come out so on every computer.
TEST(CloudHash, TheGoldenBlocksHold) {
    const struct {
        std::int32_t slot, x, y;
        std::uint32_t j, k;
    } cases[] = {
        {0, 0, 0, 0x03dbbc38u, 0x41cd55bfu},
        {10, 0, 0, 0x5e2e2a56u, 0x770e976eu},
        {1234560, 3, -2, 0xae560c87u, 0xbfbe97b6u},
        {1234570, -7, 11, 0xbcc3240au, 0xf88d172fu},
    };
    for (const auto& c : cases) {
        // The slot enters through the key, mixed with the shared seed, while the cell is the block
        // to encrypt. A change to either side of this split changes the golden values.
        const SKY::CLOUD_HASH hash(static_cast<std::uint32_t>(c.slot) ^ kCloudSeed);
        // Negative cells wrap modulo 2^32, so -2 goes in as 0xFFFFFFFE on every platform.
        std::uint32_t j = static_cast<std::uint32_t>(c.x), k = static_cast<std::uint32_t>(c.y);
        // Encrypt works in place and overwrites the cell, which is why the failure messages print
        // c.x and c.y.
        hash.Encrypt(j, k);
        EXPECT_EQ(j, c.j) << c.slot << " " << c.x << " " << c.y;
        EXPECT_EQ(k, c.k) << c.slot << " " << c.x << " " << c.y;
    }
}

// Slot 1234560, cell (-2, 0) hashes to j 0x19850807, k 0x9a3fddd9: a cloud
// at density 1, described by k.
TEST(CloudField, TheGoldenCloudIsBornAsItsHashSays) {
    const CLOUD_GENERATOR generator(Parameters(1.0f), 1500.0f, 2500.0f);
    const auto cloud = generator.Generate(1234560, -2, 0, kCell);
    ASSERT_NE(cloud, nullptr);
    // The bytes of j from the top are 0x19, 0x85 and 0x08, that is 25, 133 and 8. Over 255 they
    // are the fractions of the way along x, along y and between the heights: x = (0.098 - 2) *
    // 5000, about -9510, y about 2608, z about 1531.
    EXPECT_FLOAT_EQ(cloud->position[0], (25.0f / 255.0f - 2.0f) * kCell);
    EXPECT_FLOAT_EQ(cloud->position[1], 133.0f / 255.0f * kCell);
    EXPECT_FLOAT_EQ(cloud->position[2], 1500.0f + 1000.0f * 8.0f / 255.0f);
    EXPECT_EQ(cloud->birthTime, 1234560);
    const SKY::CLOUD_DESCRIPTION& d = cloud->description;
    EXPECT_EQ(d.type, 1);
    EXPECT_EQ(d.lifetime, 252);
    EXPECT_EQ(d.particles, 7);
    // One fraction scales all three sizes, so they grow together: margin about 547, width about
    // 1067, height about 447.
    const float v = 13.0f / 15.0f;
    EXPECT_FLOAT_EQ(d.margin, 200.0f + 400.0f * v);
    EXPECT_FLOAT_EQ(d.width, 200.0f + 1000.0f * v);
    EXPECT_FLOAT_EQ(d.height, 100.0f + 400.0f * v);
    EXPECT_EQ(d.variants[0], 1);
    EXPECT_EQ(d.variants[1], 3);
    EXPECT_EQ(d.variants[2], 3);
    // 19743 is 0x4D1F, the top fifteen bits of k.
    EXPECT_EQ(cloud->shapeSeed, 19743u);
    EXPECT_FLOAT_EQ(cloud->reciprocalLifetime, 1.0f / 252.0f);
    EXPECT_EQ(cloud->alive, 1);
    EXPECT_EQ(cloud->age, 0.0f);
}

TEST(CloudField, TheSameSlotAndCellAlwaysGiveTheSameCloudAndTheNextSlotAnother) {
    const CLOUD_GENERATOR generator(Parameters(1.0f), 1500.0f, 2500.0f);
    int born = 0, differing = 0, pairs = 0;
    for (int x = -6; x < 6; ++x)
        for (int y = -6; y < 6; ++y) {
            const auto a = generator.Generate(600, x, y, kCell);
            const auto b = generator.Generate(600, x, y, kCell);
            // Both must be born or neither, and the assertion has to stop the test here, since b
            // is dereferenced below on the strength of a alone.
            ASSERT_EQ(a == nullptr, b == nullptr);
            if (a != nullptr) {
                ++born;
                EXPECT_EQ(a->position[0], b->position[0]);
                EXPECT_EQ(a->position[2], b->position[2]);
                EXPECT_EQ(a->shapeSeed, b->shapeSeed);
            }
            const auto later = generator.Generate(610, x, y, kCell);
            // Cells empty in both slots say nothing and are left out. A cloud in just one slot
            // counts as differing, as do two clouds at different x.
            if (a != nullptr || later != nullptr) {
                ++pairs;
                if (a == nullptr || later == nullptr || a->position[0] != later->position[0])
                    ++differing;
            }
        }
    // About 4/30 of 144 pairs are born; the next slot shares none of them.
    EXPECT_GT(born, 8);
    // 4/30 of 144 is about 19, so the bounds leave room on both sides. The seed is fixed, so the
    // count is the same on every run.
    EXPECT_LT(born, 35);
    EXPECT_EQ(differing, pairs);
}

TEST(CloudField, DensityZeroNeverGivesACloud) {
    const CLOUD_GENERATOR generator(Parameters(0.0f), 1500.0f, 2500.0f);
    // 20 slots of 36 cells make 720 tries, enough that a birth rate like that of density 1 would
    // show.
    for (int slot = 0; slot < 200; slot += 10)
        for (int x = -3; x < 3; ++x)
            for (int y = -3; y < 3; ++y) EXPECT_EQ(generator.Generate(slot, x, y, kCell), nullptr);
}

// A lower height above the upper one is lowered to it: every cloud at 1500,
// and each inside its own cell.
TEST(CloudField, CloudsStayInTheirCellAndBetweenTheHeights) {
    // The heights are passed in the wrong order on purpose.
    const CLOUD_GENERATOR generator(Parameters(1.0f), 2000.0f, 1500.0f);
    EXPECT_EQ(generator.Lower(), 1500.0f);
    int born = 0;
    for (int slot = 0; slot < 300; slot += 10)
        for (int x = -4; x < 4; ++x)
            for (int y = -4; y < 4; ++y) {
                const auto cloud = generator.Generate(slot, x, y, kCell);
                if (cloud == nullptr)
                    continue;
                ++born;
                // Exact equality holds because the span between the heights is zero, whatever
                // fraction the hash gives.
                EXPECT_EQ(cloud->position[2], 1500.0f);
                EXPECT_GE(cloud->position[0], static_cast<float>(x) * kCell);
                // The far edge is included: a byte of 255 gives the fraction 255/255 = 1, which
                // puts the cloud right on the border with the next cell.
                EXPECT_LE(cloud->position[0], static_cast<float>(x + 1) * kCell);
                EXPECT_GE(cloud->position[1], static_cast<float>(y) * kCell);
                EXPECT_LE(cloud->position[1], static_cast<float>(y + 1) * kCell);
            }
    // Guards against a loop that checked nothing: 30 slots of 64 cells are 1920 tries, of which
    // 4/30 would be about 256 births.
    EXPECT_GT(born, 100);
}

}  // namespace
