// Ships as game units on the network: the creation record of a local ship,
// the copies the surface makers make of kind 6, the registration with the
// session and, on the computer host, the deck messages 53 and 78.

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "base/events/game_clock.h"
#include "base/events/time_events.h"
#include "base/small_utilities.h"
#include "mission/testing/fake_projectile_world.h"
#include "net/client/game_client.h"
#include "net/session/session_times.h"
#include "net/testing/fake_hooks.h"
#include "net/testing/fake_library.h"
#include "units/net/surface_unit_makers.h"
#include "units/net/unit_net_object.h"
#include "units/ships/ship_deck.h"
#include "units/ships/ship_group.h"
#include "units/ships/ship_mission_kind.h"
#include "units/ships/ship_net.h"
#include "units/ships/ship_radar.h"
#include "units/ships/ship_targets.h"
#include "units/tests/fixed_shot.h"
#include "units/tests/life_recorder.h"
#include "units/tests/ship_fixture.h"
#include "world/grids/radar_grid.h"
#include "world/testing/recording_object_services.h"

namespace {

using namespace AI;
using SHIP_TEST::FIXTURE;
using BYTES = std::vector<std::uint8_t>;

using AI_UNIT_TESTING::LIFE_RECORDER;

// Each clock gives a fixed value, so nothing a session times depends on how fast the test runs.
struct HAND_CLOCKS : NET::SESSION_TIMES {
    std::uint32_t Now() override { return 1000; }
    std::uint32_t FrameTime() override { return 1000; }
    bool FrameClockRuns() override { return true; }
    std::uint16_t CurrentTick() override { return 100; }
};

// Copies the floats' raw bytes, 4 for each value, because the hull's airfield block is held as
// bytes: the carrier's four floats become 16 bytes.
BYTES Floats(std::vector<float> values) {
    BYTES bytes(values.size() * 4);
    std::memcpy(bytes.data(), values.data(), bytes.size());
    return bytes;
}

// A network test runs in a fixed order: Session starts the client, Make and Activate bring a ship
// in and register it, and Confirm plays the server's answer that gives it a number. CopyOf and
// PlacedCopyOf act as the other machine and build a copy from the records the ship writes. Ships
// made in a test body are destroyed before this fixture is, so they leave while the session still
// runs.
class ShipNetUnitTest : public ::testing::Test {
protected:
    ShipNetUnitTest() {
        // Events, random numbers and airfield numbers are shared by the whole process. Resetting
        // them here keeps one test's ships and decks from changing the next test's results.
        GAME::TIME_EVENTS::Reset();
        GAME::TABLE_RANDOM::Seed(7);
        TERRAIN_WORLD::ResetAirfieldNumbering();
        SHIP_TEST::SHIP_SET carrier = FIXTURE::Plain();
        carrier.hull.airfield = Floats({150, 24, 16, 0});
        carrier.hull.groups.emplace_back();  // the deck block follows a gun group
        carrier.type.country = 2;
        // Only the low byte of the type code travels in the creation record, so the types' low
        // bytes must differ: 0x34 here and 0x07 for the cargo ship.
        carrier.type.netTypeCode = 0x1234;
        SHIP_TEST::SHIP_SET cargo = FIXTURE::Plain();
        cargo.type.netTypeCode = 0x0107;
        EXPECT_TRUE(fixture.Add("cargo1", cargo, 100));
        EXPECT_TRUE(fixture.Add("Carrier", carrier, 200));
    }
    ~ShipNetUnitTest() override {
        // The client is stopped while its clocks are still installed; the clocks are a member and
        // outlive this body. The airfields are cleared because they belong to the world, not to
        // this fixture.
        NET::VNET::StopClient();
        NET::SESSION_TIMES::Install(nullptr);
        TERRAIN_WORLD::ClearAirfields();
        GAME::TIME_EVENTS::Reset();
    }
    // The type must be a name already added to the fixture, since the lookup's result is
    // dereferenced at once. The ship heads along +y, so in the tests below its right side faces
    // +x.
    std::unique_ptr<SHIP_MEMBER> Make(const char* type, const VECTOR3& at = VECTOR3{0, 0, 0}) {
        auto ship = std::make_unique<SHIP>(*fixture.types.FindRequested(type), at, VECTOR3{0, 1, 0});
        return std::make_unique<SHIP_MEMBER>(std::move(ship));
    }
    NET::VNET& Session(bool aiHost) {
        // The clocks go in before the client starts, so that it never sees other times.
        NET::SESSION_TIMES::Install(&clocks);
        NET::VNET::OPTIONS options;
        options.aiHost = aiHost;
        client = NET::VNET::StartClient(library, options);
        EXPECT_NE(client, nullptr);
        // Drops whatever the start itself sent, so that the tests count only their own messages.
        library.sent.clear();
        return *client;
    }
    // The copy the surface makers build from the ship's creation record
    // under network number 77 (its record in `object`, null when refused).
    SHIP_MEMBER* CopyOf(SURFACE_UNIT_MAKERS& makers, const SHIP_MEMBER& ship, UNIT_NET_OBJECT*& object) {
        std::uint8_t record[SHIP_CREATION::kBytes];
        WriteShipCreation(CreationOf(ship), record);
        // A refused record gives a null object, and dynamic_cast passes null through, so a refusal
        // reaches the caller as null instead of crashing here.
        object = dynamic_cast<UNIT_NET_OBJECT*>(
            makers.MakeObject(6, ship.GetSide(), 2, 77, record, sizeof record).object);
        return object != nullptr ? dynamic_cast<SHIP_MEMBER*>(object->Unit()) : nullptr;
    }
    // The same copy placed in the world by the ship's state.
    SHIP_MEMBER* PlacedCopyOf(SURFACE_UNIT_MAKERS& makers, const SHIP_MEMBER& ship,
                              UNIT_NET_OBJECT*& object) {
        SHIP_MEMBER* copy = CopyOf(makers, ship, object);
        if (copy != nullptr) {
            std::uint8_t state[SHIP_STATE::kBytes];
            WriteShipState(StateOf(ship.Ship()), state);
            // Creation alone leaves the copy inactive; its first accepted state is what puts it in
            // the world.
            object->ApplyCoordinates(state, sizeof state);
        }
        return copy;
    }
    // The messages sent to the server that begin with the code.
    std::vector<BYTES> SentWith(std::uint8_t code) const { return library.MessagesWith(code); }
    // Plays the server's message 5: the code, the ship's number with its low byte first, then the
    // registration it answers. Number 300 goes as 44, 1, since 300 = 1 x 256 + 44. Session must
    // have been called first, because the message is dispatched through its client.
    void Confirm(int number, int registration) {
        BYTES message{5, 0, 0, 0, 0};
        message[1] = static_cast<std::uint8_t>(number), message[2] = static_cast<std::uint8_t>(number >> 8);
        message[3] = static_cast<std::uint8_t>(registration);
        client->Dispatch(message.data(), static_cast<int>(message.size()));
    }

    FIXTURE fixture;
    HAND_CLOCKS clocks;
    NET_TESTING::FAKE_LIBRARY library;
    NET_TESTING::FAKE_HOOKS hooks;
    // Set by Session and not owned here; StopClient ends the client.
    NET::VNET* client = nullptr;
};

TEST_F(ShipNetUnitTest, ASingleShipEntersAndLeavesTheGameAsATargetWithItsLossReason) {
    LIFE_RECORDER life;
    auto cargo = Make("cargo1");
    auto doomed = Make("cargo1", VECTOR3{0, 500, 0});
    EXPECT_EQ(cargo->GetObjectType(), 15);
    cargo->Activate();
    cargo->Activate();  // once only
    doomed->Activate();
    EXPECT_TRUE(cargo->HasEntered());
    EXPECT_TRUE(cargo->IsAlive());
    EXPECT_FALSE(cargo->IsNetRegistered()) << "no session";
    // The flag is set by hand, without any damage, to show that it alone ends IsAlive and chooses
    // the loss reason: 5 for the doomed ship, against 16 for the living one that is deactivated.
    doomed->Ship().dead = true;
    EXPECT_FALSE(doomed->IsAlive());
    doomed.reset();
    cargo->Deactivate();
    EXPECT_FALSE(cargo->HasEntered());
    // The two entries are one for each ship; had the repeated Activate counted, there would be
    // three. The doomed ship comes out first because it is destroyed before the other is
    // deactivated.
    EXPECT_EQ(life.calls,
              (std::vector<std::string>{"in cargo1", "in cargo1", "out cargo1 5", "out cargo1 16"}));
}

TEST_F(ShipNetUnitTest, TheCreationRecordNamesSideTypeCodeDeckAndGroup) {
    auto carrier = Make("Carrier");
    std::uint8_t record[SHIP_CREATION::kBytes];
    WriteShipCreation(CreationOf(*carrier), record);
    SHIP_CREATION read;
    std::string error;
    ASSERT_TRUE(ReadShipCreation(record, sizeof record, &read, &error)) << error;
    EXPECT_EQ(read.side, 2);
    EXPECT_EQ(read.typeCode, 0x34) << "the code's low byte";
    ASSERT_NE(carrier->Ship().Deck()->Airfield(), nullptr);
    EXPECT_EQ(read.airfield, carrier->Ship().Deck()->Airfield()->id);
    EXPECT_EQ(read.group, -1) << "a single ship";
    EXPECT_EQ(fixture.types.FindByNetCode(0x34), fixture.types.FindRequested("Carrier"));
    // 0x12 is the high byte of the carrier's code, so finding nothing shows that the lookup
    // compares the low byte alone.
    EXPECT_EQ(fixture.types.FindByNetCode(0x12), nullptr);

    std::vector<std::unique_ptr<SHIP>> ships;
    ships.push_back(
        std::make_unique<SHIP>(*fixture.types.FindRequested("cargo1"), VECTOR3{}, VECTOR3{0, 1, 0}));
    // The group takes ownership of the ships, so its member is reached through First from here on.
    SHIPGROUP group(fixture.types.Type(0), std::move(ships));
    WriteShipCreation(CreationOf(*group.First()), record);
    ASSERT_TRUE(ReadShipCreation(record, sizeof record, &read, &error));
    EXPECT_EQ(read.group, group.Number());
    EXPECT_EQ(read.airfield, -1);
}

TEST_F(ShipNetUnitTest, TheSurfaceMakersMakeAShipCopyTheSessionOwnsAndFeeds) {
    SURFACE_UNIT_MAKERS makers(nullptr, &fixture.types);
    auto cargo = Make("cargo1", VECTOR3{300, 400, 0});
    cargo->Ship().SetEngine(0.5f);
    std::uint8_t record[SHIP_CREATION::kBytes];
    WriteShipCreation(CreationOf(*cargo), record);
    // The arguments are the object kind 6, side 0, client 2, network number 77 and the record; the
    // client and the number must come back from the copy below.
    NETWORK_OBJECT_MAKERS::MADE made = makers.MakeObject(6, 0, 2, 77, record, sizeof record);
    ASSERT_NE(made.object, nullptr);
    EXPECT_EQ(made.name, "cargo1");
    auto* object = dynamic_cast<UNIT_NET_OBJECT*>(made.object);
    ASSERT_NE(object, nullptr);
    auto* copy = dynamic_cast<SHIP_MEMBER*>(object->Unit());
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->IsRemote());
    EXPECT_TRUE(copy->Ship().IsReplica());
    EXPECT_EQ(copy->Number(), 77);
    EXPECT_EQ(copy->Client(), 2);
    EXPECT_FALSE(copy->IsAlive()) << "a copy takes no tasks";

    std::uint8_t state[SHIP_STATE::kBytes];
    WriteShipState(StateOf(cargo->Ship(), true), state);
    object->ApplyCoordinates(state, SHIP_STATE::kBytes - 1);  // cut short: refused
    EXPECT_FALSE(copy->IsActive());
    object->ApplyCoordinates(state, sizeof state);
    EXPECT_TRUE(copy->IsActive());
    EXPECT_TRUE(copy->leader);
    EXPECT_NEAR(copy->Ship().Motion().position.y, 400.0f, 0.01f);
    EXPECT_NEAR(copy->Ship().Motion().engine, 0.5f, 1e-4f);
    object->StepTick();
    makers.RemoveObject(made.object);  // the copy goes with its record

    // Each case spoils one thing and keeps the rest valid, so a refusal can have only that cause.
    // The first byte holds the side in its high half and the ship's marker 6 in its low half: 0x56
    // is a ship of side 5, while 0x03 has a valid side but another marker. The second byte is the
    // type code, and no type here ends in 0x99.
    const struct {
        const char* what;
        std::uint8_t first, type;
        int length;
    } refused[] = {
        {"side 5", 0x56, record[1], SHIP_CREATION::kBytes},
        {"not a ship's marker", 0x03, record[1], SHIP_CREATION::kBytes},
        {"unknown type code", record[0], 0x99, SHIP_CREATION::kBytes},
        {"cut short", record[0], record[1], SHIP_CREATION::kBytes - 1},
    };
    for (const auto& c : refused) {
        std::uint8_t bad[SHIP_CREATION::kBytes];
        std::memcpy(bad, record, sizeof bad);
        bad[0] = c.first, bad[1] = c.type;
        EXPECT_EQ(makers.MakeObject(6, 0, 2, 78, bad, c.length).object, nullptr) << c.what;
    }
}

TEST_F(ShipNetUnitTest, ACarriersCopyHasItsDeckUnderTheOwnersAirfieldIdAndKeepsTheStateItIsSent) {
    std::uint8_t record[SHIP_CREATION::kBytes];
    int id = -1;
    {
        auto owner = Make("Carrier", VECTOR3{100, 200, 0});
        ASSERT_NE(owner->Ship().Deck(), nullptr);
        // The id is kept apart from the ship because the owner, and its deck with it, is gone
        // before the copy is made. Were the owner still there, its deck would hold the id and the
        // copy would get none, as the twin below shows.
        id = owner->Ship().Deck()->Airfield()->id;
        WriteShipCreation(CreationOf(*owner), record);
    }  // the owner's machine is another: its airfield is not in this world
    auto copy = CreateNetworkShip(fixture.types, record, sizeof record);
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy->Ship().Deck(), nullptr);
    const TERRAIN_WORLD::FLOAT_AF* deck = copy->Ship().Deck()->Airfield();
    ASSERT_NE(deck, nullptr);
    EXPECT_EQ(deck->id, id);
    EXPECT_EQ(TERRAIN_WORLD::FindAirfieldById(id), deck);
    // Closed by the owner's message 78, it stays closed while level.
    TERRAIN_WORLD::FindAirfieldById(id)->SetState(0);
    // The copy is moved and stepped level. A step that reopened a level deck would undo the
    // owner's closing, so the state must still be 0 after it.
    copy->Ship().PlaceAt(VECTOR3{100, 300, 0}, VECTOR3{0, 1, 0});
    copy->Ship().Step(0.02f);
    EXPECT_EQ(deck->state, 0);
    EXPECT_GT(deck->origin.y, 250.0f) << "it sails with the copy";

    // A second copy naming the same id, and a cargo ship naming one: no deck.
    auto twin = CreateNetworkShip(fixture.types, record, sizeof record);
    ASSERT_NE(twin, nullptr);
    // An airfield id names one deck in the world. While the first copy's deck holds it, a second
    // copy is still created, but without a deck.
    EXPECT_EQ(twin->Ship().Deck(), nullptr);
    copy.reset();
    EXPECT_EQ(TERRAIN_WORLD::FindAirfieldById(id), nullptr) << "the copy's deck goes with it";
    // The server's ship places made the deck while the ship was out of the
    // world: the copy takes it over with its state, and it goes with it.
    TERRAIN_WORLD::DECK_DESCRIPTION placed;
    placed.length = 100;
    placed.width = 20;
    TERRAIN_WORLD::FLOAT_AF* server = TERRAIN_WORLD::CreateFloatAirfieldAt(id, 1, 5000, 5000, 0, placed, 9);
    // The id is free again because the first copy was destroyed above, so the deck the server
    // placed can take it.
    ASSERT_NE(server, nullptr);
    server->serverPlaced = true;
    server->SetState(0);
    auto arrived = CreateNetworkShip(fixture.types, record, sizeof record);
    ASSERT_NE(arrived, nullptr);
    ASSERT_NE(arrived->Ship().Deck(), nullptr);
    EXPECT_EQ(arrived->Ship().Deck()->Airfield(), server);
    // Taking the deck over clears its server mark and hands it to the ship, which is why the deck
    // goes when the copy is destroyed below. Its closed state is left as it was.
    EXPECT_FALSE(server->serverPlaced);
    EXPECT_EQ(server->state, 0);
    arrived.reset();
    EXPECT_EQ(TERRAIN_WORLD::FindAirfieldById(id), nullptr);
    auto cargo = Make("cargo1");
    SHIP_CREATION c = CreationOf(*cargo);
    // The id is forced into a cargo ship's record. It is free at this point, so what keeps the
    // copy from getting a deck is its type, which has no airfield.
    c.airfield = id;
    WriteShipCreation(c, record);
    auto cargoCopy = CreateNetworkShip(fixture.types, record, sizeof record);
    ASSERT_NE(cargoCopy, nullptr);
    EXPECT_EQ(cargoCopy->Ship().Deck(), nullptr);
}

TEST_F(ShipNetUnitTest, OnTheComputerHostADeckShipSendsMessage53WhenConfirmedAnd78WhenItsDeckCloses) {
    NET::VNET& session = Session(true);
    auto carrier = Make("Carrier", VECTOR3{500, 600, 0});
    carrier->Activate();
    ASSERT_TRUE(carrier->IsNetRegistered());
    // The registration waits in the packer until it is flushed; without this the library would
    // have seen no message 4 yet.
    session.Packer().Flush();
    const std::vector<BYTES> registrations = SentWith(4);
    ASSERT_EQ(registrations.size(), 1u);
    // The creation record follows three bytes of the registration message, so byte 3 is the
    // record's first: 2 in the high half for the side and 6 in the low half for a ship.
    ASSERT_GE(registrations[0].size(), 3u + SHIP_CREATION::kBytes);
    EXPECT_EQ(registrations[0][3], 0x26) << "the creation record: side 2, the ship marker";

    Confirm(300, 0);
    EXPECT_EQ(carrier->Number(), 300);
    const TERRAIN_WORLD::FLOAT_AF* deck = carrier->Ship().Deck()->Airfield();
    const std::uint8_t deckId = static_cast<std::uint8_t>(deck->id);
    // Message 53 carries the deck's id and flags, then the ship's number with its low byte first:
    // 44, 1 for 300. It has to wait for the confirmation, because the ship has no number to name
    // before it.
    EXPECT_EQ(SentWith(53),
              (std::vector<BYTES>{{53, deckId, static_cast<std::uint8_t>(deck->flags), 44, 1}}));

    // Heeled past the level limit the deck closes: its new state goes once.
    carrier->Ship().RotateBy(0.0f, 0.0f, 0.1f);
    carrier->StepTick(0.02f);
    // The second step finds the deck already closed. If the change were not remembered, message 78
    // would be sent again and the list below would hold two.
    carrier->StepTick(0.02f);
    EXPECT_EQ(deck->state, 0);
    EXPECT_EQ(SentWith(78), (std::vector<BYTES>{{78, deckId, 44, 1, 0}}));
}

TEST_F(ShipNetUnitTest, ElsewhereThanTheComputerHostNoDeckMessageGoes) {
    Session(false);
    auto carrier = Make("Carrier");
    carrier->Activate();
    ASSERT_TRUE(carrier->IsNetRegistered());
    Confirm(12, 0);
    EXPECT_EQ(carrier->Number(), 12);
    // The same heel that closes the deck and sends message 78 on the computer host; here it must
    // send nothing.
    carrier->Ship().RotateBy(0.0f, 0.0f, 0.1f);
    carrier->StepTick(0.02f);
    EXPECT_TRUE(SentWith(53).empty());
    EXPECT_TRUE(SentWith(78).empty());
}

// The losses the session hears: "<send at once 0 / keep 1> <reason>".
struct SHIP_LOSSES final : RECORDING_OBJECT_SERVICES {
    // Being constructed makes the recorder the current object services, and its destructor takes
    // it out again, so it hears only what happens within its scope.
    SHIP_LOSSES() { SetCurrent(this); }
    ~SHIP_LOSSES() override { SetCurrent(nullptr); }
    void SendObjectLoss(GAME_OBJECT&, int kind, int reason) override {
        losses.push_back(std::to_string(kind) + " " + std::to_string(reason));
    }
    std::vector<std::string> losses;
};

// A ship doomed on the computer host reports its loss at once; elsewhere
// only its leaving reports it.
TEST_F(ShipNetUnitTest, OnTheComputerHostADoomedShipsLossGoesAtOnce) {
    for (const bool aiHost : {true, false}) {
        SCOPED_TRACE(aiHost);
        Session(aiHost);
        SHIP_LOSSES session;
        auto cargo = Make("cargo1");
        cargo->Activate();
        Confirm(40, 0);
        ASSERT_NE(cargo->Ship().Damage(), nullptr);
        cargo->Ship().Damage()->SinkNow(GAME::GAME_TIME::Now());
        EXPECT_TRUE(cargo->Ship().dead);
        cargo->Deactivate();
        // On the computer host the sinking is reported at once as "0 5", and the leaving adds "1
        // 5". Elsewhere the sinking itself sends nothing, and only the "1 5" of the leaving is
        // heard.
        const std::vector<std::string> doomed{"0 5", "1 5"}, left{"1 5"};
        EXPECT_EQ(session.losses, aiHost ? doomed : left);
        // The ship is destroyed before its session is stopped, and the session is stopped before
        // the next pass starts one with the other host setting.
        cargo.reset();
        NET::VNET::StopClient();
    }
}

TEST_F(ShipNetUnitTest, ACopyEasesOntoItsStatesOverTwoSecondsAndIsNearWithinTwoAndAHalfRadii) {
    // The frame time is global. The old value is saved on construction and put back by the
    // destructor, so it is restored even when a failed ASSERT leaves the test early.
    struct HELD_FRAME_TIME {
        std::uint32_t saved = GAME::GAME_TIME::State().frameTime;
        ~HELD_FRAME_TIME() { GAME::GAME_TIME::State().frameTime = saved; }
        void Set(std::uint32_t time) { GAME::GAME_TIME::State().frameTime = time; }
    } clock;
    SURFACE_UNIT_MAKERS makers(nullptr, &fixture.types);
    auto cargo = Make("cargo1", VECTOR3{300, 400, 0});
    UNIT_NET_OBJECT* object = nullptr;
    SHIP_MEMBER* copy = PlacedCopyOf(makers, *cargo, object);
    ASSERT_NE(copy, nullptr);
    // The state below arrives at 70000, and the ages in the loop are counted from there.
    clock.Set(70000);
    cargo->Ship().Motion().position.x = 340.0f;
    std::uint8_t state[SHIP_STATE::kBytes];
    WriteShipState(StateOf(cargo->Ship()), state);
    object->ApplyCoordinates(state, sizeof state);
    EXPECT_NEAR(copy->GetPosition().x, 300.0f, 0.01f) << "shown where it was";
    // The fine rule: the factor grows by 0.0005 a millisecond of the state's age.
    for (const auto& [age, x] :
         {std::pair{500u, 310.0f}, {1000u, 320.0f}, {2000u, 340.0f}, {5000u, 340.0f}}) {
        clock.Set(70000 + age);
        object->Blend();
        EXPECT_NEAR(copy->GetPosition().x, x, 0.01f) << age;
        EXPECT_NEAR(copy->GetPosition().y, 400.0f, 0.01f) << age;
    }

    struct PLAYER_SERVICES final : RECORDING_OBJECT_SERVICES {
        PLAYER_SERVICES() { SetCurrent(this); }
        ~PLAYER_SERVICES() override { SetCurrent(nullptr); }
        GAME_OBJECT* PlayerObject() override { return player; }
        GAME_OBJECT* player = nullptr;
    } services;
    services.player = cargo.get();
    // The distance at which the copy counts as near grows with its size: 1000 m plus two and a
    // half radii. The player's object is placed 1 m inside and 1 m outside it, straight along y
    // from the copy at 340, 400.
    const float reach = 1000.0f + 2.5f * copy->GetRadius();
    for (const auto& [beyond, isNear] : {std::pair{-1.0f, true}, {1.0f, false}}) {
        cargo->Ship().Motion().position = VECTOR3{340.0f, 400.0f + reach + beyond, 0.0f};
        EXPECT_EQ(object->IsNear(), isNear) << beyond;
    }
    makers.RemoveObject(object);
}

TEST_F(ShipNetUnitTest, OnlineARadarShipsRadarWaitsForItsNumberAndACopyTakesOneWithItsFirstState) {
    SHIP_TEST::SHIP_SET set = FIXTURE::Plain();
    set.type.radarFactor = 5000;
    set.type.country = 1;
    // The low byte 0x09 is used by no other type here, so the copy made from the record finds this
    // type and not the cargo ship or the carrier.
    set.type.netTypeCode = 0x0109;
    ASSERT_TRUE(fixture.Add("picket", set, 300));
    SetCurrentRadarGrid(std::make_unique<VEX_RADAR_GRID>());
    const VEX_RADAR_GRID& grid = *CurrentRadarGrid();
    // The session has to run before the ship is made: without one, a ship takes its radar as it is
    // constructed, and there would be no waiting to see.
    Session(false);
    auto picket = Make("picket", VECTOR3{1000, 2000, 0});
    EXPECT_EQ(picket->Ship().Radar(), nullptr) << "online the radar waits for the ship's number";
    picket->Activate();
    ASSERT_TRUE(picket->IsNetRegistered());
    Confirm(40, 0);
    ASSERT_NE(picket->Ship().Radar(), nullptr);
    const VEX_RADAR* own = picket->Ship().Radar()->Radar();
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->owner, 40) << "filed under the network number";
    EXPECT_EQ(grid.Registered(40, VEX_RADAR::kShip), nullptr) << "held by the ship, out of the register";
    EXPECT_FLOAT_EQ(own->range, 5000.0f);
    EXPECT_EQ(own->camp, 1);
    // A repeated confirmation must not file a second radar; the grid's count stays at 1.
    picket->OnNetConfirmed();
    EXPECT_EQ(grid.RadarCount(), 1) << "taken once";

    SURFACE_UNIT_MAKERS makers(nullptr, &fixture.types);
    UNIT_NET_OBJECT* object = nullptr;
    // CopyOf is used and not PlacedCopyOf, because the placed copy has already had its first state
    // and would come with its radar.
    SHIP_MEMBER* copy = CopyOf(makers, *picket, object);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Ship().Radar(), nullptr) << "no radar before its first state";
    std::uint8_t state[SHIP_STATE::kBytes];
    WriteShipState(StateOf(picket->Ship(), false), state);
    object->ApplyCoordinates(state, sizeof state);
    ASSERT_NE(copy->Ship().Radar(), nullptr);
    const VEX_RADAR* copied = copy->Ship().Radar()->Radar();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->owner, 77);
    EXPECT_EQ(grid.Registered(77, VEX_RADAR::kShip), nullptr);
    EXPECT_TRUE(copied->active);
    EXPECT_FLOAT_EQ(copied->x, 1000.0f);
    // The owner's dead flag switches the copy's radar off.
    picket->Ship().dead = true;
    WriteShipState(StateOf(picket->Ship(), false), state);
    object->ApplyCoordinates(state, sizeof state);
    EXPECT_FALSE(copied->active);
    // The copy and then the ship are removed while the grid is still current, so the count can
    // show that both radars left it. The grid goes last, since the reference used for that count
    // points into it.
    makers.RemoveObject(object);
    picket.reset();
    EXPECT_EQ(grid.RadarCount(), 0) << "each radar goes with its ship";
    SetCurrentRadarGrid(nullptr);
}

TEST_F(ShipNetUnitTest, ALocalShipSpendsItsSendingBudgetByItsMotionsChanges) {
    Session(false);
    auto cargo = Make("cargo1");
    cargo->Activate();
    Confirm(20, 0);
    cargo->StepTick(0.02f);
    EXPECT_EQ(cargo->sendCountdown, SHIP_MEMBER::kSendCountdown) << "the first step sends at once";
    cargo->StepTick(0.02f);
    // A step that sends refills the countdown. A step that does not send lowers it by what the
    // motion's change costs, which is 10 for a ship at rest.
    EXPECT_EQ(cargo->sendCountdown, SHIP_MEMBER::kSendCountdown - 10) << "at rest a step spends 10";
    cargo->Ship().SetEngine(1.0f);
    cargo->StepTick(0.02f);
    cargo->StepTick(0.02f);
    // A full countdown here means that the step sent and refilled it. Had the step cost only 10,
    // as at rest, the value would be below full.
    EXPECT_EQ(cargo->sendCountdown, SHIP_MEMBER::kSendCountdown) << "gathering speed spends it all each step";
}

namespace SHIP_HIT_SENDS {

// The player's plane, numbered 12 by the server.
struct PLAYER_SERVICES final : RECORDING_OBJECT_SERVICES {
    PLAYER_SERVICES() {
        // The number must be set because it travels as the attacker in the ship-hit message; the
        // test expects 12 there.
        plane.SetNumber(12);
        SetCurrent(this);
    }
    ~PLAYER_SERVICES() override { SetCurrent(nullptr); }
    GAME_OBJECT* PlayerObject() override { return &plane; }
    GAME_OBJECT plane{nullptr, "", nullptr, 0, 1};
};

// The one hit of the one ship-hit message sent (a ship number -1: none or more).
SHIP_NET_HIT OnlyHit(const std::vector<BYTES>& sent) {
    // The empty check comes before the code byte is skipped: size() - 1 on an empty message would
    // wrap to a huge length.
    if (sent.size() != 1 || sent[0].empty())
        return SHIP_NET_HIT{-1};
    const std::vector<SHIP_NET_HIT> hits = ReadShipHitMessage(sent[0].data() + 1, sent[0].size() - 1);
    return hits.size() == 1 ? hits[0] : SHIP_NET_HIT{-1};
}

}  // namespace SHIP_HIT_SENDS

// A shot or blast that strikes a ship copy is sent to the ship's owner as a
// ship hit (75) when the player's plane fired it: the power above the
// armour and the ship-space point; the copy itself takes no damage. Other
// shooters' hits send nothing.
TEST_F(ShipNetUnitTest, ThePlayersHitsOnAShipCopyGoToItsOwnerAsShipHits) {
    using namespace SHIP_HIT_SENDS;
    NET::VNET& session = Session(false);
    PLAYER_SERVICES services;
    SURFACE_UNIT_MAKERS makers(nullptr, &fixture.types);
    auto cargo = Make("cargo1", VECTOR3{300, 400, 0});
    UNIT_NET_OBJECT* object = nullptr;
    SHIP_MEMBER* copy = PlacedCopyOf(makers, *cargo, object);
    ASSERT_NE(copy, nullptr);
    ASSERT_TRUE(copy->IsActive());
    EXPECT_EQ(copy->Ship().Damage(), nullptr);
    const int armour = static_cast<int>(copy->Ship().Type().record.Armour());

    SHIP_MISSION_KIND noShips{&fixture.types};
    SHIP_TARGETS targets{noShips};
    FAKE_PROJECTILE_WORLD world;
    std::vector<std::string> calls;
    RECORDING_PROJECTILE_OWNER player(calls), gunner(calls);
    player.player = true;
    // The next side, wrapped within 0 to 4, is always another than the ship's, so neither shooter
    // fires on its own side.
    player.side = gunner.side = (copy->GetSide() + 1) % 5;
    for (RECORDING_PROJECTILE_OWNER* owner : {&player, &gunner}) {
        SCOPED_TRACE(owner == &player ? "the player's shot" : "another shooter's");
        // Each shooter starts with an empty list; otherwise the player's message would still be
        // there when the gunner's shot is checked.
        library.sent.clear();
        // Along +x into the copy's left side, 10 m behind its middle.
        FIXED_SHOT shot(world, owner, 500.0f, 0.0f, {290, 390, 2});
        VECTOR3 point;
        INTERFACE_OBJECT* struck = targets.SegmentHit(shot, {290, 390, 2}, {300, 390, 2}, point);
        ASSERT_EQ(struck, copy) << "a copy is struck as its game object";
        targets.ShotHit(*struck, shot, point);
        // Ship hits are gathered in a batch, so they reach the library only when it is flushed.
        // For the gunner the flush also matters: without it, an empty list would prove nothing.
        session.Batches().FlushShipHits();
        if (owner != &player) {
            EXPECT_TRUE(SentWith(75).empty());
            continue;
        }
        const SHIP_NET_HIT hit = OnlyHit(SentWith(75));
        EXPECT_EQ(hit.ship, 77);
        EXPECT_EQ(hit.attacker, 12);
        EXPECT_EQ(hit.kind, 8);
        EXPECT_EQ(hit.power, 500 - armour);
        // The ship stands at 300, 400 heading +y, so its own axes match the world's. The shot
        // along y = 390 meets the left side near x = 294, which is -6, -10 from the ship's middle;
        // the height stays 2.
        EXPECT_NEAR(hit.point.x, -6.0f, 1.0f);
        EXPECT_NEAR(hit.point.y, -10.0f, 1.0f);
        EXPECT_NEAR(hit.point.z, 2.0f, 1.0f);
    }
    // A player's blast 3 m off the right side reaches the hull's nearest point.
    library.sent.clear();
    // The bomb lies 9 m to the right of the ship's middle, and the hull's side is about 6 m out.
    // That leaves 3 m for the blast to fall off over: 2400 / 4 = 600 before the armour.
    FIXED_SHOT bomb(world, &player, 0.0f, 2400.0f, {309, 410, 0});
    targets.Blast(bomb, nullptr);
    session.Batches().FlushShipHits();
    const SHIP_NET_HIT blast = OnlyHit(SentWith(75));
    EXPECT_EQ(blast.ship, 77);
    EXPECT_EQ(blast.power, 600 - armour) << "2400 / (1 + 3) less the armour";
    EXPECT_NEAR(blast.point.x, 6.0f, 1.0f);
    // Both owners write to this list, so the two shots and the blast together gave one notice.
    EXPECT_EQ(calls, std::vector<std::string>{"target hit"});
    makers.RemoveObject(object);
}

// The object data a session would send: "<kind> <bytes>".
struct OBJECT_DATA_SENDS final : RECORDING_OBJECT_SERVICES {
    OBJECT_DATA_SENDS() { SetCurrent(this); }
    ~OBJECT_DATA_SENDS() override { SetCurrent(nullptr); }
    // Keeps the kind and the length, not the bytes: two marks of 10 bytes in a message of kind 0
    // read "0 20".
    void SendObjectData(GAME_OBJECT&, int kind, const BYTES& data) override {
        sends.push_back(std::to_string(kind) + " " + std::to_string(data.size()));
    }
    std::vector<std::string> sends;
};

// A penetrating projectile (kind 1) that holes a local ship leaves a hit
// mark on its game object at the hit point, as does another client's hit
// of kind 1; online the marks go to the copies as object data of kind 0
// (10 bytes a mark) once their second is up. Other hits leave none.
TEST_F(ShipNetUnitTest, APenetratingHoleLeavesAHitMarkTheCopiesAreSent) {
    OBJECT_DATA_SENDS session;
    auto cargo = Make("cargo1");
    cargo->Activate();
    SHIP& ship = cargo->Ship();
    const float armour = ship.Type().record.Armour();
    struct CASE {
        const char* what;
        int kind;
        bool projectile;
        float power;
        std::size_t marks;
    };
    // The marks column is the number pending after the case, not what the case adds. The hit that
    // leaves a mark therefore comes last; moved up, it would raise the count in the cases after
    // it.
    const CASE cases[] = {
        {"a shell of kind 8", 8, true, 400, 0},
        {"a blast of kind 1", 1, false, 400, 0},
        {"a penetrating round too weak to count", 1, true, 90, 0},
        {"a penetrating round", 1, true, 400, 1},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        // The armour is added so that the power left after it is the case's own figure. The hit
        // returns true in all four cases, so its result does not tell whether a mark was left.
        EXPECT_TRUE(ship.Hit(VECTOR3{1, 1, -1}, c.power + armour, c.kind, c.projectile));
        EXPECT_EQ(cargo->PendingHitMarks().size(), c.marks);
    }
    ASSERT_EQ(cargo->PendingHitMarks().size(), 1u);
    const GAME::HIT_MARK& mark = cargo->PendingHitMarks()[0];
    EXPECT_FLOAT_EQ(mark.point[0], 1.0f);
    EXPECT_FLOAT_EQ(mark.point[2], -1.0f);
    EXPECT_GT(mark.size, 0.0f) << "the hole's area";
    ship.ApplyNetHit(1, 400.0f, VECTOR3{-1, -20, -1});
    // Of the two hits from the network only the one of kind 1 leaves a mark, so the count goes
    // from 1 to 2 and not to 3.
    ship.ApplyNetHit(0, 400.0f, VECTOR3{-1, 20, -1});
    EXPECT_EQ(cargo->PendingHitMarks().size(), 2u);
    const std::uint32_t now = GAME::GAME_TIME::GetFrameTime();
    cargo->SendObjectData(now);
    EXPECT_TRUE(session.sends.empty()) << "not before the second is up";
    cargo->SendObjectData(now + 1000);
    ASSERT_FALSE(session.sends.empty()) << "the boxes' smoke points may follow";
    // Only the first message is compared, because others may follow it.
    EXPECT_EQ(session.sends[0], "0 20");
    cargo->Deactivate();
}

}  // namespace
