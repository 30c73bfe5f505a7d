// The mission conditions' world in the program: the speed the conditions
// compare is the one the pilot chose to be shown (true or indicated).

#include <gtest/gtest.h>

#include "base/testing/scoped_interface.h"
#include "mission/testing/fake_pilot_records.h"
#include "planes/hosts/program_condition_world.h"

namespace {

TEST(ProgramConditionWorld, TheConditionsSpeedIsThePilotsChosenAirspeed) {
    PLANES::PROGRAM_CONDITION_WORLD world;
    EXPECT_FALSE(world.ShowsTrueAirspeed()) << "indicated without the pilots' records";
    GAME_TESTING::FAKE_PILOT_RECORDS pilots;
    GAME_TESTING::SCOPED_INTERFACE<PILOT_RECORDS> installed{pilots};
    EXPECT_FALSE(world.ShowsTrueAirspeed()) << "indicated without a current pilot";
    PILOT_FILE record;
    pilots.ServeFile(record);
    for (const auto& [kind, shownTrue] : {std::pair{0, false}, std::pair{1, true}}) {
        record.airspeedKind = kind;
        EXPECT_EQ(world.ShowsTrueAirspeed(), shownTrue) << kind;
    }
}

}  // namespace
