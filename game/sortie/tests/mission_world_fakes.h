#pragma once

// The world a test's GAME_MISSION_RUNTIME makes its mission over: fakes of
// the terrains, the flying frame, the conditions' world and the world
// clock, installed for the object's life in place of whatever the test
// binary installed.

#include "base/testing/scoped_interface.h"
#include "mission/testing/fake_condition_world.h"
#include "mission/testing/fake_mission_flight.h"
#include "mission/testing/fake_world_clock.h"
#include "world/testing/fake_terrain_worlds.h"

namespace SORTIE_TESTING {

struct MISSION_WORLD_FAKES {
    GAME_TESTING::FAKE_TERRAIN_WORLDS terrains;
    GAME_TESTING::FAKE_MISSION_FLIGHT flight;
    GAME_TESTING::FAKE_CONDITION_WORLD conditions;
    GAME_TESTING::FAKE_WORLD_CLOCK worldClock;
    GAME_TESTING::SCOPED_INTERFACE<TERRAIN_WORLDS> terrainsInstalled{terrains};
    GAME_TESTING::SCOPED_INTERFACE<MISSION_LOOP::MISSION_FLIGHT> flightInstalled{flight};
    GAME_TESTING::SCOPED_INTERFACE<CONDITION_WORLD> conditionsInstalled{conditions};
    GAME_TESTING::SCOPED_INTERFACE<WORLD_CLOCK> worldClockInstalled{worldClock};
};

}  // namespace SORTIE_TESTING
