// The train as a game unit: its life in the game, its registration with a
// running session and the copies the surface makers build from its records.

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "net/client/game_client.h"
#include "net/session/session_times.h"
#include "net/testing/fake_hooks.h"
#include "net/testing/fake_library.h"
#include "units/net/surface_unit_makers.h"
#include "units/net/unit_net_object.h"
#include "units/tanks/tank_unit.h"
#include "units/testing/train_rail_line.h"
#include "units/tests/hand_session_clocks.h"
#include "units/tests/life_recorder.h"
#include "units/trains/train_records.h"
#include "world/testing/recording_object_services.h"

namespace {

using namespace AI;
using BYTES = std::vector<std::uint8_t>;

// Gives each test a rail with a locomotive and a wagon type and, on request, a session over a fake
// library. The trains are local to the test bodies, so they are gone before TearDown ends the
// session.
class TrainUnitTest : public ::testing::Test {
protected:
    void SetUp() override {
        rail.Install();
        loc = &rail.Type("loc", TRAIN_TESTING::Locomotive());
        w7 = &rail.Type("w7", TRAIN_TESTING::Wagon(7));
        // The setting outlives a test, and one test turns it to 0, so it is set anew here.
        SetSendAICoordSetting(1);
    }
    void TearDown() override {
        // The fixture's members die after TearDown, so the client and the session times must let
        // go of the library and the clocks here, while both still exist.
        NET::VNET::StopClient();
        NET::SESSION_TIMES::Install(nullptr);
    }
    // The train is not active yet, so a test can set its flags or start a session before it enters
    // the game.
    std::unique_ptr<TRAIN> Make(int wagons, float offset = 10.0f) {
        auto train = std::make_unique<TRAIN>(std::make_unique<RAILCAR>(*loc, ROADPOS{0, 40, 0, offset}));
        rail.types.AddCars(*train, *w7, wagons);
        return train;
    }
    void StartSession() {
        NET::SESSION_TIMES::Install(&clocks);
        client = NET::VNET::StartClient(library, NET::VNET::OPTIONS{});
        ASSERT_NE(client, nullptr);
        library.sent.clear();
    }
    std::vector<BYTES> SentWith(std::uint8_t code) const { return library.MessagesWith(code); }

    TRAIN_TESTING::RAIL_FIXTURE rail;
    const VAN_TYPE *loc = nullptr, *w7 = nullptr;
    UNITS_TESTING::HAND_SESSION_CLOCKS clocks;
    NET_TESTING::FAKE_LIBRARY library;
    NET_TESTING::FAKE_HOOKS hooks;
    NET::VNET* client = nullptr;
};

TEST_F(TrainUnitTest, TheServersUnitEventDamagesTheCarItsKindNamesOnlyWithAnAttacker) {
    auto train = Make(2);
    auto shooter = Make(0, 90.0f);
    struct CASE {
        int value;
        bool attacker;
        int kind;
        int damagedCar;  // -1: none
    };
    // Make(2) gives cars 0 to 2. With an attacker, kind 2 takes 40 from car 2, while kind 3 names
    // no car and changes nothing; without an attacker even the valid kind 0 does nothing.
    for (const CASE& c :
         {CASE{30, false, 0, -1}, CASE{30, true, 0, 0}, CASE{40, true, 2, 2}, CASE{40, true, 3, -1}}) {
        SCOPED_TRACE(testing::Message() << "value " << c.value << " kind " << c.kind);
        // Damage stays from one case to the next, so the hit points are taken afresh before the
        // event.
        std::vector<std::int32_t> before;
        for (const auto& car : train->Cars()) before.push_back(car->hitPoints);
        train->OnUnitEvent(c.value, c.attacker ? shooter.get() : nullptr, c.kind);
        for (int i = 0; i < train->CarCount(); ++i)
            EXPECT_EQ(train->CarAt(i)->hitPoints, before[i] - (i == c.damagedCar ? c.value : 0))
                << "car " << i;
        if (c.damagedCar >= 0) {
            const UNIT_LAST_ATTACKER& last = train->CarAt(c.damagedCar)->LastAttacker();
            EXPECT_TRUE(last.known) << "the named object is the car's attacker";
            EXPECT_EQ(last.side, shooter->Side());
            EXPECT_EQ(last.weaponIndex, -1);
            UNIT_ATTACKER loss;
            // The first car's loss counts as the train's own, so its attacker is asked of the
            // train; a later car's is asked by its place.
            EXPECT_TRUE(c.damagedCar == 0 ? train->LossAttacker(loss)
                                          : train->PartLossAttacker(c.damagedCar, loss));
            EXPECT_EQ(loss.side, shooter->Side());
        }
    }
    UNIT_ATTACKER loss;
    EXPECT_FALSE(train->PartLossAttacker(1, loss)) << "car 1 was never hit";
}

TEST_F(TrainUnitTest, ATrainEntersOnceAndLeavesRemovedAliveOrDestroyedByItsFirstCar) {
    AI_UNIT_TESTING::LIFE_RECORDER life;
    {
        auto removed = Make(2);
        removed->Activate();
        removed->Activate();  // once only
        EXPECT_TRUE(removed->HasEntered());
        EXPECT_FALSE(removed->IsNetRegistered()) << "no session runs";
        removed->Destroy();
    }
    {
        auto destroyed = Make(1);
        destroyed->Activate();
        destroyed->First()->Kill();
    }
    // Reason 16 goes with the train removed alive, 5 with the one whose first car was killed. One
    // in and one out per train show that neither the second Activate nor the end of the object is
    // recorded again.
    EXPECT_EQ(life.calls, (std::vector<std::string>{"in TRAIN", "out TRAIN 16", "in TRAIN", "out TRAIN 5"}));
}

TEST_F(TrainUnitTest, ALocalTrainReportsEachLaterCarsLossUnderItsPlaceAndItsOwnForTheFirst) {
    // Installs itself as the current services for its life. It is declared before the trains, so
    // they are gone before it is taken out again.
    struct LOSSES final : RECORDING_OBJECT_SERVICES {
        LOSSES() { SetCurrent(this); }
        ~LOSSES() override { SetCurrent(nullptr); }
        void SendObjectLoss(GAME_OBJECT& object, int kind, int reason) override {
            calls.push_back(std::to_string(object.GetObjectType()) + " " + std::to_string(kind) + " " +
                            std::to_string(reason));
        }
        void SendPartLoss(GAME_OBJECT& object, int place, int kind, int reason) override {
            calls.push_back(std::to_string(object.GetObjectType()) + " car " + std::to_string(place) + " " +
                            std::to_string(kind) + " " + std::to_string(reason));
        }
        std::vector<std::string> calls;
    } losses;
    auto train = Make(3);
    train->Activate();
    train->CarAt(2)->hitPoints = 0;  // dead, not yet gone
    train->Deactivate();
    const std::string type = std::to_string(train->GetObjectType());
    // The later cars are reported first, in order, and then the train itself for its first car.
    // The reason is judged car by car: car 2 has no hit points and gets 5, the living ones get 16.
    EXPECT_EQ(losses.calls, (std::vector<std::string>{type + " car 1 1 16", type + " car 2 1 5",
                                                      type + " car 3 1 16", type + " 1 16"}));

    losses.calls.clear();
    auto copy = Make(2);
    copy->remote = true;
    // Make builds a local train, so the marks of a network copy are set by hand on the train and
    // its cars, before it enters the game.
    copy->SetRemote(true);
    for (const auto& car : copy->Cars()) car->remote = true;
    copy->Activate();
    copy->Deactivate();
    EXPECT_TRUE(losses.calls.empty()) << "a copy's owner reports its losses";
}

TEST_F(TrainUnitTest, ALocalTrainRegistersItsCreationRecordAndSendsItsState) {
    // The session must run before Activate, for that is where the train registers; without one it
    // stays unregistered.
    StartSession();
    auto train = Make(3);
    train->Activate();
    ASSERT_TRUE(train->IsNetRegistered());
    client->Packer().Flush();
    const std::vector<BYTES> registrations = SentWith(4);
    ASSERT_EQ(registrations.size(), 1u);
    const auto record = WriteTrainCreation(*train);
    ASSERT_GE(registrations[0].size(), 3u + record.size());
    EXPECT_EQ(std::memcmp(registrations[0].data() + 3, record.data(), record.size()), 0)
        << "the train's 74-byte creation record";
    EXPECT_TRUE(train->SendState());
    // Confirmed as object 60, the first car announces the train's state
    // under its group's number.
    const std::uint8_t confirm[] = {5, 60, 0, 0, 0};
    client->Dispatch(confirm, 5);
    ASSERT_EQ(train->Number(), 60);
    // The state sent above is flushed and dropped first, so the single message of code 11 below
    // comes from the group announcement.
    client->StatePacker().Flush();
    library.sent.clear();
    SendGroupMemberships();
    client->StatePacker().Flush();
    const std::vector<BYTES> kinded = SentWith(11);
    ASSERT_EQ(kinded.size(), 1u);
    ASSERT_GE(kinded[0].size(), 6u + kTrainStateBytes);
    // The train has two numbers: the qualified call gives its group number, the plain Number() its
    // network number 60, which follows low byte first.
    EXPECT_EQ(kinded[0][3], train->MSNGROUP::Number()) << "the group value as the state's kind";
    EXPECT_EQ(kinded[0][4] | kinded[0][5] << 8, 60);
    SetSendAICoordSetting(0);
    EXPECT_FALSE(train->SendState()) << "SendAICoord 0 stops the states";
}

// A group that only holds a number.
struct NUMBER_HOLDER final : MSNGROUP {
    int FillMapRecord(MSNGROUP_MAP_RECORD&) override { return 0; }
};

TEST_F(TrainUnitTest, ALocalTrainIsAMissionGroupOfItsFirstCarAndNeedsAFreeNumber) {
    auto train = Make(2);
    train->Activate();
    EXPECT_EQ(train->PendingCount(), 1);
    EXPECT_EQ(train->First()->PendingGroup(), train.get());
    EXPECT_EQ(train->CarAt(1)->PendingGroup(), nullptr);
    EXPECT_FALSE(train->First()->AnnounceState(train->MSNGROUP::Number())) << "no network number";
    MSNGROUP_MAP_RECORD record;
    EXPECT_EQ(train->FillMapRecord(record), 0) << "a train fills no map record";
    train.reset();

    std::vector<std::unique_ptr<NUMBER_HOLDER>> held;
    // Holders take numbers until none is free, and 300 bounds the loop should that not happen.
    // They keep them until held is cleared, after which the same CreateTrain call succeeds.
    while (MSNGROUP::CanAllocate() != 0 && held.size() < 300)
        held.push_back(std::make_unique<NUMBER_HOLDER>());
    EXPECT_EQ(rail.types.CreateTrain(*loc, 0.0f, 500.0f, false, 3), nullptr) << "no group number free";
    held.clear();
    EXPECT_NE(rail.types.CreateTrain(*loc, 0.0f, 500.0f, false, 3), nullptr);
}

TEST_F(TrainUnitTest, TheSurfaceMakersBuildATrainCopyThatTakesOnlyStatesOnTheMap) {
    SURFACE_UNIT_MAKERS makers;
    // A creation record names its types by object number, so the makers need the van types before
    // they can build a train.
    makers.SetVanTypes(&rail.types);
    auto train = Make(2, 30.0f);
    train->speed = 8.0f;
    const auto record = WriteTrainCreation(*train);
    NETWORK_OBJECT_MAKERS::MADE made = makers.MakeObject(4, 0, 2, 91, record.data(), record.size());
    ASSERT_NE(made.object, nullptr);
    auto* object = dynamic_cast<UNIT_NET_OBJECT*>(made.object);
    ASSERT_NE(object, nullptr);
    TRAIN* copy = AsTrain(object->Unit());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->CarCount(), 3);
    EXPECT_TRUE(copy->IsRemote());
    EXPECT_EQ(copy->Number(), 91);
    EXPECT_EQ(copy->Client(), 2);

    auto state = WriteTrainState(*train);
    auto offMap = state;
    offMap[10] = 3;  // no line 3
    // One state names a wrong line and the next is a byte short; both are dropped whole. The copy
    // becomes active with the first good state, not when it is made.
    object->ApplyCoordinates(offMap.data(), static_cast<int>(offMap.size()));
    object->ApplyCoordinates(state.data(), static_cast<int>(state.size()) - 1);
    EXPECT_FALSE(copy->IsActive()) << "refused states change nothing";
    object->ApplyCoordinates(state.data(), static_cast<int>(state.size()));
    EXPECT_TRUE(copy->IsActive());
    EXPECT_NEAR(copy->speed, 8.0f, 1.0f / 512);
    EXPECT_NEAR(copy->CarAt(2)->at.y, train->CarAt(2)->at.y, 1e-3f);
    makers.RemoveObject(made.object);

    struct CASE {
        const char* what;
        int at;
        std::uint8_t value;
        std::size_t length;
    };
    // Byte 0 of the record is already 0x04, so the short case differs in its length alone. 0x54
    // keeps kind 4 in the low four bits and puts side 5 in the high four.
    for (const CASE& c : {CASE{"short", 0, 0x04, record.size() - 1}, CASE{"side 5", 0, 0x54, record.size()},
                          CASE{"no van type", 1, 200, record.size()}}) {
        auto bad = record;
        bad[c.at] = c.value;
        EXPECT_EQ(makers.MakeObject(4, 0, 2, 92, bad.data(), static_cast<int>(c.length)).object, nullptr)
            << c.what;
    }
}

}  // namespace
