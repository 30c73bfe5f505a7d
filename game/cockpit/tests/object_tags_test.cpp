/*
 * Places name tags for planes and tanks from a described subject and checks the text, the position
 * and whether a tag or padlock appears. Most tests start from the same plane and change the one
 * property that matters. PlaceObjectTag works out the result, DrawObjectTag is used where the tag
 * is drawn as well, and the last test collects markers for objects too small or distant to see.
 */
#include "cockpit/displays/object_tags.h"

#include <gtest/gtest.h>

#include "screen2d/testing/recording_screen_manager.h"

namespace {

using COCKPIT::TAG_SETTINGS;
using COCKPIT::TAG_SUBJECT;
using SCREEN2D_TESTING::RECORDING_SCREEN_MANAGER;

// The three anchors share x = 400 but differ in y, 280, 290 and 300, so a tag's height tells which
// one it was placed from. The view scale times 400 gives the size in pixels.
TAG_SUBJECT Plane(float distance, float viewScale) {
    TAG_SUBJECT s;
    s.plane = true;
    s.distance = distance;
    s.viewScale = viewScale;
    s.text = "Bob";
    s.topAnchor = {400.0f, 280.0f};
    s.sizeAnchor = {400.0f, 290.0f};
    s.centre = {400.0f, 300.0f};
    return s;
}

TEST(ObjectTags, AFarPlaneOfFivePixelsOrLessGetsAPointingTag) {
    RECORDING_SCREEN_MANAGER screen;
    TAG_SETTINGS settings;
    // 5 pixels on an 800-pixel screen: 5 / 400.
    const auto small = COCKPIT::DrawObjectTag(screen, Plane(1000.0f, 5.0f / 400.0f), settings);
    ASSERT_TRUE(small.text);
    EXPECT_EQ(small.shown, "<Bob");
    // Half of the 5 pixels, cut to 2, puts the tag at the plane's right edge.
    EXPECT_EQ(small.x, 400 + 2);
    EXPECT_EQ(small.y, 300 - 3 - 5) << "beside the model position";
    // Six pixels: not yet pointing, one below the size anchor.
    const auto six = COCKPIT::PlaceObjectTag(screen, Plane(1000.0f, 6.0f / 400.0f), settings);
    EXPECT_EQ(six.shown, "Bob");
    EXPECT_EQ(six.y, 291);
    // Wide enough for its text: centred above the plane.
    const auto near = COCKPIT::PlaceObjectTag(screen, Plane(1000.0f, 40.0f / 400.0f), settings);
    // "Bob" is 24 pixels wide, less than the plane's 40, so it is centred by going back 12. The
    // text is 10 high and ends at the top anchor.
    EXPECT_EQ(near.x, 400 - 12);
    EXPECT_EQ(near.y, 280 - 10);
}

TEST(ObjectTags, APlaneOnTheRunwayIsTaggedAboveItLikeAGroundUnit) {
    RECORDING_SCREEN_MANAGER screen;
    TAG_SUBJECT s = Plane(1000.0f, 1.0f / 400.0f);
    // State 0 is the plane on the ground. At one pixel it would get the pointing tag in the air.
    s.motionState = 0;
    const auto placed = COCKPIT::PlaceObjectTag(screen, s, TAG_SETTINGS{});
    EXPECT_EQ(placed.shown, "Bob");
    EXPECT_EQ(placed.x, 400 - 12);
    EXPECT_EQ(placed.y, 270);
}

TEST(ObjectTags, RangesFlagsAndThePadlock) {
    RECORDING_SCREEN_MANAGER screen;
    TAG_SETTINGS settings;
    settings.pilotEyeView = true;
    // Cases lie just inside and outside the ranges: 3000 for the text with flag 1, 40000 with
    // 0x801 and 5000 for the padlock. At 4000 the padlock shows without the text, and with no
    // flags a near padlock target still gets both.
    struct CASE {
        float distance;
        std::uint32_t flags;
        bool padlockTarget;
        bool text, padlock;
    } cases[] = {
        {2999.0f, 1, false, true, false},      {3001.0f, 1, false, false, false},
        {4000.0f, 1, true, false, true},       {5001.0f, 1, true, false, false},
        {39000.0f, 0x801, false, true, false}, {40001.0f, 0x801, false, false, false},
        {100.0f, 0, false, false, false},      {100.0f, 0, true, true, true},
    };
    for (const CASE& c : cases) {
        settings.tagFlags = c.flags;
        TAG_SUBJECT s = Plane(c.distance, 0.1f);
        s.padlockTarget = c.padlockTarget;
        const auto placed = COCKPIT::PlaceObjectTag(screen, s, settings);
        EXPECT_EQ(placed.text, c.text) << c.distance << " flags " << c.flags;
        EXPECT_EQ(placed.padlock, c.padlock) << c.distance << " flags " << c.flags;
    }
    // The camera's own plane in the cockpit, and one hidden by clouds, get nothing.
    settings.tagFlags = 1;
    TAG_SUBJECT own = Plane(10.0f, 0.1f);
    // Works together with pilotEyeView, set at the top of this test.
    own.cameraObject = true;
    EXPECT_FALSE(COCKPIT::PlaceObjectTag(screen, own, settings).text);
    TAG_SUBJECT clouded = Plane(10.0f, 0.1f);
    clouded.hiddenByClouds = true;
    EXPECT_FALSE(COCKPIT::PlaceObjectTag(screen, clouded, settings).text);
    TAG_SUBJECT behind = Plane(10.0f, 0.1f);
    behind.viewZ = -0.1f;
    EXPECT_FALSE(COCKPIT::PlaceObjectTag(screen, behind, settings).text);
}

TEST(ObjectTags, ATextOverTheTopEdgeByHalfItsHeightMovesDown) {
    RECORDING_SCREEN_MANAGER screen;
    TAG_SUBJECT s = Plane(1000.0f, 0.2f);
    s.topAnchor = {400.0f, 6.0f};
    // 6 - 10 = -4 is over the edge by less than half of the 10 pixels, so the text moves to 0.
    // From 4 it would be -6, which is too much.
    EXPECT_EQ(COCKPIT::PlaceObjectTag(screen, s, TAG_SETTINGS{}).y, 0);
    s.topAnchor = {400.0f, 4.0f};
    EXPECT_EQ(COCKPIT::PlaceObjectTag(screen, s, TAG_SETTINGS{}).y, -6) << "more than half: left as it is";
}

TEST(ObjectTags, MarkersForPlanesTooSmallAndTanksOfOnePixel) {
    COCKPIT::DISTANT_MARKERS markers;
    TAG_SETTINGS settings;
    // Below the limit of 0.005 the model is not drawn, so a plane at 0.004 gets a marker.
    markers.AddPlane(Plane(5000.0f, 0.004f), false, 0.005f, settings);
    markers.AddPlane(Plane(5000.0f, 0.006f), false, 0.005f, settings);  // its model is drawn
    markers.AddPlane(Plane(7000.0f, 0.004f), false, 0.005f, settings);  // beyond the fighter range
    markers.AddPlane(Plane(7000.0f, 0.004f), true, 0.005f, settings);   // a bomber
    TAG_SUBJECT tank;
    tank.distance = 100.0f;
    tank.viewScale = 1.0f / 400.0f;
    markers.AddTank(tank, settings);
    tank.viewScale = 3.0f / 400.0f;
    markers.AddTank(tank, settings);
    // Three markers remain, the near plane, the bomber and the one-pixel tank, each with six
    // vertices, as for two triangles.
    ASSERT_EQ(markers.Vertices().Count(), 3 * 6);
    EXPECT_EQ(markers.Vertices()[0].color, COCKPIT::kMarkerColour);
    // The marker is 0.005 wide, not the plane's own 0.004.
    EXPECT_FLOAT_EQ(markers.Vertices()[1].x - markers.Vertices()[0].x, 0.005f);
}

}  // namespace
