// The program's object view over the computer units the units' lists
// answer: key 221 views the first shown tank in view mode 8; while the
// object view is active without a player's plane, a frame whose viewed
// object is gone takes the next subject; a subject that left the world is
// forgotten, the view no longer on it. In the object view the target keys
// step the tank group; with the player's plane an object view left without
// a subject returns to the view it came from.

#include "sortie/player/program_object_view.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "ai/testing/fake_unit_views.h"
#include "base/events/game_clock.h"
#include "base/interfaces.h"
#include "base/testing/scoped_interface.h"
#include "cockpit/view_state.h"
#include "core/maths/matrix.h"
#include "flight/testing/fake_flight_views.h"
#include "planes/tests/player_plane_fixture.h"
#include "scene/objects/scene_object.h"
#include "world/objects/interface_object.h"

namespace {

// Three computer tanks, the second hidden, in the units' lists.
struct OBJECT_VIEW_TANKS {
    OBJECT_VIEW_TANKS() {
        COCKPIT::ResetView();
        SORTIE::ClearObjectView();
        a.Show();
        b.Show();
        units.units[AI::UNIT_CLASS::TANK] = {Unit(a), Unit(hidden), Unit(b)};
        GAME::Install<AI::UNIT_VIEWS>(units);
    }
    ~OBJECT_VIEW_TANKS() {
        GAME::Remove<AI::UNIT_VIEWS>();
        SORTIE::ClearObjectView();
        COCKPIT::ResetView();
    }
    static AI::UNIT_VIEW Unit(INTERFACE_OBJECT& object) {
        AI::UNIT_VIEW unit;
        unit.object = &object;
        return unit;
    }

    INTERFACE_OBJECT a{new OBJECT(MATRIX4::Identity), "a.o6", nullptr, 0, false};
    INTERFACE_OBJECT hidden{new OBJECT(MATRIX4::Identity), "h.o6", nullptr, 0, false};
    INTERFACE_OBJECT b{new OBJECT(MATRIX4::Identity), "b.o6", nullptr, 0, false};
    AI_TESTING::FAKE_UNIT_VIEWS units;
};

class ProgramObjectViewTest : public ::testing::Test {
protected:
    ~ProgramObjectViewTest() override { GAME::GAME_TIME::Reset(); }

    OBJECT_VIEW_TANKS tanks_;
    INTERFACE_OBJECT& a_ = tanks_.a;
    INTERFACE_OBJECT& b_ = tanks_.b;
    AI_TESTING::FAKE_UNIT_VIEWS& units_ = tanks_.units;
};

TEST_F(ProgramObjectViewTest, TheTankGroupKeyViewsATankAndTheFrameStepsTheSubject) {
    EXPECT_FALSE(SORTIE::RunObjectViewKey(222));
    ASSERT_TRUE(SORTIE::RunObjectViewKey(221));
    EXPECT_EQ(COCKPIT::View().mode, 8);
    EXPECT_EQ(COCKPIT::View().target, &a_);
    EXPECT_EQ(SORTIE::ProgramObjectView().Subject(), &a_);
    SORTIE::StepObjectView();
    EXPECT_EQ(SORTIE::ProgramObjectView().Subject(), &a_) << "still viewed: kept";
    COCKPIT::View().target = nullptr;
    SORTIE::StepObjectView();
    EXPECT_EQ(SORTIE::ProgramObjectView().Subject(), &b_) << "the hidden tank skipped";
    EXPECT_EQ(COCKPIT::View().target, &b_);
}

TEST_F(ProgramObjectViewTest, ASubjectThatLeftTheWorldIsForgotten) {
    ASSERT_TRUE(SORTIE::RunObjectViewKey(221));
    units_.units[AI::UNIT_CLASS::TANK] = {OBJECT_VIEW_TANKS::Unit(b_)};
    SORTIE::ForgetLostObjectViewSubject();
    EXPECT_EQ(SORTIE::ProgramObjectView().Subject(), nullptr);
    EXPECT_EQ(COCKPIT::View().target, nullptr) << "the view no longer on it";
    SORTIE::StepObjectView();
    EXPECT_EQ(SORTIE::ProgramObjectView().Subject(), &b_) << "the walk starts over";
}

// In the object view the next and previous target keys step the tank
// group, the hidden tank skipped and round at the ends; a press within
// 200 ms of the last step does nothing. Outside the object view they are
// the target keys again.
TEST_F(ProgramObjectViewTest, TheTargetKeysStepTheTankGroupInTheObjectView) {
    ASSERT_TRUE(SORTIE::RunObjectViewKey(221));
    GAME::GAME_TIME::State().frameTime = 1000;
    struct STEP {
        int command;
        std::uint32_t at;
        INTERFACE_OBJECT* subject;
    };
    for (const STEP& step : {STEP{464, 1000, &b_}, STEP{464, 1199, &b_}, STEP{464, 1200, &a_},
                             STEP{465, 1400, &b_}, STEP{465, 1600, &a_}}) {
        GAME::GAME_TIME::State().frameTime = step.at;
        EXPECT_TRUE(SORTIE::RunObjectViewKey(step.command)) << step.at;
        EXPECT_EQ(SORTIE::ProgramObjectView().Subject(), step.subject) << step.at;
        EXPECT_EQ(COCKPIT::View().target, step.subject) << step.at;
    }
    COCKPIT::View().mode = 2;
    EXPECT_FALSE(SORTIE::RunObjectViewKey(464)) << "not in the object view";
}

// With the player's plane the object view whose subject left the world
// ends, and the view returns to the mode the tank group was shown from.
class ProgramObjectViewOfThePlayer : public PLANES_TESTING::PLAYER_PLANE_FIXTURE {
protected:
    void SetUp() override {
        PLAYER_PLANE_FIXTURE::SetUp();
        PLANES::PLAYER_PLANE::SetCurrent(plane_.get());
        views_.handleViewKey = [this](int mode, int kind) { keys_.push_back(mode * 10 + kind); };
    }

    OBJECT_VIEW_TANKS tanks_;
    GAME_TESTING::FAKE_FLIGHT_VIEWS views_;
    GAME_TESTING::SCOPED_INTERFACE<FLIGHT_VIEWS> viewsInstalled_{views_};
    std::vector<int> keys_;
};

TEST_F(ProgramObjectViewOfThePlayer, AnObjectViewWithoutItsSubjectReturnsToTheViewBefore) {
    COCKPIT::View().mode = 7;
    ASSERT_TRUE(SORTIE::RunObjectViewKey(221));
    SORTIE::StepObjectView();
    EXPECT_TRUE(keys_.empty()) << "its subject still there";
    tanks_.units.units[AI::UNIT_CLASS::TANK] = {OBJECT_VIEW_TANKS::Unit(tanks_.b)};
    SORTIE::StepObjectView();
    EXPECT_EQ(keys_, std::vector<int>{70}) << "view 7 on the player's object";
    EXPECT_FALSE(SORTIE::ProgramObjectView().Active());
    EXPECT_FALSE(SORTIE::ProgramObjectView().ResetPending());
    SORTIE::StepObjectView();
    EXPECT_EQ(keys_.size(), 1u);
}

}  // namespace
