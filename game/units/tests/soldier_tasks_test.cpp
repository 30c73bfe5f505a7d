// The soldiers' and legions' tasks and the player driving them: steering
// to a point, the legion's march and regroup, the area attack's posts, one
// driven soldier at a time, a driven legion in formation behind its
// leader, and the throttle brought to 0 before it reverses.

#include "units/soldiers/soldier_tasks.h"

#include <gtest/gtest.h>

#include <cmath>

#include "units/roadcars/drive_keys.h"
#include "units/soldiers/soldier_mission_kind.h"
#include "units/soldiers/soldier_player.h"
#include "units/tests/soldier_fixture.h"

namespace {

using namespace AI;

// Adds two ways of setting a scene to the shared soldier world: a single active soldier, and a
// legion put at a known radius.
class SoldierTasks : public SOLDIER_TESTING::SOLDIER_WORLD {
protected:
    SOLDIER& Make(float x, float y) {
        // The test gets only a reference and never deletes the soldier; his z of 0 is a starting
        // value.
        SOLDIER* s = Type().CreateSoldier(VECTOR3{x, y, 0}, "soldier-us");
        s->Activate();
        return *s;
    }
    // Every member on a circle of the radius about (x, y): the legion's
    // centre and radius.
    static void Spread(LEGION& legion, float x, float y, float radius) {
        const int n = legion.GetUnitCount();
        for (int i = 0; i < n; ++i) {
            // Equal angles keep the mean of the places on (x, y), each place the radius away from
            // it: ten members stand 36 degrees apart. With no members the loop does not run, so n
            // is never a divisor of 0.
            const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(n);
            legion.Members()[i]->Place(VECTOR3{x + radius * std::cos(a), y + radius * std::sin(a), 0},
                                       VECTOR3{0, 1, 0});
        }
        // The members were moved one by one, so the legion is processed before a test reads
        // anything that depends on where they stand.
        legion.Process();
    }
};

TEST_F(SoldierTasks, SteeringToAPointStraightAheadAndNearIt) {
    SOLDIER& s = Make(0, 0);
    // The point is 20 m dead ahead and far outside the arrival radius of 1, so the result is
    // false, the steering stays 0 and the last argument alone sets the throttle: 0.5 gives 0.5,
    // while 5.0 still gives 1.
    EXPECT_FALSE(s.SteerTo(0, 20, 1, 0, 0.5f));
    EXPECT_EQ(s.Motion().steering, 0.0f);
    EXPECT_FLOAT_EQ(s.Motion().throttle, 0.5f) << "2.001 held to the maximum";
    s.SteerTo(0, 20, 1, 0, 5.0f);
    EXPECT_EQ(s.Motion().throttle, 1.0f) << "and to 1 by the soldier";

    // Starts the near case from a standstill instead of the full throttle left by the call before.
    s.SetThrottle(0);
    s.SteerTo(0, 4, 1, 0, 1);
    EXPECT_FLOAT_EQ(s.Motion().throttle, 0.64f + 0.001f) << "the gain 0.04 x 16";
    s.SetThrottle(0);
    s.SteerTo(0, 4, 1, 1.0f, 1);
    // 0.641 + 0.072 = 0.713: wanting to arrive at 1 m/s instead of 0 keeps some throttle on at the
    // same 4 m.
    EXPECT_FLOAT_EQ(s.Motion().throttle, 0.641f + 0.36f * 1.0f * 0.2f) << "the arrival speed's term";
    // 0.5 m lies within the radius of 1: the call reports arrival and cuts the throttle itself.
    EXPECT_TRUE(s.SteerTo(0, 0.5f, 1, 0, 1));
    EXPECT_EQ(s.Motion().throttle, 0.0f);

    // A throttle that changes its sign stops at 0 first, so the reverse is tried from 0.
    s.SetThrottle(0);
    s.SteerTo(0, -20, 1, 0, 1);
    // 1.707 squared is 2.914, so (2 + 2.914) x 2 = 9.83 before the limit. Dead astern either side
    // will do, hence the absolute value.
    EXPECT_EQ(std::fabs(s.Motion().steering), 1.0f) << "(2 + 1.707 squared) x 2, held to 1";
    EXPECT_LT(s.Motion().throttle, 0.0f);
}

// The two limits differ on purpose of stability: a legion in formation breaks it above 37 and
// takes it up again only below 30. The radius 31 therefore gets both answers, and the order of the
// updates is part of the test.
TEST_F(SoldierTasks, ALegionMarchesRegroupsWhenScatteredAndMarchesOnceGathered) {
    LEGION& legion = *Legion(0, 0, 10);
    DUMMYUNIT goal;
    // Far enough away that arrival plays no part in the answers.
    goal.position = VECTOR3{0, 2000, 0};
    goal.radius = 10;
    ASSERT_EQ(legion.PushTaskOfKind(kTaskKindGoto, &goal), 0);
    // The cast is unchecked; it relies on the push above having put this kind's task on top.
    auto& task = static_cast<LEGIONGOTOORG2&>(*legion.TopTask());
    const auto update = [&](float radius) {
        Spread(legion, 0, 0, radius);
        task.Update(&legion);
        return task.InFormation();
    };
    EXPECT_TRUE(update(31)) << "31 < 2 + 35";
    EXPECT_FALSE(update(38));
    EXPECT_FALSE(update(31)) << "regrouping until below 2 + 28";
    EXPECT_FALSE(update(30.5f));
    EXPECT_TRUE(update(29));
}

TEST_F(SoldierTasks, AMarchingLegionReachesItsGoalInFormation) {
    LEGION& legion = *Legion(0, 0, 5);
    DUMMYUNIT goal;
    goal.position = VECTOR3{0, 60, 0};
    goal.radius = 10;
    ASSERT_EQ(legion.PushTaskOfKind(kTaskKindGoto, &goal), 0);
    // At 50 ticks a second this is 90 s; a soldier's 0.95 m/s makes about 85 m of it, enough for
    // the 60 m and some regrouping.
    for (int tick = 0; tick < 50 * 90; ++tick) StepSoldiers();
    const SOLDIER_MOTION& m = legion.Leader()->Motion();
    EXPECT_LT(std::hypot(m.position.x, m.position.y - 60.0f), 10.0f);
    EXPECT_GT(m.position.y, 45.0f);
    // Starts at 1 because the leader is member 0 and the others' places are worked out from where
    // he stands and faces, not from the goal.
    for (int i = 1; i < 5; ++i) {
        const VECTOR3 place = FormationPlace(i, 5, m.position, m.forward);
        const VECTOR3 p = legion.Members()[i]->GetPosition();
        EXPECT_LT(std::hypot(p.x - place.x, p.y - place.y), 2.0f) << i;
    }
}

TEST_F(SoldierTasks, TheAreaAttackUsesAPostPerFourMembersAndOneEach) {
    // One post for each four members, rounded up: members 0 to 3, 4 to 7, and 8 and 9.
    EXPECT_EQ(SearchPostCount(10), 3);
    const VECTOR3 c{1000, 1000, 0};
    for (int i = 0; i < 10; ++i) {
        const VECTOR3 post = SearchPost(i, 10, c, 100, 0.5f);
        // The integer division finds the first member of the same four: for member 6, 6 / 4 * 4 =
        // 4, so 6 must get the post of 4.
        const VECTOR3 first = SearchPost(i / 4 * 4, 10, c, 100, 0.5f);
        EXPECT_EQ(post.x, first.x) << i;
        EXPECT_NEAR(std::hypot(post.x - c.x, post.y - c.y), 75.0f, 0.01f);
        // Compares each pair once. Members share a search post, yet their own posts must all lie
        // more than 40 m apart.
        for (int j = 0; j < i; ++j) {
            const VECTOR3 a = MemberPost(i, 10, c, 100, 0.5f), b = MemberPost(j, 10, c, 100, 0.5f);
            EXPECT_GT(std::hypot(a.x - b.x, a.y - b.y), 40.0f) << i << " " << j;
        }
    }
    EXPECT_NE(SearchPost(0, 10, c, 100, 0).x, SearchPost(4, 10, c, 100, 0).x);
}

TEST_F(SoldierTasks, AnAttackerFacesAndFiresAndBacksOffAfterNineHitsByOthers) {
    SOLDIER& rifleman = Make(0, 0);
    SOLDIER& target = *Type().CreateSoldier(VECTOR3{0, 40, 0}, "soldier-ge");
    target.Activate();
    SOLDIER& sniper = *Type().CreateSoldier(VECTOR3{40, 0, 0}, "soldier-ge");
    sniper.Activate();
    // The factory is asked directly first, to see its answers: 0 for a task pushed, 1 for a
    // refusal. The push by kind further down puts the attack on top that the test then follows.
    ASSERT_EQ(SoldierAttackFactory().PushTask(&rifleman, static_cast<UNITI*>(&target)), 0);
    EXPECT_EQ(SoldierAttackFactory().PushTask(&rifleman, static_cast<UNITI*>(&rifleman)), 1)
        << "not an enemy";
    ASSERT_EQ(rifleman.PushTaskOfKind(kTaskKindAttack, static_cast<UNITI*>(&target)), 0);
    auto& attack = static_cast<SOLDIERATTACK&>(*rifleman.TopTask());
    attack.Update(&rifleman);
    // The target is 40 m off, so the approach is skipped; each Update then moves the attack on by
    // one state.
    EXPECT_EQ(attack.State(), 2) << "within 60 m of its edge: face it";
    attack.Update(&rifleman);
    EXPECT_EQ(attack.State(), 3) << "facing it: fire";
    EXPECT_EQ(attack.HitCounter(), 8);
    rifleman.Gun().ReportHit(&target);
    EXPECT_EQ(attack.HitCounter(), 8) << "the target's own hits do not count";
    // Nine reports are one more than the counter's 8, and the state is read after the next Update.
    for (int i = 0; i < 9; ++i) rifleman.Gun().ReportHit(&sniper);
    attack.Update(&rifleman);
    EXPECT_EQ(attack.State(), 1) << "backing off";
    target.Destroy();
    // The task ends within this Update, so the reference to it is not used again; the check asks
    // the soldier for his top task.
    attack.Update(&rifleman);
    EXPECT_EQ(rifleman.TopTask(), &IdleTask()) << "the target gone, the task ends";
}

TEST_F(SoldierTasks, DrivingAnotherSoldierEndsTheControlOfTheFirst) {
    SOLDIER& a = Make(0, 0);
    SOLDIER& b = Make(50, 0);
    ASSERT_EQ(a.PushTaskOfKind(kTaskKindUzer, nullptr), 0);
    // One player object serves all soldiers, which is why taking B has to release A.
    SOLDIERUZER& player = TheSoldierUzer();
    EXPECT_EQ(player.Driven(), &a);
    // Puts A in the middle of firing, with the fired flag set by hand, so that the handover has
    // something to stop.
    player.ToggleFire();
    a.Gun().Enable();
    player.Regulate(a.Gun());
    a.Gun().flags |= GUNBASE::kFired;
    ASSERT_EQ(b.PushTaskOfKind(kTaskKindUzer, nullptr), 0);
    EXPECT_EQ(a.TopTask(), &IdleTask());
    EXPECT_FALSE(a.Gun().Fires());
    EXPECT_EQ(player.Driven(), &b);
    // The key changes only the player's throttle; RegulateUnit carries it to the soldier he
    // drives.
    player.Forward(0.4f);
    b.RegulateUnit();
    EXPECT_FLOAT_EQ(b.Motion().throttle, 0.4f) << "the keys act on B";
    EXPECT_EQ(a.Motion().throttle, 0.0f);
    b.PushTaskOfKind(kTaskKindNone, nullptr);
    EXPECT_EQ(player.Driven(), nullptr);
}

TEST_F(SoldierTasks, BackwardWhileWalkingForwardFirstStops) {
    SOLDIER& s = Make(0, 0);
    ASSERT_EQ(s.PushTaskOfKind(kTaskKindUzer, nullptr), 0);
    SOLDIERUZER& player = TheSoldierUzer();
    player.Forward(0.5f);
    s.RegulateUnit();
    EXPECT_FLOAT_EQ(s.Motion().throttle, 0.5f);
    // 0.5 - 1.0 would be -0.5, but a change of sign stops at 0.
    player.Backward(1.0f);
    s.RegulateUnit();
    EXPECT_EQ(s.Motion().throttle, 0.0f);
    // The player's own value has to stop at 0 as well: had it kept -0.5, the next 0.3 backward
    // would give -0.8 and not -0.3.
    EXPECT_EQ(player.Throttle(), 0.0f);
    player.Backward(0.3f);
    s.RegulateUnit();
    EXPECT_FLOAT_EQ(s.Motion().throttle, -0.3f);
    player.TurnRight(0.4f);
    s.RegulateUnit();
    EXPECT_FLOAT_EQ(s.Motion().steering, 0.4f);
    s.RegulateUnit();
    // With no new turn, one regulation takes 0.4 down to 0.15.
    EXPECT_FLOAT_EQ(s.Motion().steering, 0.2f - 0.05f) << "the steering eases back without a key";
}

TEST_F(SoldierTasks, TheDrivingKeysReachTheSoldierTaskOnlyWhileItDrives) {
    SOLDIER& s = Make(0, 0);
    SOLDIERUZER& player = TheSoldierUzer();
    // The player outlives a single test, so his throttle is compared with what it was and not with
    // 0.
    const float before = player.Throttle();
    RaiseDriveKey(0, 0.5f);
    RaiseDriveKey(9, 0.0f);
    EXPECT_EQ(player.Throttle(), before) << "not driving: the keys go elsewhere";
    EXPECT_FALSE(player.Fires());
    ASSERT_EQ(s.PushTaskOfKind(kTaskKindUzer, nullptr), 0);
    RaiseDriveKey(0, 0.5f);
    s.RegulateUnit();
    EXPECT_FLOAT_EQ(s.Motion().throttle, 0.5f);
    RaiseDriveKey(3, 0.4f);
    s.RegulateUnit();
    EXPECT_FLOAT_EQ(s.Motion().steering, 0.4f);
    // The brake key takes the throttle from 0.5 to 0 in one step, though its value is 0.
    RaiseDriveKey(2, 0.0f);
    s.RegulateUnit();
    EXPECT_EQ(s.Motion().throttle, 0.0f) << "the brakes";
    RaiseDriveKey(9, 0.0f);
    EXPECT_TRUE(player.Fires());
    s.PushTaskOfKind(kTaskKindNone, nullptr);
    EXPECT_FALSE(player.Fires()) << "the control ended";
    // After the control has ended the keys must leave no trace for the next soldier driven.
    RaiseDriveKey(9, 0.0f);
    RaiseDriveKey(0, 0.7f);
    EXPECT_FALSE(player.Fires());
    EXPECT_EQ(player.Throttle(), 0.0f);
}

TEST_F(SoldierTasks, ADrivenLegionsMembersKeepTheirPlacesBehindTheLeader) {
    LEGION& legion = *Legion(0, 0, 5);
    // One push on the legion sets both players: the soldiers' takes the leader, the legion's takes
    // the legion.
    ASSERT_EQ(legion.PushTaskOfKind(kTaskKindUzer, nullptr), 0);
    SOLDIER& leader = *legion.Leader();
    EXPECT_EQ(TheSoldierUzer().Driven(), &leader);
    EXPECT_EQ(TheLegionUzer().Driven(), &legion);
    for (int tick = 0; tick < 50 * 40; ++tick) {
        // The small steps add up: fifty of them bring the throttle from 0 to 1, where it is held.
        TheSoldierUzer().Forward(0.02f);
        StepSoldiers();
    }
    const SOLDIER_MOTION& m = leader.Motion();
    EXPECT_GT(m.position.y, 20.0f) << "the player walked him forward";
    for (int i = 1; i < 5; ++i) {
        const SOLDIER& member = *legion.Members()[i];
        const VECTOR3 place = FormationPlace(member.indexInLegion, 5, m.position, m.forward);
        // The cross product with the heading leaves the sideways part: facing +y, an offset of
        // (0.2, -3) gives 0.2, and the 3 m of trailing counts only in the full distance.
        const float dx = member.GetPosition().x - place.x, dy = member.GetPosition().y - place.y;
        // Across the march each keeps his column; along it he trails his
        // place by what his full speed cannot make up.
        EXPECT_LT(std::fabs(dx * m.forward.y - dy * m.forward.x), 0.5f) << i;
        EXPECT_LT(std::hypot(dx, dy), 6.0f) << i;
    }
    legion.PushTaskOfKind(kTaskKindNone, nullptr);
    EXPECT_EQ(TheLegionUzer().Driven(), nullptr);
    EXPECT_EQ(TheSoldierUzer().Driven(), nullptr);
}

}  // namespace

namespace {

using namespace AI;

class SoldierMissionKind : public SOLDIER_TESTING::SOLDIER_WORLD {};

TEST_F(SoldierMissionKind, AnOrderedLegionEndsWithItsCentreOnTheGoal) {
    SOLDIER_MISSION_KIND kind;
    MISSION_UNIT_ORDER order;
    std::string error;
    // The line reads type, x, y, count and order: five soldiers from (-300, -50) to (0, -50).
    ASSERT_TRUE(ParseMissionUnit("soldier-ge -300 -50 5 goto 0 -50", &order, &error)) << error;
    ASSERT_TRUE(kind.Take(order));
    MISSION_UNIT_ORDER tank;
    ASSERT_TRUE(ParseMissionUnit("MediumTank 0 0", &tank, &error));
    EXPECT_FALSE(kind.Take(tank)) << "not a soldier type";
    ASSERT_EQ(ActiveLegions().size(), 1u);
    const LEGION& legion = *ActiveLegions().front();
    EXPECT_EQ(legion.GetSide(), 3);
    // 420 s at 0.95 m/s would cover about 399 m, which leaves time to spare over the 300 m.
    for (int tick = 0; tick < 50 * 420; ++tick) kind.StepTick();
    // Adding 50 measures from the goal's y of -50.
    EXPECT_LT(std::hypot(legion.Centre().x, legion.Centre().y + 50.0f), legion.Radius()) << legion.Centre().x;
    std::vector<UNIT_VIEW> views;
    kind.ActiveUnits(UNIT_CLASS::SOLDIER, views);
    EXPECT_EQ(views.size(), 5u);
    // The list is added to, not cleared: asking for tanks leaves the five soldiers in it and adds
    // none.
    kind.ActiveUnits(UNIT_CLASS::TANK, views);
    EXPECT_EQ(views.size(), 5u);
    const std::string line = SOLDIER_MISSION_KIND::Line(*legion.Leader());
    // A position of 0 means the line begins with these words; finding them later or not at all
    // fails.
    EXPECT_EQ(line.find("Soldier: soldier 0 of legion "), 0u) << line;
}

}  // namespace
