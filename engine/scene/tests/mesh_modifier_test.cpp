// Mesh modifiers: vertex-animation files, their timeline and the stack that
// forwards animation control.

#include "scene/meshes/mesh_modifier.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <memory>

#include "core/base/engine_clock.h"
#include "scene/records/record_factory.h"
#include "scene/testing/object_file_builder.h"
#include "scene/testing/track_builder.h"
#include "scene_test_support.h"

namespace {

using SCENE_TESTING::PutFloat;
using SCENE_TESTING::PutInt32;

// Frames at the times, each with one vertex whose x is the frame index.
std::string VertexAnimation(char after, const std::vector<float>& times, int count = -1) {
    std::string out = {'C', after};
    // A count of -1 means the real number of frames. A value from 0 up is written as it stands, so
    // a caller can make the header disagree with the data: 1000 with two times promises 998 frames
    // that never follow.
    PutInt32(out, count < 0 ? static_cast<int>(times.size()) : count);
    for (std::size_t i = 0; i < times.size(); ++i) {
        PutFloat(out, times[i]);
        PutInt32(out, 1);
        for (float value : {static_cast<float>(i), 0.0f, 0.0f, 0.0f, 0.0f, 1.0f}) PutFloat(out, value);
    }
    return out;
}

// Builds a stack record: an int32 count, then one int32 per path. The pool turns a path into the
// number the record stores, so this has to run inside an Entry callback, where the file's own pool
// is at hand.
std::string Stack(const std::vector<std::string>& paths, const SCENE_TESTING::POOL& pool) {
    std::string out;
    PutInt32(out, static_cast<int>(paths.size()));
    for (const std::string& path : paths) PutInt32(out, pool(path));
    return out;
}

// Modifiers take their time from the global engine clock, so the fixture parks it at 0 for the
// test and puts the old value back afterwards. Tests then move time by assigning to the clock.
class MeshModifierTest : public SCENE_TEST::OBJECT_FILE_TEST {
protected:
    void SetUp() override {
        OBJECT_FILE_TEST::SetUp();
        saved_ = std::exchange(g_EngineClock.time, 0.0);
    }
    void TearDown() override {
        g_EngineClock.time = saved_;
        OBJECT_FILE_TEST::TearDown();
    }
    // The caller owns the result. It is null when the entry loads as some other kind of
    // controller, which is why tests assert on it before use.
    std::unique_ptr<MESH_MODIFIER_STACK> ReadStack(const std::string& entry) {
        OBJECT_CONTROLLER* read = PATH_HASH<OBJECT_CONTROLLER*, OBJECT_CONTROLLER*, 10>::Shared().Load(
            PathOf() + "\\" + entry.c_str());
        return std::unique_ptr<MESH_MODIFIER_STACK>(dynamic_cast<MESH_MODIFIER_STACK*>(read));
    }
    // Walks the list from its head without a bounds check, so index must be below the number of
    // modifiers. The reference cast throws std::bad_cast for a modifier of another type.
    static VA_MESH_MODIFIER& Modifier(MESH_MODIFIER_STACK& stack, int index) {
        CORE::LIST<MESH_MODIFIER*>::NODE* node = stack.modifiers.First();
        while (index-- > 0) node = node->Next();
        return dynamic_cast<VA_MESH_MODIFIER&>(*node->value);
    }

    double saved_ = 0;
};

TEST_F(MeshModifierTest, TheTimelinePicksTheFramePairAndBlend) {
    File()
        .Raw("wave", "MESH_MODIFIER", "MM_VERTEXANIMATION6", VertexAnimation('C', {0, 1, 3}))
        .Entry("stack", "CONTROLLER", "C_MESH_MODIFIER_STACK6",
               [](const SCENE_TESTING::POOL& pool) { return Stack({"wave"}, pool); });
    const auto stack = ReadStack("stack");
    ASSERT_NE(stack, nullptr);
    VA_MESH_MODIFIER& wave = Modifier(*stack, 0);
    EXPECT_EQ(wave.frames->frames.Count(), 3);
    EXPECT_EQ(wave.frames->frames[2][0].position.x, 2.0f);
    // Keys are frame, next frame and blend. Time 2 lies between the frames at 1 and 3, so the
    // blend is (2 - 1) / (3 - 1) = 0.5. From the last time on, the pair stays at 2 and 3 with
    // blend 0, although 3 is one past the last frame index.
    const struct {
        double time;
        VA_HELPER_KEY key;
    } steps[] = {{0, {0, 1, 0}}, {0.5, {0, 1, 0.5f}}, {2, {1, 2, 0.5f}}, {3, {2, 3, 0}}, {7, {2, 3, 0}}};
    for (const auto& step : steps) {
        g_EngineClock.time = step.time;
        const VA_HELPER_KEY key = wave.CurrentFrames();
        EXPECT_EQ(key.frame, step.key.frame) << step.time;
        EXPECT_EQ(key.nextFrame, step.key.nextFrame) << step.time;
        EXPECT_FLOAT_EQ(key.blend, step.key.blend) << step.time;
    }
    EXPECT_EQ(stack->GetStartTime(), 0.0);
    EXPECT_EQ(stack->GetEndTime(), 3.0);
}

TEST_F(MeshModifierTest, StacksShareOneReadOfAModifierAndClonesListInReverse) {
    File()
        .Raw("a", "MESH_MODIFIER", "MM_VERTEXANIMATION6", VertexAnimation('C', {0, 1}))
        .Raw("b", "MESH_MODIFIER", "MM_VERTEXANIMATION6", VertexAnimation('C', {0, 5}))
        .Entry("one", "CONTROLLER", "C_MESH_MODIFIER_STACK6",
               [](const SCENE_TESTING::POOL& pool) {
                   return Stack({"a", "b"}, pool);
               })
        .Entry("two", "CONTROLLER", "C_MESH_MODIFIER_STACK6",
               [](const SCENE_TESTING::POOL& pool) { return Stack({"A"}, pool); });
    const auto one = ReadStack("one");
    const auto two = ReadStack("two");
    ASSERT_NE(one, nullptr);
    ASSERT_NE(two, nullptr);
    // The second stack names the modifier "A" and the first "a", so the lookup must ignore case
    // for both to hold the same frames object.
    EXPECT_EQ(Modifier(*one, 0).frames.Get(), Modifier(*two, 0).frames.Get());

    // Different times tell the two modifiers apart in the clone: its first one ends at 5, so it is
    // b, and the stack's time is b's 4.0 rather than a's 0.25.
    Modifier(*one, 0).SetTime(0.25);
    Modifier(*one, 1).SetTime(4.0);
    std::unique_ptr<OBJECT_CONTROLLER> copy(one->Clone());
    auto& clone = dynamic_cast<MESH_MODIFIER_STACK&>(*copy);
    EXPECT_EQ(clone.GetEndTime(), 5.0);
    EXPECT_EQ(Modifier(clone, 0).GetEndTime(), 5.0);
    EXPECT_DOUBLE_EQ(clone.GetTime(), 4.0);
    EXPECT_EQ(Modifier(clone, 0).enabled, 0);
}

TEST_F(MeshModifierTest, TheStackForwardsControlAndLeavesAtItsFirstStep) {
    File()
        .Raw("a", "MESH_MODIFIER", "MM_VERTEXANIMATION6", VertexAnimation('C', {0, 2}))
        .Entry("stack", "CONTROLLER", "C_MESH_MODIFIER_STACK6",
               [](const SCENE_TESTING::POOL& pool) { return Stack({"a"}, pool); });
    auto stack = ReadStack("stack");
    EXPECT_TRUE(stack->IsPlaying());
    stack->SetTime(1.5);
    EXPECT_FALSE(stack->IsPlaying());
    EXPECT_DOUBLE_EQ(stack->GetTime(), 1.5);
    // Playing resumes from the time set before: 1.5 plus one clock second at speed 2 gives 3.5.
    // That is past the end at 2, so the reported time is not clamped.
    stack->Play(2.0f);
    g_EngineClock.time = 1.0;
    EXPECT_DOUBLE_EQ(stack->GetTime(), 3.5);
    EXPECT_TRUE(stack->IsAtEnd());
    Modifier(*stack, 0).Enable();

    // The owner is declared after the stack and so is destroyed first, while the attached stack
    // still exists.
    OBJECT owner;
    owner.controllers.AddAttached(*stack, false, owner);
    owner.ProcessControllers();
    EXPECT_EQ(owner.controllers.Count(), 0);
}

TEST_F(MeshModifierTest, AnEmptyStackHasNoRange) {
    MESH_MODIFIER_STACK stack;
    // The range of an empty stack is inverted, with the largest float as start and its negative as
    // end, so code that uses the range must expect start above end.
    EXPECT_EQ(stack.GetStartTime(), 3.4028234663852886e38);
    EXPECT_EQ(stack.GetEndTime(), -3.4028234663852886e38);
    EXPECT_EQ(stack.GetTime(), 0.0);
    EXPECT_TRUE(stack.IsAtStart());
    EXPECT_FALSE(stack.IsPlaying());
}

TEST_F(MeshModifierTest, BadRecordsAreReadErrors) {
    File()
        .Raw("none", "MESH_MODIFIER", "MM_VERTEXANIMATION6", VertexAnimation('C', {}))
        .Raw("lying", "MESH_MODIFIER", "MM_VERTEXANIMATION6", VertexAnimation('C', {0, 1}, 1000))
        .Entry("s1", "CONTROLLER", "C_MESH_MODIFIER_STACK6",
               [](const SCENE_TESTING::POOL& pool) { return Stack({"none"}, pool); })
        .Entry("s2", "CONTROLLER", "C_MESH_MODIFIER_STACK6",
               [](const SCENE_TESTING::POOL& pool) { return Stack({"lying"}, pool); })
        .Entry("s3", "CONTROLLER", "C_MESH_MODIFIER_STACK6",
               [](const SCENE_TESTING::POOL& pool) { return Stack({"..\\\\outside"}, pool); })
        .Entry("s4", "CONTROLLER", "C_MESH_MODIFIER_STACK6",
               [](const SCENE_TESTING::POOL& pool) { return Stack({"missing"}, pool); })
        .Raw("s5", "CONTROLLER", "C_MESH_MODIFIER_STACK6", std::string("\xff\xff\xff\x7f", 4));
    // The five entries fail for different reasons: no frames, too few frames, a path leading out
    // of the file, a missing entry, and a stack count of 0x7FFFFFFF with nothing behind it. The
    // errors must surface while the stack is read.
    for (const char* entry : {"s1", "s2", "s3", "s4", "s5"})
        EXPECT_THROW(ReadStack(entry), CORE::IOException) << entry;
}

}  // namespace
