// The program's object view over the computer units the units' lists
// answer: key 221 views the first shown tank in view mode 8; while the
// object view is active without a player's plane, a frame whose viewed
// object is gone takes the next subject; a subject that left the world is
// forgotten, the view no longer on it.

#include "sortie/player/program_object_view.h"

#include <gtest/gtest.h>

#include "ai/testing/fake_unit_views.h"
#include "base/interfaces.h"
#include "cockpit/view_state.h"
#include "core/maths/matrix.h"
#include "scene/objects/scene_object.h"
#include "world/objects/interface_object.h"

namespace {

class ProgramObjectViewTest : public ::testing::Test {
protected:
    ProgramObjectViewTest() {
        COCKPIT::ResetView();
        SORTIE::ClearObjectView();
        a_.Show();
        b_.Show();
        units_.units[AI::UNIT_CLASS::TANK] = {Unit(a_), Unit(hidden_), Unit(b_)};
        GAME::Install<AI::UNIT_VIEWS>(units_);
    }
    ~ProgramObjectViewTest() override {
        GAME::Remove<AI::UNIT_VIEWS>();
        SORTIE::ClearObjectView();
        COCKPIT::ResetView();
    }
    static AI::UNIT_VIEW Unit(INTERFACE_OBJECT& object) {
        AI::UNIT_VIEW unit;
        unit.object = &object;
        return unit;
    }

    INTERFACE_OBJECT a_{new OBJECT(MATRIX4::Identity), "a.o6", nullptr, 0, false};
    INTERFACE_OBJECT hidden_{new OBJECT(MATRIX4::Identity), "h.o6", nullptr, 0, false};
    INTERFACE_OBJECT b_{new OBJECT(MATRIX4::Identity), "b.o6", nullptr, 0, false};
    AI_TESTING::FAKE_UNIT_VIEWS units_;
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
    units_.units[AI::UNIT_CLASS::TANK] = {Unit(b_)};
    SORTIE::ForgetLostObjectViewSubject();
    EXPECT_EQ(SORTIE::ProgramObjectView().Subject(), nullptr);
    EXPECT_EQ(COCKPIT::View().target, nullptr) << "the view no longer on it";
    SORTIE::StepObjectView();
    EXPECT_EQ(SORTIE::ProgramObjectView().Subject(), &b_) << "the walk starts over";
}

}  // namespace
