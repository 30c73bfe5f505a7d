// The vehicles' trailers, damage, kill reports and network records.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "ai/framework/framework_ticks.h"
#include "defs/cost_table.h"
#include "net/client/game_client.h"
#include "net/testing/fake_library.h"
#include "units/net/surface_unit_makers.h"
#include "units/net/unit_net_object.h"
#include "units/roadcars/net_roadcar_session.h"
#include "units/tests/roadcar_fixtures.h"
#include "world/testing/recording_object_services.h"

namespace {

using namespace AI;
using ROADCAR_TESTING::ROADCAR_TEST;
using UNITS_TESTING::RECORDING_EVENT_LOG;
using UNITS_TESTING::RECORDING_SESSION;

using RoadCarVehicle = ROADCAR_TEST;

constexpr int kCreation = ROADCAR::kCreationBytes;
using BYTES = std::vector<std::uint8_t>;

// The units entering and leaving the game, and the losses the session hears.
struct LIFE_AND_LOSSES final : UNIT_LIFE_WATCHER, RECORDING_OBJECT_SERVICES {
    // Both registrations are global, so the destructor undoes them in reverse order; otherwise
    // they would point to a dead object after the test. Declare this object before the vehicles
    // whose entering it should note.
    LIFE_AND_LOSSES() {
        AddUnitLifeWatcher(*this);
        GAME_OBJECT_SERVICES::SetCurrent(this);
    }
    ~LIFE_AND_LOSSES() override {
        GAME_OBJECT_SERVICES::SetCurrent(nullptr);
        RemoveUnitLifeWatcher(*this);
    }
    void UnitEntered(GAME_UNIT& unit) override { calls.push_back(std::string("in ") + unit.GetClassName()); }
    void UnitLeft(GAME_UNIT& unit, int reason) override {
        calls.push_back(std::string("out ") + unit.GetClassName() + " " + std::to_string(reason));
    }
    // Each loss becomes "type kind reason #number". The -2 marks an object that is no unit, which
    // keeps it apart from the -1 a unit can answer itself.
    void SendObjectLoss(GAME_OBJECT& object, int kind, int reason) override {
        const auto* unit = dynamic_cast<const GAME_UNIT*>(&object);
        losses.push_back(std::to_string(object.GetObjectType()) + " " + std::to_string(kind) + " " +
                         std::to_string(reason) + " #" +
                         std::to_string(unit != nullptr ? unit->LossNumber() : -2));
    }
    std::vector<std::string> calls;
    std::vector<std::string> losses;
};

TEST_F(RoadCarVehicle, AFourthTrailerIsRefusedAndDetachingTheMiddleMovesTheThirdUp) {
    ROADCAR* car = MakeCar(truck);
    trailer->CreateUnit(car, 3, "cartrailer");
    ASSERT_EQ(car->TrailerCount(), 3);
    // The extra trailer lives on the stack. Its leader must still be null after the refusal, or
    // the car would be tied to an object that ends with this test.
    TRAILER extra(*trailer, nullptr);
    EXPECT_FALSE(car->AttachTrailer(extra));
    EXPECT_FALSE(car->AttachTrailer(*car));
    EXPECT_EQ(extra.Leader(), nullptr);
    TRAILER* middle = car->TrailerAt(1);
    TRAILER* third = car->TrailerAt(2);
    car->DetachTrailer(*middle);
    EXPECT_EQ(car->TrailerCount(), 2);
    EXPECT_EQ(car->TrailerAt(1), third);
    // Places count from zero: the third trailer moves from place 2 to place 1 when the middle one
    // goes.
    EXPECT_EQ(third->ChainPlace(), 1);
    EXPECT_EQ(middle->Leader(), nullptr);
    // Once detached, the trailer is no longer in the car's chain, so the test deletes it itself.
    delete middle;
}

TEST_F(RoadCarVehicle, DamageBelowArmourPlusOneDoesNothing) {
    ROADCAR* car = MakeCar(truck);  // armour 9.5
    car->Activate();
    // 10.0 less the armour of 9.5 leaves 0.5, which is under 1, so the hit is refused and the call
    // answers false.
    EXPECT_FALSE(car->ApplyDamage(10.0f, 1, nullptr));
    EXPECT_EQ(car->hitPoints, 60);
    // 20.5 - 9.5 = 11 gets through, and 60 - 11 = 49.
    EXPECT_TRUE(car->ApplyDamage(20.5f, 1, nullptr));
    EXPECT_EQ(car->hitPoints, 49);
    EXPECT_TRUE(car->ApplyDamage(100.0f, 1, nullptr));
    // Only the sign matters here: 90.5 points get through against the 49 left, and the test does
    // not fix how far below zero the count goes.
    EXPECT_LE(car->hitPoints, 0);
    EXPECT_FALSE(car->MovingUpdate()) << "dead";
    EXPECT_FALSE(car->Target().IsRegistered()) << "a wreck is no target";
}

// A projectile of a side as the friendly-fire test sees it.
struct SIDE_PROJECTILE final : PROJECTILE_VIEW {
    explicit SIDE_PROJECTILE(int s) : side(s) {}
    // Everything but the side is a fixed answer, so the two projectiles in the test differ in
    // nothing else.
    int Kind() const override { return 1; }
    int Side() const override { return side; }
    bool SelfDamage() const override { return false; }
    bool FromPlayerPlane() const override { return false; }
    void ReportFriendlyDamage(float) override {}
    int side;
};

TEST_F(RoadCarVehicle, AProjectileOfTheCarsOwnSideIsRefusedByTheFriendlyFireTest) {
    RECORDING_OBJECT_SERVICES services;
    GAME_OBJECT_SERVICES::SetCurrent(&services);
    ROADCAR* car = MakeCar(truck);  // side 0
    car->Activate();
    SIDE_PROJECTILE own(0), hostile(1);
    EXPECT_FALSE(car->ApplyDamage(30.0f, 1, nullptr, &own));
    EXPECT_EQ(car->hitPoints, 60);
    // The same power from side 1 passes: 30 - 9.5 = 20.5 comes off.
    EXPECT_TRUE(car->ApplyDamage(30.0f, 1, nullptr, &hostile));
    EXPECT_EQ(car->hitPoints, 39) << "60 - 20.5, cut to a whole number";
    // The car leaves the game while the recorder is still installed; the pointer is cleared
    // afterwards because the recorder is local to this test.
    car->Deactivate();
    GAME_OBJECT_SERVICES::SetCurrent(nullptr);
}

TEST_F(RoadCarVehicle, TheValueIsTheServersCostOnceItsTableGivesTheTypesEntry) {
    ROADCAR* car = MakeCar(truck);  // object number 40, cost 20
    // With no table from the server, the value is the type's own cost.
    EXPECT_EQ(car->Target().GetValue(), 20);
    // Code 96, a byte not read, seven general values, then one run of one
    // record for entry 40 with the cost 75.
    std::vector<std::uint8_t> message(16, 0);
    message[0] = 96;
    const std::uint8_t run[] = {40, 0, 1, 75, 0, 0, 0, 0, 0};
    message.insert(message.end(), std::begin(run), std::end(run));
    ReplaceCostTable(message.data(), static_cast<int>(message.size()));
    EXPECT_EQ(car->Target().GetValue(), 75);
    ROADCAR* other = MakeCar(aaCar);  // object number 42: not in the table
    // A table that is present but has no entry for a type changes nothing for that type: its own
    // cost of 20 still counts.
    EXPECT_EQ(other->GetCost(), 20);
    // The table is shared by all cars. Deleting it brings the truck back from 75 to 20 and keeps
    // the server's cost out of later tests.
    DeleteCostTable();
    EXPECT_EQ(car->GetCost(), 20);
}

TEST_F(RoadCarVehicle, KillLinesNameTheWeaponOnlyFromIndexOneAndAContactUsesItsOwnText) {
    RECORDING_EVENT_LOG log;
    RoadCarServices().eventLog = &log;
    ROADCAR* car = MakeCar(truck);
    car->Activate();
    // The attacker is of side 1 and has player number 3; the checks below read that number back
    // from the car.
    const CAR_ATTACKER player{1, 3, true};
    // The second argument is the weapon index, 1 here and 0 in the next call for a contact. Each
    // hit takes 10.5 from a truck of 60, so the car lives through both and still logs a line for
    // each.
    car->ApplyDamage(20.0f, 1, &player);
    car->ApplyDamage(20.0f, 0, &player);
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_EQ(log.lines[0].kind, 10) << "sides 0 and 1 are hostile";
    EXPECT_EQ(log.lines[0].text, 151) << "weapon 1 is the table's first entry";
    EXPECT_EQ(log.lines[1].text, 150) << "a contact has no weapon entry";
    // The last attacker is overwritten by each of these hits, so it holds the contact's index 0
    // and not the earlier 1.
    EXPECT_EQ(car->LastAttacker().weaponIndex, 0);
    EXPECT_EQ(car->LastAttacker().playerNumber, 3);
}

TEST_F(RoadCarVehicle, AReplicaReportsItsTrailersDamageWithTheLeadersNumberAndPlace) {
    RECORDING_SESSION session;
    RoadCarServices().session = &session;
    ROADCAR* car = MakeCar(truck);
    trailer->CreateUnit(car, 2, "cartrailer");
    // From here on, with a session installed, hits on the car or its trailers are reported to the
    // session instead of being taken off the hit points.
    car->SetRemote(true);
    car->SetNumber(77);
    const CAR_ATTACKER player{1, 4, true};
    EXPECT_TRUE(car->TrailerAt(1)->ApplyDamage(21.0f, 2, &player));
    EXPECT_TRUE(car->ApplyDamage(30.5f, 2, &player));
    ASSERT_EQ(session.reports.size(), 2u);
    // The low ten bits hold the leader's number and the bits above them the trailer's place plus
    // 1. For the second trailer that is 77 + 2 * 1024 = 2125; the car itself has place 0 and is
    // reported as plain 77.
    EXPECT_EQ(session.reports[0].target, 77u | (2u << 10));
    EXPECT_EQ(session.reports[0].attacker, 4);
    EXPECT_EQ(session.reports[0].damage, 20);
    EXPECT_EQ(session.reports[1].target, 77u);
    EXPECT_EQ(car->TrailerAt(1)->hitPoints, 40) << "a replica takes no damage of its own";
    const CAR_ATTACKER server{1, -1, false};
    // The last argument uses the same numbering as the reports: 0 is the car, 1 its first trailer.
    // Place 5 matches nothing, so the report is dropped and does not fall back to the car.
    car->OnKillReport(50.0f, &server, 5);
    EXPECT_EQ(car->hitPoints, 60) << "a place beyond the two trailers";
    EXPECT_EQ(car->TrailerAt(1)->hitPoints, 40);
    // A report from the server does change a replica: place 2 is TrailerAt(1), and 40 - 15 = 25.
    car->OnKillReport(15.0f, &server, 2);
    EXPECT_EQ(car->TrailerAt(1)->hitPoints, 25);
}

TEST_F(RoadCarVehicle, TheServersUnitEventReachesTheCarThroughItsRecordAsAKillReportByTheNamedObject) {
    ROADCAR* car = MakeCar(truck);
    trailer->CreateUnit(car, 2, "cartrailer");
    ROADCAR* shooter = MakeCar(truck, VECTOR3{50, 0, 0});
    shooter->SetSide(1);
    // The event names its attacker only by number, so the shooter needs one before it can be
    // found.
    shooter->SetNumber(12);
    UNIT_NET_OBJECT record(ROADCAR::kNetworkKind, *car);
    const std::int32_t full = car->hitPoints, trailerFull = car->TrailerAt(1)->hitPoints;
    // The damage is dropped when its attacker cannot be found, whether the number is unknown or
    // -1.
    record.OnUnitEvent(15, 99, 0);  // no game object has number 99
    record.OnUnitEvent(15, -1, 0);  // none named
    EXPECT_EQ(car->hitPoints, full);
    record.OnUnitEvent(15, 12, 0);
    // The whole 15 comes off. The truck's armour of 9.5 is not subtracted again, as it would be in
    // ApplyDamage, where only 5.5 would get through.
    EXPECT_EQ(car->hitPoints, full - 15);
    record.OnUnitEvent(10, 12, 2);
    EXPECT_EQ(car->TrailerAt(1)->hitPoints, trailerFull - 10) << "the kind names the second trailer";
    record.OnUnitEvent(10, 12, 3);
    EXPECT_EQ(car->hitPoints, full - 15) << "a place beyond the trailers";
}

TEST_F(RoadCarVehicle, WithoutAGameClientTheNetworkSessionIsOfflineAndAReplicasHitIsTakenHere) {
    NET_ROADCAR_SESSION session;
    EXPECT_FALSE(session.Online());
    session.ReportDamage(77, 4, 20);  // nothing to queue it in: no effect
    RoadCarServices().session = &session;
    ROADCAR* car = MakeCar(truck);
    car->SetRemote(true);
    const CAR_ATTACKER player{1, 4, true};
    // The car is a replica, but the installed session is offline, so the hit is applied here as on
    // a local car: 30.5 - 9.5 = 21, and 60 - 21 = 39.
    EXPECT_TRUE(car->ApplyDamage(30.5f, 2, &player));
    EXPECT_EQ(car->hitPoints, 39);
}

TEST_F(RoadCarVehicle, AnAnnouncedCarIsRebuiltOnAnotherMachineAndPlacedByItsState) {
    ROADCAR* car = MakeCar(truck, VECTOR3{300, -40, 0}, "truck-gb");
    car->Activate();
    EXPECT_EQ(car->GetObjectType(), 4);
    EXPECT_FALSE(car->IsNetRegistered()) << "no session runs";
    const auto record = car->CreationRecord();
    // The kind 5 fills the low four bits and the 1 sits above them: 5 + 16 = 21. The second byte
    // is the type's object number.
    EXPECT_EQ(record[0], 5 | (1 << 4));
    EXPECT_EQ(record[1], 40);
    car->throttle() = 0.15f;  // 1.5 m/s, within the state's 2 m/s of speed
    car->steering() = 0.25f;
    // Ten updates move and turn the car first, so the state packed next differs from the pose it
    // was made with.
    for (int i = 0; i < 10; ++i) car->MovingUpdate();
    const auto state = car->PackState();

    SURFACE_UNIT_MAKERS makers;
    // The arguments after the kind are the side, the client and the object's number; the checks
    // below find all three on the replica.
    NETWORK_OBJECT_MAKERS::MADE made = makers.MakeObject(5, 1, 2, 77, record.data(), kCreation);
    ASSERT_NE(made.object, nullptr);
    EXPECT_EQ(made.name, "truck");
    auto* object = dynamic_cast<UNIT_NET_OBJECT*>(made.object);
    ASSERT_NE(object, nullptr);
    ROADCAR* replica = AsRoadCar(object->Unit());
    ASSERT_NE(replica, nullptr);
    EXPECT_EQ(&replica->Type(), truck);
    EXPECT_EQ(replica->GetSide(), 1);
    EXPECT_EQ(replica->Number(), 77);
    EXPECT_EQ(replica->Client(), 2);
    EXPECT_TRUE(replica->IsRemote());
    EXPECT_FALSE(replica->IsAlive()) << "a replica takes no tasks";
    EXPECT_EQ(replica->TrailerCount(), 0);
    EXPECT_FALSE(replica->IsActive());
    // A record one byte short is ignored as a whole. The replica stays inactive until its first
    // complete state gives it a place.
    object->ApplyCoordinates(state.data(), ROADCAR::kStateBytes - 1);
    EXPECT_FALSE(replica->IsActive()) << "a short record";
    object->ApplyCoordinates(state.data(), ROADCAR::kStateBytes);
    EXPECT_TRUE(replica->IsActive());
    // Packing rounds the values, so the replica is compared with the car within a tolerance for
    // each field and not for equality.
    EXPECT_NEAR(replica->Pose().position.x, car->Pose().position.x, 0.05f);
    EXPECT_NEAR(replica->Pose().position.y, car->Pose().position.y, 0.05f);
    EXPECT_NEAR(replica->Speed(), car->Speed(), 0.01f);
    EXPECT_NEAR(replica->Drive().steering, 0.25f, 0.001f);
    EXPECT_NEAR(replica->Pose().forward.x, car->Pose().forward.x, 0.01f);
    const VECTOR3 before = replica->Pose().position;
    // No new state arrives here: the replica moves on by itself from the speed and heading it last
    // received.
    object->StepTick();
    EXPECT_GT(replica->Pose().position.y - before.y, 0.0f) << "a step between states moves it on";

    auto broken = state;
    // Setting both top bits gives index 3 whatever was packed there. The copy is changed so that
    // the good state stays usable.
    broken[8] |= 0xC0;  // a direction index of 3 unpacks as no direction
    EXPECT_FALSE(replica->ReceiveState(broken.data(), broken.size())) << "no direction";
    // By the scale above, where 0.15 is 1.5 m/s, full throttle stands for 10 m/s, far over the 2
    // m/s the state can carry.
    car->throttle() = 1.0f;
    for (int i = 0; i < 10; ++i) car->MovingUpdate();
    const auto fast = car->PackState();
    ASSERT_TRUE(replica->ReceiveState(fast.data(), fast.size()));
    EXPECT_NEAR(replica->Speed(), 2.0f, 0.001f) << "held at the field's end, never wrapped";
    // Neither object nor replica may be used after this call.
    makers.RemoveObject(made.object);  // the replica goes with its record

    const std::uint8_t sideFive[2] = {5 | (5 << 4), 40};
    const std::uint8_t unknown[2] = {5, 99};
    const std::uint8_t otherKind[2] = {3, 40};
    // Bad records give no object at all: first a side of 5, then an object number without a type,
    // a kind other than 5, and a record cut to one byte.
    EXPECT_EQ(makers.MakeObject(5, 5, 2, 78, sideFive, 2).object, nullptr);
    EXPECT_EQ(makers.MakeObject(5, 0, 2, 79, unknown, 2).object, nullptr);
    // This one goes straight to CreateNetworkCar, because the makers are told the kind in a
    // separate argument and here the kind inside the record is what must be refused.
    EXPECT_EQ(CreateNetworkCar(otherKind, 2), nullptr);
    EXPECT_EQ(makers.MakeObject(5, 1, 2, 80, record.data(), 1).object, nullptr);
}

TEST_F(RoadCarVehicle, VehiclesEnterAndLeaveTheGameWithTheirLossReasonAndOnlyLocalOnesAreReported) {
    LIFE_AND_LOSSES life;
    ROADCAR* car = MakeCar(truck);
    trailer->CreateUnit(car, 1, "cartrailer");
    car->Activate();
    EXPECT_TRUE(car->HasEntered());
    EXPECT_TRUE(car->TrailerAt(0)->HasEntered());
    // The server's kill report destroys the trailer; its attacker stays
    // the trailer's killer.
    const CAR_ATTACKER server{1, 4, true};
    // Place 1 is the first trailer. The car itself is not hit, which is why it has no loss
    // attacker below and leaves with another reason than its trailer.
    car->OnKillReport(100.0f, &server, 1);
    UNIT_ATTACKER killer;
    ASSERT_TRUE(car->TrailerAt(0)->LossAttacker(killer));
    EXPECT_EQ(killer.side, 1);
    EXPECT_EQ(killer.playerNumber, 4);
    EXPECT_FALSE(car->LossAttacker(killer)) << "nothing hit the car";
    // The number is larger than ten bits can hold. Its low ten bits are 0x077, or 119, and the
    // trailer's place adds 1024, so the trailer is reported under 1143.
    car->SetNumber(0x477);
    // Deactivating the car takes its trailer out of the game too, and the car leaves first.
    car->Deactivate();
    EXPECT_FALSE(car->HasEntered());
    const std::vector<std::string> calls{"in CAR", "in TRAILER", "out CAR 16", "out TRAILER 5"};
    EXPECT_EQ(life.calls, calls);
    // The car has no record with the server (no session); the trailer goes
    // under its leader's low ten bits and its place + 1.
    const std::vector<std::string> losses{"4 1 16 #-1", "4 1 5 #" + std::to_string(0x077 | 1 << 10)};
    EXPECT_EQ(life.losses, losses);

    // Emptied so that the lists below hold only what the replica causes.
    life.calls.clear();
    life.losses.clear();
    const auto record = car->CreationRecord();
    // This replica is made without a network record that would delete it, so the test owns it.
    std::unique_ptr<ROADCAR> replica(CreateNetworkCar(record.data(), record.size()));
    ASSERT_NE(replica, nullptr);
    const auto state = car->PackState();
    // The replica enters the game with its first state, not when it is created.
    ASSERT_TRUE(replica->ReceiveState(state.data(), state.size()));
    // Destroying an active replica still tells the watchers that it left, but no loss is sent.
    replica.reset();
    const std::vector<std::string> replicaCalls{"in CAR", "out CAR 16"};
    EXPECT_EQ(life.calls, replicaCalls);
    EXPECT_TRUE(life.losses.empty()) << "the owner reports its own car";
}

// With a session the car's registration entry holds its two record bytes
// and zeros to the kind's whole length (the session reads all of it).
TEST_F(RoadCarVehicle, ARegisteredCarsEntryIsItsRecordPaddedToTheKindsLength) {
    NET_TESTING::FAKE_LIBRARY library;
    NET::VNET* client = NET::VNET::StartClient(library, NET::VNET::OPTIONS());
    ASSERT_NE(client, nullptr);
    ROADCAR* car = MakeCar(truck, VECTOR3{0, 0, 0}, "truck-gb");
    car->Activate();
    EXPECT_TRUE(car->IsNetRegistered());
    // The registration waits in the packer; without the flush the library would have no message to
    // compare.
    client->Packer().Flush();
    const auto record = car->CreationRecord();
    BYTES expected{4, 0, 0, record[0], record[1]};
    // Three bytes stand before the record. The rest, up to the kind's full length and two bytes
    // more, is filled with zeros.
    expected.resize(3 + NET::kFullStateLength[ROADCAR::kNetworkKind] + 2, 0);
    EXPECT_EQ(library.MessagesWith(4), std::vector<BYTES>{expected});
    // The car leaves while the client still exists, and only then is the client stopped.
    car->Deactivate();
    NET::VNET::StopClient();
}

// The rounds a car's gun makes, as its maker is given them.
struct RECORDED_ROUNDS final : CAR_ROUND_MAKER {
    void MakeRound(const CAR_GUN_DESCRIPTION&, float range, const VECTOR3& start, const VECTOR3& direction,
                   const VECTOR3&, int side) override {
        // No projectile is made, only a note of it. The braces fill MADE in the order of its
        // members, so reordering them would mix up start and direction without an error.
        made.push_back({start, direction, range, side});
    }
    struct MADE {
        VECTOR3 start, direction;
        float range;
        int side;
    };
    std::vector<MADE> made;
};

TEST_F(RoadCarVehicle, TheAntiAircraftCarsGunFiresFromItsBarrelsInTurn) {
    // The rounds go to the installed maker from the barrel, along the aim, of the car's side.
    RECORDED_ROUNDS rounds;
    RoadCarServices().rounds = &rounds;
    ROADCAR* car = MakeCar(aaCar);
    ASSERT_EQ(car->Guns().size(), 1u);
    CARGUN& gun = *car->Guns()[0];
    EXPECT_EQ(gun.Owner(), static_cast<GUNOWNER*>(car));
    EXPECT_EQ(gun.RegulatorCount(), 1) << "the fire's sound follows the gun";
    // Both calls pass the same arguments, so any difference between the two starts comes from the
    // change of barrel.
    gun.CreateRound(VECTOR3{0, 0, 0}, VECTOR3{0, 1, 0}, VECTOR3{0, 0, 0}, 1.0f);
    const VECTOR3 first = gun.LastStart();
    gun.CreateRound(VECTOR3{0, 0, 0}, VECTOR3{0, 1, 0}, VECTOR3{0, 0, 0}, 1.0f);
    const VECTOR3 second = gun.LastStart();
    // The absolute value leaves open which of the two barrels fires first.
    EXPECT_NEAR(std::fabs(first.x - second.x), 0.3f, 1e-4f) << "the two barrels 0.3 apart";
    EXPECT_EQ(gun.RoundsMade(), 2);
    ASSERT_EQ(rounds.made.size(), 2u);
    EXPECT_FLOAT_EQ(rounds.made[1].start.x, second.x);
    EXPECT_FLOAT_EQ(rounds.made[1].direction.y, 1.0f);
    EXPECT_EQ(rounds.made[1].side, car->GetSide());
    EXPECT_GT(rounds.made[1].range, 0.0f);
}

// The clock is a lambda without captures, which can only read a variable of static storage, so the
// tick cannot be a local of the test.
std::uint32_t gunnerTick = 1000;

TEST_F(RoadCarVehicle, TheAntiAircraftCarsGunnerFiresAtAHostileCarAheadOnceItWakes) {
    ALARMSYSTEM::SetClock([] { return gunnerTick; });
    RoadCarServices().ground = &ground;
    ROADCAR* gunCar = MakeCar(aaCar, VECTOR3{0, 0, 0}, "aacar-ge");
    // The truck stands 150 ahead along y, the direction the rounds are checked against below.
    ROADCAR* target = MakeCar(truck, VECTOR3{0, 150, 0}, "truck-us");
    ASSERT_NE(gunCar, nullptr);
    ASSERT_NE(target, nullptr);
    gunCar->Activate();
    target->Activate();
    RECORDED_ROUNDS rounds;
    RoadCarServices().rounds = &rounds;
    for (int step = 0; step < 1500; ++step) {  // 30 s of 20 ms frames
        // The clock moves before each step, so the framework sees a new time every frame. 1500
        // frames of 20 ms make the 30 s.
        gunnerTick += 20;
        StepFramework();
    }
    // Without this the loop below would pass on an empty list and prove nothing.
    ASSERT_FALSE(rounds.made.empty());
    // Each round leaves a muzzle on the car towards the truck ahead.
    for (const RECORDED_ROUNDS::MADE& round : rounds.made) {
        // The gun car was placed at the origin, so the length of the start is the muzzle's
        // distance from the car.
        EXPECT_LT(std::hypot(round.start.x, round.start.y, round.start.z), 3.0f);
        EXPECT_GT(round.direction.y, 0.99f) << round.direction.x << " " << round.direction.z;
        EXPECT_EQ(round.side, gunCar->GetSide());
    }
    // The recorder dies with this test, so the services must let go of it; the clock is also taken
    // back so that later tests do not run on this tick.
    RoadCarServices().rounds = nullptr;
    ALARMSYSTEM::SetClock(nullptr);
}

}  // namespace
