/*
 * Checks world objects against recorded scene-list calls and hand-built collision data, so no game
 * files are read for the definitions that a test supplies itself. The fixture installs a recording
 * world as the current one and sets the game time to 1000, which scheduled hits count from.
 * Collision definitions come through a replaceable loader, and contact tests and mark loading go
 * through similar hooks. These hooks, the current world and the definition list are shared state,
 * so a test that swaps one saves the old value and puts it back at its end. The last test stands
 * apart and compares the fast maths functions with the standard library.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "base/events/game_clock.h"
#include "base/events/time_events.h"
#include "base/fast_maths.h"
#include "base/texture_reduction.h"
#include "scene/objects/scene_object.h"
#include "world/collision/collision_file_writer.h"
#include "world/objects/interface_object.h"
#include "world_object_test_support.h"

namespace {

// Records the scene-list calls of the objects.
class RECORDING_WORLD : public OBJECT_WORLD {
public:
    // Kept in call order and compared as a whole list, so an extra, missing or swapped call fails
    // a test.
    std::vector<std::string> calls;
    void AddCamDependedObject(OBJECT*) override { calls.push_back("add"); }
    // With destroy set the model is deleted here, so the object must forget its pointer
    // afterwards. Without it the model stays alive and can be linked again.
    void DeleteCamDependedObject(OBJECT* model, bool destroy) override {
        calls.push_back(destroy ? "delete" : "unlink");
        if (destroy)
            delete model;
    }
    void AddSecondSceneObject(OBJECT*) override { calls.push_back("add second"); }
    void DeleteSecondSceneObject(OBJECT* model, bool destroy) override {
        calls.push_back(destroy ? "delete second" : "unlink second");
        if (destroy)
            delete model;
    }
    // The world keeps what it places.
    OBJECT* CreateObjectModel(const char* name, const MATRIX4& matrix) override {
        // The category in force at the moment of creation goes into the text, so "create house.o6
        // 4" also proves that the object set category 4 before asking for the model.
        calls.push_back("create " + std::string(name) + " " + std::to_string(TextureLoadCategory()));
        placed.emplace_back(new OBJECT(matrix));
        return placed.back().get();
    }
    // The world is a fixture member and so outlives the objects local to a test body. Models held
    // here can still be counted after those objects are gone.
    std::vector<OBJECT_HOLDER> placed;
};

// Doubling z leaves a trace in the delivered value, which shows that the hit went through the
// explosion and was not just the model's position.
class EXPLOSION_AT : public EXPLOSION {
public:
    VECTOR3 HitValue(const VECTOR3& point) override { return VECTOR3{point.x, point.y, point.z * 2}; }
};

class TARGET : public INTERFACE_OBJECT {
public:
    using INTERFACE_OBJECT::INTERFACE_OBJECT;
    std::vector<VECTOR3> hits;
    // The strength is checked on delivery, so a wrong one fails whichever test scheduled the hit.
    int OnExplosionHit(float strength, EXPLOSION*, const VECTOR3& value) override {
        EXPECT_EQ(strength, 65000.0f);
        hits.push_back(value);
        return 0;
    }
};

// A plane's stand-in: its parts' alive flags (part 3 the wall's box) are
// the mask of its contact test.
class PLANE_TARGET : public TARGET {
public:
    using TARGET::TARGET;
    // The mask is built on this array, and a test clears an entry later to lose a part while the
    // plane is in use. The array is declared before the mask because members are initialised in
    // that order.
    std::uint8_t alive[4] = {1, 1, 1, 1};
    COLLISION_PART_MASK mask{alive, 4};
    INTERFACE_OBJECT* AsPlane() override { return this; }
    const COLLISION_PART_MASK* PartMask() override { return &mask; }
};

class InterfaceObject : public testing::Test {
protected:
    // The time must be set before anything is scheduled: a delay of 9090 falls due at 10090.
    // Resetting the events here and in TearDown keeps a pending hit from reaching the next test.
    void SetUp() override {
        GAME::TIME_EVENTS::Reset();
        GAME::GAME_TIME::State().frameTime = 1000;
        OBJECT_WORLD::SetCurrent(&world);
    }
    void TearDown() override {
        OBJECT_WORLD::SetCurrent(nullptr);
        GAME::TIME_EVENTS::Reset();
        GAME::GAME_TIME::State().frameTime = 0;
    }
    // The position goes into row 3 of the matrix. The caller gets a bare pointer and has to see to
    // its owner: tests hand it to an object with false as the last argument, and the one that
    // passes true deletes the model itself.
    static OBJECT* ModelAt(float x, float y, float z) {
        MATRIX4 m = MATRIX4::Identity;
        m.m[3][0] = x, m.m[3][1] = y, m.m[3][2] = z;
        return new OBJECT(m);
    }
    RECORDING_WORLD world;
};

TEST_F(InterfaceObject, ObjectsNamingOneFileShareItsDefinition) {
    // Definitions are counted across the whole process, so the test compares with the count at its
    // start and not with 0.
    const int before = COLLISION_OBJECT::DefinitionCount();
    auto* a = new TARGET(ModelAt(0, 0, 0), "a.o6", "Tank.col", 0, false);
    // The name differs from the first in case alone, so finding the same definition shows that the
    // lookup ignores case.
    auto* b = new TARGET(ModelAt(0, 0, 0), "b.o6", "TANK.COL", 0, false);
    ASSERT_EQ(a->CollisionDef(), b->CollisionDef());
    EXPECT_EQ(a->CollisionDef()->refCount, 2);
    EXPECT_EQ(COLLISION_OBJECT::DefinitionCount(), before + 1);
    // One reference goes and one is left, so the definition must still be found. Deleting the
    // second object takes the last reference and with it the definition.
    delete a;
    EXPECT_NE(COLLISION_OBJECT::FindCollisionDef("tank.col"), nullptr);
    delete b;
    EXPECT_EQ(COLLISION_OBJECT::FindCollisionDef("tank.col"), nullptr);
    EXPECT_EQ(COLLISION_OBJECT::DefinitionCount(), before);
}

TEST_F(InterfaceObject, ReplacedDefinitionIsReleased) {
    COLLISION_OBJECT::OBJECT_DEF* handle = COLLISION_OBJECT::AcquireCollisionDef("one.col");
    // The handle is changed in place: it names the new definition afterwards, and the old one,
    // having lost its last reference, can no longer be found.
    COLLISION_OBJECT::ReplaceCollisionDef(handle, "two.col");
    EXPECT_EQ(COLLISION_OBJECT::FindCollisionDef("one.col"), nullptr);
    EXPECT_EQ(handle, COLLISION_OBJECT::FindCollisionDef("two.col"));
    COLLISION_OBJECT::ReleaseCollisionDef(handle);
}

TEST_F(InterfaceObject, SizeComesFromTheCollisionBounds) {
    // The largest extent sits on the negative side of y and x gets half of it. For "big.col" that
    // is -7.5 against 3.75, so a size of 7.5 shows that the minimum counts by its magnitude.
    const auto saved = COLLISION_OBJECT::SetLoader([](const char* name, COLLISION_OBJECT::OBJECT_DEF& def) {
        const float extent = std::string(name) == "big.col" ? 7.5f : 0.3f;
        def.minimum[1] = -extent;
        def.maximum[0] = extent / 2;
    });
    TARGET big(ModelAt(0, 0, 0), "m.o6", "big.col", 0, false);
    EXPECT_EQ(big.Size(), 7.5f);
    // Below 0.5 the model's box decides; a model without bounds gives nothing bigger.
    TARGET small(ModelAt(0, 0, 0), "m.o6", "small.col", 0, false);
    EXPECT_EQ(small.Size(), 0.3f);
    COLLISION_OBJECT::SetLoader(saved);
}

// Below 0.5 the size is the model's bounding size, wherever the model stands
// (not its world coordinates).
TEST_F(InterfaceObject, SmallBoundsTakeTheModelsBoundingSizeAnywhere) {
    const auto saved = COLLISION_OBJECT::SetLoader([](const char* name, COLLISION_OBJECT::OBJECT_DEF& def) {
        def.maximum[2] = std::string(name) == "big.col" ? 7.5f : 0.3f;
    });
    struct CASE {
        float x;
        const char* definition;
        float size;
    };
    // The position changes between the first two cases and the size must not. The third has no
    // definition and falls back to the model, while the last keeps its 7.5 although the model's
    // 2.5 is smaller.
    const CASE cases[] = {
        {0, "small.col", 2.5f}, {5000, "small.col", 2.5f}, {5000, nullptr, 2.5f}, {5000, "big.col", 7.5f}};
    for (const CASE& c : cases) {
        OBJECT* model = ModelAt(c.x, -300, 40);
        // The bits of i pick the signs, giving the eight corners of a box with half sides 1, 2 and
        // 0.5. Each corner lies about 2.29 from the middle, so the expected 2.5 can come from the
        // radius but not from the corners.
        for (int i = 0; i < 8; ++i)
            model->corners[i] =
                VECTOR3{(i & 4) ? 1.0f : -1.0f, (i & 1) ? 2.0f : -2.0f, (i & 2) ? 0.5f : -0.5f};
        model->radius = 2.5f;
        model->boundsValid = 1;
        // The object ends with the loop pass and releases its definition, so the next case
        // acquires its own.
        TARGET object(model, "m.o6", c.definition, 0, false);
        EXPECT_FLOAT_EQ(object.Size(), c.size) << c.x << " " << (c.definition ? c.definition : "none");
    }
    COLLISION_OBJECT::SetLoader(saved);
}

TEST_F(InterfaceObject, ShowLinksOnceAndHideUnlinks) {
    TARGET object(ModelAt(0, 0, 0), "m.o6", nullptr, 0, false);
    object.Show();
    // A repeated Show or Hide must leave no entry: these four calls yield just "add" and "unlink".
    object.Show();
    object.Hide(false);
    object.Hide(false);
    TARGET second(ModelAt(0, 0, 0), "m.o6", nullptr, INTERFACE_OBJECT::FLAG_SECOND_SCENE, false);
    EXPECT_EQ(second.Flags(), 5);
    second.Show();
    // The recording world deletes the model here. The object's pointer must be null afterwards, or
    // its destructor would reach a deleted model.
    second.Hide(true);
    EXPECT_EQ(second.Model(), nullptr);
    EXPECT_EQ(world.calls, (std::vector<std::string>{"add", "unlink", "add second", "delete second"}));
}

TEST_F(InterfaceObject, WorldPlacedObjectLeavesItsModel) {
    OBJECT* model = ModelAt(1, 2, 3);
    { TARGET placed(model, "m.o6", nullptr, 0, true); }
    EXPECT_EQ(model->localMatrix.m[3][2], 3.0f);  // still alive
    delete model;
}

TEST_F(InterfaceObject, FirstExplosionWinsUntilDelivered) {
    TARGET object(ModelAt(10, 20, 30), "m.o6", nullptr, 0, false);
    EXPLOSION_AT first, second;
    // 1,500 units away at speed 330: 1500 x 2000 / 330 truncated.
    const int delay = 1500 * 2000 / 330;
    EXPECT_EQ(delay, 9090);
    INTERFACE_OBJECT::ScheduleExplosionHit(&object, &first, delay);
    // This hit would fall due far earlier, at 1010, but the object already waits for the first
    // one. It is dropped, not queued, and the second explosion gets no link to the object.
    INTERFACE_OBJECT::ScheduleExplosionHit(&object, &second, 10);
    EXPECT_EQ(object.PendingExplosion(), &first);
    EXPECT_TRUE(first.targets.IsLinked());
    EXPECT_FALSE(second.targets.IsLinked());
    // Dispatch takes an absolute time, hence the 1000 of the fixture. One tick before the due time
    // nothing may arrive.
    GAME::TIME_EVENTS::Dispatch(1000 + 9089);
    EXPECT_TRUE(object.hits.empty());
    GAME::TIME_EVENTS::Dispatch(1000 + 9090);
    ASSERT_EQ(object.hits.size(), 1u);
    // The model stands at z 30, one unit up makes 31, and the explosion doubles it to 62.
    EXPECT_EQ(object.hits[0].z, 62.0f);  // the model position one unit up, through the explosion
    EXPECT_EQ(object.PendingExplosion(), nullptr);
    EXPECT_FALSE(first.targets.IsLinked());
    EXPECT_EQ(object.TimeEventCount(), 0);
    // Delivery cleared the pending explosion, so the one refused before is accepted now. Its hit
    // stays pending at the end of the test, where the explosions are destroyed before the object
    // because they were declared after it.
    INTERFACE_OBJECT::ScheduleExplosionHit(&object, &second, 10);
    EXPECT_EQ(object.PendingExplosion(), &second);
}

TEST_F(InterfaceObject, NoIntersectionControllerMeansNoHitTest) {
    // Static, so that the lambda can count without a capture.
    static int marksLoaded = 0;
    const auto saved = INTERFACE_OBJECT::SetMarkLoader([]() -> OBJECT* {
        ++marksLoaded;
        return nullptr;
    });
    TARGET object(ModelAt(0, 0, 0), "m.o6", nullptr, 0, false);
    // The test must stop before the mark loader is asked, and no mark may be attached to the model
    // as a child.
    object.HitTest(VECTOR3{0, 0, 0}, VECTOR3{0, 0, -1}, 5.0f, 1.0f);
    EXPECT_EQ(marksLoaded, 0);
    EXPECT_EQ(object.Model()->GetChildCount(), 0);
    INTERFACE_OBJECT::SetMarkLoader(saved);
}

TEST_F(InterfaceObject, CollisionsRejectByTheSizesFirst) {
    static int tests;
    // A static keeps its value when the tests are repeated in one process, so it is cleared here
    // and not just initialised.
    tests = 0;
    const auto saved = INTERFACE_OBJECT::SetCollisionTest(
        [](INTERFACE_OBJECT&, INTERFACE_OBJECT&, const COLLISION_PART_MASK*) {
            ++tests;
            return 1;
        });
    const auto savedLoader = COLLISION_OBJECT::SetLoader(
        [](const char*, COLLISION_OBJECT::OBJECT_DEF& def) { def.maximum[0] = 5.0f; });
    TARGET a(ModelAt(0, 0, 0), "m.o6", "five.col", 0, false);
    // Both sizes are 5, so they reach 10 together. At 10.5 apart the pair is rejected and the
    // contact test is not even called.
    TARGET b(ModelAt(10.5f, 0, 0), "m.o6", "five.col", 0, false);
    EXPECT_EQ(a.CollidesWith(b), 0);
    EXPECT_EQ(tests, 0);
    // The offset of 9.5 and 1 is a distance of about 9.55, within the reach of 10, so the contact
    // test runs and its answer is passed on.
    TARGET c(ModelAt(9.5f, 1, 0), "m.o6", "five.col", 0, false);
    EXPECT_EQ(a.CollidesWith(c), 1);
    EXPECT_EQ(a.CollisionPartner(), &c);
    int point[3];
    // The partner stands at (9.5, 1, 0), so the point becomes (10, 1, 0.25) in the frame of a,
    // which sits at the origin. The integers hold hundredths: 1000, 100 and 25.
    a.TransformPartnerPoint(VECTOR3{0.5f, 0, 0.25f}, point);
    EXPECT_EQ(point[0], 1000);
    EXPECT_EQ(point[1], 100);
    EXPECT_EQ(point[2], 25);
    COLLISION_OBJECT::SetLoader(savedLoader);
    INTERFACE_OBJECT::SetCollisionTest(saved);
}

// Without a test of its own the objects' definitions decide: the other's
// contact points, moved through both models' frames, in this one's boxes.
TEST_F(InterfaceObject, CollisionsByDefaultTestTheContactPoints) {
    const auto savedLoader =
        COLLISION_OBJECT::SetLoader([](const char* name, COLLISION_OBJECT::OBJECT_DEF& def) {
            // "wall": a box 2 wide around x 0; "probe": one contact point 1 ahead in x.
            const COLLISION_FILE::BOX wall{3, {-1, 1, -5, 5, 0, 4}};
            // The wall has a box but no contact points and the probe a point but no boxes below
            // its root, so a touch can come just from the probe's point in the wall's box.
            const std::string bytes =
                std::string(name) == "wall.col"
                    ? COLLISION_FILE::Write(wall, {wall}, {})
                    : COLLISION_FILE::Write(COLLISION_FILE::BOX{0, {-1, 1, -1, 1, 0, 1}}, {},
                                            {COLLISION_FILE::POINT{{1, 0, 0.5f}, 21}});
            def.Read(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
        });
    TARGET wall(ModelAt(0, 0, 0), "m.o6", "wall.col", 0, false);
    // The probe's point is 1 ahead of its model: -1.5 + 1 = -0.5 lies within the wall's -1 to 1,
    // while the far probe's -2.5 + 1 = -1.5 does not.
    TARGET near(ModelAt(-1.5f, 0, 0), "m.o6", "probe.col", 0, false);
    TARGET far(ModelAt(-2.5f, 0, 0), "m.o6", "probe.col", 0, false);
    EXPECT_EQ(wall.CollidesWith(near), 1);
    // The query is shared by the collision tests and holds the latest result, so it has to be read
    // before the next test runs.
    EXPECT_EQ(COLLISION_OBJECT::Query().hitPointId, 21);
    EXPECT_EQ(COLLISION_OBJECT::Query().hitPart, 3);
    EXPECT_EQ(wall.CollidesWith(far), 0);  // within reach, but its point is outside
    // A direct test moves the points of the object given, not of the last partner.
    EXPECT_EQ(wall.TouchedBy(near, nullptr), 1);
    // A plane's lost part no longer counts; its parts still alive do.
    PLANE_TARGET plane(ModelAt(0, 0, 0), "m.o6", "wall.col", 0, false);
    EXPECT_EQ(plane.CollidesWith(near), 1);
    // The wall's box carries part word 3, which picks this entry of the mask. With it cleared the
    // same contact no longer counts.
    plane.alive[3] = 0;
    EXPECT_EQ(plane.CollidesWith(near), 0);
    EXPECT_EQ(wall.CollidesWith(near), 1);  // the mask is the plane's own
    COLLISION_OBJECT::SetLoader(savedLoader);
}

// Each test keeps the part word of the box it touched; a miss, a test out of
// reach or a test that names no box leaves -1, whatever an earlier test left.
TEST_F(InterfaceObject, CollisionsKeepThePartOfTheBoxTouched) {
    const auto savedLoader = COLLISION_OBJECT::SetLoader([](const char* name,
                                                            COLLISION_OBJECT::OBJECT_DEF& def) {
        // "wings": part 1 at negative x, part 2 at positive x; "probe": one point at its middle.
        const std::vector<COLLISION_FILE::BOX> wings = {{1, {-5, -1, -1, 1, 0, 1}}, {2, {1, 5, -1, 1, 0, 1}}};
        // The wings' root is built around both boxes, so it spans the gap between x -1 and 1. A
        // point there passes the root and must still miss.
        const std::string bytes = std::string(name) == "wings.col"
                                      ? COLLISION_FILE::Write(COLLISION_FILE::RootAround(wings), wings, {})
                                      : COLLISION_FILE::Write(COLLISION_FILE::BOX{0, {-1, 1, -1, 1, 0, 1}},
                                                              {}, {COLLISION_FILE::POINT{{0, 0, 0.5f}, 7}});
        def.Read(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    });
    TARGET wings(ModelAt(0, 0, 0), "m.o6", "wings.col", 0, false);
    struct CASE {
        float x, y;
        int touched, kind;
    };
    // The last case lies far beyond the sizes, 5 for the wings and 1 for the probe, and so ends
    // before the boxes are looked at.
    const CASE cases[] = {
        {-3, 0, 1, 1},     // the left box
        {3, 0, 1, 2},      // the right box
        {0, 0, 0, -1},     // between them, inside the root
        {3, 1.5f, 0, -1},  // beside the right box
        {40, 0, 0, -1},    // out of reach
    };
    // Each case follows a touch of the right box.
    TARGET right(ModelAt(3, 0, 0), "m.o6", "probe.col", 0, false);
    for (const CASE& c : cases) {
        TARGET probe(ModelAt(c.x, c.y, 0), "m.o6", "probe.col", 0, false);
        // This touch leaves part 2 behind. If a later miss did not clear it, the check below would
        // see 2 instead of -1.
        ASSERT_EQ(wings.CollidesWith(right), 1);
        EXPECT_EQ(wings.CollidesWith(probe), c.touched) << c.x << " " << c.y;
        EXPECT_EQ(wings.ContactKind(), c.kind) << c.x << " " << c.y;
    }
    // A test of its own that touches without naming a box.
    ASSERT_EQ(wings.CollidesWith(right), 1);
    // The replacement reports a touch but names no part, so the 2 of the touch just before must
    // give way to -1.
    const auto saved = INTERFACE_OBJECT::SetCollisionTest(
        [](INTERFACE_OBJECT&, INTERFACE_OBJECT&, const COLLISION_PART_MASK*) { return 1; });
    EXPECT_EQ(wings.CollidesWith(right), 1);
    EXPECT_EQ(wings.ContactKind(), -1);
    INTERFACE_OBJECT::SetCollisionTest(saved);
    COLLISION_OBJECT::SetLoader(savedLoader);
}

TEST_F(InterfaceObject, MapMarksInsideTheViewOrItsMiddle) {
    MATRIX4 map = MATRIX4::Identity;
    // The map area is 200 by 400 with its corner at (10, 20), so the middle is (110, 220). An x of
    // 900 scales to 0.9 and lands at 110 + 90 = 200. Map y runs downwards: a y of 1000 lands at
    // 220 - 200 = 20.
    map.m[0][0] = map.m[1][1] = 0.001f;  // 1000 units to the edge
    struct CASE {
        float x, y;
        bool inner, inside;
        int mapX, mapY;
    };
    // A point exactly on the edge, at 1000 or -1000, counts as outside. With inner set the limit
    // is tighter, and 900 fails although it passes without. The map position is filled in either
    // way.
    const CASE cases[] = {
        {0, 0, false, true, 110, 220},   {0, 0, true, true, 110, 220},      {900, 0, false, true, 200, 220},
        {900, 0, true, false, 200, 220}, {-1000, 0, false, false, 10, 220}, {0, 1000, false, false, 110, 20},
    };
    for (const CASE& c : cases) {
        // The height of 500 stays unscaled in the map matrix and still does not put the mark
        // outside.
        TARGET object(ModelAt(c.x, c.y, 500), "m.o6", nullptr, 0, false);
        EXPECT_EQ(object.ProjectOnMap(map, 200, 400, 10, 20, c.inner), c.inside) << c.x << " " << c.inner;
        EXPECT_EQ(object.MapX(), c.mapX);
        EXPECT_EQ(object.MapY(), c.mapY);
    }
}

TEST_F(InterfaceObject, ViewDataOncePerStamp) {
    const auto saved = COLLISION_OBJECT::SetLoader(
        [](const char*, COLLISION_OBJECT::OBJECT_DEF& def) { def.maximum[2] = 2.0f; });
    TARGET object(ModelAt(30, 40, 0), "m.o6", "two.col", 0, false);
    VIEW_FRAME frame{7, MATRIX4::Identity, VECTOR3{0, 0, 0}, VECTOR3{1, 0, 0}};
    // The object at (30, 40) projects to (0.3, 0.4), inside the view. Its size of 2 at this scale
    // gives the projected 0.02, and its distance from the camera at the origin is 50.
    frame.viewProjection.m[0][0] = frame.viewProjection.m[1][1] = 0.01f;
    frame.viewProjection.m[3][2] = 5.0f;  // in front of the camera
    EXPECT_EQ(object.UpdateViewData(nullptr), 0.0f);
    EXPECT_EQ(object.UpdateViewData(&frame), 50.0f);
    EXPECT_NEAR(object.ProjectedSize(), 0.02f, 1e-6);
    // The camera now stands 10 from the object, but the stamp is still 7 and the old 50 is
    // returned. Whoever changes a frame must change its stamp too, as the next step does.
    frame.camera = VECTOR3{30, 40, 10};
    EXPECT_EQ(object.UpdateViewData(&frame), 50.0f);  // same stamp: cached
    frame.stamp = 8;
    EXPECT_EQ(object.UpdateViewData(&frame), 10.0f);
    frame.stamp = 9;
    // The object is now behind the camera, which the projected size reports as -1. The new stamp
    // is what makes the change count.
    frame.viewProjection.m[3][2] = -5.0f;
    object.UpdateViewData(&frame);
    EXPECT_EQ(object.ProjectedSize(), -1.0f);
    frame.stamp = 10;
    frame.viewProjection.m[3][2] = 5.0f;
    // In front again, but x projects to 30 * 0.05 = 1.5, beyond the edge of the view at 1. That
    // gives -0.5, distinct from the -1 for behind.
    frame.viewProjection.m[0][0] = 0.05f;
    object.UpdateViewData(&frame);
    EXPECT_EQ(object.ProjectedSize(), -0.5f);
    COLLISION_OBJECT::SetLoader(saved);
}

TEST_F(InterfaceObject, MarkRotationTurnsZOntoTheNormal) {
    // A normal this close to straight up is treated as exactly up, hence the exact comparison with
    // 1.
    const MATRIX4 up = INTERFACE_OBJECT::MarkRotation(VECTOR3{0, 0.01f, 0.99995f});
    EXPECT_EQ(up.m[2][2], 1.0f);
    // Straight down, x stays where it was while z is reversed: a half turn about the x axis.
    const MATRIX4 down = INTERFACE_OBJECT::MarkRotation(VECTOR3{0, 0.01f, -0.99995f});
    EXPECT_NEAR(down.m[2][2], -1.0f, 1e-6);
    EXPECT_NEAR(down.m[0][0], 1.0f, 1e-6);
    const MATRIX4 side = INTERFACE_OBJECT::MarkRotation(VECTOR3{1, 0, 0});
    VECTOR3 z;
    TransformByMatrix3(z, VECTOR3{0, 0, 1}, side);
    EXPECT_NEAR(z.x, 1.0f, 1e-5);
    EXPECT_NEAR(z.z, 0.0f, 1e-5);
}

TEST_F(InterfaceObject, LevelDistancesFollowTheDetailSettings) {
    struct CASE {
        int count, planeDetail, objectDetail;
        std::vector<float> expected;
    };
    // With three levels the plane detail sets the scale: 2 turns 200 into 120 and the first
    // distance into 1, while 3 leaves them alone even at object detail 0. With two or four levels
    // the object detail decides: 0 gives 1 and 2, and 1 gives two thirds.
    const CASE cases[] = {
        {3, 2, 3, {1.0f, 200 * 0.8f * 0.75f, 400 * 0.8f * 0.75f}},
        {3, 0, 3, {1.0f, 100, 200}},
        {3, 1, 3, {1.0f, 150, 300}},
        {3, 3, 0, {100, 200, 400}},
        {2, 3, 0, {1, 2}},
        {4, 3, 1, {100 * 2.0f / 3, 200 * 2.0f / 3, 400 * 2.0f / 3, 800 * 2.0f / 3}},
        {2, 3, 3, {100, 200}},
    };
    for (const CASE& c : cases) {
        std::vector<float> d = {100, 200, 400, 800};
        d.resize(static_cast<std::size_t>(c.count));
        INTERFACE_OBJECT::AdjustLevelDistances(d.data(), c.count, c.planeDetail, c.objectDetail, 3);
        for (int i = 0; i < c.count; ++i)
            EXPECT_FLOAT_EQ(d[static_cast<std::size_t>(i)], c.expected[static_cast<std::size_t>(i)])
                << c.count << " " << c.planeDetail << " " << c.objectDetail << " " << i;
    }
}

TEST_F(InterfaceObject, PlacedByTheWorldWithOrthonormalRows) {
    // The second vector is neither of unit length nor square to the third. The third keeps its
    // direction and becomes row 2, and the second loses its z part and is scaled to (0, 1, 0) in
    // row 1.
    const OBJECT_PLACEMENT placement{VECTOR3{1, 2, 3}, VECTOR3{0, 2, 0.5f}, VECTOR3{0, 0, 3}};
    {
        INTERFACE_OBJECT object("house.o6", nullptr, 0, &placement);
        ASSERT_NE(object.Model(), nullptr);
        EXPECT_TRUE(object.IsWorldPlaced());
        const MATRIX4& m = object.Model()->localMatrix;
        const float expected[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {1, 2, 3, 1}};
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c) EXPECT_NEAR(m.m[r][c], expected[r][c], 1e-6f) << r << c;
        // Placing from a matrix takes the position along: row 3 holds the y of 2 from the first
        // object.
        INTERFACE_OBJECT record("barn.o6", nullptr, 0, m);
        EXPECT_EQ(record.Model()->localMatrix.m[3][1], 2.0f);
    }
    EXPECT_EQ(world.calls, (std::vector<std::string>{"create house.o6 4", "create barn.o6 4"}));
    EXPECT_EQ(world.placed.size(), 2u);  // neither object deleted the world's models
}

TEST_F(InterfaceObject, LoadedModelsGetReflectionsAndProjectilesTheIdentity) {
    WORLD_OBJECT_TEST::RECORDING_MODELS models;
    // Without a placement the object loads its model itself, under category 0, and does not count
    // as placed by the world.
    INTERFACE_OBJECT loaded("plane.o6", nullptr, 0, nullptr);
    EXPECT_FALSE(loaded.IsWorldPlaced());
    INTERFACE_OBJECT shell(INTERFACE_OBJECT::PROJECTILE_MODEL{}, "shell.o6", 2);
    // The constructor adds bit 1 to the flags passed in: 2 becomes 3.
    EXPECT_EQ(shell.Flags(), 3);
    EXPECT_EQ(shell.CollisionDef(), nullptr);
    EXPECT_EQ(models.calls,
              (std::vector<std::string>{"load plane.o6 0", "reflections", "load shell.o6 0", "reflections"}));
}

TEST_F(InterfaceObject, AttachedModelSwitchesScenesAndDefinitions) {
    WORLD_OBJECT_TEST::RECORDING_MODELS models;
    const auto saved = COLLISION_OBJECT::SetLoader([](const char* name, COLLISION_OBJECT::OBJECT_DEF& def) {
        def.maximum[0] = std::string(name) == "wreck.col" ? 2.0f : 6.0f;
    });
    TARGET tank(ModelAt(5, 6, 7), "tank.o6", "tank.col", 0, false);
    tank.Show();
    // The attached model takes the tank's position but starts stopped and outside the scene, since
    // the tank's own model is the one shown.
    OBJECT* wreck = tank.LoadAttachedModel("wreck.o6", "wreck.col");
    EXPECT_EQ(tank.LoadAttachedModel("other.o6", "other.col"), wreck);  // loaded once
    EXPECT_EQ(wreck->localMatrix.m[3][2], 7.0f);
    EXPECT_TRUE(models.stopped.count(wreck));
    // The size follows the definition of the model now shown: 2 for the wreck, then 6 again after
    // switching back.
    tank.SwitchToAttachedModel(true);
    EXPECT_EQ(tank.Size(), 2.0f);
    EXPECT_TRUE(tank.IsAttachedShown());
    EXPECT_FALSE(tank.IsShown());
    EXPECT_TRUE(models.stopped.count(tank.Model()));
    EXPECT_FALSE(models.stopped.count(wreck));
    tank.SwitchToAttachedModel(false);
    EXPECT_EQ(tank.Size(), 6.0f);
    EXPECT_TRUE(tank.IsShown());
    // Hiding with the wreck shown unlinks it and stops it again.
    tank.SwitchToAttachedModel(true);
    tank.Hide(false);
    EXPECT_TRUE(models.stopped.count(wreck));
    EXPECT_EQ(models.calls, (std::vector<std::string>{"load wreck.o6 3"}));
    // Show gives the first "add". Switching to the wreck unlinks the tank and then adds the wreck,
    // switching back adds the tank before unlinking the wreck, the third switch repeats the first,
    // and Hide gives the last "unlink".
    EXPECT_EQ(world.calls,
              (std::vector<std::string>{"add", "unlink", "add", "add", "unlink", "unlink", "add", "unlink"}));
    COLLISION_OBJECT::SetLoader(saved);
}

TEST_F(InterfaceObject, WorldPlacedSwitchLeavesTheScenes) {
    const OBJECT_PLACEMENT placement{VECTOR3{0, 0, 0}, VECTOR3{0, 1, 0}, VECTOR3{0, 0, 1}};
    INTERFACE_OBJECT bunker("bunker.o6", nullptr, 0, &placement);
    OBJECT* ruin = bunker.LoadAttachedModel("ruin.o6", nullptr);
    ASSERT_NE(ruin, nullptr);
    // Both models belong to the world, so the switch makes no scene call and the attached one does
    // not count as shown.
    bunker.SwitchToAttachedModel(true);
    EXPECT_FALSE(bunker.IsAttachedShown());
    EXPECT_EQ(world.calls, (std::vector<std::string>{"create bunker.o6 4", "create ruin.o6 4"}));
}

TEST_F(InterfaceObject, ReloadKeepsShowingAndTheStop) {
    WORLD_OBJECT_TEST::RECORDING_MODELS models;
    INTERFACE_OBJECT plane("plane.o6", nullptr, 0, nullptr);
    plane.Show();
    models.SetActiveFor(*plane.Model(), true);
    const OBJECT* old = plane.Model();
    // The old model is taken out by a deleting call, so pointers to it end here. The new one is
    // linked again because the object was shown.
    plane.ReloadModel();
    EXPECT_TRUE(plane.IsShown());
    EXPECT_TRUE(models.stopped.count(plane.Model()));
    EXPECT_EQ(world.calls, (std::vector<std::string>{"add", "delete", "add"}));
    EXPECT_EQ(models.calls.back(), "load plane.o6 0");
    (void)old;
}

TEST_F(InterfaceObject, WreckTakesTheModelOver) {
    WORLD_OBJECT_TEST::RECORDING_MODELS models;
    auto plane = std::make_unique<INTERFACE_OBJECT>("plane.o6", nullptr, 0, nullptr);
    plane->Show();
    OBJECT* model = plane->Model();
    models.SetActiveFor(*model, true);
    // The wreck takes over the model along with its name and its place in the scene. One "add" in
    // the whole test shows that it is neither unlinked nor linked again.
    INTERFACE_OBJECT wreck(*plane, "wreck.col", 0);
    EXPECT_EQ(wreck.Model(), model);
    EXPECT_TRUE(wreck.IsShown());
    EXPECT_STREQ(wreck.ModelName(), "plane.o6");
    EXPECT_FALSE(models.stopped.count(model));
    EXPECT_EQ(plane->Model(), nullptr);
    EXPECT_FALSE(plane->IsShown());
    // The plane's model pointer is already null, so its destructor leaves the model alone. Reading
    // the matrix afterwards confirms that it is still there.
    plane.reset();  // deletes nothing of the wreck's
    EXPECT_EQ(wreck.Model()->localMatrix.m[3][3], 1.0f);
    EXPECT_EQ(world.calls, (std::vector<std::string>{"add"}));
}

TEST(FastMaths, CloseToTheLibrary) {
    for (float x = -1.0f; x <= 1.0f; x += 0.01f) EXPECT_NEAR(FastArcCos(x), std::acos(x), 2e-3f) << x;
    EXPECT_EQ(FastArcCos(1.0f), 0.0f);
    EXPECT_NEAR(FastArcCos(-1.0f), std::numbers::pi_v<float>, 1e-6f);
    const float values[] = {1e-6f, 0.01f, 0.5f, 1.0f, 2.0f, 3.999f, 1500.0f * 1500.0f, 3.0e12f};
    // The values run from 1e-6 to 3e12, so the error is measured as a ratio; a fixed difference
    // would suit just one end of the range.
    for (float v : values) EXPECT_NEAR(FastSqrt(v) / std::sqrt(v), 1.0f, 1e-4f) << v;
    EXPECT_EQ(FastSqrt(0.0f), 0.0f);
    // A negative input gives 0, where the library's square root gives NaN.
    EXPECT_EQ(FastSqrt(-4.0f), 0.0f);
}

}  // namespace
