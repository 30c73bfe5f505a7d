#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "base/interfaces.h"
#include "base/testing/scoped_interface.h"
#include "hud/map_markers.h"
#include "net/client/game_client.h"
#include "net/hooks/mission_exit.h"
#include "net/testing/fake_library.h"
#include "planes/core/plane_type_record.h"
#include "planes/hosts/arena_airfield_messages.h"
#include "planes/tests/player_plane_fixture.h"
#include "sortie/world/arena_world_messages.h"
#include "world/airfield/airfield_host.h"
#include "world/arena/arena_tables.h"
#include "world/arena/dynamic_missions.h"
#include "world/craters/crater_registry.h"
#include "world/terrain_world/airfields.h"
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

namespace {

// The server's contacts (57) and object marks (70) through the game
// client's handler table, with the player's fighter in the air.
class ArenaMapMarks : public PLANES_TESTING::PLAYER_PLANE_FIXTURE {
protected:
    void SetUp() override {
        PLAYER_PLANE_FIXTURE::SetUp();
        const VECTOR3 point{3200, 6400, 1600}, heading{0, 1, 0};
        plane_->PlaceForStart(false, &point, &heading);
        PLANES::PLAYER_PLANE::SetCurrent(plane_.get());
        client_ = NET::VNET::StartClient(library_, NET::VNET::OPTIONS());
        ASSERT_NE(client_, nullptr);
        client_->InstallModeHandlers();
    }
    void TearDown() override {
        MAPI::ClearMarkerArrays();
        NET::VNET::StopClient();
        PLAYER_PLANE_FIXTURE::TearDown();
    }
    void Receive(const std::vector<std::uint8_t>& message) {
        client_->OnGameMessage(message.data(), static_cast<int>(message.size()));
    }
    static void Put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
    // A 6-byte mark at whole steps of 32 (x, y) and 16 (height).
    static void PutMark(std::vector<std::uint8_t>& out, int x32, int y32, int camp, int number,
                        int height16) {
        const std::uint32_t word = (static_cast<std::uint32_t>(x32) & 0x3FFFu) << 18 |
                                   (static_cast<std::uint32_t>(y32) & 0x3FFFu) << 4 |
                                   static_cast<std::uint32_t>(camp) << 1 |
                                   (static_cast<std::uint32_t>(height16) >> 8 & 1u);
        Put32(out, word);
        out.push_back(static_cast<std::uint8_t>(number));
        out.push_back(static_cast<std::uint8_t>(height16));
    }

    NET_TESTING::FAKE_LIBRARY library_;
    NET::VNET* client_ = nullptr;
    SORTIE::ARENA_WORLD_MESSAGES world_;
    GAME_TESTING::SCOPED_INTERFACE<WORLD_MESSAGES> worldInstalled_{world_};
};

// A contact word around the message's origin fills the small map's array.
TEST_F(ArenaMapMarks, ContactsFillTheSmallMapsMarkers) {
    std::vector<std::uint8_t> message{57};
    Put32(message, std::bit_cast<std::uint32_t>(1000.0f));
    Put32(message, std::bit_cast<std::uint32_t>(2000.0f));
    const std::uint32_t dx = static_cast<std::uint32_t>(-3) & 0x3FFu, dy = 5;
    Put32(message, 2u << 29 | 1u << 28 | dx << 18 | dy << 8 | 10u);
    Put32(message, 4u << 29 | 0u << 28 | 0u << 18 | 0u << 8 | 0u);
    Receive(message);
    const std::vector<MAPI::MAP_MARKER>& markers = MAPI::ContactMarkers();
    ASSERT_EQ(markers.size(), 2u);
    EXPECT_FLOAT_EQ(markers[0].worldX, 1000.0f - 3 * 64);
    EXPECT_FLOAT_EQ(markers[0].worldY, 2000.0f + 5 * 64);
    EXPECT_FLOAT_EQ(markers[0].worldZ, 160.0f);
    EXPECT_EQ(markers[0].camp, 2);
    EXPECT_EQ(markers[0].shape, 1) << "a cross";
    EXPECT_EQ(markers[1].camp, 4);
    EXPECT_EQ(markers[1].shape, 0);
    EXPECT_EQ(markers[1].number, -1);
}

// The big map's marks: of the player's camp and plane type, the nearest
// to the player's plane is its own; a nearer mark of another camp or
// another object number is not. Without the player's plane none is own.
TEST_F(ArenaMapMarks, ObjectMarksFillTheBigMapsMarkersWithThePlayersOwnFlagged) {
    const int camp = plane_->Side();
    const int number = plane_->TypeRecord().networkCode & 0xFF;
    const VECTOR3 at = plane_->ModelPosition();
    const int x32 = static_cast<int>(at.x) / 32, y32 = static_cast<int>(at.y) / 32;
    const int z16 = static_cast<int>(at.z) / 16;
    std::vector<std::uint8_t> message{70};
    PutMark(message, x32 + 10, y32, camp, number, z16);
    PutMark(message, x32 + 1, y32, camp, number, z16);
    PutMark(message, x32, y32, (camp + 1) % 5, number, z16);
    PutMark(message, x32, y32, camp, (number + 1) & 0xFF, z16);
    PutMark(message, -5, 7, 3, 9, 300);
    Receive(message);
    const std::vector<MAPI::MAP_MARKER>& markers = MAPI::ObjectMarkers();
    ASSERT_EQ(markers.size(), 5u);
    const int own[] = {0, 1, 0, 0, 0};
    for (std::size_t i = 0; i < markers.size(); ++i) EXPECT_EQ(markers[i].own, own[i]) << i;
    EXPECT_FLOAT_EQ(markers[4].worldX, -5 * 32.0f);
    EXPECT_FLOAT_EQ(markers[4].worldY, 7 * 32.0f);
    EXPECT_FLOAT_EQ(markers[4].worldZ, 300 * 16.0f);
    EXPECT_EQ(markers[4].camp, 3);
    EXPECT_EQ(markers[4].number, 9);
    EXPECT_EQ(markers[1].number, number);

    PLANES::PLAYER_PLANE::SetCurrent(nullptr);
    Receive(message);
    for (const MAPI::MAP_MARKER& marker : MAPI::ObjectMarkers()) EXPECT_EQ(marker.own, 0);
}

// The server's scene states (42) through the handler table: before the
// scenes exist they wait for the load; loaded scenes take them at once, with
// their airfields. A new arena drops the states not yet applied.
using ArenaSceneStates = ArenaMapMarks;

TEST_F(ArenaSceneStates, TheStatesWaitForTheScenesAndLoadedScenesTakeThemAtOnce) {
    Receive({42, 3 | 1 << 3, 4});
    EXPECT_EQ(TERRAIN_WORLD::WorldTables().pendingSceneStates, (std::vector<std::uint8_t>{3 | 1 << 3, 4}));
    EXPECT_EQ(ArenaTables().SceneStates().size(), 2u);

    TERRAIN_WORLD::SCENE_TYPE type;
    TERRAIN_WORLD::AIRFIELD_TYPE airfieldType;
    airfieldType.spotCount = 4;
    TERRAIN_WORLD::SCENE_INSTANCE records[2];
    auto& scenes = TERRAIN_WORLD::WorldTables().scenes;
    for (int i = 0; i < 2; ++i)
        scenes.push_back(std::make_unique<TERRAIN_WORLD::TRN_SCENE>(i, records[i], &type));
    MATRIX4 runway{};
    for (int i = 0; i < 4; ++i) runway.m[i][i] = 1;
    TERRAIN_WORLD::STATIC_AF* airfield =
        TERRAIN_WORLD::CreateStaticAirfield(scenes[0].get(), &airfieldType, runway, 40, 600);
    // What the load does once the scenes are made.
    TERRAIN_WORLD::ApplyPendingSceneStates();
    EXPECT_EQ(scenes[0]->camp, 3);
    EXPECT_EQ(scenes[0]->serverState, 1);
    EXPECT_EQ(scenes[1]->camp, 4);
    EXPECT_EQ(airfield->camp, 3);

    Receive({42, 2, 0xF8 | 1});
    EXPECT_EQ(scenes[0]->camp, 2);
    EXPECT_EQ(airfield->camp, 2);
    EXPECT_EQ(scenes[1]->camp, 1);
    EXPECT_EQ(scenes[1]->serverState, -1);
    EXPECT_TRUE(TERRAIN_WORLD::WorldTables().pendingSceneStates.empty());
    TERRAIN_WORLD::ClearAirfields();
    scenes.clear();

    Receive({42, 1});
    world_.ClearArena();
    EXPECT_TRUE(TERRAIN_WORLD::WorldTables().pendingSceneStates.empty());
}

}  // namespace
