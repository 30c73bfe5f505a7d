/*
 * Checks the numbers and matrices that place batch craters and the hole finder's model. A crater
 * word's low two bits choose both the model entry and the weight, while the ground normal and the
 * sun direction give a matrix whose rows 0 to 2 are the axes and row 3 the place. The hole finder
 * tests climb from the bare placement rule, through a controller that reads a scene's camera, to a
 * scene that loads its model from a file.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "scene/objects/scene_object.h"
#include "scene/testing/object_file_builder.h"
#include "scene/view/camera.h"
#include "scene/view/scene.h"
#include "vfs/vfs.h"
#include "world/atmosphere/hole_finder.h"
#include "world/craters/crater_models.h"
#include "world/craters/crater_registry.h"

namespace {

TEST(CraterModels, TheKindPicksTheModelAndTheWeight) {
    const std::uint32_t heavy = PackCraterPosition(10.0f, 20.0f, 3);
    // The entry is the kind plus one: 3 gives 4 and, below, 0 gives 1.
    EXPECT_EQ(CRATERS::ModelEntry(heavy), 4);
    EXPECT_EQ(REGISTERED_CRATER::WeightOfKind(static_cast<int>(heavy & 3)), 8);
    const std::uint32_t light = PackCraterPosition(10.0f, 20.0f, 0);
    EXPECT_EQ(CRATERS::ModelEntry(light), 1);
    EXPECT_EQ(REGISTERED_CRATER::WeightOfKind(static_cast<int>(light & 3)), 1);
}

TEST(CraterModels, OnFlatGroundTheBasisIsTheWorldsAndTheSunTurnsIt) {
    const VECTOR3 up{0, 0, 1};
    const MATRIX4 basis = CRATERS::GroundBasis({5, 6, 7}, up);
    EXPECT_FLOAT_EQ(basis.m[0][0], 1.0f);
    EXPECT_FLOAT_EQ(basis.m[0][1], 0.0f);
    EXPECT_FLOAT_EQ(basis.m[0][2], 0.0f);
    EXPECT_FLOAT_EQ(basis.m[1][1], 1.0f);
    EXPECT_FLOAT_EQ(basis.m[2][2], 1.0f);
    EXPECT_FLOAT_EQ(basis.m[3][0], 5.0f);
    EXPECT_FLOAT_EQ(basis.m[3][2], 7.0f);
    // Before the sky sets the sun (0, 0, 1): -5/4 pi.
    EXPECT_NEAR(CRATERS::SunTurn(up, {0, 0, 1}), -1.25f * std::numbers::pi_v<float>, 1e-5f);
    // On a slope the turned crater keeps its place and its normal, and
    // its axes stay square.
    const VECTOR3 slope{0.3f, 0.1f, 0.9f};
    const MATRIX4 m = CRATERS::BatchCraterMatrix({100, 200, 30}, slope, {0.5f, 0.5f, -0.7f});
    // The slope is deliberately not of unit length: its length is about 0.954, so row 2 must hold
    // about (0.314, 0.105, 0.943), which shows that the normal is scaled to 1 on the way.
    const float length = std::sqrt(0.3f * 0.3f + 0.1f * 0.1f + 0.9f * 0.9f);
    EXPECT_NEAR(m.m[2][0], 0.3f / length, 1e-5f);
    EXPECT_NEAR(m.m[2][2], 0.9f / length, 1e-5f);
    EXPECT_FLOAT_EQ(m.m[3][0], 100.0f);
    EXPECT_FLOAT_EQ(m.m[3][1], 200.0f);
    for (int a = 0; a < 3; ++a)
        for (int b = 0; b < 3; ++b) {
            // Each pair of axis rows is multiplied out: 1 for a row with itself, 0 for two
            // different rows.
            const float dot = m.m[a][0] * m.m[b][0] + m.m[a][1] * m.m[b][1] + m.m[a][2] * m.m[b][2];
            EXPECT_NEAR(dot, a == b ? 1.0f : 0.0f, 1e-5f) << a << b;
        }
}

TEST(HoleFinder, ShownAtFiveThousandHiddenAbove) {
    MATRIX4 local;
    // A height of exactly 5000 is still shown. The second argument becomes the scale, x is kept,
    // and the model lies 150 below the given height: 5000 - 150 = 4850.
    ASSERT_TRUE(VEX_HOLE_FINDER_CONTROLLER::Placement({10, 20, 5000.0f}, 3000.0f, local));
    EXPECT_FLOAT_EQ(local.m[0][0], 3000.0f);
    EXPECT_FLOAT_EQ(local.m[2][2], 3000.0f);
    EXPECT_FLOAT_EQ(local.m[3][0], 10.0f);
    EXPECT_FLOAT_EQ(local.m[3][2], 4850.0f);
    EXPECT_FALSE(VEX_HOLE_FINDER_CONTROLLER::Placement({10, 20, 5000.5f}, 3000.0f, local));
}

TEST(HoleFinder, TheControllerFollowsTheScenesCamera) {
    SCENE scene;
    GCPTR<CAM_PARAMS> parameters(new CAM_PARAMS);
    parameters->farDistance = 800.0f;
    MATRIX4 camera = MATRIX4::Identity;
    camera.m[3][0] = 1.0f, camera.m[3][1] = 2.0f, camera.m[3][2] = 300.0f;
    scene.SetCamera(camera, parameters.Get());
    OBJECT model;
    VEX_HOLE_FINDER_CONTROLLER controller(&scene);
    controller.Attach(model);
    EXPECT_EQ(controller.Mesh(), nullptr);  // the model has no mesh part
    EXPECT_EQ(controller.Process(model), 1);
    EXPECT_FALSE(model.IsHidden());
    // The same drop of 150 as in the bare placement: the camera's height of 300 gives 150.
    EXPECT_FLOAT_EQ(model.GetWorldMatrix(camera).m[3][2], 150.0f);
    camera.m[3][2] = 6000.0f;
    // The new height reaches the controller through the scene, so the camera is set again before
    // the next step; 6000 is above the limit of 5000.
    scene.SetCamera(camera, parameters.Get());
    controller.Process(model);
    EXPECT_TRUE(model.IsHidden());
}

}  // namespace

namespace {

TEST(HoleFinderScene, AMissingModelLeavesTheSceneEmpty) {
    VEX_HOLE_FINDER_SCENE scene("!MEM\\hole_finder\\missing.o6");
    EXPECT_EQ(scene.Model(), nullptr);
    EXPECT_EQ(scene.GetCamDependedObjects().Count(), 0);
}

TEST(HoleFinderScene, TheModelFollowsTheCameraWithItsController) {
    const std::string path = "!MEM\\hole_finder\\model.o6";
    SCENE_TESTING::OBJECT_FILE(path).Dummy("HoleMesh").Corpus(10, SCENE_TESTING::Node("HoleMesh"));
    {
        VEX_HOLE_FINDER_SCENE scene(path.c_str());
        ASSERT_NE(scene.Model(), nullptr);
        EXPECT_EQ(scene.GetCamDependedObjects().Count(), 1);
        ASSERT_EQ(scene.Model()->controllers.Count(), 1);
        const auto* controller =
            static_cast<const VEX_HOLE_FINDER_CONTROLLER*>(*scene.Model()->controllers.begin());
        EXPECT_EQ(controller->GetTypeName(), CORE::STRING("C_VEX_HF"));
        // The file's root node is itself the mesh part, so the controller's mesh and the scene's
        // model are one object.
        EXPECT_EQ(controller->Mesh(), scene.Model());
    }
    // The flush comes after the inner block, when the scene that loaded from the folder has been
    // destroyed.
    VFS::FlushFolderCaches();
}

}  // namespace
