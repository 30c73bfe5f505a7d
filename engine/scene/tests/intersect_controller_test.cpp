// The intersection controller: segment hits on the triangle grid, sides,
// mirroring, removal, heights, the double-precision retry and moving parts.

#include "scene/view/intersect_controller.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/runtime/exception.h"
#include "core/runtime/factory.h"
#include "scene/objects/scene_object.h"
#include "scene/testing/bytes_stream.h"
#include "scene/testing/triangle_mesh_builder.h"
#include "scene/tracks/visibility_controller.h"
#include "vfs/exceptions.h"

namespace {

using SCENE_TESTING::MakeTriangleMesh;
using SCENE_TESTING::TRIANGLE_MESH_OPTIONS;

// The square 0..10 x 0..10 at height z as two triangles whose front faces down.
std::vector<VECTOR3> Square(float z) {
    // The triangles share the diagonal x + y = 10, and both run counter-clockwise seen from above;
    // with this order a segment rising from below hits. The point (2, 3) used by most tests lies
    // in the first triangle, as 2 + 3 < 10.
    return {{0, 0, z}, {10, 0, z}, {0, 10, z}, {10, 0, z}, {10, 10, z}, {0, 10, z}};
}

// The placement goes into the child object while the corners stay in mesh space. The child belongs
// to the parent; the returned pointer is for comparing with the part a hit reports.
OBJECT* AddMesh(OBJECT& parent, const std::vector<VECTOR3>& corners,
                const TRIANGLE_MESH_OPTIONS& options = {}, const MATRIX4& local = MATRIX4::Identity) {
    OBJECT* child = parent.AddChild(OBJECT(local));
    child->SetRenderObject(MakeTriangleMesh(corners, options));
    return child;
}

// The found flag is kept apart from the part because a hit can be found while the part is still
// null.
struct HIT {
    OBJECT* part;
    bool found;
    VECTOR3 point;
};

// Bounds as the scene computes them before a frame.
void UpdateBounds(OBJECT& object) {
    // Children are done before their parent, so a parent's bounds are worked out when those below
    // it are up to date. The corner, radius and centre results are dropped.
    for (OBJECT* child : object.children) UpdateBounds(*child);
    VECTOR3 corners[8], centre;
    float radius;
    object.UpdateBounds(corners, radius, centre);
}

class IntersectTest : public ::testing::Test {
protected:
    // Call this after the meshes are added, because the constructor takes its triangles from the
    // tree as it stands. Bounds come first, then the controller, then Attach.
    INTERSECT_CONTROLLER& Build(float density = 5.0f) {
        UpdateBounds(root_);
        controller_ = std::make_unique<INTERSECT_CONTROLLER>(root_, density);
        // Without this step a segment still finds its hit, but no part is reported.
        controller_->Attach(root_);
        return *controller_;
    }
    // The normal and texture are dropped, so a test that needs them calls IntersectSegment itself.
    // Read the point only after a hit.
    HIT Shoot(const VECTOR3& from, const VECTOR3& to) {
        HIT hit{nullptr, false, {0, 0, 0}};
        VECTOR3 normal;
        CORE::STRING texture;
        hit.part =
            controller_->IntersectSegment(root_, from, to, hit.point, normal, texture, 0.0f, &hit.found);
        return hit;
    }

    // The root is declared before the controller, so it is destroyed after it and outlives the
    // controller built over it.
    OBJECT root_;
    std::unique_ptr<INTERSECT_CONTROLLER> controller_;
};

// The rising segment from z = -5 to 5 meets the floor halfway, at (2, 3, 0). The same segment
// reversed meets the back, and x = 12 lies outside the square.
TEST_F(IntersectTest, OnlyTheFrontSideIsHitAndNotFromThePlane) {
    OBJECT* floor = AddMesh(root_, Square(0));
    Build();
    const HIT up = Shoot({2, 3, -5}, {2, 3, 5});
    EXPECT_TRUE(up.found);
    EXPECT_EQ(up.part, floor);
    EXPECT_FLOAT_EQ(up.point.z, 0.0f);
    EXPECT_FLOAT_EQ(up.point.x, 2.0f);
    EXPECT_FALSE(Shoot({2, 3, 5}, {2, 3, -5}).found);
    // A segment that starts on the plane hits in neither direction, so one continued from an
    // earlier hit point does not find the same triangle again.
    EXPECT_FALSE(Shoot({2, 3, 0}, {2, 3, 5}).found);
    EXPECT_FALSE(Shoot({2, 3, 0}, {2, 3, -5}).found);
    EXPECT_FALSE(Shoot({12, 3, -5}, {12, 3, 5}).found);
}

TEST_F(IntersectTest, ATwoSidedMaterialIsHitFromBothSides) {
    AddMesh(root_, Square(0), {.twoSided = 1, .intersectionFlag = 1, .texture = "grass"});
    Build();
    EXPECT_TRUE(Shoot({2, 3, -5}, {2, 3, 5}).found);
    EXPECT_TRUE(Shoot({2, 3, 5}, {2, 3, -5}).found);
    VECTOR3 point, normal;
    CORE::STRING texture;
    // Called directly because Shoot drops the texture name. The pointer for the found flag may be
    // left out.
    controller_->IntersectSegment(root_, {2, 3, 5}, {2, 3, -5}, point, normal, texture, 0.0f);
    EXPECT_STREQ(texture.c_str(), "grass");
}

// Scaling x by -1 moves the square to -10..0, hence the shots at x = -2. It also reverses the
// winding, and unless the controller allows for that, the front would turn upwards and both
// results would swap.
TEST_F(IntersectTest, AMirroredPlacementIsHitFromTheSameSide) {
    MATRIX4 mirror;
    mirror.SetScale({-1, 1, 1});
    AddMesh(root_, Square(0), {}, mirror);
    Build();
    EXPECT_TRUE(Shoot({-2, 3, -5}, {-2, 3, 5}).found);
    EXPECT_FALSE(Shoot({-2, 3, 5}, {-2, 3, -5}).found);
}

// The unflagged square at z = 0 lies nearer to the start than the one at z = 4. The answer 4 shows
// that it is left out and does not merely lose to the other.
TEST_F(IntersectTest, AGroupWithoutIntersectionFlagIsAbsent) {
    AddMesh(root_, Square(0), {.twoSided = 0, .intersectionFlag = 0});
    AddMesh(root_, Square(4));
    Build();
    EXPECT_FLOAT_EQ(Shoot({2, 3, -5}, {2, 3, 9}).point.z, 4.0f);
}

TEST_F(IntersectTest, RemovedTrianglesUncoverWhatLiesBehind) {
    OBJECT* low = AddMesh(root_, Square(0));
    OBJECT* high = AddMesh(root_, Square(4));
    Build(0.5f);
    // With both squares in place the nearer one wins: from z = -5 the segment reaches 0 before 4.
    EXPECT_EQ(Shoot({2, 3, -5}, {2, 3, 9}).part, low);
    controller_->RemoveObjectTriangles(*low);
    const HIT behind = Shoot({2, 3, -5}, {2, 3, 9});
    EXPECT_EQ(behind.part, high);
    EXPECT_FLOAT_EQ(behind.point.z, 4.0f);
}

TEST_F(IntersectTest, HeightsComeFromNonVerticalTrianglesOnly) {
    // The first triangle lies in the plane z = y / 2, so at (2, 4) its height is 2. The second
    // stands upright in the plane y = 0 and has no single height to give.
    AddMesh(root_, {{0, 0, 0}, {10, 0, 0}, {0, 10, 5}, {0, 0, 0}, {0, 0, 10}, {10, 0, 0}});
    Build();
    const INTERSECT_CONTROLLER::DATA& data = *controller_->data;
    float height = -1;
    ASSERT_EQ(data.triangles.Count(), 2);
    int answered = 0;
    // Each triangle that answers adds 1 to the count, and height keeps the last value written. One
    // answer with height 2 means the upright triangle did not count.
    for (const auto& triangle : data.triangles)
        answered += INTERSECT_CONTROLLER::TriangleHeightAt(triangle, data.vertices.data(), 2, 4, height);
    EXPECT_EQ(answered, 1);
    EXPECT_FLOAT_EQ(height, 2.0f);
}

TEST_F(IntersectTest, OnlyAMissIsRetriedInDoublePrecision) {
    AddMesh(root_, Square(0));
    Build();
    // The counter is static and carries on from earlier tests, so only the difference is compared.
    const int before = INTERSECT_CONTROLLER::doubleRetries;
    EXPECT_TRUE(Shoot({2, 3, -5}, {2, 3, 5}).found);
    EXPECT_EQ(INTERSECT_CONTROLLER::doubleRetries, before);
    // From z = 5 to 6 the floor is never reached, so this miss costs one retry.
    EXPECT_FALSE(Shoot({2, 3, 5}, {2, 3, 6}).found);
    EXPECT_EQ(INTERSECT_CONTROLLER::doubleRetries, before + 1);
    // Just past the edge: the single-precision test refuses, the tolerance takes it.
    EXPECT_TRUE(Shoot({10.000005f, 3, -5}, {10.000005f, 3, 5}).found);
}

// A render object hit wherever a segment crosses z = 0.
class PLANE_ROBJECT : public ROBJECT {
public:
    PLANE_ROBJECT() : ROBJECT("plane") {}
    ROBJECT* Clone() const override { return new PLANE_ROBJECT(*this); }
    const CORE::STRING& GetTypeName() const override {
        // The name is returned by reference and must outlive the call, hence the static.
        static const CORE::STRING name("RPLANE");
        return name;
    }
    bool GetBoundingBox(VECTOR3& min, VECTOR3& max, float& radius) const override {
        // The radius 1.8 is just over the half diagonal of the box, the square root of 3 or about
        // 1.73, so the sphere encloses it.
        min = {-1, -1, -1}, max = {1, 1, 1}, radius = 1.8f;
        return true;
    }
    bool IntersectSegment(const VECTOR3& s, const VECTOR3& e, VECTOR3& point, VECTOR3& normal) override {
        // Both ends on one side means no crossing; z = 0 counts as the lower side. This also keeps
        // the divisor below from being zero.
        if ((s.z > 0) == (e.z > 0))
            return false;
        // The fraction of the way to the plane: from z = 5 to -5 it is 5 / 10 = 0.5.
        const float f = s.z / (s.z - e.z);
        point = {s.x + f * (e.x - s.x), s.y + f * (e.y - s.y), 0};
        normal = {0, 0, 1};
        return true;
    }
};

// The controller in its list is what makes the part a moveable. The square at -3 supplies fixed
// triangles, and the falling segment meets only its back, so the moving part must be the answer.
TEST_F(IntersectTest, AnAnimatedPartIsTestedThroughItsObject) {
    AddMesh(root_, Square(-3));
    OBJECT* moving = root_.AddChild(OBJECT());
    moving->SetRenderObject(new PLANE_ROBJECT());
    moving->controllers.PushBack(VISIBILITY_CONTROLLER());
    Build();
    ASSERT_EQ(controller_->data->moveables.Count(), 1);
    const HIT hit = Shoot({0.5f, 0.5f, 5}, {0.5f, 0.5f, -5});
    EXPECT_EQ(hit.part, moving);
    EXPECT_FLOAT_EQ(hit.point.z, 0.0f);
}

TEST_F(IntersectTest, AHitBeforeThePartsAreCollectedReportsNoPart) {
    AddMesh(root_, Square(0));
    UpdateBounds(root_);
    // Build is not used here because it would also attach the controller.
    controller_ = std::make_unique<INTERSECT_CONTROLLER>(root_, 5.0f);
    const HIT hit = Shoot({2, 3, -5}, {2, 3, 5});
    EXPECT_TRUE(hit.found);
    EXPECT_EQ(hit.part, nullptr);
}

TEST_F(IntersectTest, BadModelsAreRejected) {
    AddMesh(root_, Square(0));
    UpdateBounds(root_);
    // The model is good at this point, so only the density of zero, and then the negative one, can
    // be the cause.
    EXPECT_THROW(INTERSECT_CONTROLLER(root_, 0.0f), CORE::IOException);
    EXPECT_THROW(INTERSECT_CONTROLLER(root_, -1.0f), CORE::IOException);
    OBJECT empty;
    empty.SetRenderObject(MakeTriangleMesh({}));
    UpdateBounds(empty);
    EXPECT_THROW(INTERSECT_CONTROLLER(empty, 5.0f), CORE::IOException);
}

// LastHitTriangle is static and points into the data of one controller. It must become null when
// that data goes, or it would dangle into the next test.
TEST_F(IntersectTest, TheLastHitTriangleIsClearedWithItsData) {
    AddMesh(root_, Square(0));
    Build();
    ASSERT_TRUE(Shoot({2, 3, -5}, {2, 3, 5}).found);
    EXPECT_NE(INTERSECT_CONTROLLER::LastHitTriangle, nullptr);
    controller_.reset();
    EXPECT_EQ(INTERSECT_CONTROLLER::LastHitTriangle, nullptr);
}

}  // namespace

namespace {

// The paths climb out with "..", start with a backslash, or name a drive. The expected type is
// OpeningException, so an error about the text itself would not pass.
TEST(IntersectFileTest, TheModelPathMustStayInsideTheData) {
    for (const char* text : {"Object = \"..\\\\model.o6\"\nTrianglesPerCell = 4", "Object = \"\\\\model.o6\"",
                             "Object = \"c:model.o6\""}) {
        GCPTR<VFS::ISTREAM> stream(new SCENE_TESTING::BYTES_ISTREAM(text, std::vector<std::string>()));
        EXPECT_THROW(CORE::CreateObject("CONTROLLER", "C_INTERSECT", stream), VFS::OpeningException) << text;
    }
}

}  // namespace
