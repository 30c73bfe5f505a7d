// What the player's collisions ask of the program: the collision report
// (message 22) online, the tournament's shoot
// delay by the game definition and the known start, the world's side check,
// a plane lying on a carrier's deck and the side of the ship met, and the
// facts of a plane that the ram and ground-damage rules read.

#include "sortie/player/program_collision_subjects.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "base/events/game_clock.h"
#include "base/events/time_events.h"
#include "net/client/game_client.h"
#include "net/testing/fake_library.h"
#include "planes/core/plane_type_loadout.h"
#include "planes/tests/player_plane_fixture.h"
#include "units/ships/ship_deck.h"
#include "units/ships/ship_group.h"
#include "units/tests/ship_fixture.h"
#include "world/terrain_world/world_tables.h"

namespace {

class ProgramCollisionSubjects : public PLANES_TESTING::PLAYER_PLANE_FIXTURE {
protected:
    void TearDown() override {
        GAME::GAME_TIME::Reset();
        TERRAIN_WORLD::WorldTables().sideRelation = false;
        PLAYER_PLANE_FIXTURE::TearDown();
    }
    SORTIE::PROGRAM_COLLISION_SUBJECTS subjects_;
};

// The delays run from the known start for StartDelay + ShootDelay minutes
// (here 2 + 3); without an active tournament or a known start they never run.
TEST_F(ProgramCollisionSubjects, TheShootDelayRunsUntilTheTournamentsDelaysAreOver) {
    constexpr std::uint32_t kStart = 1000000;
    constexpr std::uint32_t kEnd = kStart + 5 * 60000;
    struct CASE {
        const char* what;
        int active;
        bool startKnown;
        std::uint32_t frameTime;
        bool runs;
    };
    const CASE cases[] = {
        {"no tournament", 0, true, kStart, false},       {"its start not known", 1, false, kStart, false},
        {"before its start", 1, true, kStart - 1, true}, {"within the delays", 1, true, kEnd - 1, true},
        {"at their end", 1, true, kEnd, false},          {"after them", 1, true, kEnd + 20, false},
    };
    GAME_DEF& definition = *CurrentGameDef();
    definition.startDelay = 2;
    definition.shootDelay = 3;
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        definition.tournamentActive = c.active;
        world_.tournamentStartKnown = c.startKnown;
        world_.tournamentStart = kStart;
        GAME::GAME_TIME::State().frameTime = c.frameTime;
        EXPECT_EQ(subjects_.ShootDelayRuns(), c.runs);
    }
}

TEST_F(ProgramCollisionSubjects, TheSideCheckIsTheWorldsSideRelation) {
    TERRAIN_WORLD::WorldTables().sideRelation = true;
    EXPECT_TRUE(subjects_.SideCheck());
    TERRAIN_WORLD::WorldTables().sideRelation = false;
    EXPECT_FALSE(subjects_.SideCheck());
}

// A computer's plane has no pilot, so a ram deletes it; a human's, here or
// at another client, keeps it.
TEST_F(ProgramCollisionSubjects, OnlyAComputersPlaneIsPilotless) {
    const int type = types_.ByIndex(0)->record.typeId;
    PLANES::PLANE computer(types_, type, false, false, 1);
    PLANES::PLANE remote(types_, type, true, true, 1);
    EXPECT_FALSE(subjects_.Plane(computer).hasPilot);
    EXPECT_TRUE(subjects_.Plane(remote).hasPilot);
    EXPECT_TRUE(subjects_.Plane(*plane_).hasPilot);
}

// What the ground damage without a table value reads: the stores on the
// three mounts, the fuel with the drop tanks', the type's maximum take-off
// weight and the type.
TEST_F(ProgramCollisionSubjects, APlanesLoadFuelAndTakeOffWeightAreItsOwn) {
    plane_->SetFuel(300.0f);
    plane_->dropTankFuel[1] = 50.0f;
    plane_->totalFuel = plane_->fuelInTanks + 50.0f;
    plane_->rackLoadMass[0] = 100.0f;
    plane_->rackLoadMass[2] = 25.0f;
    const float maxTakeoff = PLANES::ReadPlaneTypeLoadout(*plane_->TypeData()).maxTakeoffMass;
    ASSERT_GT(maxTakeoff, 0.0f);
    const MISSION_LOOP::COLLISION_PLANE facts = subjects_.Plane(*plane_);
    EXPECT_FLOAT_EQ(facts.load, 125.0f);
    EXPECT_FLOAT_EQ(facts.fuel, plane_->fuelInTanks + 50.0f);
    EXPECT_GT(facts.fuel, 50.0f);
    EXPECT_FLOAT_EQ(facts.takeoffWeight, maxTakeoff);
    EXPECT_EQ(facts.typeIndex, plane_->GetTypeIndex());
}

std::vector<std::uint8_t> DeckBlock() {
    const float values[] = {150, 24, 16, 0};  // length, width, height, offset
    std::vector<std::uint8_t> bytes(sizeof values);
    std::memcpy(bytes.data(), values, sizeof values);
    return bytes;
}

// A carrier of side 2, 150 x 24 at (500, 600) heading along x, and a ship
// without a deck: the plane lies inside the airfield met only on the
// carrier's deck; the airfield's side is the ship's.
TEST_F(ProgramCollisionSubjects, APlaneLiesInsideAShipsAirfieldOnlyOnItsDeck) {
    GAME::TIME_EVENTS::Reset();
    SHIP_TEST::FIXTURE ships;
    SHIP_TEST::SHIP_SET carrier = SHIP_TEST::FIXTURE::Plain();
    carrier.hull.airfield = DeckBlock();
    carrier.hull.groups.emplace_back();
    carrier.type.country = 2;
    ASSERT_TRUE(ships.Add("Carrier", carrier, 100));
    ASSERT_TRUE(ships.Add("Cargo", SHIP_TEST::FIXTURE::Plain(), 200));
    const auto make = [&](const char* type) {
        return std::make_unique<AI::SHIP_MEMBER>(std::make_unique<AI::SHIP>(
            *ships.types.FindRequested(type), VECTOR3{500, 600, 0}, VECTOR3{1, 0, 0}));
    };
    auto deckShip = make("Carrier");
    auto plainShip = make("Cargo");
    ASSERT_NE(deckShip->Ship().Deck(), nullptr);
    struct CASE {
        const char* what;
        AI::SHIP_MEMBER* ship;
        VECTOR3 at;
        bool inside;
    };
    const CASE cases[] = {
        {"on the carrier's deck", deckShip.get(), VECTOR3{560, 605, 17}, true},
        {"beside it", deckShip.get(), VECTOR3{500, 615, 17}, false},
        {"a ship without a deck", plainShip.get(), VECTOR3{560, 605, 17}, false},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        plane_->SetPosition(c.at);
        EXPECT_EQ(subjects_.AirfieldContains(*c.ship, *plane_), c.inside);
    }
    EXPECT_FALSE(subjects_.AirfieldContains(*plane_, *plane_)) << "not a ship";
    EXPECT_EQ(subjects_.Ground(*deckShip).side, 2);
    EXPECT_EQ(subjects_.Ground(*plane_).side, -1) << "not a ship";
    deckShip.reset();
    plainShip.reset();
    GAME::TIME_EVENTS::Reset();
}

// A collision the player's plane caused goes to the server as an object
// destroyed (22): [owner index][victim][killer], -1 as 0xFFFF; offline
// nothing is sent and nothing fails.
TEST_F(ProgramCollisionSubjects, ACollisionIsReportedAsAnObjectDestroyed) {
    subjects_.SendCollision(3, 40, 12);
    NET_TESTING::FAKE_LIBRARY library;
    NET::VNET* client = NET::VNET::StartClient(library, NET::VNET::OPTIONS());
    ASSERT_NE(client, nullptr);
    library.sent.clear();
    subjects_.SendCollision(3, 40, 12);
    subjects_.SendCollision(-1, 0x1234, 7);
    using BYTES = std::vector<std::uint8_t>;
    EXPECT_EQ(library.MessagesWith(22),
              (std::vector<BYTES>{{22, 3, 0, 40, 0, 12, 0}, {22, 0xFF, 0xFF, 0x34, 0x12, 7, 0}}));
    NET::VNET::StopClient();
}

}  // namespace
