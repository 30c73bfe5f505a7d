// Level of detail: choosing levels by camera distance, markers, hiding,
// copies, the keyword file and the console variables.

#include "scene/view/lod.h"

#include <gtest/gtest.h>

#include <string>

#include "console/language/console_registry.h"
#include "core/runtime/factory.h"
#include "scene/objects/scene_object.h"
#include "scene/testing/bytes_stream.h"
#include "scene/view/world.h"
#include "scene_test_support.h"

namespace {

using SCENE_TEST::TEST_ROBJECT;

// A world reduced to its camera: tests move eye and clear hasCamera, and the other methods give
// fixed answers.
class CAMERA_WORLD : public WORLD {
public:
    float GetGroundHeight(const VECTOR3&) override { return 0.0f; }
    float GetGroundHeightNormal(const VECTOR3&, VECTOR3& normal, int& surface) override {
        normal = {0, 0, 1}, surface = 0;
        return 0.0f;
    }
    bool IntersectSegment(const VECTOR3&, const VECTOR3&, VECTOR3&, VECTOR3&, int&) override { return false; }
    void RenderFrame() override {}
    bool GetCameraMatrix(MATRIX4& out) const override {
        // The matrix is filled even without a camera, so a caller must go by the return value.
        out.SetTranslation(eye);
        return hasCamera;
    }
    VECTOR3 eye{0, 0, 0};
    bool hasCamera = true;
};

// A render object of the given type name.
class TYPED_ROBJECT : public TEST_ROBJECT {
public:
    // The type name is free to choose, so a test can pose as a camera or sound without the real
    // classes.
    TYPED_ROBJECT(const char* objectName, const char* type) : TEST_ROBJECT(objectName), type_(type) {}
    ROBJECT* Clone() const override { return new TYPED_ROBJECT(*this); }
    const CORE::STRING& GetTypeName() const override { return type_; }

private:
    CORE::STRING type_;
};

OBJECT MakeSource(const char* name) {
    OBJECT source;
    source.SetRenderObject(new TEST_ROBJECT(name));
    return source;
}

class LodTest : public ::testing::Test {
protected:
    // Delta and the absolute level are static and shared by all LODC objects, so each test begins
    // from known values.
    void SetUp() override {
        WORLD::SetCurrent(world_ = new CAMERA_WORLD());
        LODC::Delta() = 10.0f;
        LODC::AbsoluteLevel() = LODC::kNotChosen;
    }
    void TearDown() override {
        // Controllers are detached while their owner and the world still exist; the owner goes
        // next and the world last.
        if (owner_)
            owner_->DetachAllControllers();
        owner_.reset();
        WORLD::DestroyCurrent();
        LODC::AbsoluteLevel() = LODC::kNotChosen;
    }

    // An owner with a child of its own and levels at the distances.
    LODC& Build(std::initializer_list<float> distances) {
        // The levels point to source_, which is a member and so outlives this call. The local LODC
        // serves as a pattern only: the returned reference is to the controller in the owner's
        // list.
        owner_.reset(new OBJECT());
        own_ = owner_->AddChild(MakeSource("own"));
        LODC lodc;
        for (float distance : distances) {
            LODC::LOD level;
            level.distance = distance;
            level.source = &source_;
            lodc.levels.Add(level);
        }
        return static_cast<LODC&>(*owner_->controllers.AddAttached(lodc, false, *owner_)->value);
    }

    // -1 when only the owner's own child shows, else the shown level.
    int ShownAt(float distance) {
        // The owner sits at the origin, so an eye at (distance, 0, 0) is exactly that far away.
        world_->eye = {distance, 0, 0};
        owner_->ProcessControllers();
        LODC& lodc = static_cast<LODC&>(*owner_->controllers.First()->value);
        // The value -2 means that nothing shows yet, and the first visible level replaces it.
        // Anything visible beyond that gives 99: with the own child shown and level 0 visible, -1
        // becomes 99.
        int shown = own_->IsHidden() ? -2 : -1;
        for (int i = 0; i < lodc.levels.Count(); ++i)
            if (!lodc.levels[i].child->IsHidden())
                shown = shown == -2 ? i : 99;
        return shown;
    }

    CAMERA_WORLD* world_ = nullptr;
    OBJECT source_ = MakeSource("level");
    OBJECT_HOLDER owner_;
    OBJECT* own_ = nullptr;
};

// A level is entered at its distance but left only 10 below it. So 95 keeps level 0 and 85 drops
// it; 295 keeps level 1 and 289 falls back to level 0.
TEST_F(LodTest, LevelsFollowTheDistanceWithHysteresis) {
    Build({100, 300});
    const struct {
        float distance;
        int shown;
    } steps[] = {{150, 0}, {95, 0}, {85, -1}, {105, 0}, {350, 1}, {295, 1}, {289, 0}};
    for (const auto& step : steps) EXPECT_EQ(ShownAt(step.distance), step.shown) << step.distance;
}

// At 400 the distance alone gives level 1. The values 0 and -1 override it, -1 meaning the own
// child, while 5 and -666 are out of range and leave the distance to decide.
TEST_F(LodTest, TheAbsoluteLevelOverridesTheDistanceWhenInRange) {
    Build({100, 300});
    const struct {
        int absolute;
        int shown;
    } cases[] = {{0, 0}, {-1, -1}, {5, 1}, {-666, 1}, {1, 1}};
    for (const auto& c : cases) {
        LODC::AbsoluteLevel() = c.absolute;
        EXPECT_EQ(ShownAt(400), c.shown) << c.absolute;
    }
}

TEST_F(LodTest, WithoutAWorldOrCameraTheLevelIsKept) {
    Build({100});
    EXPECT_EQ(ShownAt(150), 0);
    world_->hasCamera = false;
    // At 10 the own child would be due, but without a camera the level chosen at 150 stays.
    EXPECT_EQ(ShownAt(10), 0);
    WORLD::DestroyCurrent();
    // ShownAt is no use from here on, as it writes to the world just destroyed. The controller
    // must stay in the list and not ask for removal.
    owner_->ProcessControllers();
    EXPECT_FALSE(owner_->controllers.First()->value == nullptr);
}

TEST_F(LodTest, LevelChildrenAreMarked) {
    LODC& lodc = Build({100, 300});
    // One child is the owner's own and two were added for the levels. Markers count from 1, so
    // index 0 carries "$LOD 1$".
    ASSERT_EQ(owner_->GetChildCount(), 3);
    EXPECT_STREQ(lodc.levels[0].child->robject->name.c_str(), "$LOD 1$");
    EXPECT_STREQ(lodc.levels[1].child->robject->name.c_str(), "$LOD 2$");
    EXPECT_STREQ(lodc.levels[1].child->robject->GetTypeName().c_str(), "RLODDUMMY");
    EXPECT_EQ(dynamic_cast<RLODDUMMY*>(lodc.levels[1].child->robject)->level, 2);
}

// Hiding the level's child as a whole would also take the camera or sound with it. The child stays
// visible and only its other render objects get an entry in their hide sets.
TEST_F(LodTest, ALevelHoldingACameraOrSoundHidesOnlyItsOtherRenderObjects) {
    for (const char* kept : {"RCAMERA", "RSOUND"}) {
        // A fresh source for each pass, or the second would still hold the children of the first.
        source_ = MakeSource("level");
        source_.AddChild(OBJECT())->SetRenderObject(new TYPED_ROBJECT("eye", kept));
        source_.AddChild(MakeSource("wing"));
        LODC& lodc = Build({100});
        // The result is ignored: the level's child is never hidden here, so together with the own
        // child ShownAt would give 99.
        ShownAt(50);  // the owner's own child shows
        OBJECT* child = lodc.levels[0].child;
        EXPECT_FALSE(child->IsHidden()) << kept;
        EXPECT_TRUE(child->children.First()->value->robject->hideSet.IsEmpty()) << kept;
        EXPECT_FALSE(child->children.Last()->value->robject->hideSet.IsEmpty()) << kept;
        ShownAt(150);
        EXPECT_TRUE(child->children.Last()->value->robject->hideSet.IsEmpty()) << kept;
        EXPECT_TRUE(own_->IsHidden());
        // The next Build replaces the owner, so its controllers are detached first, as in
        // TearDown.
        owner_->DetachAllControllers();
    }
}

// A copied level cannot go on using the original's child. Attaching finds the copy's own children
// by the level number in their markers, and the count of 3 shows that no new ones are added.
TEST_F(LodTest, ACopiedTreeRebindsItsLevelsThroughTheMarkers) {
    Build({100, 300});
    OBJECT_HOLDER copy(new OBJECT(*owner_));
    copy->AttachControllers();
    const LODC& lodc = static_cast<const LODC&>(*copy->controllers.First()->value);
    ASSERT_EQ(copy->GetChildCount(), 3);
    for (int i = 0; i < 2; ++i) {
        ASSERT_NE(lodc.levels[i].child, nullptr);
        EXPECT_EQ(lodc.levels[i].child->parent, copy.get());
        EXPECT_EQ(dynamic_cast<RLODDUMMY*>(lodc.levels[i].child->robject)->level, i + 1);
    }
    copy->DetachAllControllers();
}

// Each LODC counts, clones included. The first one registers the console variables and the last
// one to go removes them.
TEST_F(LodTest, TheConsoleVariablesLiveWhileAnyControllerDoes) {
    const int before = LODC::LiveCount();
    {
        LODC one;
        std::unique_ptr<OBJECT_CONTROLLER> two(one.Clone());
        EXPECT_EQ(LODC::LiveCount(), before + 2);
        EXPECT_NE(CONSOLE::FindVariable("lodc_delta"), nullptr);
        EXPECT_NE(CONSOLE::FindVariable("lodc_sabsolutelod"), nullptr);
    }
    EXPECT_EQ(LODC::LiveCount(), before);
    // Controllers alive from elsewhere would keep the variables registered, so their absence is
    // checked only when there were none.
    if (before == 0) {
        EXPECT_EQ(CONSOLE::FindVariable("lodc_delta"), nullptr);
        EXPECT_EQ(CONSOLE::FindVariable("lodc_sabsolutelod"), nullptr);
    }
}

// The result is null if the factory made something other than a LODC.
std::unique_ptr<LODC> ReadLod(const std::string& text) {
    GCPTR<VFS::ISTREAM> stream(new SCENE_TESTING::BYTES_ISTREAM(text, std::vector<std::string>()));
    return std::unique_ptr<LODC>(dynamic_cast<LODC*>(
        static_cast<OBJECT_CONTROLLER*>(CORE::CreateObject("CONTROLLER", "C_LOD", stream))));
}

// A pair needs both a name and a distance above zero. VisDist2 = 0 ends the list, so the complete
// third pair is dropped as well and one level remains.
TEST(LodFileTest, LevelsEndAtTheFirstIncompletePair) {
    const auto lodc = ReadLod(
        "VisDist1 = 100\r\nName1 = \"lod1.o6\"\r\nVisDist2 = 0\r\nName2=\"b\"\r\n"
        "VisDist3 = 300\r\nName3 = \"c\"\r\n");
    ASSERT_NE(lodc, nullptr);
    ASSERT_EQ(lodc->levels.Count(), 1);
    EXPECT_EQ(lodc->levels[0].distance, 100.0f);
    EXPECT_STREQ(lodc->levels[0].name.c_str(), "lod1.o6");
    // Reading a file creates no children; they come when the controller is attached.
    EXPECT_EQ(lodc->levels[0].child, nullptr);
    EXPECT_EQ(ReadLod("Name1 = \"a\"")->levels.Count(), 0);
    EXPECT_EQ(ReadLod("visdist1 200\nname1 'a'\nVisDist2 300\nName2 'b'")->levels.Count(), 2);
}

}  // namespace

namespace {

TEST(LodFileDeathTest, ALevelFileOutsideTheDataIsFatal) {
    // The level has a name and no source, so attaching must fetch the file, and the path that
    // climbs out with ".." ends the child process with code 3.
    EXPECT_EXIT(
        {
            OBJECT owner;
            LODC lodc;
            LODC::LOD level;
            level.distance = 100;
            level.name = "..\\outside.o6";
            lodc.levels.Add(level);
            owner.controllers.AddAttached(lodc, false, owner);
        },
        ::testing::ExitedWithCode(3), "outside");
}

}  // namespace
