#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "base/interfaces.h"
#include "net/hooks/mission_exit.h"
#include "planes/hosts/arena_airfield_messages.h"
#include "sortie/world/arena_world_messages.h"
#include "world/airfield/airfield_host.h"
#include "world/arena/dynamic_missions.h"
#include "world/craters/crater_registry.h"
#include "world/terrain_world/trn_scene.h"
#include "world/terrain_world/world_files.h"
#include "world/terrain_world/world_tables.h"

namespace {

// The server's crater batches reach the mission's crater registry; without
// a mission they are dropped.
TEST(ArenaWorldMessages, CraterBatchesFillTheMissionsRegistry) {
    SORTIE::ARENA_WORLD_MESSAGES messages;
    const std::uint32_t words[] = {PackCraterPosition(10.0f, 20.0f, 2), PackCraterPosition(30.0f, 20.0f, 0)};
    const int sector = GetCraterSector(10.0f, 20.0f);
    SetCurrentCraterRegistry(nullptr);
    messages.ReplaceCraters(sector, 0, words, 2);

    SetCurrentCraterRegistry(std::make_unique<CRATER_REGISTRY>(0, 60000, 10));
    messages.ReplaceCraters(sector, 100, words, 2);
    messages.ReplaceCraters(-1, 100, words, 2);
    const CRATER_REGISTRY& registry = *CurrentCraterRegistry();
    const std::vector<const REGISTERED_CRATER*> craters = registry.Craters(sector);
    ASSERT_EQ(craters.size(), 2u);
    EXPECT_EQ(craters[0]->weight, 1);
    EXPECT_FLOAT_EQ(craters[1]->x, 10.0f);
    EXPECT_EQ(craters[1]->weight, 4);
    EXPECT_EQ(registry.SectorExpiry(sector), 60100u);
    SetCurrentCraterRegistry(nullptr);
}

// The server's end of the mission (a ban, a camp's defeat) reaches the
// mission's exit with its text's value.
TEST(ArenaWorldMessages, ShutDownPassesTheTextsValueToTheExit) {
    struct RECORDING_EXIT : MISSION_EXIT {
        void RequestMissionExit(const char* text, int textNumber, const std::string& argument) override {
            exits.push_back((text != nullptr ? text : "") + std::to_string(textNumber) + ":" + argument);
        }
        std::vector<std::string> exits;
    } exit;
    MISSION_EXIT& installed = GAME::Use<MISSION_EXIT>();
    GAME::Remove<MISSION_EXIT>();
    GAME::Install<MISSION_EXIT>(exit);
    SORTIE::ARENA_WORLD_MESSAGES messages;
    messages.RequestShutDown(212, "30", 0, 1);
    messages.RequestShutDown(290, "", 0, 1);
    GAME::Remove<MISSION_EXIT>();
    GAME::Install<MISSION_EXIT>(installed);
    EXPECT_EQ(exit.exits, (std::vector<std::string>{"212:30", "290:"}));
}

// The server's word that a scene changed sides reaches the loaded scene;
// an index past the scenes changes nothing.
TEST(ArenaWorldMessages, ACapturedSceneGoesToItsNewSide) {
    TERRAIN_WORLD::SCENE_TYPE type;
    std::strcpy(type.name, "Red Hill");
    TERRAIN_WORLD::SCENE_INSTANCE record;
    auto& scenes = TERRAIN_WORLD::WorldTables().scenes;
    ASSERT_TRUE(scenes.empty());
    scenes.push_back(std::make_unique<TERRAIN_WORLD::TRN_SCENE>(0, record, &type));
    scenes[0]->camp = 1;
    SORTIE::ARENA_WORLD_MESSAGES messages;
    messages.SceneCaptured(1, 3);
    EXPECT_EQ(scenes[0]->camp, 1);
    messages.SceneCaptured(0, 2);
    EXPECT_EQ(scenes[0]->camp, 2);
    scenes.clear();
}

// The server's scene states reach the loaded scene (an index past them is
// skipped); its confirmations the oldest waiting dynamic mission.
TEST(ArenaWorldMessages, SceneServerStatesAndMissionConfirmationsReachTheirOwners) {
    TERRAIN_WORLD::SCENE_TYPE type;
    TERRAIN_WORLD::SCENE_INSTANCE record;
    auto& scenes = TERRAIN_WORLD::WorldTables().scenes;
    scenes.push_back(std::make_unique<TERRAIN_WORLD::TRN_SCENE>(0, record, &type));
    SORTIE::ARENA_WORLD_MESSAGES messages;
    messages.SetSceneServerState(0, 3);
    messages.SetSceneServerState(1, 5);
    messages.SetSceneServerState(-1, 5);
    EXPECT_EQ(scenes[0]->serverState, 3);
    scenes.clear();

    DYNAMIC_MISSION* first = DYNAMIC_MISSION::Create(1, 0, 0, "a", VECTOR3{0, 0, 0});
    DYNAMIC_MISSION* second = DYNAMIC_MISSION::Create(1, 0, 0, "b", VECTOR3{0, 0, 0});
    messages.ConfirmDynamicMission(41);
    EXPECT_EQ(first->Id(), 41);
    EXPECT_EQ(second->Id(), -1);
    DYNAMIC_MISSION::DeleteAll();
}

}  // namespace

namespace {

// A cargo check's delivery kept through the world messages is valued by
// the server's 118 through the airfield messages: the two share the host's
// pending deliveries.
TEST(ArenaAirfieldMessages, DeliveriesOfCargoChecksAreAnsweredByTheHost) {
    SORTIE::ARENA_WORLD_MESSAGES world;
    PLANES::ARENA_AIRFIELD_MESSAGES airfield;
    int percents[3];
    world.DeliveryPercentages(percents);
    EXPECT_EQ(percents[0], 100);
    EXPECT_EQ(percents[2], 0);
    WORLD_MESSAGES::CARGO_DELIVERY delivery;
    delivery.sequence = 4;
    delivery.arenaIndex = 6;
    delivery.scene = 2;
    delivery.value = 10;
    delivery.amounts[1] = 30;
    world.RememberDelivery(delivery);
    const std::uint8_t value[] = {118, 4, 0, 2, 0, 10, 0};
    AIRFIELD_MESSAGES::MESSAGES out;
    airfield.OnMessage(value, sizeof value, 0, out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0], (std::vector<std::uint8_t>{107, 6, 0, 0, 0, 0xF6, 0xFF, 0, 0}));  // 10 of kind 1
    out.clear();
    airfield.OnMessage(value, sizeof value, 0, out);
    EXPECT_TRUE(out.empty());
    // A player's answer without a player plane changes nothing.
    const std::uint8_t answer[] = {60, 6, 0, 7, 10, 0, 10, 0};
    airfield.OnMessage(answer, sizeof answer, 0, out);
    EXPECT_TRUE(out.empty());
    AIRFIELD_SERVICES::AirfieldHost().Reset();
}

}  // namespace
