/*
 * Checks two things that camera controllers share: the cm_ console variables, which exist while at
 * least one controller does, and the list of attached controllers. Both start empty, so a
 * controller left alive by another test would break these.
 */
#include "scene/controllers/camera_controller.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "console/language/console_registry.h"
#include "scene/objects/scene_object.h"

namespace {

class TEST_CAMERA : public CAM_CONTROLLER {
public:
    int Process(OBJECT&) override { return 1; }
    OBJECT_CONTROLLER* Clone() const override { return new TEST_CAMERA(*this); }
    const CORE::STRING& GetTypeName() const override {
        static const CORE::STRING name("TEST_CAMERA");
        return name;
    }
};

TEST(CameraController, MotionVariablesLiveWithTheCameraControllers) {
    EXPECT_EQ(CONSOLE::FindVariable("cm_turndown"), nullptr);
    auto first = std::make_unique<TEST_CAMERA>();
    ASSERT_NE(CONSOLE::FindVariable("cm_moveleft"), nullptr);
    CONSOLE::FindVariable("cm_bankleft")->Invoke("2.5");
    auto second = std::make_unique<TEST_CAMERA>();
    first.reset();
    // The first camera is gone, but the second keeps all twelve variables registered.
    EXPECT_EQ(CONSOLE::FindVariables("cm_*").Count(), 12);
    EXPECT_EQ(second->GetTypeId(), -1);
    second.reset();
    EXPECT_EQ(CONSOLE::FindVariables("cm_*").Count(), 0);
    TEST_CAMERA again;
    // The value set through the first camera outlives the variables' removal and returns with
    // them.
    EXPECT_EQ(std::stod(CONSOLE::FindVariable("cm_bankleft")->GetValue().c_str()), 2.5);
}

TEST(CameraController, AttachedTwiceIsListedTwiceAndOneDetachRemovesBoth) {
    std::unique_ptr<OBJECT> owner(new OBJECT);
    TEST_CAMERA a, b;
    a.Attach(*owner);
    b.Attach(*owner);
    a.Attach(*owner);
    EXPECT_EQ(CAM_CONTROLLER::Attached().Count(), 3);
    // The list was a, b, a; one detach takes out both entries of a and leaves b.
    a.OnDetach(*owner);
    ASSERT_EQ(CAM_CONTROLLER::Attached().Count(), 1);
    EXPECT_EQ(CAM_CONTROLLER::Attached()[0], &b);
    b.OnDetach(*owner);
    EXPECT_EQ(CAM_CONTROLLER::Attached().Count(), 0);
}

}  // namespace
