/*
 * Drives gunners through made-up time and checks when they search, sleep, aim and fire. Each Frame
 * moves the tick on, then runs the alarms, which wake a sleeping gunner, and the regulation walk,
 * which steps an awake one through its gun. The test decides what a search answers and the
 * recording gun keeps the rounds, so delays can be checked to the millisecond. Gun events such as
 * a stun, a disabling or an assigned target reach the gunner directly, without a frame.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "ai/framework/alarm.h"
#include "ai/framework/framework_ticks.h"
#include "ai/guns/gun_scatter.h"
#include "ai/guns/gunner.h"
#include "ai/testing/fake_guns.h"

namespace {

using AI_TESTING::FAKE_GUN_OWNER;
using AI_TESTING::FAKE_TARGET;
using AI_TESTING::RECORDING_GUN;

float Dot(const VECTOR3& a, const VECTOR3& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

// A static behind a function, because the clock lambda captures nothing and so could not read a
// member of the fixture.
std::uint32_t& GunnerTick() {
    static std::uint32_t tick = 0;
    return tick;
}

// A gunner whose search answers the test's target.
struct TEST_GUNNER : AI::GUNNER {
    using AI::GUNNER::GUNNER;
    AI::GUNTARGET* FindTarget(AI::GUNBASE&) override {
        ++searches;
        return answer;
    }
    AI::GUNTARGET* answer = nullptr;
    int searches = 0;
    bool disposed = false;

protected:
    // The tests make these gunners as locals, so this only notes the call; deleting here would
    // free an object on the stack.
    void Dispose() override { disposed = true; }
};

class Gunners : public ::testing::Test {
protected:
    void SetUp() override {
        GunnerTick() = 0xFFFF0000u;  // the tick count wraps on the way
        // The clock has to be in place before a test makes its gunner, as the first wake is
        // reckoned from that moment.
        AI::ALARMSYSTEM::SetClock([] { return GunnerTick(); });
        AI::GUN_SCATTER::Reset();
        target.position = VECTOR3{0.0f, 300.0f, 0.0f};
        target.radius = 5.0f;
    }
    void TearDown() override {
        // Alarms go before the clock does, so none is left waiting on a time source that has
        // changed.
        AI::ALARMSYSTEM::ClearAll();
        AI::ALARMSYSTEM::SetClock(nullptr);
    }
    // One frame of ms: the timer queue, then the regulation walk.
    void Frame(std::uint32_t ms) {
        GunnerTick() += ms;
        AI::StepFramework();
    }
    // Frames until the gunner is awake (its first wake is 10-15 s away).
    void WakeUp(TEST_GUNNER& gunner) {
        // Sixteen frames of a second cover the longest wait of 15 s. A failed assertion leaves
        // only this helper, not the test that called it.
        for (int i = 0; i < 16 && gunner.IsAsleep(); ++i) Frame(1000);
        ASSERT_FALSE(gunner.IsAsleep());
    }
    // Sets the quality before attaching, so that the gun meets an owner that already has it. Each
    // call returns the same gun.
    RECORDING_GUN& GunOfQuality(int q) {
        owner.quality = q;
        gun.AttachToOwner(owner);
        return gun;
    }

    FAKE_GUN_OWNER owner;
    RECORDING_GUN gun;
    FAKE_TARGET target;
};

TEST_F(Gunners, TimingsFollowTheQuality) {
    TEST_GUNNER g(gun);
    struct CASE {
        int q;
        std::uint32_t search, idle, firstPause;
    };
    // The first pause drops by 150 ms for each step of quality: 2429 - 3 * 150 = 1979 and 2429 - 7
    // * 150 = 1379. The idle delay is 1000 ms below the search interval in all three rows.
    for (const CASE c : {CASE{0, 4000, 3000, 2429}, CASE{3, 3000, 2000, 1979}, CASE{7, 1666, 666, 1379}}) {
        EXPECT_EQ(g.SearchInterval(c.q), c.search) << c.q;
        EXPECT_EQ(g.IdleDelay(c.q), c.idle) << c.q;
        EXPECT_EQ(g.DisabledDelay(c.q), c.idle) << c.q;
        EXPECT_EQ(g.BurstDelay(c.q, 0), c.firstPause) << c.q;
        EXPECT_EQ(g.BurstDelay(c.q, 7), 0u) << c.q;
    }
    EXPECT_EQ(g.BurstLength(0, 0), 3);
    EXPECT_EQ(g.BurstLength(0, 1), 4);
    EXPECT_EQ(g.BurstLength(0, 4), 5);
}

TEST_F(Gunners, TheFirstWakeComesTenToFifteenSecondsAfterTheGunnerIsMade) {
    TEST_GUNNER g(gun);
    Frame(9999);
    EXPECT_EQ(g.searches, 0);
    EXPECT_TRUE(g.IsAsleep());
    // Brings the total to 15000 ms, the latest moment at which the first wake may come.
    Frame(5001);
    EXPECT_EQ(g.searches, 1);
}

TEST_F(Gunners, AGunnerWithoutTargetsSleepsItsIdleDelayPlusJitter) {
    for (const int q : {0, 7}) {
        RECORDING_GUN& gun_ = GunOfQuality(q);
        TEST_GUNNER g(gun_);
        for (int i = 0; i < 16 && g.searches == 0; ++i) Frame(1000);
        ASSERT_EQ(g.searches, 1);
        ASSERT_TRUE(g.IsAsleep()) << "nothing found: back to sleep";
        const std::uint32_t idle = g.IdleDelay(q);
        // SinceSearch counts the coming sleep in advance: straight after the search it already
        // reads the idle delay plus a jitter of 0 to 255, so 666 to 921 at quality 7.
        EXPECT_GE(g.SinceSearch(), idle);
        EXPECT_LE(g.SinceSearch(), idle + 255);
        // One millisecond short of the shortest sleep, so no jitter can have let the gunner wake
        // yet.
        Frame(idle - 1);
        EXPECT_EQ(g.searches, 1) << q;
        // The two frames add up to idle + 255, the longest sleep there is.
        Frame(256);
        EXPECT_EQ(g.searches, 2) << q;
        AI::ALARMSYSTEM::ClearAll();
    }
}

TEST_F(Gunners, AGoodCrewWaitsItsFirstPauseOnTargetThenFiresABurstOfThree) {
    RECORDING_GUN& gun_ = GunOfQuality(7);  // no aiming error at 7
    TEST_GUNNER g(gun_);
    g.answer = &target;
    WakeUp(g);
    ASSERT_EQ(g.Target(), &target);
    EXPECT_EQ(g.FireDelay(), 1379u);
    std::uint32_t onTarget = 0;
    // The limit on time ends the loop if the gun never fires, so that the test fails instead of
    // hanging.
    while (gun_.rounds.empty() && onTarget < 5000) {
        Frame(10);
        onTarget += 10;
    }
    // 137 frames make 1370 ms, still short of 1379; the 138th makes 1380.
    EXPECT_EQ(onTarget, 1380u) << "the first frame at or past the pause fires";
    while (g.BurstCount() == 0 && onTarget < 10000) {
        Frame(10);
        onTarget += 10;
    }
    EXPECT_EQ(gun_.rounds.size(), 3u);
    EXPECT_EQ(g.RoundsLeft(), 4) << "the next burst is longer";
    EXPECT_EQ(g.FireDelay(), g.BurstDelay(7, 1));
}

TEST_F(Gunners, APoorCrewsPauseRunsDownOnlyWhileTheGunBears) {
    RECORDING_GUN& gun_ = GunOfQuality(0);
    TEST_GUNNER g(gun_);
    g.answer = &target;
    WakeUp(g);
    EXPECT_EQ(g.FireDelay(), 2429u);
    Frame(10);  // the aiming error of 0.09 rad is chosen: off target
    EXPECT_NEAR(std::sqrt(Dot(g.AimError(), g.AimError())), 0.09f, 1e-3f);
    // The pause has not moved, since the gun is still turning toward the offset aim. At 300 away
    // an error of 0.09 rad is about 27 to the side, against a target radius of 5.
    EXPECT_EQ(g.FireDelay(), 2429u);
    std::uint32_t ms = 0;
    while (gun_.rounds.empty() && ms < 10000) {
        Frame(10);
        ms += 10;
    }
    EXPECT_GT(ms, 2429u);
    EXPECT_LT(ms, 2429u + 400u) << "a few degrees of turning, then the pause";
}

TEST_F(Gunners, ARemovedTargetMakesTheNextStepSearchAndSleep) {
    RECORDING_GUN& gun_ = GunOfQuality(3);
    TEST_GUNNER g(gun_);
    g.answer = &target;
    WakeUp(g);
    Frame(10);
    target.TellRemoved();
    EXPECT_EQ(g.Target(), nullptr);
    // Cleared before the next frame, or the search would hand the removed target straight back.
    g.answer = nullptr;
    const int before = g.searches;
    Frame(10);
    EXPECT_EQ(g.searches, before + 1);
    EXPECT_TRUE(g.IsAsleep());
    EXPECT_FALSE(gun_.InRegulationList());
}

TEST_F(Gunners, AStunSleepsFifteenHundredToSeventeenFiftyFiveAndLiftsTheMark) {
    RECORDING_GUN& gun_ = GunOfQuality(3);
    TEST_GUNNER g(gun_);
    g.answer = &target;
    WakeUp(g);
    Frame(10);
    const int before = g.searches;
    gun_.Stun(1500);
    // The gunner answers the stun within the call: the mark is already lifted and the stun lives
    // on only as its sleep.
    EXPECT_EQ(gun_.flags & AI::GUNBASE::kStunned, 0);
    EXPECT_TRUE(g.IsAsleep());
    EXPECT_GE(g.SinceSearch(), 1500u);
    EXPECT_LE(g.SinceSearch(), 1755u);
    Frame(1499);
    EXPECT_EQ(g.searches, before);
    // 1499 + 257 = 1756 ms, just past the longest stun of 1500 + 255.
    Frame(257);
    EXPECT_EQ(g.searches, before + 1);
}

TEST_F(Gunners, GunEventsStopRestartAndAssign) {
    RECORDING_GUN& gun_ = GunOfQuality(3);
    TEST_GUNNER g(gun_);
    gun_.StopAndDisable();
    // Neither asleep nor attached means that no alarm and no step will bring the gunner back; only
    // an event from the gun does.
    EXPECT_FALSE(g.IsAsleep());
    EXPECT_FALSE(g.IsAttached()) << "rests until enabled";
    gun_.Enable();
    EXPECT_EQ(g.searches, 1) << "enabled: starts at once";
    FAKE_TARGET other;
    gun_.AssignTarget(&other);
    EXPECT_EQ(g.Target(), &other);
    EXPECT_TRUE(g.IsAttached());
    gun_.Disable();
    EXPECT_TRUE(g.disposed);
}

TEST_F(Gunners, HitReportsShortenTheSearchOrRaiseTheThreat) {
    RECORDING_GUN& gun_ = GunOfQuality(3);
    TEST_GUNNER g(gun_);
    g.answer = &target;
    WakeUp(g);
    const std::uint32_t since = g.SinceSearch();
    gun_.ReportHit(nullptr);
    // A hit reported with null moves the search clock on by 62 ms, which brings the next search
    // nearer, and leaves no threat set.
    EXPECT_EQ(g.SinceSearch(), since + 62);
    EXPECT_EQ(g.Threat(), -1);
}

// A gun its owner steps (a plane's gunner position): the waking gunner goes
// on the gun's ring but never into the regulation walk, and aims and fires
// only when the owner steps the gun.
TEST_F(Gunners, AGunnerOnASteppedGunRunsOnlyWhenItsOwnerStepsIt) {
    RECORDING_GUN& gun_ = GunOfQuality(7);
    gun_.SetStepped();
    TEST_GUNNER g(gun_);
    g.answer = &target;
    WakeUp(g);
    EXPECT_TRUE(g.IsAttached());
    EXPECT_FALSE(gun_.InRegulationList());
    const int searches = g.searches;
    // These 3000 ms exceed both the search interval of 1666 and the first pause of 1379 at quality
    // 7, so a walk that did step the gunner would show up in both checks.
    for (int i = 0; i < 300; ++i) Frame(10);
    EXPECT_EQ(g.searches, searches) << "the walk passes it by";
    EXPECT_TRUE(gun_.rounds.empty());
    for (int i = 0; i < 300 && gun_.rounds.empty(); ++i) {
        Frame(10);
        gun_.StepRegulators();
    }
    EXPECT_FALSE(gun_.rounds.empty()) << "stepped by its owner it fires";
    EXPECT_FALSE(gun_.InRegulationList());
}

TEST_F(Gunners, ANetGunnerFiresOnlyWhileTheTriggerIsHeld) {
    // Made with new because disabling the gun deletes it; a local would be destroyed twice.
    AI::NETGUNNER* net = new AI::NETGUNNER(gun);
    Frame(100);
    EXPECT_TRUE(gun.rounds.empty());
    gun.flags |= AI::GUNBASE::kTriggerHeld;
    Frame(10);
    EXPECT_EQ(gun.rounds.size(), 1u);
    EXPECT_EQ(gun.flags & AI::GUNBASE::kTriggerHeld, 0) << "let go once a round went";
    // Long enough for another round, but the trigger must be set again for each one.
    Frame(200);
    EXPECT_EQ(gun.rounds.size(), 1u);
    gun.Disable();  // deletes the net gunner
    (void)net;
}

TEST(RandomPerpendicular, IsAUnitVectorAcrossTheGivenOne) {
    AI::GUN_SCATTER::Reset();
    for (const VECTOR3 v :
         {VECTOR3{0.0f, 1.0f, 0.0f}, VECTOR3{0.0f, 0.0f, 1.0f}, VECTOR3{0.6f, 0.0f, 0.8f}}) {
        const VECTOR3 r = AI::RandomPerpendicular(v);
        EXPECT_NEAR(Dot(r, v), 0.0f, 1e-3f);
        // The dot product gives the squared length, so a tolerance of 0.002 here allows about
        // 0.001 on the length itself.
        EXPECT_NEAR(Dot(r, r), 1.0f, 2e-3f);
    }
}

}  // namespace
