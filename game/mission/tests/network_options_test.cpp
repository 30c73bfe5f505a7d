// The game client's options as the start options give them.

#include "mission/hosts/network_options.h"

#include <gtest/gtest.h>

#include "prefs/start_options.h"

namespace {

// "/NoCoordPack" turns the flying frames' coordinate bundle off; the AI host
// and the not-important flag pass as they are.
TEST(NetworkOptions, TheStartOptionsChooseTheClientsOptions) {
    const START_OPTIONS saved = StartOptions();
    struct CASE {
        int noCoordinatePacking, aiHost, notImportant;
    };
    for (const CASE c : {CASE{0, 0, 0}, CASE{1, 1, 1}}) {
        StartOptions().noCoordinatePacking = c.noCoordinatePacking;
        StartOptions().aiHost = c.aiHost;
        StartOptions().notImportant = c.notImportant;
        const NET::VNET::OPTIONS options = MISSION_LOOP::NetworkOptions();
        EXPECT_EQ(options.coordinatePacking, c.noCoordinatePacking == 0);
        EXPECT_EQ(options.aiHost, c.aiHost != 0);
        EXPECT_EQ(options.notImportant, c.notImportant != 0);
    }
    StartOptions() = saved;
}

}  // namespace
