#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/events/game_clock.h"
#include "base/packed_positions.h"
#include "core/base/fatal_error.h"
#include "files/fatal_report.h"
#include "scene/objects/scene_object.h"
#include "world/grids/area_grid.h"
#include "world/objects/game_object.h"
#include "world_object_test_support.h"

namespace {

using BYTES = std::vector<std::uint8_t>;

// Records what the objects ask of the session and the mission.
class RECORDING_SERVICES : public GAME_OBJECT_SERVICES {
public:
    bool session = true;
    GAME_OBJECT* player = nullptr;
    bool restore = false;
    // Object packets with their kind, in sending order: kind 0 carries hit marks, kind 1 smoke
    // points.
    std::vector<std::pair<int, BYTES>> objectData;
    std::vector<BYTES> sent;
    std::vector<std::string> calls;

    bool SessionExists() override { return session; }
    bool SendingSuspended() override { return false; }
    void SendObjectData(GAME_OBJECT&, int kind, const BYTES& data) override {
        objectData.emplace_back(kind, data);
    }
    void Send(const BYTES& message) override { sent.push_back(message); }
    GAME_OBJECT* PlayerObject() override { return player; }
    int PlayerClient() override { return 3; }
    void RequestMissionExit(int text, bool flag) override {
        // The flag is recorded as a suffix, so text 147 with the flag set becomes "exit 147 flag".
        calls.push_back("exit " + std::to_string(text) + (flag ? " flag" : ""));
    }
    bool RestorePlayerPlane() override { return restore; }
    void EndFlight(int result) override { calls.push_back("end " + std::to_string(result)); }
    // Sides are hostile as soon as their numbers differ.
    bool AreSidesHostile(int a, int b) override { return a != b; }
    void StartSmoke(GAME_OBJECT&, int index, int kind, const VECTOR3&) override {
        calls.push_back("smoke " + std::to_string(index) + " " + std::to_string(kind));
    }
    void RemoveSmoke(GAME_OBJECT&, int index) override { calls.push_back("clear " + std::to_string(index)); }
    void ForgetObject(GAME_OBJECT&) override { calls.push_back("forget"); }
    void SendObjectLoss(GAME_OBJECT&, int kind, int reason) override {
        calls.push_back("loss " + std::to_string(kind) + " " + std::to_string(reason));
    }
    int percent = -1;  // none: no game definition
    // The value is written in either case; only the result tells whether there is a percentage to
    // apply.
    bool FriendlyFirePercent(int& value) override {
        value = percent;
        return percent >= 0;
    }
    std::string SquadronName(int squadron) override {
        // Recorded so that a test can count the lookups and tell a cached name from one asked for
        // again.
        calls.push_back("squadron");
        return "Wing " + std::to_string(squadron);
    }
};

using WORLD_OBJECT_TEST::UNIT;

class GameObject : public testing::Test {
protected:
    void SetUp() override { GAME_OBJECT_SERVICES::SetCurrent(&services); }
    // Units local to a test body are destroyed before this, so their destructors still find the
    // services.
    void TearDown() override { GAME_OBJECT_SERVICES::SetCurrent(nullptr); }
    RECORDING_SERVICES services;
};

TEST_F(GameObject, SendIntervalIsCappedAt15Seconds) {
    UNIT unit(3);
    EXPECT_TRUE(unit.IsStateSendDue(100000));  // without a number always due
    unit.SetNumber(7);
    unit.SetSendInterval(60000);
    // The call that answers true also starts the next wait. The 60000 asked for is cut to 15000,
    // so the next sending is due at 200000 + 15000 = 215000.
    EXPECT_TRUE(unit.IsStateSendDue(200000));
    EXPECT_EQ(unit.SendInterval(), 15000);
    // A refusal must not restart the wait, or the call one millisecond later would be refused too.
    EXPECT_FALSE(unit.IsStateSendDue(214999));
    EXPECT_TRUE(unit.IsStateSendDue(215000));
}

TEST_F(GameObject, HitMarksGoOutOnceASecondAndRepeatAll) {
    UNIT unit(3);
    // HitTest takes no time argument: the marks get the frame time, and the second of waiting runs
    // from 5000 to 6000.
    GAME::GAME_TIME::State().frameTime = 5000;
    unit.HitTest(VECTOR3{0.5f, 0, 0}, VECTOR3{0, 0, -2}, 1.0f, 2.0f);
    unit.HitTest(VECTOR3{0, 0.5f, 0}, VECTOR3{0, 0, -1}, 1.0f, 1.0f);
    // The frame time is global and would carry over into the following tests.
    GAME::GAME_TIME::State().frameTime = 0;
    ASSERT_EQ(unit.PendingHitMarks().size(), 2u);
    EXPECT_EQ(unit.PendingHitMarks()[0].direction[2], -1.0f);  // normalised
    unit.SendObjectData(5999);
    EXPECT_TRUE(services.objectData.empty());
    unit.SendObjectData(6000);
    // A further second has passed, but no hit was added since the last packet, so nothing is sent.
    unit.SendObjectData(7000);
    ASSERT_EQ(services.objectData.size(), 1u);
    EXPECT_EQ(services.objectData[0].first, 0);
    // Two marks of 10 bytes each.
    EXPECT_EQ(services.objectData[0].second.size(), 20u);
    EXPECT_EQ(services.objectData[0].second[9], 60);
}

TEST_F(GameObject, ReceivedPositionsSetTheBlendFactor) {
    UNIT unit(3);
    std::uint8_t packed[GAME::POSITION_FINE_SIZE];
    const float position[3] = {100.0f, -200.0f, 300.0f};
    GAME::PackPositionFine(packed, position);
    unit.UpdateBlendFine(packed, 400);
    // 400 / 2000 for a fine position. The coarse one below gives 400 / 8000 = 0.05, a quarter of
    // that for the same 400.
    EXPECT_FLOAT_EQ(unit.BlendFactor(), 0.2f);
    EXPECT_FLOAT_EQ(unit.LastReceivedPosition().y, -200.0f);
    GAME::PackPositionCoarse(packed, position);
    unit.UpdateBlendCoarse(packed, 400);
    EXPECT_FLOAT_EQ(unit.BlendFactor(), 0.05f);
    // 50000 / 8000 would be 6.25; the factor stops at 1.
    unit.UpdateBlendCoarse(packed, 50000);
    EXPECT_FLOAT_EQ(unit.BlendFactor(), 1.0f);
    EXPECT_FLOAT_EQ(unit.LastReceivedPosition().z, 300.0f);
}

TEST_F(GameObject, RemoteCopyAppliesEachHitMarkOnce) {
    UNIT copy(3);
    copy.SetRemote(true);
    // A packet carries the whole list of marks, not just the new ones, so the receiver has to skip
    // as many as it has applied already.
    const BYTES two = GAME::EncodeHitMarks({{{0, 0, 0}, {0, 0, -1}, 1}, {{1, 0, 0}, {0, 0, -1}, 1}});
    copy.OnObjectData(0, two.data(), static_cast<int>(two.size()), -1);
    EXPECT_EQ(copy.AppliedHitMarks(), 2);
    copy.OnObjectData(0, two.data(), static_cast<int>(two.size()), -1);
    EXPECT_EQ(copy.AppliedHitMarks(), 2);
    // The first 10 bytes hold one mark, fewer than the two applied: a shorter list neither adds
    // marks nor takes any back.
    copy.OnObjectData(0, two.data(), 10, -1);
    EXPECT_EQ(copy.AppliedHitMarks(), 2);
    // Another client than the owner may not mark the object.
    copy.SetClient(4);
    const BYTES three = GAME::EncodeHitMarks(std::vector<GAME::HIT_MARK>(3, GAME::HIT_MARK{}));
    // The last argument is the sending client. 5 is not the owner 4, so the whole packet is
    // dropped.
    copy.OnObjectData(0, three.data(), 30, 5);
    EXPECT_EQ(copy.AppliedHitMarks(), 2);
    // Of the three marks the first two count as applied, so only the third is new.
    copy.OnObjectData(0, three.data(), 30, 4);
    EXPECT_EQ(copy.AppliedHitMarks(), 3);
    // A confirmed number starts the count afresh, and the next list is applied from its first
    // mark.
    copy.OnConfirmed(9);
    EXPECT_EQ(copy.AppliedHitMarks(), 0);
}

TEST_F(GameObject, SmokePointsTravelAndStopAtTheStoredArray) {
    UNIT ship(GAME_OBJECT::kShipType);
    ship.SetSmokeCount(3);
    ship.SetSmokePoint(0, VECTOR3{1, 2, 3}, 2, 100);
    ship.SetSmokePoint(2, VECTOR3{4, 5, 6}, 1, 100);
    ship.ClearSmokePoint(2, 200);
    // Slot 2 was lit, cleared and lit again; the packet holds only its last state. This change, at
    // 300, is the latest, and the packet goes out a second after it.
    ship.SetSmokePoint(2, VECTOR3{4, 5, 6}, 1, 300);
    ship.SendObjectData(1300);
    ASSERT_EQ(services.objectData.size(), 1u);
    const BYTES& data = services.objectData[0].second;
    // Slots 0 and 2 burn and take 6 bytes each; the empty slot 1 takes a single byte.
    EXPECT_EQ(data.size(), 13u);  // 6 + 1 + 6
    UNIT copy(GAME_OBJECT::kShipType);
    copy.SetRemote(true);
    // One slot fewer than the packet describes: the third must be dropped, not written past the
    // array.
    copy.SetSmokeCount(2);
    copy.OnObjectData(1, data.data(), static_cast<int>(data.size()), -1);
    EXPECT_EQ(copy.SmokePoints()[0], ship.SmokePoints()[0]);
    EXPECT_EQ(copy.SmokePoints()[1].kind, 0);
    // Setting points on the sending ship records no call, so the only start is that of slot 0 on
    // the copy.
    EXPECT_EQ(services.calls, (std::vector<std::string>{"smoke 0 2"}));
    // A local object ignores what arrives.
    UNIT local(GAME_OBJECT::kShipType);
    local.SetSmokeCount(1);
    local.OnObjectData(1, data.data(), static_cast<int>(data.size()), -1);
    EXPECT_EQ(local.SmokePoints()[0].kind, 0);
}

TEST_F(GameObject, ReportTypesAndTheFatalCrater) {
    UNIT tank(3), soldier(17);
    GAME_OBJECT_REPORT report;
    report.Fill(tank);
    EXPECT_EQ(report.type, 7);
    report.Fill(soldier);
    EXPECT_EQ(report.type, 7);  // keeps its first type
    // Static, because a lambda without captures can still write to it; an ordinary local would
    // have to be captured.
    static std::string message;
    const GAME::REPORT_HOOK savedHook =
        GAME::SetReportHook([](const char*, const char* text, const char*) { message = text; });
    // Throwing leaves Fill at the point of the fatal error and brings control back to the test.
    const CORE::FATAL_HANDLER saved =
        CORE::SetFatalHandler([](const char* text) { throw std::runtime_error(text); });
    UNIT crater(12);
    // The report above already has a type and would keep it, so the crater needs one that was
    // never filled.
    GAME_OBJECT_REPORT fresh;
    try {
        fresh.Fill(crater);
        ADD_FAILURE() << "not fatal";
    } catch (const std::runtime_error&) {
        EXPECT_EQ(message, "Type of GAME_OBJECT is 12 is not processed");
    }
    // Both handlers are global. The lines are reached whether Fill throws the expected error or
    // returns.
    GAME::SetReportHook(savedHook);
    CORE::SetFatalHandler(saved);
}

TEST_F(GameObject, OldDamageNoLongerCounts) {
    const auto record = [](std::uint32_t time, int amount, int number) {
        DAMAGE_RECORD r;
        r.time = time, r.amount = amount, r.attacker.number = number,
        r.attacker.name = std::to_string(number);
        return r;
    };
    for (int type : {3, GAME_OBJECT::kShipType}) {
        UNIT unit(type);
        const std::uint32_t now = 3000000;
        // One millisecond past the 300000 that damage lasts on type 3, but well within the time of
        // a ship.
        unit.AddDamage(record(now - 300001, 50, 1));
        unit.AddDamage(record(now - 1000, 20, 2));
        unit.AddDamage(record(now - 500, 20, 3));
        // An attacker numbered -1 adds nothing to the sum, however large the amount.
        unit.AddDamage(record(now, 99, -1));
        const int sum = unit.SumAttackerDamage(now);
        // A ship counts 50 + 20 + 20 = 90; the other type has lost the 50 and counts 40.
        EXPECT_EQ(sum, type == GAME_OBJECT::kShipType ? 90 : 40) << type;
        // The credit goes to the largest damage still counted: 50 of attacker 1 on the ship. On
        // the other type 2 and 3 tie at 20, and the earlier record wins.
        EXPECT_EQ(unit.KillCredit().number, type == GAME_OBJECT::kShipType ? 1 : 2) << type;
    }
}

// A record counts up to its lifetime and not a millisecond longer, also
// across the wrap of the millisecond clock.
TEST_F(GameObject, DamageCountsUpToTheLifetimeOfItsType) {
    struct CASE {
        int type;
        std::uint32_t age;
        int sum;
    };
    // The limits are 300000 ms (5 minutes) for type 3 and 2700000 ms (45 minutes) for ships, both
    // inclusive.
    const CASE cases[] = {
        {3, 300000, 10},
        {3, 300001, 0},
        {GAME_OBJECT::kShipType, 300001, 10},
        {GAME_OBJECT::kShipType, 2700000, 10},
        {GAME_OBJECT::kShipType, 2700001, 0},
    };
    const std::uint32_t now = 5000;  // every record was made before the clock wrapped
    for (const CASE& c : cases) {
        UNIT unit(c.type);
        DAMAGE_RECORD record;
        // The unsigned subtraction wraps: 5000 - 300000 gives 4294672296. Taking now minus time
        // wraps back to 300000, whereas comparing the two times directly would put the record in
        // the future.
        record.time = now - c.age;
        record.amount = 10;
        record.attacker.number = 1;
        record.attacker.name = "1";
        unit.AddDamage(record);
        EXPECT_EQ(unit.SumAttackerDamage(now), c.sum) << c.type << " " << c.age;
    }
}

TEST_F(GameObject, RefusalsOfThePlayersObject) {
    UNIT player(1);
    // Makes the unit the player's own object, whose refusals concern the mission.
    services.player = &player;
    // Code -2 comes last because it depends on restore: while the plane cannot be restored it ends
    // the flight, and after the change below it records no call.
    for (int code : {-1, -3, -4, -5, -2}) player.OnRefused(code);
    services.restore = true;
    player.OnRefused(-2);
    EXPECT_EQ(services.calls, (std::vector<std::string>{"exit 147 flag", "exit 148", "exit 249",
                                                        "exit 1692 flag", "end 16"}));
}

TEST_F(GameObject, ConfirmationReportsEarlierNumbers) {
    UNIT unit(1);
    unit.QueueNumberReport(5);
    unit.OnConfirmed(10);  // no previous number: nothing sent, list emptied
    EXPECT_TRUE(services.sent.empty());
    unit.QueueNumberReport(11);
    // Now 10 is the previous number, so the queued 11 can be reported.
    unit.OnConfirmed(12);
    ASSERT_EQ(services.sent.size(), 1u);
    // The numbers are two bytes each, low byte first: the queued 11, the previous 10 and the new
    // 12. The 5 is missing because the first confirmation emptied the list.
    EXPECT_EQ(services.sent[0], (BYTES{14, 1, 11, 0, 94, 3, 0, 10, 0, 12, 0}));
}

// True only for exactly one entry, so an object linked twice fails as well as one that is absent.
bool Holds(const GAME_OBJECT_LIST& list, GAME_OBJECT* object) {
    const auto members = list.Members();
    return std::count(members.begin(), members.end(), object) == 1;
}

TEST_F(GameObject, EnteringAndLeavingTheWorld) {
    auto unit = std::make_unique<UNIT>(3);
    // The class list is joined on construction, the list of moving objects only on entering the
    // world.
    EXPECT_TRUE(Holds(GAME_OBJECT::ClassList(1), unit.get()));
    EXPECT_FALSE(Holds(GAME_OBJECT::MovingObjects(), unit.get()));
    unit->EnterWorld();
    // Entering twice must not link the object twice, which Holds would notice.
    unit->EnterWorld();
    EXPECT_TRUE(unit->HasEntered());
    EXPECT_TRUE(unit->IsShown());
    EXPECT_TRUE(Holds(GAME_OBJECT::MovingObjects(), unit.get()));
    EXPECT_TRUE(Holds(GAME_OBJECT::ClassList(1), unit.get()));
    // Adds a third list, so that leaving has to unlink the object from all three.
    unit->LinkSecond();
    unit->LeaveWorld();
    EXPECT_FALSE(unit->HasEntered() || unit->IsShown());
    EXPECT_FALSE(Holds(GAME_OBJECT::MovingObjects(), unit.get()) ||
                 Holds(GAME_OBJECT::ClassList(1), unit.get()) ||
                 Holds(GAME_OBJECT::SecondList(), unit.get()));
    EXPECT_EQ(services.calls, (std::vector<std::string>{"forget"}));
    // Back in the world, so that the destructor has to unlink the object itself.
    unit->EnterWorld();
    // The copy must be known to the object in its own right, since deleting the object has to
    // clear both handles.
    GAME_OBJECT_HANDLE handle(unit.get()), copy(handle);
    unit.reset();
    EXPECT_EQ(handle.Get(), nullptr);
    EXPECT_EQ(copy.Get(), nullptr);
    // The list is static, so this also needs every earlier test to have destroyed its moving
    // objects.
    EXPECT_TRUE(GAME_OBJECT::MovingObjects().Members().empty());
}

TEST_F(GameObject, LossIsReportedForLocalObjectsOnline) {
    struct CASE {
        bool session, remote, pending, reported;
    };
    const CASE cases[] = {{true, false, false, true},
                          {false, false, false, false},
                          {true, true, false, false},
                          {true, false, true, false}};
    for (const CASE& c : cases) {
        services.calls.clear();
        services.session = c.session;
        {
            // The destructor sends the loss, so the unit must be gone before the calls are
            // counted.
            UNIT unit(3);
            unit.SetRemote(c.remote);
            unit.SetPendingRecord(c.pending);
        }
        const bool reported = std::count(services.calls.begin(), services.calls.end(), "loss 1 10") == 1;
        EXPECT_EQ(reported, c.reported) << c.session << c.remote << c.pending;
    }
}

TEST_F(GameObject, OwnerRecordsNameTheObject) {
    UNIT plane(1), wreck(14);
    plane.SetName("Fw 190");
    // Without an owner the object's own name is used.
    EXPECT_EQ(plane.GetOwnerName(), "Fw 190");
    EXPECT_EQ(plane.GetOwnerField(true), "");
    EXPECT_EQ(plane.GetOwnerValue(), 0);
    auto pilot = std::make_shared<OWNER_RECORD>();
    pilot->name = "Hartmann", pilot->rank = 4, pilot->number = 12, pilot->squadron = 52, pilot->value = 7;
    plane.SetOwner(pilot);
    EXPECT_EQ(plane.GetOwnerName(), "Hartmann");
    EXPECT_EQ(plane.GetOwnerValue(), 7);
    EXPECT_EQ(plane.GetOwnerSquadronName(), "Wing 52");
    EXPECT_EQ(plane.GetOwnerSquadronName(), "Wing 52");  // cached
    GAME_OBJECT_REPORT report;
    report.Fill(plane);
    EXPECT_EQ(report.ownerNumber, 12);
    EXPECT_EQ(report.name, "Hartmann");
    // Moves the record instead of sharing it: the plane is left without an owner and the wreck
    // holds the very same record.
    wreck.TakeOwnerFrom(plane);
    EXPECT_EQ(plane.Owner(), nullptr);
    EXPECT_EQ(wreck.Owner(), pilot.get());
    EXPECT_EQ(wreck.GetOwnerSquadronName(), "Wing 52");
    // Three requests, two lookups: the second on the plane came from its cache, while the wreck
    // looked the name up for itself.
    EXPECT_EQ(std::count(services.calls.begin(), services.calls.end(), "squadron"), 2);
    GAME_OBJECT_REPORT unowned;
    unowned.Fill(plane);
    // Without an owner the number is -1 and the rank empty.
    EXPECT_EQ(unowned.ownerNumber, -1);
    EXPECT_EQ(unowned.rank, "");
    EXPECT_EQ(GAME_OBJECT::RankTitle(-1, true), "");
}

// A shot with settable properties; reported collects the friendly damage passed back to it, one
// entry per call.
class SHELL : public PROJECTILE_VIEW {
public:
    int kind = 3, side = 1;
    bool self = false, player = true;
    std::vector<float> reported;
    int Kind() const override { return kind; }
    int Side() const override { return side; }
    bool SelfDamage() const override { return self; }
    bool FromPlayerPlane() const override { return player; }
    void ReportFriendlyDamage(float damage) override { reported.push_back(damage); }
};

TEST_F(GameObject, FriendlyFireOfThePlayersPlane) {
    struct CASE {
        bool playerExists, fromPlayer;
        int side, kind;
        bool self;
        int percent;
        float damage;
        bool enemy;
        float reported;  // 0: none
    };
    // The target is on side 1. Only a shot from an existing player's plane at its own side is
    // reported, and not when it counts as self damage. Kind 3 reports a quarter: 8 gives 2, while
    // 3 would give 0.75 and is left out. Kind 5 reports the full 3. A percentage scales the
    // result, so 50 turns the 2 into 1, and 0 suppresses it.
    const CASE cases[] = {
        {false, true, 2, 3, false, -1, 8, true, 0}, {false, true, 1, 3, false, -1, 8, false, 0},
        {true, false, 2, 3, false, -1, 8, true, 0}, {true, true, 2, 3, false, -1, 8, true, 0},
        {true, true, 1, 3, false, -1, 8, false, 2}, {true, true, 1, 3, false, -1, 3, false, 0},
        {true, true, 1, 5, false, -1, 3, false, 3}, {true, true, 1, 5, true, -1, 30, false, 0},
        {true, true, 1, 3, false, 50, 8, false, 1}, {true, true, 1, 3, false, 0, 80, false, 0},
    };
    UNIT target(3), player(1);
    target.SetSide(1);
    for (const CASE& c : cases) {
        services.player = c.playerExists ? &player : nullptr;
        services.percent = c.percent;
        SHELL shell;
        shell.side = c.side, shell.kind = c.kind, shell.self = c.self, shell.player = c.fromPlayer;
        // The call answers true for a shot from a hostile side and false for one from the target's
        // own side, whatever gets reported.
        EXPECT_EQ(target.IsFriendlyFire(shell, c.damage), c.enemy) << c.kind << " " << c.damage;
        // No report means that the function was not called, which differs from a call with 0.
        EXPECT_EQ(shell.reported, c.reported == 0 ? std::vector<float>{} : std::vector<float>{c.reported})
            << c.kind << " " << c.damage;
    }
}

TEST_F(GameObject, DistanceToThePlayerOncePerFrame) {
    UNIT unit(3), player(1);
    // Without a player the distance is 0.
    EXPECT_EQ(unit.GetDistanceToPlayer(), 0.0f);
    services.player = &player;
    MATRIX4 at = MATRIX4::Identity;
    // Row 3 holds the translation, so (3, 4, 0) lies 5 from the unit at the origin.
    at.m[3][0] = 3, at.m[3][1] = 4;
    player.Model()->SetLocalMatrix(at);
    // The distance is kept for the frame, so the time has to change before the 0 from above is
    // replaced.
    GAME::GAME_TIME::State().frameTime = 20;
    EXPECT_NEAR(unit.GetDistanceToPlayer(), 5.0f, 1e-3f);
    at.m[3][0] = 6, at.m[3][1] = 8;
    player.Model()->SetLocalMatrix(at);
    // The player has moved but the frame has not changed, so the old distance stands.
    EXPECT_NEAR(unit.GetDistanceToPlayer(), 5.0f, 1e-3f);
    GAME::GAME_TIME::State().frameTime = 40;
    EXPECT_NEAR(unit.GetDistanceToPlayer(), 10.0f, 1e-3f);
    GAME::GAME_TIME::State().frameTime = 0;
}

// A 4 x 4 grid recording the cells visited; its areas live in cell (0, 0).
class RECORDING_GRID : public AREA_GRID {
public:
    std::vector<std::string> visits;
    std::vector<AREA_OBJECT*> areas;
    std::vector<AREA_OBJECT*> deleted;
    void CellOf(const VECTOR3&, int& x, int& y) override { x = y = 0; }
    // The mask of 4 cells wraps the neighbours round the edge: -1 & 3 is 3.
    int MaskX() const override { return 3; }
    int MaskY() const override { return 3; }
    std::vector<AREA_OBJECT*> Cell(int x, int y) override {
        visits.push_back(std::to_string(x) + std::to_string(y));
        // Nine cells are visited, but only this one returns the areas, so each is met once.
        return x == 0 && y == 0 ? areas : std::vector<AREA_OBJECT*>{};
    }
    // Only recorded: the areas are locals of the test and must not be freed here.
    void Delete(AREA_OBJECT* area) override { deleted.push_back(area); }
};

// Its first test succeeds and its second fails, so the result shows which of the two leads to
// deletion.
class AREA : public AREA_OBJECT {
public:
    AREA(bool exempt, bool active, int first, int second, int side)
        : exempt_(exempt), active_(active), first_(first), second_(second), side_(side) {}
    std::string tested;
    bool IsExempt(GAME_OBJECT&) override { return exempt_; }
    bool OwnerActive() override { return active_; }
    int FirstKind() const override { return first_; }
    int SecondKind() const override { return second_; }
    int Side() const override { return side_; }
    bool FirstTest(GAME_OBJECT&) override {
        tested = "first";
        return true;
    }
    bool SecondTest(GAME_OBJECT&) override {
        tested = "second";
        return false;
    }

private:
    bool exempt_, active_;
    int first_, second_, side_;
};

TEST_F(GameObject, AreaTriggersOfTheNineCells) {
    RECORDING_GRID grid;
    AREA exempt(true, true, 0, 0, 1), idle(false, false, 0, 0, 1), friendly(false, true, 1, 0, 1),
        plain(false, true, 2, 2, 1), hostile(false, true, 0, 1, 2);
    grid.areas = {&exempt, &idle, &friendly, &plain, &hostile};
    AREA_GRID::SetCurrent(&grid);
    UNIT unit(3);
    unit.SetSide(1);
    // A remote unit passes over the area whose owner is inactive.
    unit.SetRemote(true);
    unit.CheckAreaTriggers();
    // The grid is a local, so the global pointer must be cleared before it goes out of scope.
    AREA_GRID::SetCurrent(nullptr);
    // Each entry is x followed by y. From cell (0, 0) both run through the offsets 1, 0 and -1,
    // with x the faster, and -1 appears as 3.
    EXPECT_EQ(grid.visits, (std::vector<std::string>{"11", "01", "31", "10", "00", "30", "13", "03", "33"}));
    EXPECT_EQ(exempt.tested, "");
    EXPECT_EQ(idle.tested, "");  // inactive owner, remote object
    // Its first kind is 1 and its side is the unit's own, so the first test is passed over and the
    // second runs.
    EXPECT_EQ(friendly.tested, "second");
    EXPECT_EQ(plain.tested, "first");
    EXPECT_EQ(hostile.tested, "first");
    // An area is deleted when its test returns true; the friendly one stays, as its second test
    // returned false.
    EXPECT_EQ(grid.deleted, (std::vector<AREA_OBJECT*>{&plain, &hostile}));
}

}  // namespace
