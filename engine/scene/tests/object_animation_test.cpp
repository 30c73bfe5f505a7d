// Object animation and the visibility controller: constant animations
// applied on attach, the visibility takeover, posing and playing.

#include "scene/tracks/object_animation.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/base/engine_clock.h"
#include "core/runtime/factory.h"
#include "render/frontend/render_variables.h"
#include "scene/objects/scene_object.h"
#include "scene/testing/bytes_stream.h"
#include "scene/testing/track_builder.h"
#include "scene_test_support.h"

namespace {

using SCENE_TESTING::EncodeTrack;
using SCENE_TESTING::EncodeVisibilityTrack;

const SCENE_TESTING::FLOAT_KEY kNoTurn{0, {0, 0, 0, 1}};
const SCENE_TESTING::FLOAT_KEY kUnitScale{0, {1, 1, 1, 0, 0, 0, 1}};

// Position keys, then one rotation and one scaling key.
std::string Prs(const std::vector<SCENE_TESTING::FLOAT_KEY>& positions, char after = 'C') {
    // Rotation and scaling have one key each, so only the position keys decide whether the
    // animation is constant.
    return EncodeTrack('C', after, positions) + EncodeTrack('C', 'C', {kNoTurn}) +
           EncodeTrack('C', 'C', {kUnitScale});
}

std::unique_ptr<OBJECT_CONTROLLER> Read(const char* recordClass, const std::string& bytes) {
    // The cast is unchecked, so recordClass must name a controller class. The caller owns the
    // result.
    GCPTR<VFS::ISTREAM> stream(new SCENE_TESTING::BYTES_ISTREAM(bytes, std::vector<std::string>()));
    return std::unique_ptr<OBJECT_CONTROLLER>(
        static_cast<OBJECT_CONTROLLER*>(CORE::CreateObject("CONTROLLER", recordClass, stream)));
}

class ObjectAnimationTest : public ::testing::Test {
protected:
    void SetUp() override {
        // With the clock at zero on attach, the clock times set in the tests can be read directly
        // against the key times.
        saved_ = std::exchange(g_EngineClock.time, 0.0);
        owner_.SetRenderObject(new SCENE_TEST::TEST_ROBJECT("body"));
    }
    void TearDown() override {
        // TearDown also runs after a failed assertion, so neither the clock nor the dontCalcOA
        // switch leaks into the next test.
        owner_.DetachAllControllers();
        g_EngineClock.time = saved_;
        RENDER::GetRenderVariables().dontCalcOA = 0;
    }
    OBJECT_CONTROLLER* Attach(const char* recordClass, const std::string& bytes) {
        // The prototype dies when this returns, so the tests get the controller held by the list
        // node. A null result means that nothing stayed attached.
        const auto prototype = Read(recordClass, bytes);
        CONTROLLER_LIST::NODE* node = owner_.controllers.AddAttached(*prototype, false, owner_);
        return node ? node->value : nullptr;
    }
    float X() const { return owner_.localMatrix.m[3][0]; }

    double saved_ = 0;
    OBJECT owner_;
};

TEST_F(ObjectAnimationTest, AConstantAnimationIsAppliedOnAttachAndGone) {
    // No clock step or ProcessControllers call follows: the pose must already be in the matrix
    // when the attach returns.
    EXPECT_EQ(Attach("C_PRS6", Prs({{0, {4, 5, 6}}})), nullptr);
    EXPECT_EQ(owner_.controllers.Count(), 0);
    EXPECT_EQ(X(), 4.0f);
    EXPECT_EQ(owner_.localMatrix.m[3][2], 6.0f);
    // Two alike keys are constant too.
    EXPECT_EQ(Attach("C_PRS6", Prs({{0, {1, 0, 0}}, {1, {1, 0, 0}}})), nullptr);
    EXPECT_EQ(X(), 1.0f);
}

TEST_F(ObjectAnimationTest, ATwoKeyVisibilityTrackKeepsTheAnimation) {
    // The record is the three transform tracks, a byte of 1 and then the visibility track. The
    // position has a single key, so the visibility track alone keeps the controller attached.
    const std::string record =
        Prs({{0, {4, 5, 6}}}) + std::string(1, '\1') + EncodeVisibilityTrack('C', 'C', {{0, 1}, {1, 0}});
    OBJECT_CONTROLLER* animation = Attach("C_PRSH7", record);
    ASSERT_NE(animation, nullptr);
    EXPECT_STREQ(animation->GetTypeName().c_str(), "C_PRS6");
    // 1.5 lies past the hiding key at 1, so this one pass both hides the object and ends the
    // controller. The hidden state must outlast it.
    g_EngineClock.time = 1.5;
    owner_.ProcessControllers();
    EXPECT_TRUE(owner_.IsHidden());  // through the object
    EXPECT_EQ(owner_.controllers.Count(), 0);
    EXPECT_TRUE(owner_.IsHidden());
}

TEST_F(ObjectAnimationTest, TheAnimationTakesOverASeparateVisibilityController) {
    // Attachment order matters, because the visibility controller has to be processed ahead of the
    // animation for the two passes below to play out as described.
    Attach("C_VISIBILITY6", EncodeVisibilityTrack('C', 'C', {{0, 1}, {2, 0}}));
    Attach("C_PRS6", Prs({{0, {0, 0, 0}}, {4, {4, 0, 0}}}));
    ASSERT_EQ(owner_.controllers.Count(), 2);
    g_EngineClock.time = 1.0;
    // Both passes run at the same clock time, so the takeover depends on the second pass and not
    // on time moving on.
    owner_.ProcessControllers();  // the visibility controller answers first
    owner_.ProcessControllers();  // the animation takes it over
    ASSERT_EQ(owner_.controllers.Count(), 1);
    EXPECT_EQ(owner_.controllers.First()->value->GetTypeId(), OBJECT_ANIMATION::TYPE_REGISTER());
    EXPECT_FALSE(owner_.IsHidden());
    // Time 3 is past the hiding key at 2 but inside the four-second movement, so the adopted
    // visibility and the position are both checked in one pass.
    g_EngineClock.time = 3.0;
    owner_.ProcessControllers();
    EXPECT_TRUE(owner_.IsHidden());
    EXPECT_FLOAT_EQ(X(), 3.0f);
}

TEST_F(ObjectAnimationTest, SetTimePosesAPausedAnimationAndPlayRunsBackwards) {
    auto* animation =
        dynamic_cast<OBJECT_ANIMATION*>(Attach("C_PRS6", Prs({{0, {0, 0, 0}}, {4, {4, 0, 0}}})));
    ASSERT_NE(animation, nullptr);
    g_EngineClock.time = 1.0;
    animation->Pause();
    owner_.ProcessControllers();
    EXPECT_FLOAT_EQ(X(), 1.0f);
    // While paused, the clock no longer drives the pose: it moves on to 1.5, yet the next pass
    // shows the time set here.
    animation->SetTime(2.0);
    g_EngineClock.time = 1.5;
    owner_.ProcessControllers();
    EXPECT_FLOAT_EQ(X(), 2.0f);
    EXPECT_FALSE(animation->IsPlaying());
    EXPECT_DOUBLE_EQ(animation->GetTime(), 2.0);

    // Playback starts from 2.0 at clock 1.5. At clock 2.5 one second has been played backwards,
    // which gives 1.0; at clock 10 the time would be -6.5 and is held at the start, 0.
    animation->Play(-1.0f);
    EXPECT_TRUE(animation->IsPlaying());
    g_EngineClock.time = 2.5;
    owner_.ProcessControllers();
    EXPECT_FLOAT_EQ(X(), 1.0f);
    g_EngineClock.time = 10.0;
    owner_.ProcessControllers();
    owner_.ProcessControllers();
    EXPECT_FLOAT_EQ(X(), 0.0f);
    EXPECT_TRUE(animation->IsAtStart());
    EXPECT_EQ(owner_.controllers.Count(), 1);  // the first pose held, never finished
    EXPECT_EQ(animation->GetStartTime(), 0.0);
    EXPECT_EQ(animation->GetEndTime(), 4.0);
}

TEST_F(ObjectAnimationTest, DontCalcoaMovesNothing) {
    RENDER::GetRenderVariables().dontCalcOA = 1;
    // 9 is a marker that neither animation would produce. The constant one still leaves at once,
    // but its pose is not written.
    owner_.localMatrix.m[3][0] = 9.0f;
    EXPECT_EQ(Attach("C_PRS6", Prs({{0, {4, 5, 6}}})), nullptr);
    Attach("C_PRS6", Prs({{0, {0, 0, 0}}, {4, {4, 0, 0}}}));
    g_EngineClock.time = 1.0;
    owner_.ProcessControllers();
    EXPECT_EQ(X(), 9.0f);
}

TEST_F(ObjectAnimationTest, AOneKeyHiddenVisibilityHidesTheRenderObjectAndLeaves) {
    EXPECT_EQ(Attach("C_VISIBILITY6", EncodeVisibilityTrack('C', 'C', {{0, 0}})), nullptr);
    // A separate visibility controller hides the render object and leaves the object's own flag
    // alone, unlike the animation, which hides the object.
    EXPECT_TRUE(owner_.robject->IsHiddenItself());
    EXPECT_FALSE(owner_.IsHidden());
    EXPECT_EQ(owner_.controllers.Count(), 0);
}

TEST_F(ObjectAnimationTest, AVisibilityControllerShowsThenHidesAndLeaves) {
    Attach("C_VISIBILITY6", EncodeVisibilityTrack('C', 'C', {{0, 1}, {1, 0}}));
    // Halfway between the keys the object is still fully shown, since visibility steps at a key.
    // Exactly at the last key it hides and the controller leaves in the same pass.
    g_EngineClock.time = 0.5;
    owner_.ProcessControllers();
    EXPECT_FALSE(owner_.robject->IsHiddenItself());
    g_EngineClock.time = 1.0;
    owner_.ProcessControllers();
    EXPECT_TRUE(owner_.robject->IsHiddenItself());
    EXPECT_EQ(owner_.controllers.Count(), 0);
}

TEST_F(ObjectAnimationTest, BadRecordsAreReadErrors) {
    const std::string good = Prs({{0, {0, 0, 0}}, {4, {4, 0, 0}}});
    EXPECT_THROW(Read("C_PRS6", good.substr(0, good.size() - 1)), CORE::IOException);
    // These bytes are a complete C_PRS6 record, but they end where C_PRSH7 still expects its
    // visibility part.
    EXPECT_THROW(Read("C_PRSH7", good), CORE::IOException);
    EXPECT_THROW(Read("C_VISIBILITY6", EncodeVisibilityTrack('C', 'C', {{0, 1}}, 0)), CORE::IOException);
    EXPECT_THROW(Read("C_VISIBILITY6", EncodeVisibilityTrack('C', 'C', {{0, 1}}, 2)), CORE::IOException);
}

}  // namespace
