/*
 * Files fake ground and air targets by position and checks which one each kind of search picks out
 * again. A search takes a side mask, an armour figure, a start and a box, and answers the nearest
 * target that passes. Ground and air targets lie in separate indexes that the tests share, so the
 * fixture empties them after each test. Above the plain searches stand a gun's own search, a site
 * gunner's choice between air and ground, and the processor, which spreads the holders' checks
 * over frames. Unregistering a target must also tell the receivers on its ring.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ai/ground/target_processor.h"
#include "ai/guns/aa_site_gunners.h"
#include "ai/guns/gun_target.h"
#include "ai/testing/fake_guns.h"

namespace {

using AI_TESTING::AIR_FAKE;
using AI_TESTING::FAKE_GUN_OWNER;
using AI_TESTING::GROUND_FAKE;
using AI_TESTING::RECORDING_GUN;

class Targets : public ::testing::Test {
protected:
    // Runs when the fakes, locals of the test body, are already destroyed. Without it the next
    // test would start with whatever the shared indexes still hold.
    void TearDown() override { AI::ClearTargetIndexes(); }
};

TEST_F(Targets, TheNearestAcceptedTargetInTheBoxIsFound) {
    GROUND_FAKE near_, far_, friendly, armoured;
    near_.File(VECTOR3{10.0f, 0.0f, 0.0f});
    far_.File(VECTOR3{50.0f, 0.0f, 0.0f});
    friendly.side = 0;
    friendly.File(VECTOR3{1.0f, 0.0f, 0.0f});
    armoured.armour = 100.0f;
    armoured.File(VECTOR3{2.0f, 0.0f, 0.0f});
    const VECTOR3 start{0.0f, 0.0f, 0.0f}, lo{-100.0f, -100.0f, 0.0f}, hi{100.0f, 100.0f, 0.0f};
    // Mask 2 is the bit of side 1 (1 << 1). The friendly one at 1 fails the mask and the one at 2
    // fails on its armour of 100 against 25, so the answer is the target at 10.
    EXPECT_EQ(AI::FindGroundTarget(2u, 25.0f, start, lo, hi), &near_);
    EXPECT_EQ(AI::FindGroundTarget(0u, 25.0f, start, lo, hi), nullptr) << "side mask 0 accepts nothing";
    EXPECT_EQ(AI::FindGroundTarget(2u, 25.0f, start, lo, hi, &near_), &far_) << "excluding self";
    // With the upper corner at 5 the box leaves out the targets at 10 and 50; the two still inside
    // are refused for side and armour.
    EXPECT_EQ(AI::FindGroundTarget(2u, 25.0f, start, lo, VECTOR3{5.0f, 5.0f, 0.0f}), nullptr);
    EXPECT_EQ(AI::FindAirTarget(2u, 25.0f, start, lo, hi), nullptr) << "the air index is apart";
}

TEST_F(Targets, AirSearchesKeepToTheHeightBand) {
    AIR_FAKE low, high;
    low.File(VECTOR3{0.0f, 100.0f, 50.0f});
    high.File(VECTOR3{0.0f, 300.0f, 2000.0f});
    const VECTOR3 start{0.0f, 0.0f, 0.0f};
    // The low plane flies at 50, under the band that starts at 100, so the farther one is the
    // answer.
    EXPECT_EQ(AI::FindAirTarget(2u, 0.0f, start, VECTOR3{-900, -900, 100}, VECTOR3{900, 900, 3000}), &high);
    EXPECT_EQ(AI::FindAirTarget(2u, 0.0f, start, VECTOR3{-900, -900, -20000}, VECTOR3{900, 900, 3000}), &low);
    // Nearness is judged on the ground plane: the high plane is now 50 away and the low one 100,
    // though with height counted it would be about 2000 against 112.
    high.Move(VECTOR3{0.0f, 50.0f, 2000.0f});
    high.position = VECTOR3{0.0f, 50.0f, 2000.0f};
    EXPECT_EQ(AI::FindAirTarget(2u, 0.0f, start, VECTOR3{-900, -900, 0}, VECTOR3{900, 900, 3000}), &high);
}

TEST_F(Targets, AGunsGroundSearchNeverReturnsItsOwnSide) {
    FAKE_GUN_OWNER owner;
    owner.side = 1;
    owner.enemyMask = 0xFFFFFFFFu;  // even a mask naming its own side
    RECORDING_GUN gun;
    gun.AttachToOwner(owner);
    GROUND_FAKE own, enemy;
    own.side = 1;
    own.File(VECTOR3{0.0f, 10.0f, 0.0f});
    enemy.side = 2;
    enemy.File(VECTOR3{0.0f, 200.0f, 0.0f});
    // The own target at 10 is much nearer than the enemy at 200 and the mask would let it through,
    // so only the gun's own side check can refuse it.
    EXPECT_EQ(gun.FindGroundTarget(VECTOR3{0.0f, 0.0f, 0.0f}, 500.0f, nullptr), &enemy);
    AIR_FAKE plane;
    plane.side = 1;
    plane.File(VECTOR3{0.0f, 100.0f, 300.0f});
    EXPECT_EQ(gun.FindAirTarget(VECTOR3{0.0f, 0.0f, 0.0f}, 850.0f, -50.0f, 3000.0f, nullptr), &plane)
        << "the air search takes the enemy mask as it stands";
}

// A light site's gunner takes a hostile plane in its air band before any
// ground target; without one, the nearest hostile ground target in its
// ground reach that the gun can aim at (the gun reaches 500 of the 550).
TEST_F(Targets, ALightSiteSearchesTheAirFirstThenTheGroundItCanAimAt) {
    const AA::GUNNER_RECORD& record = *AA::GunnerRecord(1);
    FAKE_GUN_OWNER site;
    site.side = 0;
    site.enemyMask = 0xFFFFFFFEu;
    RECORDING_GUN gun(AI::GUN_MOUNT{{0, 0, 2}, {0, 0, 1}, {0, 1, 0}, AI::SiteGunParams(1)});
    gun.AttachToOwner(site);
    // Starts as true so that the false expected below must have been written by a search.
    bool air = true;
    EXPECT_EQ(AI::FindSiteTarget(gun, record, air), nullptr) << "nothing filed";

    GROUND_FAKE beyondTheGun, friendly;
    // 520 lies within the 550 of the gunner's reach but past the gun's 500.
    beyondTheGun.File(VECTOR3{0.0f, 520.0f, 0.0f});
    friendly.side = 0;
    friendly.File(VECTOR3{0.0f, 50.0f, 0.0f});
    EXPECT_EQ(AI::FindSiteTarget(gun, record, air), nullptr) << "in the reach, not in the gun's";

    GROUND_FAKE tank;
    // About 361 away on the ground (300 across, 200 ahead), so within both reaches.
    tank.File(VECTOR3{-300.0f, 200.0f, 0.0f});
    EXPECT_EQ(AI::FindSiteTarget(gun, record, air), &tank);
    EXPECT_FALSE(air);

    AIR_FAKE high, plane;
    high.File(VECTOR3{0.0f, 100.0f, 400.0f});
    EXPECT_EQ(AI::FindSiteTarget(gun, record, air), &tank) << "above the band";
    plane.File(VECTOR3{100.0f, 300.0f, 150.0f});
    EXPECT_EQ(AI::FindSiteTarget(gun, record, air), &plane);
    EXPECT_TRUE(air);
}

struct REMOVAL_LOG : GAME::RECEIVER<AI::REMOVEGUNTGT> {
    // Starts unlinked, so it hears nothing until LinkInto puts it on a ring. The log is held by
    // reference and must outlive the receiver.
    REMOVAL_LOG(std::string n, std::vector<std::string>& l) : name(std::move(n)), log(l) { UnlinkReceiver(); }
    void Receive(AI::REMOVEGUNTGT& e) override {
        log.push_back(name);
        EXPECT_NE(e.target, nullptr);
        // The receiver leaves the ring in the middle of the delivery, which must still get to the
        // next one.
        UnlinkReceiver();
    }
    std::string name;
    std::vector<std::string>& log;
};

TEST_F(Targets, UnregisteringTellsEveryWatcherNewestFirst) {
    GROUND_FAKE t;
    t.File(VECTOR3{0.0f, 0.0f, 0.0f});
    std::vector<std::string> log;
    REMOVAL_LOG first("first", log), second("second", log);
    first.LinkInto(t.Ring());
    second.LinkInto(t.Ring());
    t.Unregister();
    EXPECT_EQ(log, (std::vector<std::string>{"second", "first"}));
    EXPECT_FALSE(t.IsRegistered());
    EXPECT_EQ(AI::TargetIndex(AI::TARGET_KIND::kGround).count, 0);
}

struct TEST_HOLDER : AI::GRDTARGETHOLDER {
    using AI::GRDTARGETHOLDER::GRDTARGETHOLDER;
    // Wants side 1 only, by the same mask bit as in the searches above.
    std::uint32_t GetEnemyMask() const override { return 2u; }
    VECTOR3 GetPosition() const override { return VECTOR3{0.0f, 0.0f, 0.0f}; }
    float GetRange() const override { return range; }
    int OnListEnd() override { return ++listEnds; }
    float range = 1000.0f;
    int listEnds = 0;
};

TEST_F(Targets, AHolderWithNoTargetsRunsOffTheList) {
    TEST_HOLDER h(AI::TARGET_KIND::kGround);
    h.Advance();
    EXPECT_EQ(h.listEnds, 1);
    EXPECT_EQ(h.Check(), nullptr);
}

TEST_F(Targets, TheProcessorChecksAtMostFiveHundredAFrameAndKind) {
    std::vector<std::unique_ptr<GROUND_FAKE>> targets;
    for (int i = 0; i < 3; ++i) {
        targets.push_back(std::make_unique<GROUND_FAKE>());
        targets.back()->side = 0;  // none the holders want
        targets.back()->File(VECTOR3{static_cast<float>(i), 0.0f, 0.0f});
    }
    // One processor serves the whole program, so it is reset before and after the test to keep
    // counts and holders from carrying over.
    AI::TARGETPROCESSOR& processor = AI::TARGETPROCESSOR::Instance();
    processor.ResetForTests();
    std::vector<std::unique_ptr<TEST_HOLDER>> holders;
    for (int i = 0; i < 600; ++i) {
        holders.push_back(std::make_unique<TEST_HOLDER>(AI::TARGET_KIND::kGround));
        processor.Serve(*holders.back());
    }
    processor.ProcessKind(AI::TARGET_KIND::kGround);  // the countdown starts at 0: a sort
    EXPECT_EQ(processor.ChecksLastFrame(), 0);
    processor.ProcessKind(AI::TARGET_KIND::kGround);
    EXPECT_EQ(processor.ChecksLastFrame(), 500);
    // Each check took one holder off the waiting ones: 600 - 500 = 100.
    EXPECT_EQ(processor.ToServe(AI::TARGET_KIND::kGround), 100);
    // A wanted target comes: the holder that reaches it keeps it as its answer.
    targets[0]->side = 1;
    // The target changed side without being filed again, so the side must be read when a holder
    // checks it. Twenty frames leave room for up to 10000 checks, sorting frames aside, for 600
    // holders and three targets.
    for (int frame = 0; frame < 20; ++frame) processor.ProcessKind(AI::TARGET_KIND::kGround);
    int answered = 0;
    for (const auto& h : holders) answered += h->Check() != nullptr ? 1 : 0;
    EXPECT_GT(answered, 0);
    holders.clear();
    processor.ResetForTests();
}

}  // namespace
