// The soldier as a game unit: its entering and leaving the game, the loss it
// reports, its creation record, its state sending and the copies the
// session's surface makers make and feed.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "mission/core/mission_groups.h"
#include "net/client/game_client.h"
#include "net/testing/fake_hooks.h"
#include "net/testing/fake_library.h"
#include "units/net/surface_unit_makers.h"
#include "units/net/unit_net_object.h"
#include "units/soldiers/soldier_mission_kind.h"
#include "units/tests/hand_session_clocks.h"
#include "units/tests/soldier_fixture.h"
#include "world/testing/recording_object_services.h"

namespace {

using namespace AI;

// Makes itself the current object services for as long as it lives, so only one can be in use at a
// time. Each loss is kept as "type kind reason", for example "17 1 5".
struct LOSS_RECORDER final : RECORDING_OBJECT_SERVICES {
    LOSS_RECORDER() { SetCurrent(this); }
    ~LOSS_RECORDER() override { SetCurrent(nullptr); }
    void SendObjectLoss(GAME_OBJECT& object, int kind, int reason) override {
        losses.push_back(std::to_string(object.GetObjectType()) + " " + std::to_string(kind) + " " +
                         std::to_string(reason));
    }
    std::vector<std::string> losses;
};

// Watches units entering and leaving between its construction and its end; it has to take itself
// off the watchers, which would otherwise still hold it after its scope.
struct TYPE_LIFE_RECORDER final : UNIT_LIFE_WATCHER {
    TYPE_LIFE_RECORDER() { AddUnitLifeWatcher(*this); }
    ~TYPE_LIFE_RECORDER() { RemoveUnitLifeWatcher(*this); }
    void UnitEntered(GAME_UNIT& unit) override {
        calls.push_back("in " + std::to_string(unit.GetObjectType()));
    }
    void UnitLeft(GAME_UNIT& unit, int reason) override {
        calls.push_back("out " + std::to_string(unit.GetObjectType()) + " " + std::to_string(reason));
    }
    std::vector<std::string> calls;
};

// A game client over the recording library and hand-set session clocks,
// stopped at the end.
struct CLIENT_SESSION {
    // The clocks go in before the client starts and come out after it has stopped. The
    // destructor's body runs before the members are destroyed, so the library and the clocks
    // outlast the client that uses them.
    CLIENT_SESSION() {
        NET::SESSION_TIMES::Install(&clocks);
        client = NET::VNET::StartClient(library, NET::VNET::OPTIONS{});
    }
    ~CLIENT_SESSION() {
        NET::VNET::StopClient();
        NET::SESSION_TIMES::Install(nullptr);
    }
    UNITS_TESTING::HAND_SESSION_CLOCKS clocks;
    NET_TESTING::FAKE_LIBRARY library;
    NET_TESTING::FAKE_HOOKS hooks;
    NET::VNET* client = nullptr;
};

class SoldierNet : public SOLDIER_TESTING::SOLDIER_WORLD {
protected:
    // Makes a lone soldier outside any legion and activates it, which enters it into the game. The
    // caller destroys it.
    SOLDIER& Make(float x, float y, const char* name = "soldier-us") {
        SOLDIER* s = Type().CreateSoldier(VECTOR3{x, y, 0}, name);
        s->Activate();
        return *s;
    }
};

TEST_F(SoldierNet, ASoldierLeavesTheGameWithTheLossItsEndGives) {
    // Reason 5 needs both conditions, no hit points left and an enemy's hit remembered; when
    // either is lacking the reason is 16. The three rows cover both, then each one alone.
    struct CASE {
        int hitPoints;
        bool enemyHit;
        int reason;
        const char* why;
    };
    const CASE cases[] = {
        {0, true, 5, "killed by an enemy's hits"},
        {0, false, 16, "dead without an enemy's hit (its lifetime, friends)"},
        {12, true, 16, "removed alive though hit"},
    };
    for (const CASE& c : cases) {
        LOSS_RECORDER session;
        TYPE_LIFE_RECORDER life;
        SOLDIER& rifleman = Make(0, 0);
        SOLDIER& enemy = Make(30, 0, "soldier-ge");
        EXPECT_TRUE(rifleman.HasEntered());
        EXPECT_EQ(rifleman.GetObjectType(), SOLDIER::kGameObjectType);
        if (c.enemyHit) {
            EXPECT_TRUE(rifleman.ApplyDamage(10.0f, &enemy));
        }
        // Set after the hit, so the case's number decides whether the soldier is dead, whatever
        // the damage and the armour left.
        rifleman.SetHitPoints(c.hitPoints);
        rifleman.Deactivate();
        rifleman.Deactivate();  // once only
        EXPECT_FALSE(rifleman.HasEntered()) << c.why;
        ASSERT_EQ(session.losses.size(), 1u) << c.why;
        EXPECT_EQ(session.losses[0], "17 1 " + std::to_string(c.reason)) << c.why;
        // Three calls: the rifleman in, the enemy in, the rifleman out. The enemy is still in the
        // game here, since both are destroyed only after the checks, and the second Deactivate has
        // added nothing.
        ASSERT_EQ(life.calls.size(), 3u) << c.why;
        EXPECT_EQ(life.calls[0], "in 17");
        EXPECT_EQ(life.calls[2], "out 17 " + std::to_string(c.reason)) << c.why;
        rifleman.Destroy();
        enemy.Destroy();
    }
}

TEST_F(SoldierNet, TheServersDirectDamageNeedsAnAttackerAndRemembersOnlyAHostileOne) {
    SOLDIER& rifleman = Make(0, 0);
    SOLDIER& comrade = Make(10, 0);
    SOLDIER& enemy = Make(30, 0, "soldier-ge");
    const std::int32_t full = rifleman.HitPoints();
    // The amount comes first, then the attacker. Without an attacker the 5 is dropped; the
    // comrade's 3 counts but leaves no one to blame; the enemy's 4 brings the loss to 3 + 4 = 7
    // and is remembered.
    rifleman.OnUnitEvent(5, nullptr, 0);
    EXPECT_EQ(rifleman.HitPoints(), full) << "no attacker";
    rifleman.OnUnitEvent(3, &comrade, 0);
    EXPECT_EQ(rifleman.HitPoints(), full - 3);
    EXPECT_EQ(rifleman.LastAttacker(), nullptr) << "a friend is not remembered";
    UNIT_ATTACKER killer;
    EXPECT_FALSE(rifleman.LossAttacker(killer)) << "only a hostile attacker is the killer";
    rifleman.OnUnitEvent(4, &enemy, 0);
    EXPECT_EQ(rifleman.HitPoints(), full - 7);
    EXPECT_EQ(rifleman.LastAttacker(), &enemy);
    ASSERT_TRUE(rifleman.LossAttacker(killer));
    EXPECT_EQ(killer.side, enemy.Side());
    EXPECT_FALSE(killer.isPlayer);
    for (SOLDIER* s : {&rifleman, &comrade, &enemy}) s->Destroy();
}

// A hostile player's plane is no unit: its hits, reported by the server,
// still make the soldier's death a kill with the player as its killer.
TEST_F(SoldierNet, APlayersReportedHitsKillTheSoldierWithThePlayerAsKiller) {
    LOSS_RECORDER session;
    SOLDIER& rifleman = Make(0, 0);
    // Only a GAME_OBJECT, not a unit, so the killer has to be taken from the object itself: side
    // 1, hostile to the rifleman's 0, and client 4, which comes back as the player's number.
    struct PLANE_OBJECT final : GAME_OBJECT {
        PLANE_OBJECT() : GAME_OBJECT(nullptr, "plane", nullptr, 0, 0) {}
    } plane;
    plane.SetSide(1);
    plane.SetOwner(std::make_shared<OWNER_RECORD>());
    plane.SetClient(4);
    rifleman.OnUnitEvent(rifleman.HitPoints(), &plane, 0);
    UNIT_ATTACKER killer;
    ASSERT_TRUE(rifleman.LossAttacker(killer));
    EXPECT_EQ(killer.side, 1);
    EXPECT_EQ(killer.playerNumber, 4);
    EXPECT_TRUE(killer.isPlayer);
    rifleman.Deactivate();
    EXPECT_EQ(session.losses, (std::vector<std::string>{"17 1 5"})) << "destroyed, not removed";
    rifleman.Destroy();
}

TEST_F(SoldierNet, WithoutASessionASoldierIsNotRegisteredAndItsRecordNamesItsLegion) {
    LEGION* legion = Legion(0, 0, 3, "soldier-jp");
    ASSERT_NE(legion, nullptr);
    SOLDIER& second = *legion->Members()[1];
    EXPECT_TRUE(second.HasEntered());
    EXPECT_FALSE(second.IsNetRegistered());
    const auto record = PackSoldierCreation(second.Creation());
    // Side 4 in the upper four bits and kind 7 in the lower give 0x47; then come type 30 and the
    // legion's number, low byte first.
    const std::uint8_t expected[] = {0x47, 30, static_cast<std::uint8_t>(legion->Number() & 0xFF),
                                     static_cast<std::uint8_t>(legion->Number() >> 8 & 0xFF)};
    EXPECT_EQ(std::vector<std::uint8_t>(record.begin(), record.end()),
              std::vector<std::uint8_t>(expected, expected + 4));
    // Unregistered, its ticks count nothing towards a send.
    for (int i = 0; i < 20; ++i) second.Tick();
    EXPECT_EQ(second.sinceSent, 0);
}

TEST_F(SoldierNet, ASendRestartsTheIntervalAndWithSendAICoordZeroNothingGoes) {
    SOLDIER& rifleman = Make(0, 0);
    // With the setting at 0 the send is refused, yet the count still goes back to 0, so a soldier
    // that may not send does not stay due. The setting is global and is put back to 1 just below.
    rifleman.sinceSent = 240;
    SetSendAICoordSetting(0);
    EXPECT_FALSE(rifleman.SendState());
    EXPECT_EQ(rifleman.sinceSent, 0);
    SetSendAICoordSetting(1);
    rifleman.sinceSent = 260;
    EXPECT_TRUE(rifleman.SendState());  // no record yet: packed, nowhere to go
    EXPECT_EQ(rifleman.sinceSent, 0);
}

TEST_F(SoldierNet, ALegionsFirstAnnouncedMemberSendsItsStateUnderTheGroupNumberTheRestPlainly) {
    // Group numbers freed by earlier tests' groups are handed out again
    // first: count from 0 here.
    ResetGroupNumbering();
    CLIENT_SESSION session;
    NET_TESTING::FAKE_LIBRARY& library = session.library;
    NET::VNET* client = session.client;
    ASSERT_NE(client, nullptr);
    SetSendAICoordSetting(1);
    // Another group first, so the legion's number is not 0.
    LEGION* other = Legion(500, 0, 1);
    LEGION* legion = Legion(0, 0, 3);
    ASSERT_NE(other, nullptr);
    ASSERT_NE(legion, nullptr);
    ASSERT_GT(legion->Number(), 0);
    client->Packer().Flush();
    // The server confirms the four registrations as objects 40 to 43.
    std::vector<std::uint8_t> confirm{5};
    // Each entry is two 16-bit numbers, low byte first: the object number given by the server,
    // then the registration it answers. For i = 2 the bytes are 42, 0, 2, 0. The count of four is
    // the other legion's one soldier and this legion's three.
    for (int i = 0; i < 4; ++i)
        for (int b : {40 + i, 0, i, 0}) confirm.push_back(static_cast<std::uint8_t>(b));
    client->Dispatch(confirm.data(), static_cast<int>(confirm.size()));
    for (SOLDIER* s : legion->Members()) ASSERT_GE(s->Number(), 0);
    // Reports go out only for members that are pending in their group and whose interval has
    // passed; both are brought about by hand here instead of running ticks.
    for (SOLDIER* s : ActiveSoldiers()) {
        s->FollowGround();       // into its legion's group, pending
        s->sinceReport = 20000;  // each report due
    }
    SendGroupMemberships();
    client->StatePacker().Flush();
    const auto kinded = library.MessagesWith(11);
    const auto plain = library.MessagesWith(10);
    const auto numberAt = [](const std::vector<std::uint8_t>& m, std::size_t at) {
        return m.size() >= at + 2 ? m[at] | m[at + 1] << 8 : -1;
    };
    // Message 11 has the group's number in byte 3 and its entries from byte 4; message 10 has no
    // group, so its entries start at byte 3. An entry is a 16-bit object number followed by the
    // packed state, hence the step of 2 + kSoldierStateBytes.
    std::vector<int> inGroupKind, inPlain;
    for (const auto& m : kinded)
        if (m.size() > 3 && m[3] == legion->Number())
            for (std::size_t at = 4; at + 2 <= m.size(); at += 2 + kSoldierStateBytes)
                inGroupKind.push_back(numberAt(m, at));
    for (const auto& m : plain)
        for (std::size_t at = 3; at + 2 <= m.size(); at += 2 + kSoldierStateBytes)
            inPlain.push_back(numberAt(m, at));
    const auto number = [&](int i) { return legion->Members()[static_cast<std::size_t>(i)]->Number(); };
    // The group's message must hold the first member and no other. The plain messages are only
    // searched for the other two, as they may carry more soldiers.
    EXPECT_EQ(inGroupKind, (std::vector<int>{number(0)})) << "the first announced member";
    EXPECT_NE(std::find(inPlain.begin(), inPlain.end(), number(1)), inPlain.end());
    EXPECT_NE(std::find(inPlain.begin(), inPlain.end(), number(2)), inPlain.end());
}

// A soldier the server's reinforcement added carries its dispatch key:
// once the session confirms its object, its number goes out under that key
// in message 117 ([117][key 16][key 32][numbers 16...]), one message per
// key; without a key (or a second part of 0) nothing is sent.
TEST_F(SoldierNet, AConfirmedSoldiersNumberGoesToTheServerUnderItsDispatchKey) {
    CLIENT_SESSION session;
    NET_TESTING::FAKE_LIBRARY& library = session.library;
    NET::VNET* client = session.client;
    ASSERT_NE(client, nullptr);
    // The soldiers are confirmed as 40 to 44 in this order. The first two share a key and so one
    // message with 40 and 41; the third has no key and the fourth a second part of 0, so 42 and 43
    // are not sent; 44 goes alone. In the message 700 is 0x2BC, written BC 02 00 00.
    const int keys[][2] = {{2, 700}, {2, 700}, {-1, -1}, {2, 0}, {4, 9}};
    std::vector<SOLDIER*> made;
    for (const auto& key : keys) {
        SOLDIER* s =
            Type().CreateSoldier(VECTOR3{static_cast<float>(made.size()) * 10.0f, 0, 0}, "soldier-us");
        s->dispatchKey[0] = key[0];
        s->dispatchKey[1] = key[1];
        s->Activate();
        made.push_back(s);
    }
    client->Packer().Flush();
    std::vector<std::uint8_t> confirm{5};
    for (int i = 0; i < 5; ++i)
        for (int b : {40 + i, 0, i, 0}) confirm.push_back(static_cast<std::uint8_t>(b));
    client->Dispatch(confirm.data(), static_cast<int>(confirm.size()));
    for (SOLDIER* s : made) ASSERT_GE(s->Number(), 40);
    client->Batches().FlushSceneObjects();
    using BYTES = std::vector<std::uint8_t>;
    EXPECT_EQ(library.MessagesWith(117),
              (std::vector<BYTES>{{117, 2, 0, 0xBC, 2, 0, 0, 40, 0, 41, 0}, {117, 4, 0, 9, 0, 0, 0, 44, 0}}));
    for (SOLDIER* s : made) s->Destroy();
}

TEST_F(SoldierNet, TheSurfaceMakersMakeASoldierCopyTheSessionOwnsAndFeeds) {
    SURFACE_UNIT_MAKERS makers;
    SOLDIER& owner = Make(-120, -40, "soldier-ge");
    owner.MotionState().speed = 0.5f;
    // The throttle is the share of the type's forward speed, 0.95, that gives 0.5 m/s, so the copy
    // has no reason to speed up or slow down while it is stepped.
    owner.MotionState().throttle = 0.5f / 0.95f;  // walking on at 0.5 m/s
    const auto record = PackSoldierCreation(SOLDIER_CREATION{3, 30, 9});
    // The client, 4, and the object number, 88, come from the call; the side, the type and the
    // legion's number, 9, come from the record. The copy is made inactive and stays so until a
    // whole state arrives.
    NETWORK_OBJECT_MAKERS::MADE made =
        makers.MakeObject(kSoldierRecordKind, 3, 4, 88, record.data(), static_cast<int>(record.size()));
    ASSERT_NE(made.object, nullptr);
    EXPECT_EQ(made.name, "soldier");
    auto* object = dynamic_cast<UNIT_NET_OBJECT*>(made.object);
    ASSERT_NE(object, nullptr);
    SOLDIER* copy = AsSoldier(object->Unit());
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->IsRemote());
    EXPECT_FALSE(copy->IsAlive()) << "a copy takes no tasks";
    EXPECT_EQ(copy->Number(), 88);
    EXPECT_EQ(copy->Client(), 4);
    EXPECT_EQ(copy->GetSide(), 3);
    EXPECT_EQ(copy->remoteGroup, 9);

    const auto state = PackSoldierState(owner.State());
    object->ApplyCoordinates(state.data(), static_cast<int>(state.size()) - 1);  // cut short: refused
    EXPECT_FALSE(copy->IsActive());
    object->ApplyCoordinates(state.data(), static_cast<int>(state.size()));
    EXPECT_TRUE(copy->IsActive());
    EXPECT_NEAR(copy->GetPosition().x, -120.0f, 0.05f);
    EXPECT_FALSE(owner.ApplyNetState(state.data(), static_cast<int>(state.size()))) << "a local soldier";
    // 50 ticks make one second, so at 0.5 m/s the copy moves half a metre along y, from -40 to
    // -39.5.
    object->AdvanceTicks(50);  // a second of steps at the received speed
    EXPECT_NEAR(copy->GetPosition().y, -40.0f + 0.5f, 0.06f);
    // The mission's steps leave a copy to its record, dead or not (they
    // destroy the dead owner).
    owner.SetHitPoints(0);
    // The dead state has to be packed before StepSoldiers, which destroys the owner; owner is not
    // touched after that call. The copy, with 0 hit points as well, must survive the same call.
    const auto dead = PackSoldierState(owner.State());
    object->ApplyCoordinates(dead.data(), static_cast<int>(dead.size()));
    StepSoldiers();
    EXPECT_EQ(AsSoldier(object->Unit()), copy);
    EXPECT_TRUE(copy->IsActive());
    EXPECT_EQ(copy->HitPoints(), 0);
    EXPECT_NEAR(copy->GetPosition().y, -40.0f + 0.5f, 0.06f)
        << "shown where it was until its blend eases it onto the state, not stepped";
    // The mission's end leaves the copy to its record, which frees it.
    EndSoldierMission();
    EXPECT_FALSE(copy->IsActive());
    makers.RemoveObject(made.object);

    struct CASE {
        std::vector<std::uint8_t> record;
        const char* why;
    };
    // Each record breaks one rule of the accepted form 0x37, 30 and a two-byte legion number,
    // where 0x37 is side 3 with kind 7. So 0x77 fails by its side, 0x33 by its kind, and the third
    // by having three bytes instead of four.
    const CASE refused[] = {
        {{0x37, 31, 0xFF, 0xFF}, "unknown type"},
        {{0x77, 30, 0xFF, 0xFF}, "side 7"},
        {{0x37, 30, 0xFF}, "cut short"},
        {{0x33, 30, 0xFF, 0xFF}, "a tank's kind"},
    };
    for (const CASE& c : refused)
        EXPECT_EQ(
            makers
                .MakeObject(kSoldierRecordKind, 3, 4, 89, c.record.data(), static_cast<int>(c.record.size()))
                .object,
            nullptr)
            << c.why;
}

}  // namespace
