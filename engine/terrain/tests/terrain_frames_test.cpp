// The terrain's frame passes in a scene: square models with levels of
// detail, shadow copies, placed objects by distance and tag, the render
// switches, the undo of a frame and the console variables.

#include <gtest/gtest.h>

#include <cmath>

#include <set>
#include <string>
#include <utility>

#include "console/language/console_registry.h"
#include "core/base/engine_clock.h"
#include "render/frontend/render_variables.h"
#include "render/shaders/standard_material.h"
#include "scene/meshes/mesh.h"
#include "scene/view/lod.h"
#include "scene/view/scene.h"
#include "terrain/ground_mesh.h"
#include "terrain/terrain.h"
#include "terrain_test_support.h"

namespace {

// Gives each test an empty scene, a fresh folder with one small model, and a terrain that the test
// makes itself. Tests usually fill squares through Place, run Frame, then look at the scene's two
// object lists and the terrain's activated cells.
class TerrainFramesTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = TERRAIN_TEST::FreshFolder();
        model_ = TERRAIN_TEST::PutDummyModel(folder_, "house.o6");
    }
    // Takes the terrain's objects out of the scene while both still exist. The render and terrain
    // variables are global to the process, so they are set back here or later tests would start
    // with changed values. The terrain may be null, as one test frees it itself.
    void TearDown() override {
        if (terrain_)
            terrain_->UndoFrame(scene_);
        RENDER::GetRenderVariables().terrain = 1;
        RENDER::GetRenderVariables().objects = 1;
        GetTerrainVariables() = OTERRAIN_VARIABLES();
    }

    // A w x h terrain of 100-unit squares whose main and shadow squares all
    // show the one flat mesh.
    void MakeTerrain(int w, int h) {
        terrain_ = TERRAIN_TEST::MakeTerrain(w, h, 100.0f, 2, 2, folder_);
        TERRAIN_TEST::PutFlatMesh(folder_ + "flat.msh", {{0, 0, 50, 0}});
        // Shadow squares take their meshes from the shadow folder, so the same name has to exist
        // in both places.
        TERRAIN_TEST::PutFlatMesh(folder_ + "shadow\\flat.msh", {{0, 0, 50, 0}});
        for (auto* squares : {&terrain_->squares, &terrain_->shadowSquares})
            for (OTERRAIN::SQUARE& square : *squares) square.meshes.Add("flat.msh");
    }

    // The position is in terrain coordinates and is not checked against the square, so the caller
    // must pass a pair that fits: square 1 of a row covers x from 100 to 200. Objects with flags 1
    // enter the scene's ordinary list, those with 0 the camera-dependent one. The returned
    // reference lets a test add tags before the first frame.
    OTERRAIN::TW_OBJECT& Place(int square, float x, float y, int flags = 0) {
        auto* object = new OTERRAIN::TW_OBJECT();
        object->modelPath = model_.c_str();
        object->matrix.m[3][0] = x;
        object->matrix.m[3][1] = y;
        object->flags = flags;
        terrain_->squares[square].objects.PushBack(object);
        return *object;
    }

    // Runs one whole camera pass. It first takes back what the previous pass put into the scene,
    // so calls can follow one another without an UndoFrame between them.
    void Frame(const VECTOR3& position, const VECTOR3& view, float farDistance) {
        terrain_->ProcessCamera(scene_, TERRAIN_TEST::CameraMatrix(position, view),
                                TERRAIN_TEST::CameraParameters(1.0f, farDistance).Get());
    }

    SCENE scene_;
    std::string folder_;
    std::string model_;
    // Declared after the scene, so it is destroyed before it.
    std::unique_ptr<OTERRAIN> terrain_;
};

// Square 0 gets three meshes and so two levels beyond the finest; square 1 keeps one mesh and gets
// no LODC at all.
TEST_F(TerrainFramesTest, LevelsOfDetailComeFromTheDistancesAtBuildingTime) {
    MakeTerrain(2, 1);
    TERRAIN_TEST::PutFlatMesh(folder_ + "mid.msh", {{0, 0, 50, 0}});
    TERRAIN_TEST::PutFlatMesh(folder_ + "far.msh", {{0, 0, 50, 0}});
    OTERRAIN::SQUARE& layered = terrain_->squares[0];
    layered.meshes.Add("mid.msh");
    layered.meshes.Add("far.msh");
    GetTerrainVariables().lodDistances[0] = 700;
    layered.BuildModel(terrain_->folder);
    // Changed after square 0 was built: its level must still say 700.
    GetTerrainVariables().lodDistances[0] = 900;
    terrain_->squares[1].BuildModel(terrain_->folder);

    OBJECT& root = *layered.model;
    EXPECT_STREQ(root.robject->name.c_str(), "Ter Square Root");
    const LODC* lod = nullptr;
    int intersect = 0;
    for (OBJECT_CONTROLLER* controller : root.controllers) {
        // Keeps the first LODC met, while the collision controllers are counted, because exactly
        // one is expected.
        lod = lod ? lod : dynamic_cast<const LODC*>(controller);
        intersect += dynamic_cast<INTERSECT_CONTROLLER*>(controller) != nullptr;
    }
    ASSERT_NE(lod, nullptr);
    ASSERT_EQ(lod->levels.Count(), 2);
    EXPECT_EQ(lod->levels[0].distance, 700.0f);
    // The test never sets lodDistances[1], so this is the value OTERRAIN_VARIABLES starts with.
    EXPECT_EQ(lod->levels[1].distance, 2000.0f);
    EXPECT_EQ(intersect, 1);
    EXPECT_EQ(root.GetChildCount(), 3);  // the finest level and the two level objects
    // The centre of the first 100-unit square.
    EXPECT_EQ(root.localMatrix.m[3][0], 50.0f);

    OBJECT& single = *terrain_->squares[1].model;
    // With one mesh the root draws it itself, so it has no children, and the collision data is its
    // only controller.
    EXPECT_NE(dynamic_cast<RMESH*>(single.robject), nullptr);
    EXPECT_EQ(single.controllers.Count(), 1);
    EXPECT_EQ(single.GetChildCount(), 0);
}

// The squares' meshes are ground meshes, at every level and in their
// clones: each draw has the terrain-pass flag on and leaves it as it was.
TEST_F(TerrainFramesTest, SquareMeshesDrawAsTheGround) {
    MakeTerrain(2, 1);
    TERRAIN_TEST::PutFlatMesh(folder_ + "near.msh", {{0, 0, 50, 0}});
    TERRAIN_TEST::PutFlatMesh(folder_ + "far.msh", {{0, 0, 50, 0}});
    terrain_->squares[0].meshes.Add("near.msh");
    terrain_->squares[0].meshes.Add("far.msh");
    terrain_->squares[0].BuildModel(terrain_->folder);
    terrain_->squares[1].BuildModel(terrain_->folder);
    const OBJECT& layered = *terrain_->squares[0].model;
    ASSERT_GE(layered.GetChildCount(), 1);
    // BuildModel adds the finest level before the LODC adds its level objects, so it is the first
    // child.
    EXPECT_NE(dynamic_cast<TERRAIN_GROUND_MESH*>(layered.children.First()->value->robject), nullptr)
        << "the finest level";
    auto* single = dynamic_cast<TERRAIN_GROUND_MESH*>(terrain_->squares[1].model->robject);
    ASSERT_NE(single, nullptr);
    std::unique_ptr<ROBJECT> clone(single->Clone());
    EXPECT_NE(dynamic_cast<TERRAIN_GROUND_MESH*>(clone.get()), nullptr);
    // Starting from both values tells restoring the flag apart from merely clearing it.
    for (int before : {0, 1}) {
        RENDER::SetTerrainPassFlag(before);
        int wants = 0;
        single->PrepareDraw(&wants);
        single->Render();
        EXPECT_EQ(RENDER::GetTerrainPassFlag(), before);
    }
    // TearDown does not touch this flag, so it is cleared here for the tests that follow.
    RENDER::SetTerrainPassFlag(0);
}

TEST_F(TerrainFramesTest, BeyondTheBoxEachShadowSquareIsShownOnceAtItsFirstCell) {
    MakeTerrain(1, 1);
    Frame({50, 50, 500}, {0, 0, -1}, 180);  // the footprint spans about 3 x 3 squares
    EXPECT_EQ(terrain_->activatedMain.Count(), 1);
    // The cells around the box all map to the single shadow square, yet it may be shown only once
    // because it has only one model to place.
    EXPECT_EQ(terrain_->activatedShadow.Count(), 1);
    EXPECT_EQ(scene_.GetCamDependedObjects().Count(), 2);
    const MATRIX4& copy = terrain_->shadowSquares[0].model->localMatrix;
    // The copy must not lie on the main square, whose centre is (50, 50).
    EXPECT_FALSE(copy.m[3][0] == 50.0f && copy.m[3][1] == 50.0f);
    // Adding 1000 keeps the operand positive, since % of a negative number is not positive in C++:
    // a copy at -50 gives 950 % 100 = 50, one at 150 gives 1150 % 100 = 50. Both are centres of
    // cells.
    EXPECT_EQ(static_cast<int>(copy.m[3][0] + 1000.0f) % 100, 50);
    EXPECT_EQ(static_cast<int>(copy.m[3][1] + 1000.0f) % 100, 50);

    // The next frame starts from an empty scene again.
    Frame({50, 50, 500}, {0, 0, -1}, 180);
    EXPECT_EQ(scene_.GetCamDependedObjects().Count(), 2);
}

// The small map's camera over a terrain narrower than its view (terrain 1:
// 8 x 8 squares of 1024, straight down from 24000 with the far plane 14000
// below the ground): the far face reaches beyond the ground's footprint, so
// most shadow squares are first reached there, out of sight; only 16 land
// in the view, a strip along its left edge in the copy left of the box.
TEST_F(TerrainFramesTest, TheMapCameraShowsTheShadowCopiesItReachesFirst) {
    terrain_ = TERRAIN_TEST::MakeTerrain(8, 8, 1024.0f, 2, 2, folder_);
    TERRAIN_TEST::PutFlatMesh(folder_ + "shadow\\flat.msh", {{0, 0, 50, 0}});
    TERRAIN_TEST::PutFlatMesh(folder_ + "flat.msh", {{0, 0, 50, 0}});
    for (auto* squares : {&terrain_->squares, &terrain_->shadowSquares})
        for (OTERRAIN::SQUARE& square : *squares) square.meshes.Add("flat.msh");
    const float height = 24000.0f, scale = 1.0f / 0.41421356f;
    const VECTOR3 eye{2096.0f, 3436.0f, height};
    MATRIX4 camera = MATRIX4::Identity;  // rows: right, screen down (-y), forward (down)
    // Two axes are turned round, which keeps the matrix a rotation and not a mirror image.
    camera.m[1][1] = -1.0f, camera.m[2][2] = -1.0f;
    camera.m[3][0] = eye.x, camera.m[3][1] = eye.y, camera.m[3][2] = eye.z;
    GCPTR<CAM_PARAMS_PROJECTED> parameters = TERRAIN_TEST::CameraParameters(1.0f, height + 14000.0f);
    parameters->scale = scale;
    terrain_->ProcessCamera(scene_, camera, parameters.Get());
    // All 8 x 8 shadow squares are used, each at one place, whether or not that place is in view.
    EXPECT_EQ(terrain_->activatedShadow.Count(), 64);
    // Half the width of the view at height 0: 24000 * 0.41421356 is about 9941, so the view runs
    // in x from about -7845 to 12037.
    const float half = height / scale;
    int seen = 0;
    for (const OTERRAIN::SQUARE& square : terrain_->shadowSquares) {
        const float x = square.model->localMatrix.m[3][0], y = square.model->localMatrix.m[3][1];
        if (std::fabs(x - eye.x) > half || std::fabs(y - eye.y) > half)
            continue;
        ++seen;
        // The limit is about -7845 + 3072 = -4773. In the copy left of the box, the column centres
        // -7680, -6656 and -5632 lie below it, and the next one, -4608, does not.
        EXPECT_LT(x, eye.x - half + 3.0f * 1024.0f) << y;  // the view's first three columns
    }
    EXPECT_EQ(seen, 16);
}

TEST_F(TerrainFramesTest, LookingDownActivatesTheSquaresUnderTheFootprint) {
    MakeTerrain(8, 8);
    // 150 units around (400, 400) span 250 to 550, which are cells 2 to 5 on both axes. The far
    // distance is much shorter than the camera's height, so the squares are chosen by the view's
    // outline in plan, not by what it reaches in depth.
    Frame({400, 400, 1000}, {0, 0, -1}, 150);  // the frustum seen from above: 150 units around
    std::set<std::pair<int, int>> cells;
    for (const OTERRAIN::V2& cell : terrain_->activatedMain) cells.insert({cell.x, cell.y});
    EXPECT_TRUE(cells.count({4, 4}) && cells.count({2, 2}) && cells.count({5, 5}));
    EXPECT_FALSE(cells.count({0, 0}) || cells.count({7, 7}));
    // The outline stays inside the 800 x 800 box, so no copies are needed.
    EXPECT_TRUE(terrain_->activatedShadow.IsEmpty());
}

// The camera stands at x = 50 and looks along +x, so an object's distance d is x - 50, negative
// behind it. Both limits exclude their own value: 100 and -20 are hidden, while 0 and 99 are
// shown.
TEST_F(TerrainFramesTest, ObjectsAtTheHideDistancesAreNotShown) {
    MakeTerrain(4, 1);
    GetTerrainVariables().forwardHideObjectDistance = 100;
    GetTerrainVariables().backwardHideObjectDistance = -20;
    // Keeps the squares themselves out of the scene, so the counts below are of placed objects
    // alone.
    RENDER::GetRenderVariables().terrain = 0;
    Place(0, 50, 50);      // d = 0
    Place(1, 150, 50);     // d = 100: at the forward distance
    Place(1, 149, 50, 1);  // d = 99, an ordinary scene object
    Place(0, 30, 50);      // d = -20: at the backward distance
    Frame({50, 50, 0}, {1, 0, 0}, 1000);
    EXPECT_EQ(scene_.GetCamDependedObjects().Count(), 1);
    EXPECT_EQ(scene_.GetObjects().Count(), 1);
    // The hidden objects have models too: building goes by square, and distance only decides what
    // is shown.
    for (OTERRAIN::SQUARE& square : terrain_->squares)
        for (OTERRAIN::TW_OBJECT* object : square.objects) EXPECT_NE(object->model, nullptr);
}

// The first frame builds only the plain object and leaves the square unfinished, so a later frame
// tries again and finds the tag enabled.
TEST_F(TerrainFramesTest, TaggedObjectsWaitForTheirTag) {
    MakeTerrain(1, 1);
    OTERRAIN::TW_OBJECT& tagged = Place(0, 50, 50);
    tagged.tags.Add("night");
    OTERRAIN::TW_OBJECT& plain = Place(0, 60, 50);
    Frame({50, 50, 100}, {0, 0, -1}, 1000);
    EXPECT_EQ(tagged.model, nullptr);
    EXPECT_NE(plain.model, nullptr);
    terrain_->enabledTags.Add("night");
    Frame({50, 50, 100}, {0, 0, -1}, 1000);
    EXPECT_NE(tagged.model, nullptr);
}

TEST_F(TerrainFramesTest, WithTheTerrainSwitchOffOnlyObjectsEnter) {
    MakeTerrain(1, 1);
    Place(0, 50, 50, 1);
    RENDER::GetRenderVariables().terrain = 0;
    Frame({50, 50, 100}, {0, 0, -1}, 1000);
    EXPECT_EQ(scene_.GetCamDependedObjects().Count(), 0);
    EXPECT_EQ(scene_.GetObjects().Count(), 1);
    // The ground is not merely hidden: its model is not built while the switch is off.
    EXPECT_EQ(terrain_->squares[0].model, nullptr);
    RENDER::GetRenderVariables().objects = 0;
    // The object shown by the frame before is taken out again and not put back.
    Frame({50, 50, 100}, {0, 0, -1}, 1000);
    EXPECT_EQ(scene_.GetObjects().Count(), 0);
}

// Puts one object of its own into each scene list first, to prove that the undo removes what the
// terrain added and nothing else.
TEST_F(TerrainFramesTest, UndoFrameRestoresTheSceneExactly) {
    MakeTerrain(2, 2);
    Place(0, 50, 50, 1);
    Place(3, 150, 150);
    OBJECT mine, sky;
    scene_.AddObject(&mine);
    scene_.AddCamDepended(&sky);
    Frame({100, 100, 300}, {0, 0, -1}, 1000);
    EXPECT_GT(scene_.GetCamDependedObjects().Count(), 1);
    // The test's own object and the one placed with flags 1; the other placed object goes to the
    // camera-dependent list.
    EXPECT_EQ(scene_.GetObjects().Count(), 2);
    terrain_->UndoFrame(scene_);
    ASSERT_EQ(scene_.GetObjects().Count(), 1);
    EXPECT_EQ(scene_.GetObjects().First()->value, &mine);
    ASSERT_EQ(scene_.GetCamDependedObjects().Count(), 1);
    EXPECT_EQ(scene_.GetCamDependedObjects().First()->value, &sky);
    for (const OTERRAIN::SQUARE& square : terrain_->squares) EXPECT_EQ(square.activated, 0);
    // Both objects are locals that end before the scene does, so they must leave it here. The
    // camera-dependent removal is only queued, hence the flush.
    scene_.RemoveObject(&mine);
    scene_.QueueRemoveCamDepended(&sky);
    SCENE::FlushPendingChanges(scene_);
}

// Counts its steps into a shared cell.
class COUNTING_CONTROLLER : public OBJECTCONTROLLERQ<COUNTING_CONTROLLER> {
public:
    static constexpr const char kClassName[] = "COUNTING_CONTROLLER";
    static constexpr const char kTypeName[] = "C_TEST_COUNTING";
    explicit COUNTING_CONTROLLER(int* cell) : count(cell) {}
    int Process(OBJECT&) override {
        ++*count;
        return 1;
    }
    // A plain pointer, so a copy of the controller counts into the same cell as the one it was
    // made from. The cell has to outlive every copy.
    int* count;
};

// The clock is set by hand, so the delay between steps can be crossed without waiting. Steps are
// expected only for objects that are not shown, and only once the delay has passed.
TEST_F(TerrainFramesTest, ObjectsNotShownGetAControllerStepEveryFewSeconds) {
    MakeTerrain(2, 1);
    RENDER::GetRenderVariables().terrain = 0;
    Place(0, 50, 50);
    Place(1, 150, 50);
    const double saved = g_EngineClock.time;
    const auto frameAt = [&](double time, float x, float farDistance) {
        g_EngineClock.time = time;
        Frame({x, 50, 0}, {1, 0, 0}, farDistance);
    };
    frameAt(0, 100, 1000);  // builds both squares' objects
    int counts[2] = {0, 0};
    // Possible only after the first frame, since the models do not exist before it.
    for (int i = 0; i < 2; ++i) {
        OBJECT& model = *terrain_->squares[i].objects.First()->value->model;
        model.controllers.AddAttached(COUNTING_CONTROLLER(&counts[i]), true, model);
    }
    // From here no object is shown, which makes both squares depend on the delayed step.
    RENDER::GetRenderVariables().objects = 0;
    frameAt(10, 100, 1000);  // both were shown since the last step: skipped once
    EXPECT_EQ(counts[0] + counts[1], 0);
    // Neither square was shown since time 10, so each gets its step now.
    frameAt(20, 100, 1000);
    EXPECT_EQ(counts[0], 1);
    EXPECT_EQ(counts[1], 1);
    frameAt(21, 100, 1000);  // within oterrain_shadow_process_delay
    EXPECT_EQ(counts[0], 1);
    RENDER::GetRenderVariables().objects = 1;
    // The view covers x from about 150 to 160. Square 0 is left out and gets a step, 10 seconds
    // after its last; square 1 is shown, so its count stays at 1.
    frameAt(30, 150, 10);  // only the second square's objects are shown
    EXPECT_EQ(counts[0], 2);
    EXPECT_EQ(counts[1], 1);
    // The clock is global, so later tests must find it as it was.
    g_EngineClock.time = saved;
    // The attached controllers point at the local counts, so the terrain goes before they do.
    // TearDown then finds a null pointer and skips its own undo.
    terrain_->UndoFrame(scene_);
    terrain_.reset();
}

// The variables belong to all terrains together: the first one made registers them and the last
// one destroyed removes them.
TEST(TerrainVariablesTest, TheConsoleVariablesLiveFromTheFirstTerrainToTheLast) {
    // Checked first, because a terrain left alive by another test would keep the variables
    // registered and spoil every count below.
    ASSERT_EQ(OTERRAIN::LiveCount(), 0);
    EXPECT_EQ(CONSOLE::FindVariable("oterrain_lodvd1"), nullptr);
    auto first = std::make_unique<OTERRAIN>();
    auto second = std::make_unique<OTERRAIN>();
    // Still 11 with two terrains, so the second does not register them again.
    EXPECT_EQ(CONSOLE::FindVariables("oterrain_*").Count(), 11);
    first.reset();
    // One terrain is left, which is enough to keep them.
    ASSERT_NE(CONSOLE::FindVariable("oterrain_lodvd5"), nullptr);
    CONSOLE::FindVariable("oterrain_lodvd2")->Invoke("1234");
    // The console names count from 1 and the array from 0, so lodvd2 sets index 1.
    EXPECT_EQ(GetTerrainVariables().lodDistances[1], 1234.0f);
    second.reset();
    EXPECT_EQ(CONSOLE::FindVariables("oterrain_*").Count(), 0);
    // The value set through the console outlives the variable, and there is no fixture here to put
    // it back.
    GetTerrainVariables() = OTERRAIN_VARIABLES();
}

}  // namespace
