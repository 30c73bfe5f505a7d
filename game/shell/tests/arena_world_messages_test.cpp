/*
 * Sends the same two packed craters once with no registry set and once to a fresh one, then reads
 * back the order, weights and expiry held for their sector.
 */
#include <gtest/gtest.h>

#include "shell/arena_world_messages.h"
#include "world/crater_registry.h"

namespace {

// The server's crater batches reach the mission's crater registry; without
// a mission they are dropped.
TEST(ArenaWorldMessages, CraterBatchesFillTheMissionsRegistry) {
    SHELL::ARENA_WORLD_MESSAGES messages;
    const std::uint32_t words[] = {PackCraterPosition(10.0f, 20.0f, 2), PackCraterPosition(30.0f, 20.0f, 0)};
    const int sector = GetCraterSector(10.0f, 20.0f);
    SetCurrentCraterRegistry(nullptr);
    messages.ReplaceCraters(sector, 0, words, 2);

    SetCurrentCraterRegistry(std::make_unique<CRATER_REGISTRY>(0, 60000, 10));
    messages.ReplaceCraters(sector, 100, words, 2);
    // A batch for sector -1 must leave the one just stored untouched.
    messages.ReplaceCraters(-1, 100, words, 2);
    const CRATER_REGISTRY& registry = *CurrentCraterRegistry();
    const std::vector<const REGISTERED_CRATER*> craters = registry.Craters(sector);
    ASSERT_EQ(craters.size(), 2u);
    // The second word comes out first: packed with 0 it weighs 1, while the one packed with 2
    // weighs 4.
    EXPECT_EQ(craters[0]->weight, 1);
    EXPECT_FLOAT_EQ(craters[1]->x, 10.0f);
    EXPECT_EQ(craters[1]->weight, 4);
    // The batch's 100 plus the registry's 60000.
    EXPECT_EQ(registry.SectorExpiry(sector), 60100u);
    SetCurrentCraterRegistry(nullptr);
}

}  // namespace
