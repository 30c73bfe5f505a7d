// Scene objects: hide sets, controller steps, copying, bounds, world
// matrices, directions and segment intersection.

#include <gtest/gtest.h>

#include <memory>

#include "scene/objects/dummy_object.h"
#include "scene/objects/scene_object.h"
#include "scene_test_support.h"

using SCENE_TEST::Log;
using SCENE_TEST::RECORDING_CONTROLLER;
using SCENE_TEST::TEST_ROBJECT;
using STRINGS = std::vector<std::string>;

namespace {

// The offsets land in m[3][0], m[3][1] and m[3][2], which the tests below read directly.
MATRIX4 Translation(float x, float y, float z) {
    return SCENE_TESTING::Translation(x, y, z);
}

// The object must have a child, as the first list node is dereferenced without a test.
OBJECT* First(OBJECT& object) {
    return object.children.First()->value;
}

class SceneObjectTest : public ::testing::Test {
protected:
    // The log is shared by the whole process, so lines of an earlier test would otherwise show up
    // here.
    void SetUp() override { Log().clear(); }
};

// Only the addresses serve as hide keys; the values are not used.
char kKey1 = 1;
char kKey2 = 2;

TEST_F(SceneObjectTest, HideSetsCountEachKeyOnceAndShowWhenTheLastKeyGoes) {
    OBJECT_HOLDER root(new OBJECT());
    root->SetRenderObject(new TEST_ROBJECT("root"));
    OBJECT* child = root->AdoptChild(new OBJECT());  // no render object: visited, not told
    child->AdoptChild(new OBJECT())->SetRenderObject(new TEST_ROBJECT("leaf"));

    // Set by hand to show that hiding drops the cached world matrix.
    root->worldCached = 1;
    root->SetHiddenBy(true, &kKey1);
    // The same key again changes nothing: the count stays 1 and the log below holds one pair of
    // lines, not two.
    root->SetHiddenBy(true, &kKey1);
    EXPECT_EQ(root->hideSet.Count(), 1);
    EXPECT_EQ(root->worldCached, 0);
    EXPECT_TRUE(First(*child)->IsHidden());
    EXPECT_EQ(Log(), (STRINGS{"hidden root 1", "hidden leaf 1"}));

    Log().clear();
    // The set goes from one key to two and back to one. It never becomes empty, so the object
    // stays hidden and no render object is told anything.
    root->SetHiddenBy(true, &kKey2);
    root->SetHiddenBy(false, &kKey1);
    root->SetHiddenBy(false, &kKey1);  // no longer in the set
    EXPECT_TRUE(root->IsHidden());
    EXPECT_TRUE(Log().empty());

    // Now the count reaches 0, and this change is passed down the tree, through the child without
    // a render object to the leaf.
    root->SetHiddenBy(false, &kKey2);
    EXPECT_FALSE(First(*child)->IsHidden());
    EXPECT_EQ(Log(), (STRINGS{"hidden root 0", "hidden leaf 0"}));
}

// A render object started afresh under a new name keeps nothing of its
// frame state: no hide keys, no scene, identity matrices, depth factor 1.
TEST_F(SceneObjectTest, ARenderObjectStartedAfreshUnderANameKeepsNoFrameState) {
    // The using declaration makes InitNamed callable from the test.
    struct RENAMED : RDUMMY {
        RENAMED() : RDUMMY("old") {}
        using RDUMMY::InitNamed;
    } dummy;
    OBJECT owner;
    // From here on each piece of frame state gets a value other than its initial one, so a field
    // that InitNamed skips fails its check.
    dummy.SetHiddenBy(true, &kKey1);
    dummy.Attach(nullptr, &owner);
    dummy.worldCached = dummy.unchanged = 1;
    dummy.depthFactor = 3.0f;
    dummy.depthKey = 2.0f;
    dummy.localMatrix = dummy.worldMatrix = dummy.thirdMatrix = Translation(1, 2, 3);
    dummy.InitNamed("GCLOUD");
    EXPECT_EQ(dummy.name, "GCLOUD");
    EXPECT_TRUE(dummy.hideSet.IsEmpty());
    EXPECT_EQ(dummy.owner, nullptr);
    EXPECT_EQ(dummy.worldCached + dummy.unchanged, 0);
    EXPECT_EQ(dummy.depthFactor, 1.0f);
    EXPECT_EQ(dummy.depthKey, 0.0f);
    for (const MATRIX4* m : {&dummy.localMatrix, &dummy.worldMatrix, &dummy.thirdMatrix})
        EXPECT_TRUE(MatrixEquals(*m, MATRIX4::Identity));
}

TEST_F(SceneObjectTest, ACopyOfAHiddenObjectStartsShownAndUncached) {
    OBJECT source(Translation(1, 2, 3));
    source.SetRenderObject(new TEST_ROBJECT("r"));
    // The render object has a hide set and a cache flag of its own, apart from the object's, so
    // both levels are set here and checked in the copy.
    source.robject->SetHiddenBy(true, &kKey1);
    source.robject->worldCached = 1;
    source.SetHiddenBy(true, &kKey1);
    source.worldCached = 1;
    source.inverseCached = 1;

    OBJECT_HOLDER copy(NewSceneObject(source));
    EXPECT_TRUE(source.IsHidden());
    EXPECT_FALSE(copy->IsHidden());
    EXPECT_EQ(copy->worldCached, 0);
    EXPECT_EQ(copy->inverseCached, 0);
    EXPECT_EQ(copy->localMatrix.m[3][2], 3.0f);
    // The copy needs its own render object; with a shared one, clearing the copy's keys would also
    // show the source. The checks below dereference it.
    ASSERT_NE(copy->robject, source.robject);
    EXPECT_TRUE(copy->robject->hideSet.IsEmpty());
    EXPECT_EQ(copy->robject->worldCached, 0);
    EXPECT_EQ(copy->robject->name, "r");
}

TEST_F(SceneObjectTest, AControllerAnsweringZeroIsRemovedAndEndsThePass) {
    SCENE_TEST::LOGGING_LISTENER listener;
    OBJECT object;
    object.controllers.AddAttached(RECORDING_CONTROLLER("A"), false, object);
    // The answer 0 asks for removal; A and C keep the default answer and stay.
    RECORDING_CONTROLLER b("B", 0);
    b.listener = &listener;
    object.controllers.AddAttached(b, false, object);
    object.controllers.AddAttached(RECORDING_CONTROLLER("C"), false, object);
    OBJECT* child = object.AdoptChild(new OBJECT());
    // Added without being attached, yet it is processed like the others.
    child->controllers.PushBack(RECORDING_CONTROLLER("D"));

    // Building the object writes to the log too, so it is emptied before the pass.
    Log().clear();
    object.ProcessControllers();
    // Removal runs in the order detach, listener, delete, so the listener still sees a live
    // controller. C is missed in this pass, but the child's D is not: only this object's own list
    // is cut short.
    EXPECT_EQ(Log(), (STRINGS{"process A", "process B", "detach B", "listener B", "delete B", "process D"}));
    Log().clear();
    object.ProcessControllers();
    // With B gone, the next pass reaches C.
    EXPECT_EQ(Log(), (STRINGS{"process A", "process C", "process D"}));
}

TEST_F(SceneObjectTest, RemovingAnUnattachedControllerNeitherDetachesNorNotifies) {
    SCENE_TEST::LOGGING_LISTENER listener;
    OBJECT object;
    RECORDING_CONTROLLER quiet("Q");
    // Q has a listener, so its absence from the log shows that the listener is skipped for an
    // unattached controller.
    quiet.listener = &listener;
    object.controllers.PushBack(quiet);
    object.controllers.AddAttached(RECORDING_CONTROLLER("T"), false, object);
    Log().clear();
    // The pattern is matched against the type name, which both share; the result counts the
    // removed controllers, attached or not.
    EXPECT_EQ(object.RemoveControllers("C_T*"), 2);
    EXPECT_EQ(Log(), (STRINGS{"delete Q", "detach T", "delete T"}));
    // Once the last controller is gone the list holds no storage chunks either.
    EXPECT_EQ(object.controllers.ChunkCount(), 0);
}

TEST_F(SceneObjectTest, CopyingAttachesTheClonesOfAttachedControllersOnly) {
    OBJECT source;
    source.controllers.AddAttached(RECORDING_CONTROLLER("X"), false, source);
    source.controllers.PushBack(RECORDING_CONTROLLER("Y"));
    source.AdoptChild(new OBJECT())->controllers.PushBack(RECORDING_CONTROLLER("Z"));
    Log().clear();

    OBJECT_HOLDER copy(NewSceneObject(source));
    // X was attached in the source, so its clone is attached at once. Y and the child's Z are
    // cloned without a call.
    EXPECT_EQ(Log(), STRINGS{"attach X"});
    auto* x = static_cast<RECORDING_CONTROLLER*>(copy->controllers.First()->value);
    auto* y = static_cast<RECORDING_CONTROLLER*>(copy->controllers.Last()->value);
    EXPECT_EQ(x->attached, 1);
    // The clone belongs to the copy, not to the source it was cloned from.
    EXPECT_EQ(x->attachedTo, copy.get());
    EXPECT_EQ(y->tag, "Y");
    EXPECT_EQ(y->attached, 0);

    Log().clear();
    // Attaches what is still unattached, children included. X is passed over, so it is not
    // attached twice.
    copy->AttachControllers();
    EXPECT_EQ(Log(), (STRINGS{"attach Y", "attach Z"}));
    Log().clear();
    // The count covers the subtree: X and Y here plus Z in the child. Each controller is deleted
    // right after its own detach.
    EXPECT_EQ(copy->DetachAllControllers(), 3);
    EXPECT_EQ(Log(), (STRINGS{"detach X", "delete X", "detach Y", "delete Y", "detach Z", "delete Z"}));
}

TEST_F(SceneObjectTest, DestructionDetachesControllersAndDestroysTheTree) {
    auto* object = new OBJECT();
    object->controllers.AddAttached(RECORDING_CONTROLLER("A"), false, *object);
    object->AdoptChild(new OBJECT())->controllers.AddAttached(RECORDING_CONTROLLER("B"), false, *object);
    Log().clear();
    DeleteSceneObject(object);
    // The object's own controllers go before those of its child, each detached first.
    EXPECT_EQ(Log(), (STRINGS{"detach A", "delete A", "detach B", "delete B"}));
}

TEST_F(SceneObjectTest, ChildrenAreCopiesOwnedByTheirParent) {
    OBJECT_HOLDER root(new OBJECT());
    auto* source = new OBJECT(Translation(5, 0, 0));
    // AddChild stores a copy, unlike AdoptChild, which takes the given pointer. Deleting the
    // source next shows that the child does not depend on it.
    OBJECT* child = root->AddChild(*source);
    DeleteSceneObject(source);
    EXPECT_EQ(child->parent, root.get());
    EXPECT_EQ(child->localMatrix.m[3][0], 5.0f);
    EXPECT_EQ(child->GetRoot(), root.get());

    OBJECT stranger;
    // An object that is not a child is refused with 0 and the children stay as they are.
    EXPECT_EQ(root->RemoveChild(&stranger), 0);
    EXPECT_EQ(root->RemoveChild(child), 1);
    EXPECT_EQ(root->GetChildCount(), 0);
}

TEST_F(SceneObjectTest, BoundsUniteTheChildrenInTheParentsSpace) {
    OBJECT_HOLDER root(new OBJECT(Translation(0, 0, 100)));
    OBJECT* leaf = root->AdoptChild(new OBJECT());
    VECTOR3 corners[8], centre;
    float radius = 0.0f;
    // A marker value, to see whether a call that finds no bounds still writes the corners.
    leaf->corners[0] = {7, 7, 7};
    EXPECT_EQ(leaf->UpdateBounds(corners, radius, centre), 0);
    EXPECT_EQ(leaf->corners[0].x, 7.0f);  // kept
    // The only child has no bounds, so the root has none either, and the world sphere query also
    // answers 0.
    EXPECT_EQ(root->UpdateBounds(corners, radius, centre), 0);
    EXPECT_EQ(root->GetWorldBoundingSphere(centre, radius), 0);

    OBJECT* boxed = root->AdoptChild(new OBJECT(Translation(10, 0, 0)));
    boxed->SetRenderObject(new TEST_ROBJECT("box", {0, 0, 0}, {1, 1, 1}, 0.9f));
    // The unit box moved by 10 spans x from 10 to 11 in the root's space. Corner 0 is the minimum
    // and corner 7 the maximum.
    ASSERT_EQ(root->UpdateBounds(corners, radius, centre), 1);
    EXPECT_EQ(root->corners[0].x, 10.0f);
    EXPECT_EQ(root->corners[7].x, 11.0f);
    EXPECT_EQ(root->corners[7].z, 1.0f);
    // The root's own offset is added only to the output: z = 1 + 100 = 101, while root->corners
    // keeps 1.
    EXPECT_EQ(corners[7].z, 101.0f);  // output in the parent's space
    EXPECT_FLOAT_EQ(centre.x, 10.5f);
    // With a single bounded child its sphere is taken over as it is: centre 10 + 0.5, radius 0.9.
    EXPECT_FLOAT_EQ(radius, 0.9f);

    OBJECT* other = root->AdoptChild(new OBJECT(Translation(-10, 0, 0)));
    other->SetRenderObject(new TEST_ROBJECT("other", {0, 0, 0}, {1, 1, 1}, 0.9f));
    ASSERT_EQ(root->UpdateBounds(corners, radius, centre), 1);
    // The second box spans x from -10 to -9, so the union runs from -10 to 11 and its centre is
    // (-10 + 11) / 2 = 0.5.
    EXPECT_EQ(root->corners[0].x, -10.0f);
    EXPECT_EQ(root->corners[4].x, 11.0f);
    EXPECT_NEAR(root->centre.x, 0.5f, 1e-6);
    // Each child's centre, 10.5 and -9.5, lies 10 from the new centre; adding the child's radius
    // 0.9 gives 10.9.
    EXPECT_NEAR(root->radius, 10.9f, 0.02f);  // table square root
}

TEST_F(SceneObjectTest, TheWorldRadiusScalesWithTheLargestColumnSum) {
    MATRIX4 scaled;
    scaled.SetScale({2, 3, 0.5f});
    OBJECT object(scaled);
    object.SetRenderObject(new TEST_ROBJECT("r", {-1, -1, -1}, {1, 1, 1}, 1.5f));
    VECTOR3 corners[8], centre;
    float radius = 0.0f;
    ASSERT_EQ(object.UpdateBounds(corners, radius, centre), 1);
    // The largest scale is 3, so the radius becomes 1.5 * 3 = 4.5. The sphere stays a sphere and
    // covers the longest axis.
    EXPECT_FLOAT_EQ(radius, 4.5f);
    EXPECT_EQ(corners[7].y, 3.0f);
}

TEST_F(SceneObjectTest, AStaleCacheAlongTheParentsGivesTheProductOfLocalMatrices) {
    OBJECT_HOLDER grandparent(new OBJECT(Translation(100, 0, 0)));
    OBJECT* parent = grandparent->AdoptChild(new OBJECT(Translation(0, 10, 0)));
    OBJECT* object = parent->AdoptChild(new OBJECT(Translation(0, 0, 1)));
    // The two lower objects claim a valid cache while the grandparent does not, so the stale
    // matrix must be passed over.
    parent->worldCached = object->worldCached = 1;
    object->worldMatrix = Translation(-1, -1, -1);  // stale
    MATRIX4 world;
    object->GetWorldMatrix(world);
    EXPECT_EQ(world.m[3][0], 100.0f);
    EXPECT_EQ(world.m[3][1], 10.0f);
    EXPECT_EQ(world.m[3][2], 1.0f);
    EXPECT_EQ(object->worldCached, 1);  // the cache is not written

    // Now the whole chain is marked as cached, and the stored matrix is returned without a check,
    // here the wrong -1 put in above. Whoever changes a local matrix has to clear the flag.
    grandparent->worldCached = 1;
    EXPECT_EQ(object->GetWorldMatrix(world).m[3][0], -1.0f);
}

TEST_F(SceneObjectTest, SetDirectionUpRebuildsTheAxesAndKeepsTheTranslation) {
    OBJECT object(Translation(4, 5, 6));
    object.worldCached = object.inverseCached = 1;
    // Lengths 2 and 3 show that the inputs need not be unit vectors. z = (0,1,0) and up = (0,0,1)
    // give x = (-1,0,0) and y = (0,0,1).
    object.SetDirectionUp({0, 2, 0}, {0, 0, 3});
    const MATRIX4& m = object.localMatrix;
    EXPECT_EQ(m.m[0][0], -1.0f);  // x = up x forward, normalised
    EXPECT_EQ(m.m[1][2], 1.0f);   // y = z x x
    EXPECT_EQ(m.m[2][1], 1.0f);   // z = forward, normalised
    EXPECT_EQ(m.m[3][0], 4.0f);
    EXPECT_EQ(m.m[3][3], 1.0f);
    // The local matrix has changed, so neither the world matrix nor its inverse may be reused.
    EXPECT_EQ(object.worldCached + object.inverseCached, 0);
}

TEST_F(SceneObjectTest, SegmentsFindTheNearestVisibleObject) {
    OBJECT_HOLDER root(new OBJECT());
    OBJECT* near = root->AdoptChild(new OBJECT(Translation(5, 0, 0)));
    near->SetRenderObject(new TEST_ROBJECT("near", {-1, -1, -1}, {1, 1, 1}, 1.0f));
    OBJECT* far = root->AdoptChild(new OBJECT(Translation(8, 0, 0)));
    far->SetRenderObject(new TEST_ROBJECT("far", {-1, -1, -1}, {1, 1, 1}, 1.0f));
    OBJECT* behind = root->AdoptChild(new OBJECT(Translation(-5, 0, 0)));
    behind->SetRenderObject(new TEST_ROBJECT("behind", {-1, -1, -1}, {1, 1, 1}, 1.0f));

    VECTOR3 hit, normal;
    // A segment without length has no direction and hits nothing.
    EXPECT_EQ(root->IntersectSegment({0, 0, 0}, {0, 0, 0}, hit, normal, 100), nullptr);
    // The probe size 100 exceeds each radius, so plain spheres are tested. "near" is entered at 5
    // - 1 = 4 and "far" only at 7; the normal points back to the start.
    EXPECT_EQ(root->IntersectSegment({0, 0, 0}, {20, 0, 0}, hit, normal, 100), near);
    EXPECT_NEAR(hit.x, 4.0f, 0.01f);
    EXPECT_NEAR(normal.x, -1.0f, 0.01f);
    near->SetHiddenBy(true, &kKey1);
    EXPECT_EQ(root->IntersectSegment({0, 0, 0}, {20, 0, 0}, hit, normal, 100), far);
    // Hiding just the render object takes it out of the search as well, not only hiding the
    // object.
    far->robject->SetHiddenBy(true, &kKey1);
    // Only a sphere behind the start is on the line: no hit.
    EXPECT_EQ(root->IntersectSegment({0, 0, 0}, {20, 0, 0}, hit, normal, 100), nullptr);
    // Render objects not smaller than the probe answer themselves (no hit by default).
    EXPECT_EQ(root->IntersectSegment({-20, 0, 0}, {0, 0, 0}, hit, normal, 0.5f), nullptr);
    // Radius 1 is below the probe size 2, so the sphere is tested again: coming from -20 it is
    // entered at -5 - 1 = -6.
    EXPECT_EQ(root->IntersectSegment({-20, 0, 0}, {0, 0, 0}, hit, normal, 2), behind);
    EXPECT_NEAR(hit.x, -6.0f, 0.01f);
}

TEST_F(SceneObjectTest, SearchesWalkTheSubtreeInPreOrder) {
    OBJECT_HOLDER root(new OBJECT());
    root->SetRenderObject(new RDUMMY("gun_1"));
    OBJECT* a = root->AdoptChild(new OBJECT());
    a->id = 3;
    a->controllers.PushBack(RECORDING_CONTROLLER("a"));
    OBJECT* b = a->AdoptChild(new OBJECT());
    b->SetRenderObject(new RDUMMY("gun_2"));
    b->id = 3;
    OBJECT* c = root->AdoptChild(new OBJECT());
    // The capital letter keeps this one out of the "gun_?" search, which respects case.
    c->SetRenderObject(new RDUMMY("Gun_3"));
    root->controllers.PushBack(RECORDING_CONTROLLER("r"));

    OBJECT::OBJECTS found;
    root->CollectRenderObjects("gun_?", found);
    // The root is part of its own search. b comes next, as a lies between them without a render
    // object.
    EXPECT_EQ(std::vector<OBJECT*>(found.begin(), found.end()), (std::vector<OBJECT*>{root.get(), b}));
    found.Clear();
    root->CollectById(3, found);
    EXPECT_EQ(std::vector<OBJECT*>(found.begin(), found.end()), (std::vector<OBJECT*>{a, b}));
    OBJECT::CONTROLLERS controllers;
    root->CollectControllers("C_*", controllers);
    ASSERT_EQ(controllers.Count(), 2);
    // r was added after a, but the order follows the tree and not the time of adding.
    EXPECT_EQ(static_cast<RECORDING_CONTROLLER*>(controllers[0])->tag, "r");
}

TEST_F(SceneObjectTest, FlaggedDeletionKeepsTheBlockWithoutFlagOne) {
    OBJECT* object = new OBJECT();
    object->controllers.AddAttached(RECORDING_CONTROLLER("A"), false, *object);
    Log().clear();
    // Without flag one only the destructor's work is done, visible as the detach and delete of A;
    // the memory remains.
    DeleteSceneObjectFlagged(object, 0);
    EXPECT_EQ(Log(), (STRINGS{"detach A", "delete A"}));
    ::new (object) OBJECT();  // the block is still the caller's
    // Flag one also gives the block back, so the pointer must not be used afterwards.
    DeleteSceneObjectFlagged(object, 1);
    // A block must have room for an OBJECT, as the placement above relies on it.
    EXPECT_GE(SceneObjectBlockSize(), sizeof(OBJECT));
}

}  // namespace
