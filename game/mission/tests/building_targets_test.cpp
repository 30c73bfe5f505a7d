/*
 * Checks how a building target is picked afresh and how it is stepped, on scenes laid out along x
 * with the player at height 500. Picking chooses a hostile scene first and then its nearest
 * standing object, while stepping walks one scene's objects and falls back to picking when that
 * scene is no longer hostile. A result carries a scene number and an object pointer, and the
 * pointer can be null though a scene was chosen.
 */
#include "mission/player/building_targets.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using MISSION_LOOP::BUILDING_TARGET;
using MISSION_LOOP::TARGET_SCENE;
using MISSION_LOOP::TARGET_VIEW;

TARGET_VIEW View() {
    TARGET_VIEW view;
    view.player = view.camera = {0.0f, 0.0f, 500.0f};
    return view;
}

// Objects start standing and take the order of objectXs, which is the order stepping follows. In
// these tests index matches the scene's place in the vector.
TARGET_SCENE Scene(int index, float x, bool hostile, std::vector<float> objectXs) {
    TARGET_SCENE scene;
    scene.index = index;
    scene.centre = {x, 0.0f, 0.0f};
    scene.hostile = hostile;
    for (float objectX : objectXs) scene.objects.push_back({nullptr, {objectX, 0.0f, 0.0f}, true});
    return scene;
}

// The positions in x of the objects a sequence of steps reaches (-1: none).
float XOf(const BUILDING_TARGET& target) {
    return target.target != nullptr ? target.target->position[0] : -1.0f;
}

}  // namespace

TEST(BuildingTargets, TheNearestHostileScenesNearestStandingObjectWithinRange) {
    std::vector<TARGET_SCENE> scenes = {Scene(0, 500.0f, false, {400.0f}),
                                        Scene(1, 2000.0f, true, {2500.0f, 1800.0f, 1700.0f}),
                                        Scene(2, 9000.0f, true, {900.0f})};
    scenes[1].objects[2].standing = false;  // the nearest is destroyed
    struct CASE {
        float range;
        int scene;
        float x;
    };
    // Scene 1 wins by its centre at 2000, although scene 2 has an object at 900. With range 1000
    // the scene stays chosen but its standing objects are out of reach, so the target is null and
    // XOf gives -1.
    const CASE cases[] = {{5000.0f, 1, 1800.0f}, {1000.0f, 1, -1.0f}, {2600.0f, 1, 1800.0f}};
    for (const CASE& c : cases) {
        const BUILDING_TARGET picked = MISSION_LOOP::PickBuildingTarget(scenes, View(), c.range);
        EXPECT_EQ(picked.scene, c.scene) << c.range;
        EXPECT_EQ(XOf(picked), c.x) << c.range << ": the friendly scene's and the far scene's objects never";
    }
    TARGET_VIEW clouded = View();
    // The player's and camera's height of 500 falls between 400 and 1000.
    clouded.cloudsType = 2;
    clouded.cloudsMin = 400;
    clouded.cloudsMax = 1000;
    EXPECT_EQ(MISSION_LOOP::PickBuildingTarget(scenes, clouded, 5000.0f).target, nullptr)
        << "inside the cloud layer nothing is picked";
}

TEST(BuildingTargets, SteppingWalksTheScenesStandingObjectsWithOneWrap) {
    std::vector<TARGET_SCENE> scenes = {Scene(0, 1000.0f, true, {1000.0f, 1100.0f, 1200.0f, 1300.0f})};
    scenes[0].objects[2].standing = false;
    BUILDING_TARGET at{0, &scenes[0].objects[0]};
    std::vector<float> forwards, backwards;
    for (int i = 0; i < 4; ++i)
        forwards.push_back(XOf(at = MISSION_LOOP::SelectBuildingTarget(scenes, at, View(), 5000.0f)));
    // 1200 is skipped as destroyed; after 1300 the walk wraps to 1000 and ends on 1100, where the
    // backward steps start.
    EXPECT_EQ(forwards, (std::vector<float>{1100.0f, 1300.0f, 1000.0f, 1100.0f}));
    for (int i = 0; i < 2; ++i)
        backwards.push_back(XOf(at = MISSION_LOOP::SelectBuildingTarget(scenes, at, View(), 5000.0f, false)));
    EXPECT_EQ(backwards, (std::vector<float>{1000.0f, 1300.0f}));

    // One standing object steps back to itself; none standing clears the target.
    std::vector<TARGET_SCENE> one = {Scene(0, 1000.0f, true, {1000.0f, 1100.0f})};
    one[0].objects[1].standing = false;
    BUILDING_TARGET only{0, &one[0].objects[0]};
    EXPECT_EQ(MISSION_LOOP::SelectBuildingTarget(one, only, View(), 5000.0f).target, &one[0].objects[0]);
    one[0].objects[0].standing = false;
    EXPECT_EQ(MISSION_LOOP::SelectBuildingTarget(one, only, View(), 5000.0f).target, nullptr);

    // A scene no longer hostile: the pick among the others.
    scenes.push_back(Scene(1, 3000.0f, true, {3000.0f}));
    // The old target still names scene 0, so the step has to give way to a fresh pick, which finds
    // scene 1.
    scenes[0].hostile = false;
    const BUILDING_TARGET picked = MISSION_LOOP::SelectBuildingTarget(scenes, at, View(), 5000.0f);
    EXPECT_EQ(picked.scene, 1);
    EXPECT_EQ(XOf(picked), 3000.0f);
}
