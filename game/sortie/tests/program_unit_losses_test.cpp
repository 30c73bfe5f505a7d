// Surface units' losses reach the server through the program's object
// services: a unit with its own network record leaves the game with its
// loss record in the session's deletion entry; a part with none (a train's
// later car, a trailer), and a loss asked for at once, send message 33.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "mission/core/game_mission_runtime.h"
#include "net/client/game_client.h"
#include "net/testing/fake_library.h"
#include "planes/tests/player_plane_fixture.h"
#include "sortie/world/program_object_services.h"
#include "sortie/world/program_unit_losses.h"
#include "units/unit_life.h"

namespace {

using BYTES = std::vector<std::uint8_t>;

// A unit of a game object type, its last attacker set by the test.
class LOSS_UNIT final : public AI::GAME_UNIT {
public:
    explicit LOSS_UNIT(int type, bool remote = false) : GAME_UNIT("unit", 0, 3), type_(type) {
        SetSide(1);
        SetRemote(remote);
    }
    ~LOSS_UNIT() override { LeaveGame(kReasonRemoved); }
    const char* GetName() const override { return "unit"; }
    int GetSide() const override { return Side(); }
    VECTOR3 GetPosition() const override { return VECTOR3{0, 0, 0}; }
    int GetObjectType() const override { return type_; }
    bool LossAttacker(AI::UNIT_ATTACKER& attacker) const override {
        if (!hit)
            return false;
        attacker = by;
        return true;
    }
    bool PartLossAttacker(int place, AI::UNIT_ATTACKER& attacker) const override {
        if (place != partHit)
            return false;
        attacker = by;
        return true;
    }
    void Enter() { EnterGame(); }
    void Leave(int reason) { LeaveGame(reason); }

    bool hit = false;
    int partHit = -1;  // the part whose attacker is `by`
    AI::UNIT_ATTACKER by;

private:
    int type_;
};

// The program's services with the fake library's client as the session.
class TEST_SERVICES final : public SORTIE::PROGRAM_OBJECT_SERVICES {
public:
    using PROGRAM_OBJECT_SERVICES::PROGRAM_OBJECT_SERVICES;
    bool SessionExists() override { return NET::VNET::Instance() != nullptr; }
};

// The unit registered and confirmed as object `number` (registration
// `index`), in the game; what was sent so far forgotten.
void ConfirmUnit(NET::VNET& client, NET_TESTING::FAKE_LIBRARY& library, LOSS_UNIT& unit, int number,
                 int index) {
    const std::uint8_t record[4] = {7, 0, 0, 0};
    ASSERT_TRUE(unit.RegisterNetwork(7, record));
    client.Packer().Flush();
    const std::uint8_t confirm[] = {5, static_cast<std::uint8_t>(number),
                                    static_cast<std::uint8_t>(number >> 8), static_cast<std::uint8_t>(index),
                                    0};
    client.Dispatch(confirm, 5);
    ASSERT_EQ(unit.Number(), number);
    unit.Enter();
    library.sent.clear();
}

class ProgramUnitLossesTest : public ::testing::Test {
protected:
    void SetUp() override {
        client_ = NET::VNET::StartClient(library_, NET::VNET::OPTIONS());
        ASSERT_NE(client_, nullptr);
        GAME_OBJECT_SERVICES::SetCurrent(&services_);
    }
    void TearDown() override {
        GAME_OBJECT_SERVICES::SetCurrent(nullptr);
        NET::VNET::StopClient();
    }
    void Confirm(LOSS_UNIT& unit, int number, int index) {
        ConfirmUnit(*client_, library_, unit, number, index);
    }
    std::vector<BYTES> SentWith(std::uint8_t code) {
        client_->Packer().Flush();
        return library_.MessagesWith(code);
    }

    NET_TESTING::FAKE_LIBRARY library_;
    NET::VNET* client_ = nullptr;
    MISSION_LOOP::GAME_MISSION_RUNTIME mission_{nullptr};
    TEST_SERVICES services_{mission_};
};

// The record kept for the deletion: number, score | reason << 4, then the
// killer (number, client, player id, kind | side << 5).
TEST_F(ProgramUnitLossesTest, ADestroyedUnitsDeletionEntryCarriesItsScoreAndKillerByItsType) {
    struct CASE {
        int type;
        int score;
    };
    const CASE cases[] = {{3, 7}, {2, 8}, {4, 8}, {17, 8}, {15, 9}};
    int number = 60;
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.type);
        LOSS_UNIT unit(c.type);
        Confirm(unit, number, static_cast<int>(&c - cases));
        unit.hit = true;
        unit.by = AI::UNIT_ATTACKER{2, 4, true};  // another client's player
        unit.Leave(AI::GAME_UNIT::kReasonDestroyed);
        EXPECT_FALSE(unit.IsNetRegistered()) << "the record goes as the unit leaves";
        EXPECT_TRUE(SentWith(33).empty()) << "kept for the deletion, not sent";
        BYTES expected{3,         static_cast<std::uint8_t>(number),
                       0,         static_cast<std::uint8_t>(c.score | 5 << 4),
                       0xFF,      0xFF,
                       4,         0,
                       0xFF,      0xFF,
                       0xFF,      0xFF,
                       2 | 2 << 5};
        if (c.score == 9)
            expected.push_back(0);  // the share list's count: no hits kept
        const std::vector<BYTES> deleted = SentWith(3);
        ASSERT_EQ(deleted.size(), 1u);
        EXPECT_EQ(deleted[0], expected);
        library_.sent.clear();
        ++number;
    }
}

TEST_F(ProgramUnitLossesTest, AUnitRemovedAliveOrKilledByAComputerUnitNamesNoPlayer) {
    LOSS_UNIT removed(3);
    Confirm(removed, 0x0123, 0);
    removed.Leave(AI::GAME_UNIT::kReasonRemoved);
    EXPECT_EQ(SentWith(3), (std::vector<BYTES>{{3, 0x23, 0x01, 0xA0}})) << "reason 10, score 0";
    library_.sent.clear();

    LOSS_UNIT tank(3);
    Confirm(tank, 70, 1);
    tank.hit = true;
    tank.by = AI::UNIT_ATTACKER{0, -1, false};
    tank.Leave(AI::GAME_UNIT::kReasonDestroyed);
    EXPECT_EQ(SentWith(3), (std::vector<BYTES>{{3, 70, 0, 7 | 5 << 4, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                                0xFF, 0xFF, 31 | 0 << 5}}))
        << "no killer's kind, its side 0";
}

TEST_F(ProgramUnitLossesTest, APartsLossGoesAtOnceAsMessage33UnderTheUnitsNumberAndPlace) {
    LOSS_UNIT train(2);
    Confirm(train, 0x0405, 0);  // the low ten bits 0x005
    train.ReportPartLoss(3, AI::GAME_UNIT::kReasonDestroyed);
    const std::vector<BYTES> sent = SentWith(33);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], (BYTES{33, 1, 0x05, 3 << 2, 8 | 5 << 4, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                              31 | 7 << 5}))
        << "a van, no killer";
    // A part with a known attacker names its killer.
    train.partHit = 2;
    train.by = AI::UNIT_ATTACKER{2, 4, true};  // another client's player
    train.ReportPartLoss(2, AI::GAME_UNIT::kReasonDestroyed);
    ASSERT_EQ(SentWith(33).size(), 2u);
    EXPECT_EQ(SentWith(33)[1],
              (BYTES{33, 1, 0x05, 2 << 2, 8 | 5 << 4, 0xFF, 0xFF, 4, 0, 0xFF, 0xFF, 0xFF, 0xFF, 2 | 2 << 5}));
    library_.sent.clear();
    train.ReportPartLoss(0, AI::GAME_UNIT::kReasonDestroyed);
    EXPECT_TRUE(SentWith(33).empty()) << "place 0 is the unit's own report";
    EXPECT_TRUE(SentWith(3).empty()) << "the unit stays registered";
    // A loss sent at once (a doomed ship's on the computer host) goes under
    // the unit's own number and leaves its record registered.
    library_.sent.clear();
    train.SendLossNow(AI::GAME_UNIT::kReasonDestroyed);
    EXPECT_EQ(SentWith(33), (std::vector<BYTES>{{33, 1, 0x05, 0x04, 8 | 5 << 4, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                                 0xFF, 0xFF, 0xFF, 31 | 7 << 5}}));
    EXPECT_TRUE(train.IsNetRegistered());
}

TEST_F(ProgramUnitLossesTest, NothingGoesForACopyOrAUnitTheServerNeverNumbered) {
    LOSS_UNIT copy(3, true);
    copy.Enter();
    copy.Leave(AI::GAME_UNIT::kReasonDestroyed);
    EXPECT_FALSE(SORTIE::ReportUnitLoss(copy, 0, true, AI::GAME_UNIT::kReasonDestroyed).reported);

    LOSS_UNIT pending(3);
    const std::uint8_t record[4] = {7, 0, 0, 0};
    ASSERT_TRUE(pending.RegisterNetwork(7, record));
    pending.Enter();
    EXPECT_FALSE(SORTIE::ReportUnitLoss(pending, 0, true, AI::GAME_UNIT::kReasonDestroyed).reported)
        << "the server never numbered it";
    pending.ReportPartLoss(1, AI::GAME_UNIT::kReasonDestroyed);
    EXPECT_TRUE(SentWith(33).empty());
}

// The local player's plane, joined as client 5, as a unit's killer: its
// number, client, player id and kind (0, a plane with a pilot) with the
// attacker's side.
class ProgramUnitLossesPlayerTest : public PLANES_TESTING::PLAYER_PLANE_FIXTURE {
protected:
    void SetUp() override {
        PLAYER_PLANE_FIXTURE::SetUp();
        client_ = NET::VNET::StartClient(library_, NET::VNET::OPTIONS());
        ASSERT_NE(client_, nullptr);
        const std::uint8_t joined[9] = {0, 3, 0, 0, 0, 5, 0, 0, 0};  // own index 3, client 5
        client_->OnJoinConfirm(joined, 9);
        PLANES::PLAYER_PLANE::SetCurrent(plane_.get());
        GAME_OBJECT_SERVICES::SetCurrent(&services_);
    }
    void TearDown() override {
        GAME_OBJECT_SERVICES::SetCurrent(nullptr);
        NET::VNET::StopClient();
        PLAYER_PLANE_FIXTURE::TearDown();
    }
    NET_TESTING::FAKE_LIBRARY library_;
    NET::VNET* client_ = nullptr;
    MISSION_LOOP::GAME_MISSION_RUNTIME mission_{nullptr};
    TEST_SERVICES services_{mission_};
};

TEST_F(ProgramUnitLossesPlayerTest, ATankThePlayerDestroyedNamesHisPlane) {
    plane_->SetNumber(0x0155);
    auto owner = std::make_shared<OWNER_RECORD>();
    owner->name = "pilot7";
    owner->value = 0x01020304;
    plane_->SetOwner(owner);
    LOSS_UNIT tank(3);
    ConfirmUnit(*client_, library_, tank, 70, 0);
    tank.hit = true;
    tank.by = AI::UNIT_ATTACKER{1, 5, true};
    tank.Leave(AI::GAME_UNIT::kReasonDestroyed);
    client_->Packer().Flush();
    EXPECT_EQ(
        library_.MessagesWith(3),
        (std::vector<BYTES>{{3, 70, 0, 7 | 5 << 4, 0x55, 0x01, 5, 0, 0x04, 0x03, 0x02, 0x01, 0 | 1 << 5}}));
}

}  // namespace
