/*
 * Checks the controller that moves the take-off arrow's scene object. Each ProcessControllers call
 * reads a frame from the source, sets the object's local matrix from the camera and take-off
 * direction, and hides or shows it by view and frame time.
 */
#include "cockpit/displays/takeoff_arrow_object.h"

#include <gtest/gtest.h>

#include "cockpit/displays/takeoff_arrow.h"
#include "scene/objects/scene_object.h"

namespace {

struct FRAME_SOURCE : COCKPIT::ARROW_SOURCE {
    COCKPIT::ARROW_FRAME frame;
    bool seen = true;
    bool ReadArrowFrame(COCKPIT::ARROW_FRAME& out) const override {
        // The frame is written even when the result is false, so the controller must go by the
        // result.
        out = frame;
        return seen;
    }
};

TEST(TakeOffArrowObject, StandsAlongTheRunwayAndBlinksOnlyFromThePilotsEye) {
    // Declared before the arrow, so the source outlives the controller that holds its address.
    FRAME_SOURCE source;
    source.frame.camera.m[3][0] = 100.0f;
    source.frame.takeOffDirection = {1.0f, 0.0f, 0.0f};
    source.frame.pilotEyeView = true;
    source.frame.frameTime = 0;
    OBJECT arrow;
    arrow.controllers.AddAttached(COCKPIT::ARROW3D_DRAW_CNTRL(&source), false, arrow);
    arrow.ProcessControllers();
    const MATRIX4 expected = COCKPIT::ArrowMatrix(source.frame.camera, source.frame.takeOffDirection);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) EXPECT_FLOAT_EQ(arrow.localMatrix.m[r][c], expected.m[r][c]);
    EXPECT_FALSE(arrow.IsHidden());
    source.frame.frameTime = 200;  // the off half of the blink
    arrow.ProcessControllers();
    EXPECT_TRUE(arrow.IsHidden());
    // Time 400 is in the lit half of the blink, so only the outside view can hide the arrow here.
    source.frame.frameTime = 400;
    source.frame.pilotEyeView = false;  // an outside view
    arrow.ProcessControllers();
    EXPECT_TRUE(arrow.IsHidden());
    // Without a frame to follow it stays as it was.
    source.seen = false;
    source.frame.camera.m[3][0] = -500.0f;
    arrow.ProcessControllers();
    EXPECT_FLOAT_EQ(arrow.localMatrix.m[3][0], expected.m[3][0]);
    EXPECT_EQ(arrow.controllers.Count(), 1);
}

}  // namespace
