// The scene container: collection and culling, drawing order, the frame's
// end, console items, pending changes and the current world.

#include <gtest/gtest.h>

#include "console/language/console_registry.h"
#include "mesh_test_support.h"
#include "render/drawing/draw2d.h"
#include "render/frontend/render_frontend.h"
#include "scene/objects/scene_object.h"
#include "scene/view/camera.h"
#include "scene/view/light.h"
#include "scene/view/scene_variables.h"

using namespace SCENE_TEST;

namespace {

// A camera at the origin looking down -z (its camera matrix negates Z),
// with its own near 1, far 1000 and a 90-degree view.
RCAMERA* NewCamera(const char* name = "camera") {
    auto* parameters = new CAM_PARAMS_PROJECTED();
    parameters->nearDistance = 1.0f;
    parameters->farDistance = 1000.0f;
    // The camera takes its near and far distances from these parameters only when it has settings
    // of its own.
    parameters->ownSettings = 1;
    return new RCAMERA(name, parameters);
}

// The holders own the objects and the scene only refers to them. Each test therefore adds objects
// with Add, renders, and compares the log that the probes and recording controllers write.
// TearDown takes the objects out of the scene before it frees them.
class SceneTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        camera_.reset(MakeObject(NewCamera()));
        scene_ = std::make_unique<SCENE>();
        scene_->AddObject(camera_.get());
        // Culling needs the frustum of a rendered frame, so one frame runs before the test. Its
        // log entries are cleared below and do not mix with those of the test.
        scene_->Render(0);  // builds the frustum
        Log().clear();
    }
    void TearDown() override {
        // The queues are static and outlive the scene. Requests left in them would act in a later
        // test, on objects that are gone by then.
        SCENE::FlushPendingChanges(*scene_);
        // The roots leave the scene while both still exist, so it never holds a pointer to a freed
        // object.
        for (OBJECT_HOLDER& object : owned_) scene_->RemoveObject(object.get());
        scene_.reset();
        owned_.clear();
        camera_.reset();
        SceneFixture::TearDown();
    }
    // The fixture keeps ownership. The returned pointer stays valid until TearDown unless the test
    // deletes the object through a queue, so roots that a test destroys must not be added this
    // way.
    OBJECT* Add(OBJECT* object) {
        owned_.emplace_back(object);
        scene_->AddObject(object);
        return object;
    }

    OBJECT_HOLDER camera_;
    std::unique_ptr<SCENE> scene_;
    std::vector<OBJECT_HOLDER> owned_;
};

TEST_F(SceneTest, ALargeRootIsNotFrustumTestedAndKeepsClipWordOne) {
    OBJECT* big = Add(MakeObject(new PROBE("big", 1), 0, 0, 500));  // behind the camera
    SetSphere(*big, 60.0f);
    OBJECT* small = Add(MakeObject(new PROBE("small", 1), 0, 0, -500));  // ahead
    SetSphere(*small, 10.0f);
    scene_->Render(0);
    // The big root lies behind the camera and is attached all the same, with clip word 1, because
    // its radius of 60 exempts it from the test. The small one is tested, found inside and gets 0.
    EXPECT_EQ(LogStartingWith("attach"),
              (std::vector<std::string>{"attach big clip 1", "attach small clip 0"}));
}

TEST_F(SceneTest, ACulledRootAttachesItsCameraLightAndSoundButNotItsMeshes) {
    OBJECT* root = Add(MakeObject(new PROBE("root", 1), 0, 0, 500));
    // With a radius of 10 this root is small enough to be tested, and at z = 500 it is behind the
    // camera.
    SetSphere(*root, 10.0f);
    root->AdoptChild(MakeObject(new PROBE("mesh", 1)));
    // The second argument is the only setting in which the two probes differ. The one with 1 is
    // skipped under a culled root, the one with 0 is attached.
    root->AdoptChild(MakeObject(new PROBE("sound", 0)));
    RENDER::LIGHT_DESC desc;
    desc.lightClass = "VERTEX";
    root->AdoptChild(MakeObject(new RLIGHT("light", RENDER::GetInterface()->CreateLight(desc))));
    RCAMERA* second = NewCamera("second");
    root->AdoptChild(MakeObject(second));
    // The root's camera is camera 1 of the scene: choosing it shows that it was bound.
    scene_->RemoveObject(root);
    // The root was first added without children. Taking it out and adding it again presents the
    // scene with the complete tree, including the second camera.
    scene_->AddObject(root);
    // Index 0 is the fixture's camera, so 1 selects the one under the culled root.
    scene_->currentCamera = 1;
    RENDER_TESTING::CallLog().Clear();
    scene_->Render(0);
    EXPECT_EQ(LogStartingWith("attach"), (std::vector<std::string>{"attach sound clip 1"}));
    // The second camera sits at its root's origin, so a z of 500 in the camera matrix proves that
    // it was bound and used although the root was culled.
    EXPECT_FLOAT_EQ(scene_->GetCameraMatrix().m[3][2], 500.0f);
    EXPECT_EQ(Calls().StartingWith("Light.Place").size(), 1u);
    // The light is placed and switched off once within the same frame, so it does not shine into
    // the next.
    EXPECT_EQ(Calls().StartingWith("Light.SwitchOff").size(), 1u);
    EXPECT_EQ(second->scene, nullptr);  // detached again at the end of the frame
    EXPECT_EQ(LogStartingWith("detach"), (std::vector<std::string>{"detach sound"}));
    // Puts the choice back, since the second camera goes away with its root.
    scene_->currentCamera = -1;
}

TEST_F(SceneTest, AHiddenRootRunsItsControllersAndDrawsNothing) {
    // Both probes ask to be rendered, as their third argument is 1. Their absence from the log is
    // then due to the hiding alone.
    OBJECT* root = Add(MakeObject(new PROBE("root", 0, 1)));
    root->AdoptChild(MakeObject(new PROBE("child", 0, 1)));
    root->controllers.AddAttached(RECORDING_CONTROLLER("c"), false, *root);
    // A hider is identified by an address, so any pointer will do as the key, here the fixture
    // itself.
    root->SetHiddenBy(true, this);
    Log().clear();
    scene_->Render(0);
    // Controllers must run even on a hidden root, since one of them may be what shows it again.
    EXPECT_EQ(LogStartingWith("process"), (std::vector<std::string>{"process c"}));
    EXPECT_TRUE(LogStartingWith("attach").empty());
    EXPECT_TRUE(LogStartingWith("render").empty());
}

TEST_F(SceneTest, TheRenderListIsDrawnFarthestFirstAndTheFrameEndsClean) {
    Add(MakeObject(new PROBE("near", 0, 1), 0, 0, -10));
    Add(MakeObject(new PROBE("far", 0, 1), 0, 0, -12));
    // Its third argument is 0: it is attached, prepared and detached like the others but never
    // enters the render list.
    Add(MakeObject(new PROBE("quiet", 0, 0), 0, 0, -11));
    scene_->Render(0);
    // The probes lie at distances 10 and 12 and were added nearest first, so the order seen here
    // comes from sorting and not from insertion. Blended surfaces need what lies behind them to be
    // drawn already.
    EXPECT_EQ(LogStartingWith("render"), (std::vector<std::string>{"render far", "render near"}));
    // Prepared from the last attached to the first, detached likewise.
    EXPECT_EQ(LogStartingWith("prepare"),
              (std::vector<std::string>{"prepare quiet", "prepare far", "prepare near"}));
    EXPECT_EQ(LogStartingWith("detach"),
              (std::vector<std::string>{"detach quiet", "detach far", "detach near"}));
    // The link to the scene holds only during a frame. A link left behind would make the object
    // look bound when the next frame starts.
    for (OBJECT_HOLDER& object : owned_) EXPECT_EQ(object->robject->scene, nullptr);
    EXPECT_EQ(RENDER::GetViewMatrix().m[3][2], MATRIX4::Identity.m[3][2]);
    // The view, projection and world matrices go back to the identity, so drawing after the scene
    // does not inherit its camera.
    EXPECT_EQ(std::memcmp(&RENDER::GetProjectionMatrix(), &MATRIX4::Identity, sizeof(MATRIX4)), 0);
    EXPECT_EQ(std::memcmp(&RENDER::GetWorldMatrix(), &MATRIX4::Identity, sizeof(MATRIX4)), 0);
}

TEST_F(SceneTest, TheRenderersKludgeSwitchStopsTheControllerStep) {
    OBJECT* root = Add(MakeObject(new PROBE("root")));
    root->controllers.AddAttached(RECORDING_CONTROLLER("c"), false, *root);
    Log().clear();
    CONSOLE::FindVariable("kludge_nopc")->Invoke("1");
    scene_->Render(0);
    // The switch goes back before the checks, so a failing check cannot leave controllers off for
    // other tests.
    CONSOLE::FindVariable("kludge_nopc")->Invoke("0");
    EXPECT_TRUE(LogStartingWith("process").empty());
    // Only the controller step is skipped. The root is still attached and drawn as usual.
    EXPECT_EQ(LogStartingWith("attach root").size(), 1u);
    scene_->Render(0);
    EXPECT_EQ(LogStartingWith("process").size(), 1u);
}

TEST_F(SceneTest, ALogoPictureThatCannotBeLoadedIsReportedAndLeavesNoLogo) {
    CONSOLE::FindVariable("logo_texture")->Invoke("no such logo.tga");
    EXPECT_EQ(RENDER::GetLogoAnimation(), nullptr);
    // The variable keeps the failed name, so it is emptied for the tests that follow.
    CONSOLE::FindVariable("logo_texture")->Invoke("");
}

class THROWING : public OBJECTCONTROLLERQ<THROWING> {
public:
    static constexpr const char kClassName[] = "THROWING";
    static constexpr const char kTypeName[] = "C_THROWING";
    // The exception leaves through Render, in the middle of the walk over the tree.
    int Process(OBJECT&) override { OXLIN_THROW(CORE::Exception("controller failed")); }
};

TEST_F(SceneTest, AFailingControllerLeavesNothingBoundForTheNextFrame) {
    OBJECT* root = Add(MakeObject(new PROBE("root")));
    OBJECT* child = root->AdoptChild(MakeObject(new PROBE("child")));
    child->controllers.AddAttached(THROWING(), false, *child);
    Log().clear();
    EXPECT_THROW(scene_->Render(0), CORE::Exception);
    // The root was already attached when its child's controller threw, so it alone has to be
    // detached. The child was never reached by the attach step.
    EXPECT_EQ(LogStartingWith("detach"), (std::vector<std::string>{"detach root"}));
    // The camera bound for the aborted frame must be released too, or the next frame would start
    // with one bound already.
    EXPECT_EQ(BoundCameraCount(), 0);
}

TEST_F(SceneTest, NothingIsRenderedWhileOpacityProcessingIsOff) {
    Add(MakeObject(new PROBE("p", 0, 1), 0, 0, -10));
    GetSceneVariables().dontProcessOpacity = 1;
    scene_->Render(0);
    GetSceneVariables().dontProcessOpacity = 0;
    // The object still passes through preparation, and only the drawing of the render list is left
    // out.
    EXPECT_EQ(LogStartingWith("prepare").size(), 1u);
    EXPECT_TRUE(LogStartingWith("render").empty());
}

TEST_F(SceneTest, WorldMatricesAreRecomputedOnlyOnChangedBranches) {
    OBJECT* root = Add(MakeObject(new PROBE("root"), 1, 2, 3));
    OBJECT* child = root->AdoptChild(MakeObject(new PROBE("child"), 0, 0, 1));
    scene_->Render(0);
    // World positions add up along the tree: 3 from the root and 1 from the child give 4.
    EXPECT_FLOAT_EQ(child->worldMatrix.m[3][2], 4.0f);
    const long long before = SCENE::GetStatistics().matrixProducts;
    scene_->Render(0);
    // The counter is shared by all scenes, so the test compares it with an earlier reading. A
    // frame in which nothing moved must not multiply any matrix.
    EXPECT_EQ(SCENE::GetStatistics().matrixProducts, before);
    root->SetLocalMatrix(SCENE_TESTING::Translation(1, 2, 5));
    scene_->Render(0);
    // Moving the root alone must also renew the child, which was not touched itself: 5 + 1 = 6.
    EXPECT_FLOAT_EQ(child->worldMatrix.m[3][2], 6.0f);
    // The render object holds its own world matrix, which has to follow the one of its scene
    // object.
    EXPECT_FLOAT_EQ(child->robject->worldMatrix.m[3][2], 6.0f);
}

TEST_F(SceneTest, TheBackgroundIsDrawnFirstAndTheStatesRestored) {
    // Wireframe on and depth buffer off are the states that the background has to change, so a
    // missing restore would show up below.
    RENDER::SetWireframe(1);
    RENDER::EnableZBuffer(0);
    RENDER_TESTING::CallLog().Clear();
    scene_->Render(1);
    EXPECT_EQ(RENDER::IsWireframe(), 1);
    EXPECT_EQ(RENDER::IsZBufferEnabled(), 0);
    const int wireframeOff = Calls().Find("SetWireframe(0)");
    EXPECT_GE(wireframeOff, 0);
    // The search begins at the call that switched wireframe off, so it finds the later restore and
    // not an earlier call.
    EXPECT_GT(Calls().Find("SetWireframe(1)", wireframeOff), wireframeOff);
}

TEST(SceneConsoleTest, TheFirstSceneRegistersTheItemsAndTheLastRemovesThem) {
    // The items are tied to the number of living scenes. A scene left over from elsewhere would
    // make the one below not the first, so the test stops here in that case.
    ASSERT_EQ(SCENE::GetInstanceCount(), 0);
    auto first = std::make_unique<SCENE>();
    EXPECT_NE(CONSOLE::FindVariable("scene_objclipradius"), nullptr);
    EXPECT_NE(CONSOLE::FindVariable("logo_x"), nullptr);
    auto second = std::make_unique<SCENE>();  // a second registration would be fatal
    first.reset();
    // The first scene is gone, but the second still needs the items, so they stay until the count
    // reaches zero.
    EXPECT_NE(CONSOLE::FindVariable("scene_sort_robjects"), nullptr);
    CONSOLE::FindVariable("logo_texture")->Invoke("logo.tga");  // no renderer: no logo
    EXPECT_EQ(RENDER::GetLogoAnimation(), nullptr);
    // The name is stored even though no picture was made from it.
    EXPECT_EQ(GetSceneVariables().logoTexture, "logo.tga");
    second.reset();
    // With the last scene the stored logo name is cleared as well as the items, so a later scene
    // starts from the defaults.
    EXPECT_EQ(GetSceneVariables().logoTexture, "");
    EXPECT_TRUE(CONSOLE::FindVariables("scene_*").IsEmpty());
    EXPECT_TRUE(CONSOLE::FindVariables("logo_*").IsEmpty());
}

// ---- pending changes ----

TEST_F(SceneTest, QueuedDeletionsActAtTheFlush) {
    OBJECT* root = Add(MakeObject(new PROBE("root")));
    OBJECT* child = root->AdoptChild(MakeObject(new PROBE("child")));
    // The controller is destroyed with its object and logs this, which makes the destruction
    // visible to the test.
    child->controllers.AddAttached(RECORDING_CONTROLLER("child"), false, *child);
    Log().clear();
    SCENE::QueueDeleteObject(child);
    // Queueing changes nothing yet. The child stays in the tree until the flush, so a walk over
    // the tree that queues a deletion is not disturbed by it.
    EXPECT_EQ(root->GetChildCount(), 1);
    SCENE::FlushPendingChanges(*scene_);
    EXPECT_EQ(root->GetChildCount(), 0);
    EXPECT_EQ(LogStartingWith("delete"), (std::vector<std::string>{"delete child"}));
}

TEST_F(SceneTest, ADeletedRootLeavesTheCameraDependentListAndTheScene) {
    OBJECT* sky = MakeObject(new PROBE("sky"));
    sky->controllers.AddAttached(RECORDING_CONTROLLER("sky"), false, *sky);
    // Added directly and not through Add, because the flush destroys this object and a holder
    // would destroy it a second time.
    scene_->AddObject(sky);
    // The object is now in two lists of the scene, and its deletion must clear both.
    scene_->AddCamDepended(sky);
    Log().clear();
    SCENE::QueueDeleteObject(sky);
    SCENE::FlushPendingChanges(*scene_);
    EXPECT_TRUE(scene_->GetCamDependedObjects().IsEmpty());
    EXPECT_EQ(scene_->GetObjects().Count(), 1);  // the camera only
    EXPECT_EQ(LogStartingWith("delete"), (std::vector<std::string>{"delete sky"}));
    scene_->Render(0);  // nothing left that points at the deleted root
}

TEST_F(SceneTest, DuplicateAndNestedDeletionsDestroyEachObjectOnce) {
    OBJECT* root = Add(MakeObject(new PROBE("root")));
    OBJECT* parent = root->AdoptChild(MakeObject(new PROBE("parent")));
    OBJECT* child = parent->AdoptChild(MakeObject(new PROBE("child")));
    parent->controllers.AddAttached(RECORDING_CONTROLLER("parent"), false, *parent);
    child->controllers.AddAttached(RECORDING_CONTROLLER("child"), false, *child);
    OBJECT* loose = MakeObject(new PROBE("loose"));
    loose->controllers.AddAttached(RECORDING_CONTROLLER("loose"), false, *loose);
    scene_->AddObject(loose);
    Log().clear();
    // The child goes first, so it must have left its parent before the parent is destroyed with
    // whatever children it still has.
    SCENE::QueueDeleteObject(child);  // before its parent
    SCENE::QueueDeleteObject(parent);
    // The repeated requests name objects that an earlier one in the same flush has dealt with.
    // They must have no effect.
    SCENE::QueueDeleteObject(parent);
    SCENE::QueueDeleteObject(loose);
    SCENE::QueueDeleteObject(loose);
    SCENE::FlushPendingChanges(*scene_);
    std::vector<std::string> deleted = LogStartingWith("delete");
    // The order of destruction is left open. Sorting limits the check to each name appearing
    // exactly once.
    std::sort(deleted.begin(), deleted.end());
    EXPECT_EQ(deleted, (std::vector<std::string>{"delete child", "delete loose", "delete parent"}));
    EXPECT_EQ(root->GetChildCount(), 0);
}

// An object destroyed while queued leaves the queues: the flush neither
// touches it nor destroys the object made next, which the pool is likely to
// place at its address.
TEST_F(SceneTest, AnObjectDestroyedWhileQueuedIsForgottenByTheFlush) {
    OBJECT* gone = MakeObject(new PROBE("gone"));
    SCENE::QueueDeleteObject(gone);
    // The object waits in two different queues, and its destructor has to withdraw it from both.
    SCENE::QueueAddCamDepended(gone);
    delete gone;
    OBJECT* next = Add(MakeObject(new PROBE("next")));
    next->controllers.AddAttached(RECORDING_CONTROLLER("next"), false, *next);
    Log().clear();
    SCENE::FlushPendingChanges(*scene_);
    EXPECT_TRUE(LogStartingWith("delete").empty());
    EXPECT_EQ(scene_->GetObjects().Count(), 2);  // the camera and the new object
    EXPECT_TRUE(scene_->GetCamDependedObjects().IsEmpty());
}

TEST_F(SceneTest, CameraDependentObjectsComeAndGoThroughTheQueues) {
    OBJECT* sky = Add(MakeObject(new PROBE("sky")));
    // The object leaves the normal list but stays alive through its holder. It can now be attached
    // only by way of the camera-dependent list.
    scene_->RemoveObject(sky);
    SCENE::QueueAddCamDepended(sky);
    SCENE::QueueAddCamDepended(sky);
    SCENE::FlushPendingChanges(*scene_);
    // Two equal requests make one entry. With two, the object would be attached twice in the same
    // frame.
    EXPECT_EQ(scene_->GetCamDependedObjects().Count(), 1);
    scene_->Render(0);
    EXPECT_EQ(LogStartingWith("attach sky").size(), 1u);
    SCENE::QueueRemoveCamDepended(sky);
    SCENE::FlushPendingChanges(*scene_);
    EXPECT_TRUE(scene_->GetCamDependedObjects().IsEmpty());
}

TEST_F(SceneTest, CameraDependentPartsAreToldTheCameraEveryFrame) {
    struct PART : SCENE::CAMDEPENDED {
        int calls = 0;
        float eyeZ = -1;
        void OnCamera(SCENE&, const MATRIX4& camera) override {
            ++calls;
            // The camera matrix negates Z, so this element is -1 for the fixture's camera.
            eyeZ = camera.m[2][2];
        }
    } part;
    scene_->AddCamDependedPart(&part);
    scene_->Render(0);
    // The part lives on the stack and must leave the list before the test ends. The frame after
    // this call no longer reaches it, so the count stays at 1.
    scene_->RemoveCamDependedPart(&part);
    scene_->Render(0);
    EXPECT_EQ(part.calls, 1);
    EXPECT_FLOAT_EQ(part.eyeZ, -1.0f);
}

// ---- the current world ----

class WORLD_STEP : public CONTROLLERQ<WORLD_STEP, WORLD, WORLDPROCESSEXID> {
public:
    static constexpr const char kClassName[] = "WORLD_STEP";
    static constexpr const char kTypeName[] = "C_WORLD_STEP";
    WORLD_STEP(std::string name, int processAnswer) : tag(std::move(name)), answer(processAnswer) {}
    // The answer decides whether the controller stays: zero asks for its removal, as the first
    // world test shows.
    int Process(WORLD&) override {
        Log().push_back("process " + tag);
        return answer;
    }
    // Called after the world has rendered its frame, while Process runs before it.
    int ProcessEx(WORLD&, WORLDPROCESSEXID) override {
        Log().push_back("after " + tag);
        return 1;
    }
    void OnDetach(WORLD&) override { Log().push_back("detach " + tag); }
    ~WORLD_STEP() override { Log().push_back("delete " + tag); }
    std::string tag;
    int answer;
};

TEST(WorldTest, AControllerAnsweringZeroIsRemovedBeforeTheFrameAndTheRestWait) {
    Log().clear();
    auto* world = new FAKE_WORLD();
    world->AddController(WORLD_STEP("a", 1));
    world->AddController(WORLD_STEP("b", 0));
    world->AddController(WORLD_STEP("c", 1));
    // AddController is given temporaries, and each logs its own deletion when it goes away.
    // Clearing removes those entries.
    Log().clear();
    // The world is handed over here and is destroyed by DestroyCurrent, not by the test.
    WORLD::SetCurrent(world);
    WORLD::RenderCurrentFrame();
    // The walk ends with the removal: b is detached and deleted at once, and c is not processed in
    // this frame. It has kept its place, though, and is called after the world's frame like a.
    EXPECT_EQ(Log(), (std::vector<std::string>{"process a", "process b", "detach b", "delete b",
                                               "world frame", "after a", "after c"}));
    EXPECT_FLOAT_EQ(WORLD::CurrentGroundHeight(VECTOR3{0, 0, 0}), 5.0f);
    VECTOR3 point, normal;
    int surface = 0;
    EXPECT_TRUE(WORLD::CurrentIntersectSegment({0, 0, 10}, {0, 0, 0}, point, normal, surface));
    // The segment runs from z = 10 down to 0 and meets the ground at the height of 5 reported
    // above.
    EXPECT_FLOAT_EQ(point.z, 5.0f);
    WORLD_OBJECT_HIT hit;
    EXPECT_EQ(WORLD::CurrentIntersectObjects({0, 0, 10}, {0, 0, 0}, hit, nullptr, 0, 0.0f), nullptr);
    Log().clear();
    WORLD::DestroyCurrent();
    EXPECT_EQ(WORLD::GetCurrent(), nullptr);
    // Each controller is detached and then deleted while the world still exists, because OnDetach
    // receives the world as its argument.
    EXPECT_EQ(Log(),
              (std::vector<std::string>{"detach a", "delete a", "detach c", "delete c", "world deleted"}));
}

TEST(WorldTest, DestroyingAWorldWithoutControllersLeavesNoCurrentWorld) {
    Log().clear();
    WORLD::SetCurrent(new FAKE_WORLD());
    // An empty controller list must not keep the world from being deleted or the current pointer
    // from being cleared.
    WORLD::DestroyCurrent();
    EXPECT_EQ(WORLD::GetCurrent(), nullptr);
    EXPECT_EQ(Log(), (std::vector<std::string>{"world deleted"}));
}

}  // namespace
