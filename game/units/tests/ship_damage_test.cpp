// The ship's damage model: the boxes' states from hits and the threshold,
// the quadrant of a hit point, the sections' displacement at the waterline,
// capsizing opening the hull, and small holes closing only in a full step.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/events/time_events.h"
#include "base/small_utilities.h"
#include "gamedata/ship_files.h"
#include "units/ships/ship_damage.h"

namespace {

using AI::SHIP_DAMAGE_RODO;

struct RECORDED_DAMAGE final : SHIP_DAMAGE_RODO {
    using SHIP_DAMAGE_RODO::SHIP_DAMAGE_RODO;
    void OnBoxState(int state, int box, int start, const VECTOR3&) override {
        calls.push_back(std::to_string(box) + (start != 0 ? " start " : " end ") + std::to_string(state));
    }
    void OnSunk() override { ++sunkCalls; }
    std::vector<std::string> calls;
    int sunkCalls = 0;
};

class ShipDamageTest : public ::testing::Test {
protected:
    ShipDamageTest() {
        GAME::TIME_EVENTS::Reset();
        GAME::TABLE_RANDOM::Seed(7);
        boxBytes =
            GAMEDATA::WriteShipBoxes(GAMEDATA::SHIP_BOX_FILE{});  // 1000, 50, (20 40 60 80 95), no scaling
        EXPECT_TRUE(boxes.Read(Bytes(boxBytes), boxBytes.size(), nullptr));
        UseSections(GAMEDATA::SHIP_SECTIONS_FILE{});
    }
    ~ShipDamageTest() override { GAME::TIME_EVENTS::Reset(); }

    void UseSections(const GAMEDATA::SHIP_SECTIONS_FILE& file) {
        sectionBytes = GAMEDATA::WriteShipSections(file);
        EXPECT_TRUE(sections.Read(Bytes(sectionBytes), sectionBytes.size(), nullptr));
    }
    static const std::uint8_t* Bytes(const std::string& s) {
        return reinterpret_cast<const std::uint8_t*>(s.data());
    }

    std::string boxBytes, sectionBytes;
    AI::SHIP_BOX_PARAMS boxes;
    AI::SHIP_SECTIONS_DESC sections;
};

TEST_F(ShipDamageTest, HitsRaiseTheBoxStateUntilTheBoxIsDestroyedAndTheShipSinks) {
    RECORDED_DAMAGE d(boxes, sections, 1000);
    const VECTOR3 rearRight{3.0f, -20.0f, 1.0f};
    d.Hit(rearRight, 300.0f, 0, nullptr, 1000);
    EXPECT_EQ(d.Box(3).total, 250);
    EXPECT_EQ(d.Box(3).percent, 25);
    EXPECT_EQ(d.Box(3).state, 1);
    EXPECT_EQ(d.calls, (std::vector<std::string>{"3 end 0", "3 start 1"}));
    d.Hit(rearRight, 300.0f, 0, nullptr, 1000);
    EXPECT_EQ(d.Box(3).state, 2);
    d.Hit(rearRight, 300.0f, 0, nullptr, 1000);
    d.Hit(rearRight, 300.0f, 0, nullptr, 1000);
    EXPECT_EQ(d.Box(3).percent, 100);
    EXPECT_TRUE(d.Box(3).destroyed);
    EXPECT_EQ(d.Box(3).state, 5);
    EXPECT_TRUE(d.sunk);
    EXPECT_TRUE(d.burning);
    EXPECT_EQ(d.sunkCalls, 0);
    GAME::TIME_EVENTS::Dispatch(1000 + 89999);
    EXPECT_EQ(d.sunkCalls, 0);
    GAME::TIME_EVENTS::Dispatch(1000 + 90000);
    EXPECT_EQ(d.sunkCalls, 1) << "the sinking event 90 s after state 5";
    for (const AI::SHIP_DAMAGE_SECTION& s : d.Sections()) EXPECT_FALSE(s.watertight);
    GAME::TIME_EVENTS::Dispatch(1000 + 400000);
    EXPECT_EQ(d.sunkCalls, 1) << "once";
    const std::size_t calls = d.calls.size();
    d.Hit(rearRight, 300.0f, 0, nullptr, 500000);
    EXPECT_EQ(d.calls.size(), calls) << "a destroyed box ignores hits";
}

// The model's time events count on it while they live: the repair tick
// from its making, the sinking event from state 5 until it has run; the
// time the tick answers is its next due time, and the model's end removes
// what is left.
TEST_F(ShipDamageTest, ItsTimeEventsCountWhileTheyLive) {
    {
        RECORDED_DAMAGE d(boxes, sections, 1000);
        EXPECT_EQ(d.TimeEventCount(), 1);
        EXPECT_EQ(GAME::TIME_EVENTS::NextDueTime(), 61000u);
        GAME::TIME_EVENTS::Dispatch(61000);
        EXPECT_EQ(GAME::TIME_EVENTS::NextDueTime(), 121000u);
        const VECTOR3 rearRight{3.0f, -20.0f, 1.0f};
        for (int i = 0; i < 4; ++i) d.Hit(rearRight, 300.0f, 0, nullptr, 62000);
        ASSERT_TRUE(d.sunk);
        EXPECT_EQ(d.TimeEventCount(), 2);
        GAME::TIME_EVENTS::Dispatch(62000 + 90000);
        EXPECT_EQ(d.sunkCalls, 1);
        EXPECT_EQ(d.TimeEventCount(), 1);
    }
    GAME::TIME_EVENTS::Dispatch(400000);  // nothing of the model is left to run
}

// Without a dispatch of the time events (the flying frames run none) the
// model's own step runs the sinking when it is due, once, and removes its
// event; a dispatch later finds nothing to run.
TEST_F(ShipDamageTest, TheStepSinksADoomedShipWhenItsEventIsDueAndNoDispatchRanIt) {
    RECORDED_DAMAGE d(boxes, sections, 1000);
    const VECTOR3 rearRight{3.0f, -20.0f, 1.0f};
    for (int i = 0; i < 4; ++i) d.Hit(rearRight, 300.0f, 0, nullptr, 2000);
    ASSERT_TRUE(d.sinkingPending);
    d.Hit(VECTOR3{-3.0f, 20.0f, 1.0f}, 300.0f, 0, nullptr, 50000);  // a later hit moves no due time
    d.SinkIfDue(2000 + 89999);
    EXPECT_EQ(d.sunkCalls, 0);
    d.SinkIfDue(2000 + 90000);
    EXPECT_EQ(d.sunkCalls, 1);
    EXPECT_EQ(d.TimeEventCount(), 1) << "the repair tick left";
    d.SinkIfDue(2000 + 200000);
    GAME::TIME_EVENTS::Dispatch(2000 + 200000);
    EXPECT_EQ(d.sunkCalls, 1);
}

// A scenario's sinking word: an intact ship is doomed by its first box and
// sinks at once, its hull open to the sea; a ship doomed by hits before
// sinks then instead of 90 s on; a second word changes nothing.
TEST_F(ShipDamageTest, SinkNowDoomsAndSinksAtOnceOrBringsADueSinkingForward) {
    {
        RECORDED_DAMAGE d(boxes, sections, 1000);
        d.SinkNow(5000);
        EXPECT_EQ(d.calls, (std::vector<std::string>{"0 end 0", "0 start 5"}));
        EXPECT_TRUE(d.sunk);
        EXPECT_TRUE(d.burning);
        EXPECT_FALSE(d.sinkingPending);
        EXPECT_EQ(d.Box(0).percent, 100);
        EXPECT_TRUE(d.Box(0).destroyed);
        EXPECT_EQ(d.sunkCalls, 1);
        for (const AI::SHIP_DAMAGE_SECTION& s : d.Sections()) EXPECT_FALSE(s.watertight);
        EXPECT_EQ(d.TimeEventCount(), 1) << "the repair tick left";
        d.SinkNow(6000);
        GAME::TIME_EVENTS::Dispatch(5000 + 200000);
        EXPECT_EQ(d.sunkCalls, 1);
        EXPECT_EQ(d.calls.size(), 2u);
    }
    {
        RECORDED_DAMAGE d(boxes, sections, 1000);
        const VECTOR3 rearRight{3.0f, -20.0f, 1.0f};
        for (int i = 0; i < 4; ++i) d.Hit(rearRight, 300.0f, 0, nullptr, 2000);
        ASSERT_TRUE(d.sinkingPending);
        const std::size_t calls = d.calls.size();
        d.SinkNow(3000);
        EXPECT_EQ(d.calls.size(), calls) << "no second doom";
        EXPECT_EQ(d.Box(0).state, 0);
        EXPECT_EQ(d.sunkCalls, 1);
        EXPECT_EQ(d.TimeEventCount(), 1);
        GAME::TIME_EVENTS::Dispatch(2000 + 90000);
        EXPECT_EQ(d.sunkCalls, 1);
    }
}

TEST_F(ShipDamageTest, ThePowerAtTheThresholdChangesNothingAndTheZeroAxesCountLeftAndFront) {
    RECORDED_DAMAGE d(boxes, sections, 0);
    d.Hit(VECTOR3{1.0f, 1.0f, 0.0f}, 50.0f, 0, nullptr, 0);
    EXPECT_EQ(d.Box(1).total, 0);
    EXPECT_TRUE(d.calls.empty());
    d.Hit(VECTOR3{0.0f, 0.0f, 0.0f}, 300.0f, 0, nullptr, 0);
    EXPECT_EQ(d.Box(0).total, 250) << "x = 0 is the left, y = 0 the front";
}

TEST_F(ShipDamageTest, RepairTicksLowerTheStateAndCloseTheQuadrantAtThree) {
    RECORDED_DAMAGE d(boxes, sections, 0);
    for (int i = 0; i < 4; ++i) d.Hit(VECTOR3{-1.0f, 5.0f, 0.0f}, 250.0f, 0, nullptr, 0);  // 800: state 4
    ASSERT_EQ(d.Box(0).state, 4);
    int open = 0;
    for (const AI::SHIP_DAMAGE_SECTION& s : d.Sections()) open += s.quadrant == 0 && !s.watertight ? 1 : 0;
    EXPECT_GT(open, 0) << "state 4 opens the quadrant below the waterline";
    GAME::TIME_EVENTS::Dispatch(59999);
    EXPECT_EQ(d.Box(0).total, 800);
    GAME::TIME_EVENTS::Dispatch(60000);
    EXPECT_EQ(d.Box(0).total, 790);
    EXPECT_EQ(d.Box(0).state, 3);
    for (const AI::SHIP_DAMAGE_SECTION& s : d.Sections()) {
        if (s.quadrant == 0 && s.centre.z < 0.0f) {
            EXPECT_TRUE(s.watertight);
        }
    }
}

TEST_F(ShipDamageTest, ASectionCentredAtTheWaterlineDisplacesHalfItsVolume) {
    RECORDED_DAMAGE d(boxes, sections, 0);
    const AI::SHIP_DAMAGE_SECTION& bottom = d.Sections()[0];
    d.height = -bottom.centre.z;  // the bottom layer's centre at the water
    d.FullStep(100);
    EXPECT_FLOAT_EQ(d.Sections()[0].displaced, d.Sections()[0].volume * 0.5f);
    d.height = 0.0f;
    d.FullStep(200);
    EXPECT_FLOAT_EQ(d.Sections()[0].displaced, d.Sections()[0].volume) << "fully under at rest";
    EXPECT_NEAR(d.netForce, 0.0f, d.totalMass * 0.001f) << "the dry hull floats level at its draught";
}

TEST_F(ShipDamageTest, CapsizingOpensTheUpperSectionsAndPutsOpeningsInTheBottom) {
    RECORDED_DAMAGE d(boxes, sections, 0);
    d.up = VECTOR3{0.0f, 0.8f, 0.2f};  // below the limit of 0.3
    d.FullStep(100);
    EXPECT_TRUE(d.capsized);
    const int layers = d.Desc().Layers();
    for (const AI::SHIP_DAMAGE_SECTION& s : d.Sections()) {
        if ((s.index / 2) % layers == 0) {
            EXPECT_TRUE(s.watertight);
            ASSERT_FALSE(s.openings.empty());
            EXPECT_FLOAT_EQ(s.openings.back().area, 0.5f);
        } else {
            EXPECT_FALSE(s.watertight);
        }
    }
}

TEST_F(ShipDamageTest, ASmallHoleClosesOnlyWhenAFullStepFindsItOverdue) {
    RECORDED_DAMAGE d(boxes, sections, 0);
    float area = 0;
    EXPECT_EQ(d.Hit(VECTOR3{-2.0f, 40.0f, -2.0f}, 500.0f, 1, &area, 0), 1);
    EXPECT_FLOAT_EQ(area, 0.5f);
    EXPECT_EQ(d.Hit(VECTOR3{-2.0f, 40.0f, -2.5f}, 500.0f, 1, &area, 10), 1);
    EXPECT_EQ(d.holeCount, 2);
    AI::SHIP_DAMAGE_SECTION& s = d.Sections()[0];
    ASSERT_EQ(s.smallHoles.size(), 2u);
    EXPECT_EQ(s.smallHoles[1].closes, 0) << "the second gets its time when it becomes the first";
    d.FullStep(70000);
    EXPECT_EQ(d.holeCount, 1) << "the first, overdue since 60 s, closes";
    EXPECT_EQ(s.smallHoles.size(), 1u);
    EXPECT_EQ(s.smallHoles[0].closes, 130000);
    EXPECT_GT(s.water, 0.0f) << "the holes let water in below the waterline";
    EXPECT_FALSE(d.CheapStep(d.NextFullStep() - 1));
    EXPECT_TRUE(d.CheapStep(d.NextFullStep() + 1));
    EXPECT_EQ(d.Hit(VECTOR3{-2.0f, 40.0f, -2.0f}, 40.0f, 1, &area, 80000), 0)
        << "below the smallest hit power";
}

}  // namespace
