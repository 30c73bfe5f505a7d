// The program's planes in a network game over the real game client: an
// owned plane announces itself with its creation record and, once the
// server has numbered it, sends its state records; a creation record
// announced by the server makes a network copy, which takes the states and
// message 73 the session routes to it and goes when the server deletes it.

#include <arpa/inet.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "base/events/time_events.h"
#include "base/packed_positions.h"
#include "base/testing/scoped_interface.h"
#include "cockpit/hosts/program_combat_objects.h"
#include "cockpit/hosts/program_plane_network.h"
#include "cockpit/hosts/program_victim_reports.h"
#include "cockpit/score_queue.h"
#include "cockpit/unit_missions.h"
#include "core/base/byte_order.h"
#include "defs/camp_alliances.h"
#include "defs/game_def.h"
#include "files/game_texts.h"
#include "files/read_file_system.h"
#include "flight/data/realism_option_sets.h"
#include "flight/elements/element.h"
#include "gamedata/tests/archive_fixture.h"
#include "mission/core/game_mission_runtime.h"
#include "mission/testing/fake_game_log_sinks.h"
#include "mission/weapons/mission_object_types.h"
#include "net/client/game_client.h"
#include "net/hooks/combat_messages.h"
#include "net/testing/fake_library.h"
#include "planes/core/plane.h"
#include "planes/core/plane_type_list.h"
#include "planes/core/player_plane.h"
#include "planes/crew/parachutist.h"
#include "planes/crew/wreck_ring.h"
#include "planes/hosts/program_plane_hits.h"
#include "planes/replication/plane_replication.h"
#include "planes/testing/fake_plane_scene.h"
#include "planes/testing/fake_plane_world.h"
#include "qlnknet/testing/session_server.h"
#include "scene/objects/scene_object.h"
#include "sortie/flight/flight_planes.h"
#include "sortie/world/arena_world_messages.h"
#include "sortie/world/program_object_services.h"
#include "sortie/world/program_parachutists.h"
#include "testing/scratch_folder.h"
#include "units/ships/ship_group.h"
#include "units/ships/ship_net.h"
#include "units/tests/ship_fixture.h"
#include "world/objects/object_models.h"
#include "world/terrain_world/world_tables.h"
#include "world/testing/recording_object_services.h"

namespace {

using BYTES = std::vector<std::uint8_t>;
using PLANES::PLANE;

struct CODE_MODELS : OBJECT_MODELS {
    OBJECT* Load(const char*, int) override { return new OBJECT; }
};

bool Contains(const BYTES& bytes, const BYTES& part) {
    return std::search(bytes.begin(), bytes.end(), part.begin(), part.end()) != bytes.end();
}

class ProgramPlaneNetworkTest : public SERVICES_TESTING::ARCHIVES {
protected:
    void SetUp() override {
        ASSERT_EQ(GAME::RFILE_SYSTEM::MountAll(OXLIN_RUN_FOLDER "/Data%02i.all", 20), 1);
        types_.LoadPlanesList();
        PLANES::PLANE_TYPE_TABLE::SetCurrent(&types_);
        typeId_ = types_.ByIndex(0)->record.typeId;
        OBJECT_MODELS::SetCurrent(&models_);
        SetCurrentGameDef(std::make_unique<GAME_DEF>());
        world_.online = true;
        client_ = NET::VNET::StartClient(library_, NET::VNET::OPTIONS());
        ASSERT_NE(client_, nullptr);
        client_->InstallModeHandlers();
        library_.sent.clear();
    }
    void TearDown() override {
        NET::VNET::StopClient();
        PLANES::Parachutists().Clear();
        PLANES::WreckRing().DeleteAllWrecks();
        PLANES::WreckRing().ClearWreckRing();
        SetCurrentGameDef(nullptr);
        OBJECT_MODELS::SetCurrent(nullptr);
        PLANES::PLANE_TYPE_TABLE::SetCurrent(nullptr);
        ARCHIVES::TearDown();
    }
    // The server announces another client's fighter of the camp: its copy.
    PLANE* AnnounceCopy(int number, int camp, int owner = 0) {
        PLANES::PLANE_CREATE_RECORD create;
        create.networkCode = types_.ByIndex(0)->record.networkCode;
        create.camp = camp;
        NET::QUEUED_RECORD queued;
        queued.fullLength = PLANES::kPlaneCreateRecordSize;
        queued.number = number;
        queued.record.resize(PLANES::kPlaneCreateRecordSize + 13, 0);
        PLANES::WritePlaneCreateRecord(create, queued.record.data());
        CORE::StoreLE16(queued.record.data() + PLANES::kPlaneCreateRecordSize,
                        static_cast<std::uint32_t>(owner));
        CORE::StoreLE16(queued.record.data() + PLANES::kPlaneCreateRecordSize + 2,
                        static_cast<std::uint32_t>(number));
        client_->CreateQueuedObject(queued);
        return network_.CopyOf(number);
    }
    // The server announces another client's parachutist of the record: its copy.
    PLANES::PARACHUTER* AnnounceParachuter(const PLANES::PARACHUTER::CREATION_RECORD& creation, int number,
                                           int owner) {
        NET::QUEUED_RECORD queued;
        queued.fullLength = PLANES::PARACHUTER::kCreationRecordSize;
        queued.number = number;
        queued.record.assign(creation.begin(), creation.end());
        queued.record.resize(creation.size() + 13, 0);
        CORE::StoreLE16(queued.record.data() + creation.size(), static_cast<std::uint32_t>(owner));
        CORE::StoreLE16(queued.record.data() + creation.size() + 2, static_cast<std::uint32_t>(number));
        client_->CreateQueuedObject(queued);
        return network_.ParachuterCopyOf(number);
    }
    // A plane of this client's in the world, announced and numbered 9 by the server.
    std::unique_ptr<PLANE> OwnedNumbered() {
        auto owned = std::make_unique<PLANE>(types_, typeId_, false, false, 2);
        const VECTOR3 start{1500, -2500, 900}, heading{0, 1, 0};
        owned->PlaceForStart(false, &start, &heading);
        network_.ReplicatePlanes(1000);
        const BYTES confirm{5, 9, 0, 0, 0};
        client_->Dispatch(confirm.data(), static_cast<int>(confirm.size()));
        return owned;
    }
    BYTES SentBytes() {
        BYTES all;
        for (const NET_TESTING::SENT& sent : library_.sent)
            all.insert(all.end(), sent.bytes.begin(), sent.bytes.end());
        library_.sent.clear();
        return all;
    }

    // The program's plane hits over recording object services, for one test.
    struct PROGRAM_HITS {
        MISSION_LOOP::GAME_MISSION_RUNTIME mission{nullptr};
        PLANES::PROGRAM_PLANE_HITS hits{mission};
        GAME_TESTING::SCOPED_INTERFACE<PLANES::PLANE_HIT_SERVICES> installed{hits};
        RECORDING_OBJECT_SERVICES services;
        GAME_OBJECT_SERVICES* previous = GAME_OBJECT_SERVICES::Current();
        PROGRAM_HITS() { GAME_OBJECT_SERVICES::SetCurrent(&services); }
        ~PROGRAM_HITS() { GAME_OBJECT_SERVICES::SetCurrent(previous); }
        PROGRAM_HITS(const PROGRAM_HITS&) = delete;
        PROGRAM_HITS& operator=(const PROGRAM_HITS&) = delete;
    };

    PLANES::PLANE_TYPE_TABLE types_;
    int typeId_ = 0;
    CODE_MODELS models_;
    GAME_TESTING::FAKE_PLANE_SCENE scene_;
    GAME_TESTING::SCOPED_INTERFACE<PLANE_SCENE> sceneInstalled_{scene_};
    REALISM_OPTION_SETS options_;
    GAME_TESTING::SCOPED_INTERFACE<PHYSICS_OPTIONS> optionsInstalled_{options_};
    GAME_TESTING::FAKE_PLANE_WORLD world_;
    GAME_TESTING::SCOPED_INTERFACE<PLANES::PLANE_WORLD> worldInstalled_{world_};
    COCKPIT::PROGRAM_PLANE_NETWORK network_;
    GAME_TESTING::SCOPED_INTERFACE<PLANES::PLANE_NETWORK> networkInstalled_{network_};
    GAME_TESTING::SCOPED_INTERFACE<NETWORK_OBJECT_MAKERS> makersInstalled_{network_};
    COCKPIT::PROGRAM_COMBAT_OBJECTS combat_{nullptr, nullptr, &network_};
    GAME_TESTING::SCOPED_INTERFACE<COMBAT_MESSAGES> combatInstalled_{combat_};
    NET_TESTING::FAKE_LIBRARY library_;
    NET::VNET* client_ = nullptr;
};

TEST_F(ProgramPlaneNetworkTest, AnOwnedPlaneIsAnnouncedAndCopiedFromItsRecords) {
    auto owned = std::make_unique<PLANE>(types_, typeId_, false, false, 2);
    const VECTOR3 start{1500, -2500, 900}, heading{0, 1, 0};
    owned->PlaceForStart(false, &start, &heading);
    ASSERT_TRUE(owned->InWorld());

    // The tick's pass announces it once, with its creation record.
    network_.ReplicatePlanes(1000);
    network_.ReplicatePlanes(1020);
    EXPECT_TRUE(owned->CreationSent());
    EXPECT_EQ(client_->PendingRegistrations(), 1u);
    client_->Packer().Flush();
    BYTES create(PLANES::kPlaneCreateRecordSize);
    PLANES::PLANE_CREATE_RECORD expected;
    expected.kind = owned->NetObjectKind();
    expected.camp = 2;
    expected.networkCode = owned->GetTypeIndex();
    expected.realisticLocal = (owned->simMode & 3) == 3;
    expected.free = true;
    PLANES::WritePlaneCreateRecord(expected, create.data());
    EXPECT_TRUE(Contains(SentBytes(), create));

    // Numbered by the server (message 5: number 9 for registration 0), it
    // sends its state at its interval.
    const BYTES confirm{5, 9, 0, 0, 0};
    client_->Dispatch(confirm.data(), static_cast<int>(confirm.size()));
    EXPECT_EQ(owned->Number(), 9);
    network_.ReplicatePlanes(5000);
    client_->StatePacker().Flush();
    const BYTES sent = SentBytes();
    EXPECT_GE(sent.size(), static_cast<std::size_t>(PLANES::kPlaneStateRecordSize));

    // The server announces another client's plane of the same record: its copy.
    NET::QUEUED_RECORD queued;
    queued.fullLength = PLANES::kPlaneCreateRecordSize;
    queued.number = 20;
    queued.record = create;
    queued.record.resize(create.size() + 13, 0);
    CORE::StoreLE16(queued.record.data() + create.size() + 2, 20);
    client_->CreateQueuedObject(queued);
    PLANE* copy = network_.CopyOf(20);
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->IsRemote());
    EXPECT_EQ(copy->Side(), 2);
    EXPECT_EQ(copy->Number(), 20);
    EXPECT_EQ(network_.CopyOf(9), nullptr);  // the owned plane is no copy

    // Its owner's state (message 7: tick, number, the state record) places it.
    PLANES::PLANE_STATE_RECORD state;
    state.position[0] = static_cast<float>(owned->worldPosition[0]);
    state.position[1] = static_cast<float>(owned->worldPosition[2]);
    state.position[2] = static_cast<float>(owned->worldPosition[1]);
    state.phase = 1;
    state.gear = 2;
    BYTES coordinates{7, 0, 0, 20, 0};
    coordinates.resize(coordinates.size() + PLANES::kPlaneStateRecordSize);
    PLANES::WritePlaneState(state, false, coordinates.data() + 5);
    client_->Dispatch(coordinates.data(), static_cast<int>(coordinates.size()));
    EXPECT_TRUE(copy->StateReceived());
    EXPECT_TRUE(copy->InWorld());
    const VECTOR3 at = copy->GetPosition();
    EXPECT_NEAR(at.x, owned->GetPosition().x, 5.0f);
    EXPECT_NEAR(at.y, owned->GetPosition().y, 5.0f);
    EXPECT_NEAR(at.z, owned->GetPosition().z, 5.0f);
    network_.ReplicatePlanes(5020);
    EXPECT_NEAR(copy->worldPosition[0], owned->worldPosition[0], 5.0);

    // Message 73 refills the copy.
    BYTES supplies(PLANES::kSuppliesMessageSize);
    supplies[0] = 73;
    supplies[1] = 20;
    const std::uint32_t fuel[4] = {200, 180, 160, 140};
    for (int i = 0; i < 4; ++i) CORE::StoreLE16(supplies.data() + 3 + 2 * i, fuel[i]);
    client_->OnGameMessage(supplies.data(), static_cast<int>(supplies.size()));
    EXPECT_FLOAT_EQ(copy->totalFuel, 34.0f);
    const float ownFuel = owned->totalFuel;
    supplies[1] = 9;
    client_->OnGameMessage(supplies.data(), static_cast<int>(supplies.size()));
    EXPECT_FLOAT_EQ(owned->totalFuel, ownFuel);

    // The server deletes the copy (message 3: no scores, object 20).
    BYTES deletion{3, 0, 0, 0, 0, 0, 0, 0, 0, 20, 0};
    client_->Dispatch(deletion.data(), static_cast<int>(deletion.size()));
    EXPECT_EQ(network_.CopyOf(20), nullptr);
    EXPECT_EQ(PLANE::InWorldPlanes().size(), 1u);
}

// A hit on another client's plane travels as message 28 to its owner: the
// local plane's hit on a copy damages nothing here and is batched; the
// owner's client applies a received report to the plane it owns, never to
// a copy, and only with a copy as the shooter.
TEST_F(ProgramPlaneNetworkTest, AHitOnACopyTravelsToItsOwnerAsAHitReport) {
    PROGRAM_HITS program;

    auto owned = std::make_unique<PLANE>(types_, typeId_, false, false, 2);
    const VECTOR3 start{1500, -2500, 900}, heading{0, 1, 0};
    owned->PlaceForStart(false, &start, &heading);
    owned->SetOwner(std::make_shared<OWNER_RECORD>());
    owned->SetClient(program.services.PlayerClient());
    network_.ReplicatePlanes(1000);
    const BYTES confirm{5, 9, 0, 0, 0};
    client_->Dispatch(confirm.data(), static_cast<int>(confirm.size()));
    ASSERT_EQ(network_.OwnedPlane(9), owned.get());

    PLANE* copy = AnnounceCopy(20, 3);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(network_.OwnedPlane(20), nullptr);

    // The local plane hits the copy's right wing: the copy keeps its wing,
    // the report goes out with the next flush of the hit batch.
    const float copyWing = copy->FindDescendant(kElemWing, 2)->strength;
    const VECTOR3 point{2.0f, 0.5f, 0.0f};
    EXPECT_EQ(copy->ApplyDamage(7, 0, owned.get(), 2, 31, 10.0f, &point), 87);
    EXPECT_EQ(copy->FindDescendant(kElemWing, 2)->strength, copyWing);
    library_.sent.clear();
    client_->Batches().FlushHitReports();
    // Target 20, shooter 9, one hit: weapon 7, section 31, class 0, strength 10.
    EXPECT_TRUE(Contains(SentBytes(), BYTES{28, 20, 0, 9, 0, 1, 7, 31, 0, 10, 0})) << "message 28";

    // The copy's owner reports the copy's hit on the owned plane.
    const float wing = owned->FindDescendant(kElemWing, 2)->strength;
    const auto report = [](int target, int shooter) {
        BYTES message{
            28, static_cast<std::uint8_t>(target), 0, static_cast<std::uint8_t>(shooter), 0, 1, 7, 31, 0, 10,
            0};
        const std::uint32_t packed = GAME::PackHitPoint(25, 200, 0);
        message.resize(message.size() + 4);
        CORE::StoreLE32(message.data() + 11, packed);
        return message;
    };
    for (const auto& [target, shooter] : {std::pair{20, 9}, std::pair{9, 9}, std::pair{9, 21}}) {
        const BYTES message = report(target, shooter);
        client_->OnGameMessage(message.data(), static_cast<int>(message.size()));
        EXPECT_EQ(owned->FindDescendant(kElemWing, 2)->strength, wing) << target << " by " << shooter;
    }
    const BYTES message = report(9, 20);
    client_->OnGameMessage(message.data(), static_cast<int>(message.size()));
    EXPECT_LT(owned->FindDescendant(kElemWing, 2)->strength, wing);
    EXPECT_EQ(owned->LastHitInfo().number, 20);
    EXPECT_EQ(owned->LastHitInfo().sourceClass, PLANES::HIT_CLASS::kCopyGun);
}

// Damage without a point travels as a damage record (message 29): the
// local plane's blast on a copy goes out as [victim][shooter][weapon]
// [section][amount]; the owner's client applies a received record to the
// plane it owns with the copy as shooter, and drops the others; the copy,
// now its attacker, keeps that place under its new number (message 94).
TEST_F(ProgramPlaneNetworkTest, DamageWithoutAPointTravelsAsADamageRecordAndItsAttackerIsRenumbered) {
    PROGRAM_HITS program;
    std::unique_ptr<PLANE> owned = OwnedNumbered();
    owned->SetOwner(std::make_shared<OWNER_RECORD>());
    owned->SetClient(program.services.PlayerClient());
    ASSERT_EQ(network_.OwnedPlane(9), owned.get());
    PLANE* copy = AnnounceCopy(20, 3);
    ASSERT_NE(copy, nullptr);

    EXPECT_EQ(copy->ApplyDamage(7, 0, owned.get(), 2, 31, 10.0f, nullptr), 87);
    library_.sent.clear();
    client_->Batches().FlushAllBatches();
    const BYTES sent = SentBytes();
    EXPECT_TRUE(Contains(sent, BYTES{29, 20, 0, 9, 0, 7, 31, 10, 0})) << "message 29";
    EXPECT_FALSE(Contains(sent, BYTES{28, 20, 0, 9, 0})) << "no hit report";

    struct CASE {
        int victim, shooter, section, amount;
        bool damages;
    };
    const float wing = owned->FindDescendant(kElemWing, 2)->strength;
    for (const CASE& c :
         {CASE{20, 9, 31, 40, false}, CASE{9, 9, 31, 40, false}, CASE{9, 21, 31, 40, false},
          CASE{9, 20, 200, 40, false}, CASE{9, 20, 31, 0, false}, CASE{9, 20, 31, 40, true}}) {
        const BYTES message{29,
                            static_cast<std::uint8_t>(c.victim),
                            0,
                            static_cast<std::uint8_t>(c.shooter),
                            0,
                            7,
                            static_cast<std::uint8_t>(c.section),
                            static_cast<std::uint8_t>(c.amount),
                            0};
        client_->OnGameMessage(message.data(), static_cast<int>(message.size()));
        if (c.damages)
            EXPECT_LT(owned->FindDescendant(kElemWing, 2)->strength, wing);
        else
            EXPECT_EQ(owned->FindDescendant(kElemWing, 2)->strength, wing)
                << c.victim << " by " << c.shooter << " section " << c.section;
    }
    EXPECT_EQ(owned->LastHitInfo().number, 20);

    // The attacker's number changes (message 94: owner, old, new): the last
    // hit and the attacker entry follow; five minutes on, the entry goes.
    ASSERT_EQ(owned->Attackers().size(), 1u);
    const int owner = owned->Attackers()[0].ownerClient;
    const auto renumber = [&](int from, int to) {
        const BYTES message{94,
                            static_cast<std::uint8_t>(owner),
                            static_cast<std::uint8_t>(owner >> 8),
                            static_cast<std::uint8_t>(from),
                            0,
                            static_cast<std::uint8_t>(to),
                            0};
        client_->OnGameMessage(message.data(), static_cast<int>(message.size()));
    };
    renumber(20, 25);
    EXPECT_EQ(owned->LastHitInfo().number, 25);
    ASSERT_EQ(owned->Attackers().size(), 1u);
    EXPECT_EQ(owned->Attackers()[0].number, 25);
    world_.now = owned->Attackers()[0].time + 300001;
    renumber(30, 31);
    EXPECT_TRUE(owned->Attackers().empty());
}

// Message 22 without a player's plane (a spectator, the computer host): the
// session plane named as destroyed explodes and goes; an unknown victim or
// killer changes nothing, and with a player's plane a victim other than it
// stays.
TEST_F(ProgramPlaneNetworkTest, MessageTwentyTwoEndsTheNamedCopy) {
    ASSERT_NE(AnnounceCopy(20, 3), nullptr);
    ASSERT_NE(AnnounceCopy(21, 3), nullptr);
    const auto destroyed = [&](int victim, int killer) {
        const BYTES message{22, 0, 0, static_cast<std::uint8_t>(victim), 0, static_cast<std::uint8_t>(killer),
                            0};
        client_->OnGameMessage(message.data(), static_cast<int>(message.size()));
    };
    PLANES::PLAYER_PLANE player(types_, typeId_, 1);
    player.SetNumber(40);
    PLANES::PLAYER_PLANE::SetCurrent(&player);
    destroyed(20, 21);
    PLANES::PLAYER_PLANE::SetCurrent(nullptr);
    EXPECT_NE(network_.CopyOf(20), nullptr) << "not the player's plane";
    destroyed(22, 21);
    EXPECT_NE(network_.CopyOf(21), nullptr);
    destroyed(20, 21);
    EXPECT_EQ(network_.CopyOf(20), nullptr);
    EXPECT_NE(network_.CopyOf(21), nullptr);
}

// Another client's hits on a ship this client sails (message 75) reach its
// damage when the attacker is a session object; a block naming a plane as
// the ship, or an unknown attacker, is skipped.
TEST_F(ProgramPlaneNetworkTest, AnotherClientsShipHitsDamageTheSessionShip) {
    GAME::TIME_EVENTS::Reset();
    SHIP_TEST::FIXTURE ships;
    ASSERT_TRUE(ships.Add("cargo1", SHIP_TEST::FIXTURE::Plain(), 100));
    {
        AI::SHIP_MEMBER ship(std::make_unique<AI::SHIP>(*ships.types.FindRequested("cargo1"),
                                                        VECTOR3{0, 0, 0}, VECTOR3{0, 1, 0}));
        ship.SetNumber(40);
        ASSERT_NE(AnnounceCopy(20, 3), nullptr);
        std::vector<AI::SHIP_NET_HIT> hits(1);
        hits[0].power = 350, hits[0].point = VECTOR3{-2, 10, 1};
        const auto send = [&](int target, int attacker) {
            const std::string block = AI::WriteShipHitBlock(target, attacker, hits);
            BYTES message{75};
            message.insert(message.end(), block.begin(), block.end());
            client_->OnGameMessage(message.data(), static_cast<int>(message.size()));
        };
        send(40, 21);
        send(20, 20);
        EXPECT_EQ(ship.Ship().Damage()->Box(0).total, 0) << "unknown attacker, or not a ship";
        send(40, 20);
        EXPECT_GT(ship.Ship().Damage()->Box(0).total, 0);
    }
    GAME::TIME_EVENTS::Reset();
}

// Another client cannot speak for a plane it does not own: a hit report
// counts only with a shooter whose owner sent it, message 73 only for a
// copy of the sender's; a copy the session holds under the own client, or
// under no client, speaks for nobody named. While the transport names no
// sender any remote owner's copy counts.
TEST_F(ProgramPlaneNetworkTest, AForgedSenderMovesNoPlane) {
    RECORDING_OBJECT_SERVICES services;
    GAME_OBJECT_SERVICES* previous = GAME_OBJECT_SERVICES::Current();
    GAME_OBJECT_SERVICES::SetCurrent(&services);
    std::uint8_t record[40] = {};
    for (int number : {4, 6, 7}) {  // the own client first
        const std::uint8_t numbers[6] = {static_cast<std::uint8_t>(number), 0, 0, 0, 0, 0};
        client_->CreateClient(numbers, record);
    }
    const std::unique_ptr<PLANE> owned = OwnedNumbered();
    ASSERT_EQ(network_.OwnedPlane(9), owned.get());
    PLANE* sixes = AnnounceCopy(20, 3, 6);
    ASSERT_NE(sixes, nullptr);
    ASSERT_NE(AnnounceCopy(21, 3, 7), nullptr);
    ASSERT_NE(AnnounceCopy(22, 3, 4), nullptr);
    ASSERT_NE(AnnounceCopy(23, 3, 30), nullptr);

    struct CASE {
        int shooter, sender;
        bool applies;
    };
    for (const CASE& c : {CASE{20, 6, true}, CASE{20, 7, false}, CASE{21, 6, false}, CASE{20, -1, true},
                          CASE{22, 4, false}, CASE{22, -1, false}, CASE{23, 30, false}, CASE{9, 4, false}}) {
        BYTES message{28, 9, 0, static_cast<std::uint8_t>(c.shooter), 0, 1, 7, 31, 0, 10, 0};
        message.resize(message.size() + 4);
        CORE::StoreLE32(message.data() + 11, GAME::PackHitPoint(25, 200, 0));
        const float wing = owned->FindDescendant(kElemWing, 2)->strength;
        client_->Dispatch(message.data(), static_cast<int>(message.size()), c.sender);
        EXPECT_EQ(owned->FindDescendant(kElemWing, 2)->strength < wing, c.applies)
            << c.shooter << " from " << c.sender;
    }

    BYTES supplies(PLANES::kSuppliesMessageSize);
    supplies[0] = 73;
    for (int i = 0; i < 4; ++i) CORE::StoreLE16(supplies.data() + 3 + 2 * i, 200);
    for (const CASE& c : {CASE{20, 7, false}, CASE{9, 4, false}, CASE{20, 6, true}}) {
        supplies[1] = static_cast<std::uint8_t>(c.shooter);
        sixes->totalFuel = 1.0f;
        const float ownFuel = owned->totalFuel;
        client_->Dispatch(supplies.data(), static_cast<int>(supplies.size()), c.sender);
        EXPECT_EQ(sixes->totalFuel == 40.0f, c.applies) << c.shooter << " from " << c.sender;
        EXPECT_EQ(owned->totalFuel, ownFuel);
    }
    GAME_OBJECT_SERVICES::SetCurrent(previous);
}

// A local parachutist registers with its creation record (the source
// plane's number in it) on the tick after its birth, sends its state record
// every 250 ms once the server has numbered it, and leaves the session when
// it ends.
TEST_F(ProgramPlaneNetworkTest, ALocalParachutistIsAnnouncedAndSendsItsStates) {
    PLANE plane(types_, typeId_, false, false, 2);
    plane.SetNumber(33);
    PLANES::PARACHUTER& p =
        PLANES::Parachutists().Add(std::make_unique<PLANES::PARACHUTER>(plane, false, false, nullptr));
    network_.ReplicatePlanes(1000);
    network_.ReplicatePlanes(1020);
    EXPECT_EQ(client_->PendingRegistrations(), 1u) << "announced once";
    client_->Packer().Flush();
    const PLANES::PARACHUTER::CREATION_RECORD creation = p.CreationRecord();
    EXPECT_EQ(creation[0], (2 << 4) | PLANES::PARACHUTER::kObjectKind);
    EXPECT_EQ(CORE::LoadLE16(creation.data() + 2), 33u);
    EXPECT_TRUE(Contains(SentBytes(), BYTES(creation.begin(), creation.end())));

    const BYTES confirm{5, 11, 0, 0, 0};
    client_->Dispatch(confirm.data(), static_cast<int>(confirm.size()));
    EXPECT_EQ(network_.OwnedParachuter(11), &p);
    EXPECT_EQ(network_.ParachuterCopyOf(11), nullptr);
    struct CASE {
        std::uint32_t now;
        bool sent;
    };
    for (const CASE& c : {CASE{1100, true}, CASE{1300, false}, CASE{1350, true}, CASE{1360, false}}) {
        network_.ReplicatePlanes(c.now);
        client_->StatePacker().Flush();
        const PLANES::PARACHUTER::STATE_RECORD state = p.StateRecord();
        EXPECT_EQ(Contains(SentBytes(), BYTES(state.begin(), state.end())), c.sent) << c.now;
    }

    PLANES::Parachutists().Clear();
    network_.ReplicatePlanes(1400);
    client_->Packer().Flush();
    EXPECT_TRUE(Contains(SentBytes(), BYTES{3, 11, 0})) << "the server is told it went";
    EXPECT_EQ(network_.OwnedParachuter(11), nullptr);
}

// Another client's parachutist: its creation record (kind 2) makes the copy
// in the program's list, which follows the states its owner sends (the
// canopy opens to the state named, never back; a landing is taken as sent;
// a state above 7 or a health above 100 moves nothing) and ends at the
// finished state. A record naming another client than its owner makes
// nothing; the server's deletion takes a copy out of the list.
TEST_F(ProgramPlaneNetworkTest, AnotherClientsParachutistIsCopiedAndFollowsItsStates) {
    PLANE plane(types_, typeId_, false, false, 3);
    plane.SetClient(6);
    PLANES::PARACHUTER source(plane, false, false, nullptr);
    const auto announce = [&](int number, int owner) {
        return AnnounceParachuter(source.CreationRecord(), number, owner);
    };
    PLANES::PARACHUTISTS& list = PLANES::Parachutists();
    EXPECT_EQ(announce(31, 4), nullptr) << "not its owner's";
    EXPECT_EQ(list.Count(), 0);
    PLANES::PARACHUTER* copy = announce(30, 6);
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->IsRemote());
    EXPECT_EQ(copy->Side(), 3);
    EXPECT_EQ(copy->Kind(), PLANES::PARACHUTER::kCrewMember);
    EXPECT_EQ(list.Count(), 1);

    using P = PLANES::PARACHUTER;
    struct CASE {
        int state, health;
        float height;
        int expected;
        bool applied;
    };
    float shown = copy->Position().z;
    for (const CASE& c :
         {CASE{P::kFreeFall, 100, 800, P::kFreeFall, true},
          CASE{P::kUnderCanopy, 100, 600, P::kUnderCanopy, true},
          CASE{P::kOpening, 90, 500, P::kUnderCanopy, true}, CASE{8, 90, 400, P::kUnderCanopy, false},
          CASE{P::kLanded, 101, 300, P::kUnderCanopy, false}, CASE{P::kLanded, 80, 300, P::kLanded, true},
          CASE{P::kFinished, 80, 300, P::kFinished, true}}) {
        source.SetPosition(VECTOR3{1000.0f, 2000.0f, c.height});
        PLANES::PARACHUTER::STATE_RECORD state = source.StateRecord();
        state[18] = static_cast<std::uint8_t>(c.state);
        state[19] = static_cast<std::uint8_t>(c.health);
        BYTES coordinates{7, 0, 0, 30, 0};
        coordinates.insert(coordinates.end(), state.begin(), state.end());
        client_->Dispatch(coordinates.data(), static_cast<int>(coordinates.size()));
        if (c.applied)
            shown = c.height;
        EXPECT_EQ(copy->State(), c.expected) << c.state << " " << c.health;
        EXPECT_NEAR(copy->Position().z, shown, 0.05f) << c.state << " " << c.health;
        EXPECT_NEAR(copy->Position().x, 1000.0f, 0.05f);
        if (c.applied) {
            EXPECT_FLOAT_EQ(copy->Health(), static_cast<float>(c.health));
        }
    }
    list.StepAll();
    EXPECT_EQ(list.Count(), 0) << "the finished copy ends";
    EXPECT_EQ(network_.ParachuterCopyOf(30), nullptr);

    ASSERT_NE(announce(32, 6), nullptr);
    const BYTES deletion{3, 0, 0, 0, 0, 0, 0, 0, 0, 32, 0};
    client_->Dispatch(deletion.data(), static_cast<int>(deletion.size()));
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(network_.ParachuterCopyOf(32), nullptr);
}

// Two clients, one after the other, each over the network library to a
// test session server: the shooter's client sends its fighter's state and
// hits its copy of the other's fighter; the server of the owner's client
// relays the state in the layout servers send (message 7) and the report
// unchanged: the copy of the shooter stands where the shooter flew, and the
// owner's fighter takes the hit from it.
class PlaneHitSessionTest : public ProgramPlaneNetworkTest {
protected:
    // The client over the library to the server, in the arena as the own
    // client `own` beside `other`.
    void Join(QLNK_TESTING::SESSION_SERVER& server, int own, int other) {
        NET::VNET::StopClient();
        const std::string address = "127.0.0.1:" + std::to_string(ntohs(server.Address().sin_port));
        ASSERT_TRUE(NET::WriteLoginTicket(folder_.Path() + "/", address, "pilot7", "/Net"));
        NET::VNET::OPTIONS options;
        options.libraryFolder = folder_.Path() + "/";
        client_ = NET::VNET::StartClient(qlnk_, options);
        ASSERT_NE(client_, nullptr);
        client_->InstallModeHandlers();
        std::uint8_t record[40] = {};
        for (int number : {own, other}) {  // the own client first
            const std::uint8_t numbers[6] = {static_cast<std::uint8_t>(number), 0, 0, 0, 0, 0};
            client_->CreateClient(numbers, record);
        }
    }
    // A plane of the camp flown here, numbered by the server.
    std::unique_ptr<PLANE> Fly(QLNK_TESTING::SESSION_SERVER& server, int camp, int number) {
        auto plane = std::make_unique<PLANE>(types_, typeId_, false, false, camp);
        const VECTOR3 start{1500, -2500, 900}, heading{0, 1, 0};
        plane->PlaceForStart(false, &start, &heading);
        plane->SetOwner(std::make_shared<OWNER_RECORD>());
        plane->SetClient(services_.PlayerClient());
        network_.ReplicatePlanes(1000);
        server.SendApplication(0, {5, static_cast<std::uint8_t>(number), 0, 0, 0});
        EXPECT_TRUE(Pump([&] { return plane->Number() == number; }));
        return plane;
    }
    template <typename CONDITION>
    bool Pump(CONDITION condition) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        for (;;) {
            qlnk_.Update(0);
            if (condition())
                return true;
            if (std::chrono::steady_clock::now() > end)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    // The first game message of the code the client sent unacknowledged
    // (STANDARD data: the sections, the message word, the message).
    static BYTES SentUnacknowledged(const QLNK_TESTING::SESSION_SERVER& server, std::uint8_t code) {
        for (const QLNK_TESTING::SERVER_PACKET& packet : server.Packets()) {
            if (packet.header.cls != QLNK::kStandard || (packet.header.flags & QLNK::kFlagData) == 0)
                continue;
            const std::size_t at = QLNK::kHeaderBytes + QLNK::SectionBytes(packet.header.flags, true) + 4;
            if (packet.bytes.size() > at && packet.bytes[at] == code)
                return BYTES(packet.bytes.begin() + static_cast<std::ptrdiff_t>(at), packet.bytes.end());
        }
        return {};
    }
    static BYTES SentOf(const QLNK_TESTING::SESSION_SERVER& server, std::uint8_t code) {
        for (const BYTES& message : server.Applications())
            if (!message.empty() && message[0] == code)
                return message;
        return {};
    }

    TESTING::SCRATCH_FOLDER folder_{"plane-hit-session"};
    NET::QLNK_LIBRARY qlnk_;
    RECORDING_OBJECT_SERVICES services_;
    MISSION_LOOP::GAME_MISSION_RUNTIME mission_{nullptr};
    PLANES::PROGRAM_PLANE_HITS hits_{mission_};
    GAME_TESTING::SCOPED_INTERFACE<PLANES::PLANE_HIT_SERVICES> hitsInstalled_{hits_};
};

TEST_F(PlaneHitSessionTest, AFightersStateAndHitReachTheOtherClient) {
    GAME_OBJECT_SERVICES* previous = GAME_OBJECT_SERVICES::Current();
    GAME_OBJECT_SERVICES::SetCurrent(&services_);
    // The shooter's client (4): its plane 9, the copy of client 6's plane 20.
    QLNK_TESTING::SESSION_SERVER shooterServer;
    Join(shooterServer, 4, 6);
    std::unique_ptr<PLANE> shooter = Fly(shooterServer, 2, 9);
    shooter->SendNetState(false, -1);
    client_->StatePacker().Flush();
    // The plain states (10): [tick], then [number][the 74-byte state record].
    ASSERT_TRUE(Pump([&] { return !SentUnacknowledged(shooterServer, 10).empty(); }));
    const BYTES states = SentUnacknowledged(shooterServer, 10);
    ASSERT_GE(states.size(), 5u + PLANES::kPlaneStateRecordSize);
    EXPECT_EQ(CORE::LoadLE16(states.data() + 3), 9u);
    // Servers send them as [7], then [tick][number][state] each.
    BYTES coordinates{7};
    coordinates.insert(coordinates.end(), states.begin() + 1,
                       states.begin() + 5 + PLANES::kPlaneStateRecordSize);
    const VECTOR3 flown = shooter->GetPosition();
    PLANE* target = AnnounceCopy(20, 3, 6);
    ASSERT_NE(target, nullptr);
    const VECTOR3 point{2.0f, 0.5f, 0.0f};
    EXPECT_EQ(target->ApplyDamage(7, 0, shooter.get(), 2, 31, 10.0f, &point), 87);
    client_->Batches().FlushHitReports();
    ASSERT_TRUE(Pump([&] { return !SentOf(shooterServer, 28).empty(); }));
    const BYTES report = SentOf(shooterServer, 28);
    EXPECT_EQ(BYTES(report.begin(), report.begin() + 11), (BYTES{28, 20, 0, 9, 0, 1, 7, 31, 0, 10, 0}));
    shooter.reset();

    // The owner's client (6): its plane 20, the copy of client 4's plane 9.
    QLNK_TESTING::SESSION_SERVER ownerServer;
    Join(ownerServer, 6, 4);
    std::unique_ptr<PLANE> owned = Fly(ownerServer, 3, 20);
    PLANE* copy = AnnounceCopy(9, 2, 4);
    ASSERT_NE(copy, nullptr);
    ownerServer.SendApplication(0, coordinates);
    ASSERT_TRUE(Pump([&] { return copy->StateReceived(); }));
    const VECTOR3 at = copy->GetPosition();
    EXPECT_NEAR(at.x, flown.x, 5.0f);
    EXPECT_NEAR(at.y, flown.y, 5.0f);
    EXPECT_NEAR(at.z, flown.z, 5.0f);
    const float wing = owned->FindDescendant(kElemWing, 2)->strength;
    ownerServer.SendApplication(0, report);
    EXPECT_TRUE(Pump([&] { return owned->FindDescendant(kElemWing, 2)->strength < wing; }));
    EXPECT_EQ(owned->LastHitInfo().number, 9);
    EXPECT_EQ(owned->LastHitInfo().sourceClass, PLANES::HIT_CLASS::kCopyGun);
    NET::VNET::StopClient();
    GAME_OBJECT_SERVICES::SetCurrent(previous);
}

// The bail-out on one client makes the parachutist's copy on the other,
// each over the network library to a test session server: client 4's
// pilot registers his parachutist and sends its state; the server of
// client 6 announces the creation record as sent and relays the state in
// the layout servers send (message 7): the copy hangs where he fell.
TEST_F(PlaneHitSessionTest, ABailedOutPilotIsCopiedOnTheOtherClient) {
    GAME_OBJECT_SERVICES* previous = GAME_OBJECT_SERVICES::Current();
    GAME_OBJECT_SERVICES::SetCurrent(&services_);
    QLNK_TESTING::SESSION_SERVER jumperServer;
    Join(jumperServer, 4, 6);
    std::unique_ptr<PLANE> plane = Fly(jumperServer, 2, 9);
    plane->SetClient(4);
    PLANES::PARACHUTER& jumper =
        PLANES::Parachutists().Add(std::make_unique<PLANES::PARACHUTER>(*plane, true, true, nullptr));
    const auto sent = [&](const BYTES& part) {
        for (const QLNK_TESTING::SERVER_PACKET& packet : jumperServer.Packets())
            if (Contains(packet.bytes, part))
                return true;
        return false;
    };
    network_.ReplicatePlanes(2000);
    client_->Packer().Flush();
    const PLANES::PARACHUTER::CREATION_RECORD creation = jumper.CreationRecord();
    EXPECT_EQ(creation[0], 0x80 | (2 << 4) | PLANES::PARACHUTER::kObjectKind) << "the player's own";
    EXPECT_EQ(creation[1], 4);
    ASSERT_TRUE(Pump([&] { return sent(BYTES(creation.begin(), creation.end())); }));
    // The plane was registration 0, the parachutist is 1.
    jumperServer.SendApplication(0, {5, 12, 0, 1, 0});
    ASSERT_TRUE(Pump([&] { return network_.OwnedParachuter(12) == &jumper; }));
    network_.ReplicatePlanes(2300);
    client_->StatePacker().Flush();
    const PLANES::PARACHUTER::STATE_RECORD state = jumper.StateRecord();
    BYTES numbered{12, 0};
    numbered.insert(numbered.end(), state.begin(), state.end());
    ASSERT_TRUE(Pump([&] { return sent(numbered); }));
    const VECTOR3 fell = jumper.Position();
    const int fellState = jumper.State();
    PLANES::Parachutists().Clear();
    network_.ReplicatePlanes(2400);
    plane.reset();

    QLNK_TESTING::SESSION_SERVER viewerServer;
    Join(viewerServer, 6, 4);
    PLANES::PARACHUTER* copy = AnnounceParachuter(creation, 12, 4);
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->IsRemote());
    EXPECT_EQ(copy->Side(), 2);
    BYTES coordinates{7, 0, 0};
    coordinates.insert(coordinates.end(), numbered.begin(), numbered.end());
    viewerServer.SendApplication(0, coordinates);
    ASSERT_TRUE(Pump([&] { return std::fabs(copy->Position().z - fell.z) < 0.05f; }));
    EXPECT_NEAR(copy->Position().x, fell.x, 0.05f);
    EXPECT_NEAR(copy->Position().y, fell.y, 0.05f);
    EXPECT_EQ(copy->State(), fellState);
    NET::VNET::StopClient();
    GAME_OBJECT_SERVICES::SetCurrent(previous);
}

// The player's plane is the session's own object: its ordinary state waits
// in the frame's state packer, an urgent one goes at once.
TEST_F(ProgramPlaneNetworkTest, ThePlayersUrgentStateGoesAtOnce) {
    PLANES::PLAYER_PLANE player(types_, typeId_, 1);
    const VECTOR3 start{1500, -2500, 900}, heading{0, 1, 0};
    player.PlaceForStart(false, &start, &heading);
    network_.ReplicatePlanes(1000);
    const BYTES confirm{5, 9, 0, 0, 0};
    client_->Dispatch(confirm.data(), static_cast<int>(confirm.size()));
    ASSERT_EQ(player.Number(), 9);
    client_->Packer().Flush();
    client_->StatePacker().Flush();
    library_.sent.clear();
    player.SendNetState(false, -1);
    EXPECT_TRUE(library_.sent.empty());
    client_->StatePacker().Flush();
    const std::size_t ordinary = SentBytes().size();
    EXPECT_GE(ordinary, static_cast<std::size_t>(PLANES::kPlaneStateRecordSize));
    player.SendNetState(true, -1);
    EXPECT_EQ(SentBytes().size(), ordinary) << "sent without a flush";
}

// The server refusing the player's plane (message 5 with code -2) restores
// it only where the game lets a player fly on as a ghost; the program's
// object services name the player's plane and take the sides' rule from the
// world's relation and the arena's alliances.
TEST_F(ProgramPlaneNetworkTest, ARefusedPlayersPlaneIsRestoredOnlyWhereGhostsFlyOn) {
    MISSION_LOOP::GAME_MISSION_RUNTIME mission{nullptr};
    SORTIE::PROGRAM_OBJECT_SERVICES services{mission};
    GAME_OBJECT_SERVICES* previous = GAME_OBJECT_SERVICES::Current();
    GAME_OBJECT_SERVICES::SetCurrent(&services);
    EXPECT_EQ(services.PlayerObject(), nullptr);
    for (const int ghosting : {0, 1}) {
        CurrentGameDef()->ghosting = ghosting;
        PLANES::PLAYER_PLANE player(types_, typeId_, 1);
        PLANES::PLAYER_PLANE::SetCurrent(&player);
        EXPECT_EQ(services.PlayerObject(), &player);
        const VECTOR3 start{1500, -2500, 900}, heading{0, 1, 0};
        player.PlaceForStart(false, &start, &heading);
        player.condition = 30.0f;
        network_.ReplicatePlanes(1000);
        // Registrations count from 0 in a session: this plane's is the ghosting value.
        const auto registration = static_cast<std::uint8_t>(ghosting);
        const BYTES refusal{5, 0xFE, 0xFF, registration, 0};
        client_->Dispatch(refusal.data(), static_cast<int>(refusal.size()));
        EXPECT_EQ(player.Vitality(), ghosting != 0 ? 100.0f : 30.0f) << "ghosting " << ghosting;
        PLANES::PLAYER_PLANE::SetCurrent(nullptr);
    }
    // The arena's alliances: camps 1 and 2 fight on one side against 0 and 3.
    CurrentGameDef()->camps = std::make_unique<CAMP_ALLIANCES>();
    CurrentGameDef()->camps->SetText("12-03");
    CurrentGameDef()->camps->Parse();
    const bool relation = TERRAIN_WORLD::WorldTables().sideRelation;
    TERRAIN_WORLD::WorldTables().sideRelation = false;
    EXPECT_TRUE(services.AreSidesHostile(1, 1)) << "without the sides' relation every camp fights";
    EXPECT_TRUE(services.AreSidesHostile(1, 2)) << "the alliances count only with the sides' relation";
    TERRAIN_WORLD::WorldTables().sideRelation = true;
    EXPECT_FALSE(services.AreSidesHostile(1, 1));
    EXPECT_FALSE(services.AreSidesHostile(1, 2));
    EXPECT_TRUE(services.AreSidesHostile(1, 3));
    EXPECT_FALSE(services.AreSidesHostile(0, 3));
    CurrentGameDef()->camps.reset();
    EXPECT_TRUE(services.AreSidesHostile(1, 2)) << "without alliances the camps differ";
    EXPECT_FALSE(services.AreSidesHostile(1, 1));
    TERRAIN_WORLD::WorldTables().sideRelation = relation;
    GAME_OBJECT_SERVICES::SetCurrent(previous);
}

// The player's ground scores go to statistics word 10 for plane types with
// the first type flag and to word 11 for the others; without a player's
// plane to none.
TEST_F(ProgramPlaneNetworkTest, TheGroundScoresWordFollowsThePlayersPlaneType) {
    EXPECT_EQ(combat_.GroundScoreWord(), -1);
    int flagged = -1, plain = -1;
    for (int i = 0; i < types_.PlaneTypeCount(); ++i)
        ((types_.ByIndex(i)->record.flags & 1u) != 0 ? flagged : plain) = types_.ByIndex(i)->record.typeId;
    ASSERT_NE(flagged, -1) << "the plane list holds a type with the first flag";
    ASSERT_NE(plain, -1) << "and one without";
    for (const auto& [typeId, word] : {std::pair{flagged, 10}, std::pair{plain, 11}}) {
        PLANES::PLAYER_PLANE player(types_, typeId, 1);
        PLANES::PLAYER_PLANE::SetCurrent(&player);
        EXPECT_EQ(combat_.GroundScoreWord(), word) << typeId;
        PLANES::PLAYER_PLANE::SetCurrent(nullptr);
    }
}

// The sweep after a relocation: another client's plane lies beyond the
// arena's information range of a position or not; other numbers never do.
TEST_F(ProgramPlaneNetworkTest, ACopyLiesBeyondTheInformationRangeOrNot) {
    CurrentGameDef()->rangeInformation = 1000.0f;
    PLANE* copy = AnnounceCopy(20, 3);
    ASSERT_NE(copy, nullptr);
    const VECTOR3 at = copy->GetPosition();
    const float near[3] = {at.x + 600.0f, at.y + 700.0f, at.z};
    const float far[3] = {at.x + 600.0f, at.y + 700.0f, at.z + 400.0f};
    EXPECT_FALSE(combat_.BeyondInformationRange(20, near));
    EXPECT_TRUE(combat_.BeyondInformationRange(20, far));
    EXPECT_FALSE(combat_.BeyondInformationRange(21, far)) << "no such object";
}

// Message 80 and the stale sweep's drop take the server's copies (each
// plane with its record, the server told of it) and never the own plane.
TEST_F(ProgramPlaneNetworkTest, MessageEightyAndTheStaleDropTakeCopiesNotTheOwnPlane) {
    const std::unique_ptr<PLANE> owned = OwnedNumbered();
    ASSERT_EQ(network_.OwnedPlane(9), owned.get());
    ASSERT_NE(AnnounceCopy(20, 3), nullptr);
    ASSERT_NE(AnnounceCopy(21, 3), nullptr);
    client_->Packer().Flush();
    SentBytes();

    const BYTES removal{80, 0, 20, 0, 9, 0};
    client_->OnGameMessage(removal.data(), static_cast<int>(removal.size()));
    EXPECT_EQ(network_.CopyOf(20), nullptr);
    EXPECT_EQ(client_->GetObject(20), nullptr);
    combat_.DropStaleObject(21);
    combat_.DropStaleObject(9);
    EXPECT_EQ(network_.CopyOf(21), nullptr);
    EXPECT_EQ(network_.OwnedPlane(9), owned.get()) << "the own plane stays registered";
    EXPECT_TRUE(owned->InWorld());
    client_->Packer().Flush();
    EXPECT_TRUE(Contains(SentBytes(), BYTES{3, 20, 0, 21, 0}));
}

// Message 111 on the AI host: a dynamic mission that follows one of its
// free planes in the world; none for an unknown number or another's copy.
TEST_F(ProgramPlaneNetworkTest, TheAiHostsUnitMissionFollowsItsPlane) {
    RECORDING_OBJECT_SERVICES services;
    GAME_OBJECT_SERVICES* previous = GAME_OBJECT_SERVICES::Current();
    GAME_OBJECT_SERVICES::SetCurrent(&services);
    const auto reference =
        DYNAMIC_MISSION::SetGridReference([](const VECTOR3&) { return std::string("1,A"); });
    const auto square =
        COCKPIT::DYNMISSION2::SetGridSquare([](const VECTOR3& p) { return static_cast<int>(p.x) >> 11; });
    auto plane = std::make_unique<PLANE>(types_, typeId_, false, false, 1);
    const VECTOR3 start{100, 100, 900}, heading{0, 1, 0};
    plane->PlaceForStart(false, &start, &heading);
    plane->SetNumber(40);
    const char text[] = "Escort %s\0ignored";
    SORTIE::ARENA_WORLD_MESSAGES world;
    world.StartUnitMission(41, true, 3, reinterpret_cast<const std::uint8_t*>(text), sizeof text);
    EXPECT_TRUE(COCKPIT::DYNMISSION2::Listed().empty());
    world.StartUnitMission(40, true, 3, reinterpret_cast<const std::uint8_t*>(text), sizeof text);
    ASSERT_EQ(COCKPIT::DYNMISSION2::Listed().size(), 1u);
    EXPECT_EQ(COCKPIT::DYNMISSION2::Listed()[0]->Unit(), plane.get());
    ASSERT_EQ(services.sent.size(), 1u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(services.sent[0].data() + 4)), "Escort 1,A");
    // The plane goes: the mission goes at the next update, and the server is told.
    plane.reset();
    COCKPIT::UpdateUnitMissions();
    EXPECT_TRUE(COCKPIT::DYNMISSION2::Listed().empty());
    EXPECT_EQ(services.sent.back()[0], DYNAMIC_MISSION::kDeleteCode);
    DYNAMIC_MISSION::DeleteAll();
    COCKPIT::DYNMISSION2::SetGridSquare(square);
    DYNAMIC_MISSION::SetGridReference(reference);
    GAME_OBJECT_SERVICES::SetCurrent(previous);
}

// Creation records of no loaded type or of a camp above 4 make nothing.
// The server's loss of a session object names its killer: with the
// player's plane flying for the own client (index 4, id 900), a loss by
// that client asks for the statistics again (message 25 with the own id and
// index); a loss by another client, of an object the session does not hold
// or without a player's plane asks for nothing.
TEST_F(ProgramPlaneNetworkTest, ALossNamingThePlayerAsKillerAsksForTheStatistics) {
    const BYTES joined{201, 4, 0, 0, 0, 0x84, 3, 0, 0};
    client_->OnGameMessage(joined.data(), static_cast<int>(joined.size()));
    const std::uint8_t own[6] = {4, 0, 0x84, 3, 0, 0};
    std::uint8_t ownRecord[40] = {};
    client_->CreateClient(own, ownRecord);
    PLANES::PLANE_CREATE_RECORD create;
    create.networkCode = types_.ByIndex(0)->record.networkCode;
    NET::QUEUED_RECORD queued;
    queued.fullLength = PLANES::kPlaneCreateRecordSize;
    queued.number = 20;
    queued.record.resize(PLANES::kPlaneCreateRecordSize + 13, 0);
    PLANES::WritePlaneCreateRecord(create, queued.record.data());
    CORE::StoreLE16(queued.record.data() + PLANES::kPlaneCreateRecordSize + 2, 20);
    client_->CreateQueuedObject(queued);
    ASSERT_NE(network_.CopyOf(20), nullptr);
    library_.sent.clear();

    // [33] object, kind 3 reason 0, killer object none, killer index 4,
    // killer client id, cause 2 of camp 1.
    const auto loss = [](int object, std::uint32_t killer) {
        BYTES message{33,          static_cast<std::uint8_t>(object), 0, 3, 0xFF, 0xFF, 4, 0, 0, 0, 0, 0,
                      2 | (1 << 5)};
        CORE::StoreLE32(message.data() + 8, killer);
        return message;
    };
    const BYTES statistics{25, 0x84, 3, 0, 0, 4, 0};
    struct CASE {
        const char* what;
        bool player;
        int object;
        std::uint32_t killer;
        bool asks;
    };
    for (const CASE& c :
         {CASE{"the player's kill", true, 20, 900, true}, CASE{"another's kill", true, 20, 901, false},
          CASE{"no such object", true, 21, 900, false}, CASE{"no player's plane", false, 20, 900, false}}) {
        std::unique_ptr<PLANES::PLAYER_PLANE> player;
        if (c.player) {
            player = std::make_unique<PLANES::PLAYER_PLANE>(types_, typeId_, 1);
            PLANES::PLAYER_PLANE::SetCurrent(player.get());
        }
        const BYTES message = loss(c.object, c.killer);
        client_->OnGameMessage(message.data(), static_cast<int>(message.size()));
        const BYTES sent = SentBytes();
        EXPECT_EQ(sent == statistics, c.asks) << c.what;
        player.reset();
        EXPECT_EQ(PLANES::PLAYER_PLANE::Current(), nullptr);
    }
}

// The player's bail-out online queues its flight message (974) for the
// server's score and asks for the own statistics again; before the own
// client record is known nothing is asked for.
TEST_F(ProgramPlaneNetworkTest, ThePlayersBailOutOnlineAsksForTheStatistics) {
    PLANE plane(types_, typeId_, false, false, 1);
    SORTIE::PROGRAM_PARACHUTIST_HOST parachutists;
    const int queuedBefore = COCKPIT::ScoreQueue().Count();
    parachutists.PlayerBailedOut(plane);
    EXPECT_TRUE(SentBytes().empty()) << "no own client record yet";
    EXPECT_EQ(COCKPIT::ScoreQueue().Count(), queuedBefore + 1);

    const BYTES joined{201, 4, 0, 0, 0, 0x84, 3, 0, 0};
    client_->OnGameMessage(joined.data(), static_cast<int>(joined.size()));
    const std::uint8_t own[6] = {4, 0, 0x84, 3, 0, 0};
    std::uint8_t ownRecord[40] = {};
    client_->CreateClient(own, ownRecord);
    library_.sent.clear();
    parachutists.PlayerBailedOut(plane);
    EXPECT_EQ(SentBytes(), (BYTES{25, 0x84, 3, 0, 0, 4, 0})) << "the own id and arena index";
    EXPECT_EQ(COCKPIT::ScoreQueue().Count(), queuedBefore + 2);
    COCKPIT::ScoreQueue().Flush();
}

// Message 76 confirms the player's kill of a session plane: the player's
// hits on it are shown and let go, a score message is queued and the
// statistics are asked for; without the plane nothing happens.
TEST_F(ProgramPlaneNetworkTest, AConfirmedKillShowsThePlayersHitsOnTheVictim) {
    const BYTES joined{201, 4, 0, 0, 0, 0x84, 3, 0, 0};
    client_->OnGameMessage(joined.data(), static_cast<int>(joined.size()));
    const std::uint8_t own[6] = {4, 0, 0x84, 3, 0, 0};
    std::uint8_t ownRecord[40] = {};
    client_->CreateClient(own, ownRecord);
    PLANE* victim = AnnounceCopy(20, 3);
    ASSERT_NE(victim, nullptr);
    PLANES::PLAYER_PLANE player(types_, typeId_, 1);
    player.SetOwner(std::make_shared<OWNER_RECORD>());
    PLANES::PLAYER_PLANE::SetCurrent(&player);
    player.AddHit(*victim, 12.0f);
    ASSERT_EQ(player.HitRecords().size(), 1u);
    const int queuedBefore = COCKPIT::ScoreQueue().Count();
    library_.sent.clear();

    const BYTES missing{76, 0, 0, 21, 0};
    client_->OnGameMessage(missing.data(), static_cast<int>(missing.size()));
    EXPECT_TRUE(SentBytes().empty());
    EXPECT_EQ(player.HitRecords().size(), 1u);
    const BYTES kill{76, 0, 0, 20, 0};
    client_->OnGameMessage(kill.data(), static_cast<int>(kill.size()));
    EXPECT_EQ(SentBytes(), (BYTES{25, 0x84, 3, 0, 0, 4, 0})) << "the statistics asked for";
    EXPECT_TRUE(player.HitRecords().empty()) << "shown and let go";
    EXPECT_EQ(COCKPIT::ScoreQueue().Count(), queuedBefore + 1);
    EXPECT_EQ(combat_.LastKill(),
              PLANES::PlayerHitName(3, victim->GetOwnerField(false), victim->GetOwnerName()));
    COCKPIT::ScoreQueue().Flush();
    PLANES::PLAYER_PLANE::SetCurrent(nullptr);
}

// Message 33 announces a session plane's loss with its killer: the loss is
// worded by the killer's object type in the event log; when the player is
// the victim, his hits on the killer are shown and the line becomes a score
// message; a record without a killing plane is not worded.
TEST_F(ProgramPlaneNetworkTest, ASessionPlanesLossIsWordedAndThePlayerAsVictimScoresIt) {
    GAME::FreeGameTexts();
    GAME::LoadGameTexts();
    MakeCampNameTable();
    struct SHOWN : COCKPIT::SCORE_QUEUE_HOST {
        std::vector<std::string> shown;
        bool PlayerScores(float&, float&) override { return false; }
        CORE::STRING ChangeText() override { return CORE::STRING(); }
        void Show(const COCKPIT::SCORE_TEXT& message) override { shown.push_back(message.text.c_str()); }
    } scores;
    GAME_TESTING::SCOPED_INTERFACE<COCKPIT::SCORE_QUEUE_HOST> scoresInstalled{scores};
    GAME_TESTING::FAKE_GAME_LOG_SINKS sinks;
    GAME_TESTING::SCOPED_INTERFACE<GAME_LOG_SINKS> sinksInstalled{sinks};
    OBJECT_TYPE_TABLE types;
    types.CreateObjectTypeDescriptors();
    COCKPIT::PROGRAM_VICTIM_REPORTS reports;
    COCKPIT::PROGRAM_COMBAT_OBJECTS combat{&types, &reports, &network_};
    GAME_TESTING::SCOPED_INTERFACE<COMBAT_MESSAGES> combatInstalled{combat};
    PLANE* victim = AnnounceCopy(20, 3);
    PLANE* killer = AnnounceCopy(21, 1);
    ASSERT_NE(victim, nullptr);
    ASSERT_NE(killer, nullptr);
    victim->SetOwner(std::make_shared<OWNER_RECORD>(OWNER_RECORD{"Ivan"}));
    killer->SetOwner(std::make_shared<OWNER_RECORD>(OWNER_RECORD{"Joe"}));
    // [33] object, kind and reason, killer object, no index, client id 0, cause 1 of camp 1.
    // Kind 13 carries four bytes more.
    const auto loss = [](int object, int kind, int reason, int by) {
        BYTES message{33,
                      static_cast<std::uint8_t>(object),
                      0,
                      static_cast<std::uint8_t>(kind | reason << 4),
                      static_cast<std::uint8_t>(by),
                      static_cast<std::uint8_t>(by >> 8),
                      0xFF,
                      0xFF,
                      0,
                      0,
                      0,
                      0,
                      1 | (1 << 5)};
        if (kind == 13)
            message.insert(message.end(), 4, 0);
        return message;
    };
    const auto announce = [this](const BYTES& message) {
        client_->OnGameMessage(message.data(), static_cast<int>(message.size()));
    };
    announce(loss(20, 3, 5, 21));
    ASSERT_EQ(sinks.screen.size(), 1u);
    EXPECT_EQ(sinks.screen[0], "0 Germany Ivan: You were shot down. Shot by Britain Joe.");
    announce(loss(20, 13, 0, 21));
    ASSERT_EQ(sinks.screen.size(), 2u);
    EXPECT_EQ(sinks.screen[1], "0 Germany Ivan was lost after the hits of Britain Joe.");
    announce(loss(20, 3, 5, 0xFFFF));
    announce(loss(20, 3, 0, 21));
    EXPECT_EQ(sinks.screen.size(), 2u) << "no killing plane, no destroying reason";
    EXPECT_TRUE(scores.shown.empty());

    // The player's own name is the victim's: killed (reason 4).
    PLANES::PLAYER_PLANE player(types_, typeId_, 3);
    player.SetOwner(std::make_shared<OWNER_RECORD>(OWNER_RECORD{"Ivan"}));
    PLANES::PLAYER_PLANE::SetCurrent(&player);
    player.AddHit(*killer, 7.0f);
    announce(loss(20, 3, 4, 21));
    ASSERT_EQ(sinks.screen.size(), 3u);
    const std::string line = "Germany Ivan: You were killed under your parachute. Shot by Britain Joe.";
    EXPECT_TRUE(sinks.screen[2] == "11 " + line || sinks.screen[2] == "12 " + line) << sinks.screen[2];
    EXPECT_EQ(reports.KillerName(), "Britain Joe");
    ASSERT_EQ(scores.shown.size(), 1u) << "offline: shown at once";
    EXPECT_EQ(scores.shown[0].rfind(line + " (", 0), 0u) << scores.shown[0];
    PLANES::PLAYER_PLANE::SetCurrent(nullptr);
    types.DeleteObjectTypeDescriptors();
    DestroyCampNameTable();
    GAME::FreeGameTexts();
}

// The server deletes a plane with a record of its destruction: reason 6
// blows it up, reason 5 stops it; either is worded by the killer's object
// type (verb texts 36 and 37). Other reasons and the kinds without a killer
// leave the plane as it flew and word nothing.
TEST_F(ProgramPlaneNetworkTest, AServersDestructionRecordEndsThePlaneAndWordsItsLoss) {
    GAME::FreeGameTexts();
    GAME::LoadGameTexts();
    MakeCampNameTable();
    GAME_TESTING::FAKE_GAME_LOG_SINKS sinks;
    GAME_TESTING::SCOPED_INTERFACE<GAME_LOG_SINKS> sinksInstalled{sinks};
    OBJECT_TYPE_TABLE types;
    types.CreateObjectTypeDescriptors();
    COCKPIT::PROGRAM_VICTIM_REPORTS reports;
    network_.SetLossReports(&types, &reports);
    PLANE* killer = AnnounceCopy(21, 1);
    ASSERT_NE(killer, nullptr);
    killer->SetOwner(std::make_shared<OWNER_RECORD>(OWNER_RECORD{"Joe"}));

    struct CASE {
        const char* what;
        int kind, reason;
        bool exploded, stopped;
        const char* line;  // null: nothing worded
    };
    const CASE cases[] = {
        {"destroyed", 3, 6, true, false, "0 Germany Ivan: You were destroyed. Shot by Britain Joe."},
        {"shot down", 9, 5, false, true, "0 Germany Ivan: You were shot down. Shot by Britain Joe."},
        {"killed is not a destruction", 3, 4, false, false, nullptr},
        {"kind 6 names no killer", 6, 6, false, false, nullptr},
    };
    int registration = 0;
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        auto owned = std::make_unique<PLANE>(types_, typeId_, false, false, 3);
        owned->SetOwner(std::make_shared<OWNER_RECORD>(OWNER_RECORD{"Ivan"}));
        const VECTOR3 start{1500, -2500, 900}, heading{0, 1, 0};
        owned->PlaceForStart(false, &start, &heading);
        network_.ReplicatePlanes(1000);
        const int number = 30 + registration;
        const BYTES confirm{5, static_cast<std::uint8_t>(number), 0,
                            static_cast<std::uint8_t>(registration++), 0};
        client_->Dispatch(confirm.data(), static_cast<int>(confirm.size()));
        ASSERT_EQ(owned->Number(), number);
        const int flying = owned->flightState;
        const std::size_t logged = sinks.screen.size();

        // [3] no scores; the record: object, kind and reason, killer 21,
        // no index, client id 0, cause 1 (a plane) of camp 1.
        const BYTES deletion{3,           0,
                             0,           0,
                             0,           0,
                             0,           0,
                             0,           static_cast<std::uint8_t>(number),
                             0,           static_cast<std::uint8_t>(c.kind | c.reason << 4),
                             21,          0,
                             0xFF,        0xFF,
                             0,           0,
                             0,           0,
                             1 | (1 << 5)};
        client_->Dispatch(deletion.data(), static_cast<int>(deletion.size()));
        EXPECT_EQ(network_.OwnedPlane(number), nullptr) << "deleted";
        EXPECT_EQ(owned->Finished(), c.exploded);
        EXPECT_EQ(owned->flightState, c.stopped ? 3 : flying);
        if (c.stopped) {
            EXPECT_TRUE(owned->AllEnginesStopped());
        }
        if (c.line != nullptr) {
            ASSERT_EQ(sinks.screen.size(), logged + 1);
            EXPECT_EQ(sinks.screen.back(), c.line);
        } else {
            EXPECT_EQ(sinks.screen.size(), logged);
        }
        owned.reset();
        network_.ReplicatePlanes(1020);
    }
    network_.SetLossReports(nullptr, nullptr);
    types.DeleteObjectTypeDescriptors();
    DestroyCampNameTable();
    GAME::FreeGameTexts();
}

TEST_F(ProgramPlaneNetworkTest, BadCreationRecordsMakeNoPlane) {
    BYTES record(PLANES::kPlaneCreateRecordSize);
    PLANES::PLANE_CREATE_RECORD create;
    create.networkCode = 255;
    PLANES::WritePlaneCreateRecord(create, record.data());
    EXPECT_EQ(network_.MakeObject(1, 0, false, 0, 30, record.data(), 28).object, nullptr);
    create.networkCode = types_.ByIndex(0)->record.networkCode;
    PLANES::WritePlaneCreateRecord(create, record.data());
    record[0] = 0x51;  // camp 5
    EXPECT_EQ(network_.MakeObject(1, 5, false, 0, 30, record.data(), 28).object, nullptr);
    EXPECT_EQ(network_.MakeObject(1, 0, false, 0, 30, record.data(), 27).object, nullptr);
    EXPECT_EQ(network_.MakeObject(2, 0, false, 0, 30, record.data(), 10).object, nullptr);
    EXPECT_TRUE(PLANE::InWorldPlanes().empty());
}

}  // namespace

namespace {

struct FOLLOWED_UNIT : AI::UNITI {
    const char* GetName() const override { return "column"; }
    int GetSide() const override { return 0; }
    VECTOR3 GetPosition() const override { return VECTOR3{10, 10, 0}; }
};

// The mission's end takes the unit-bound dynamic missions with it, each
// deletion told to the server.
TEST(ProgramUnitMissions, TheMissionsEndDeletesTheUnitMissions) {
    RECORDING_OBJECT_SERVICES services;
    GAME_OBJECT_SERVICES* previous = GAME_OBJECT_SERVICES::Current();
    GAME_OBJECT_SERVICES::SetCurrent(&services);
    const auto reference =
        DYNAMIC_MISSION::SetGridReference([](const VECTOR3&) { return std::string("1,A"); });
    const auto square = COCKPIT::DYNMISSION2::SetGridSquare([](const VECTOR3&) { return 17; });
    FOLLOWED_UNIT unit;
    COCKPIT::DYNMISSION2::Create(1, 1, 0, "Guard %s", &unit);
    ASSERT_EQ(COCKPIT::DYNMISSION2::Listed().size(), 1u);
    SORTIE::FLIGHT_TICKS ticks;
    ticks.EndMission();
    EXPECT_TRUE(COCKPIT::DYNMISSION2::Listed().empty());
    ASSERT_EQ(services.sent.size(), 2u);
    EXPECT_EQ(services.sent[1][0], DYNAMIC_MISSION::kDeleteCode);
    DYNAMIC_MISSION::DeleteAll();
    COCKPIT::DYNMISSION2::SetGridSquare(square);
    DYNAMIC_MISSION::SetGridReference(reference);
    GAME_OBJECT_SERVICES::SetCurrent(previous);
}

}  // namespace
