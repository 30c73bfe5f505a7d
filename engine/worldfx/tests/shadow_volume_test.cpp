// Volume data and volumes of small meshes built in code.

#include "worldfx/shadow_volume.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <tuple>

#include "scene/objects/scene_object.h"
#include "shadow_test_support.h"

namespace {

using SHADOW_TEST::TRI;

class ShadowVolumeTest : public ::testing::Test {
protected:
    // The capacity starts at 48 vertices, less than a cube's volume needs, so the cube tests also
    // go through growth.
    void SetUp() override { buffer_.Create(48, true, 48); }

    // The volume of the object tree under a light at the position.
    int Build(const OBJECT& object, const VECTOR3& light) {
        // The direction is the unit vector from the light towards the origin, so a light placed at
        // the origin would divide by zero. The object's volume data is rebuilt on each call and
        // lives until BuildObjectVolumes returns. The result counts vertices, three to a triangle.
        SHADOW_LIGHT l;
        l.worldPosition = light;
        const float length = std::sqrt(light.x * light.x + light.y * light.y + light.z * light.z);
        l.direction = {-light.x / length, -light.y / length, -light.z / length};
        l.nearOffset = 0.01f;
        buffer_.Begin();
        BuildObjectVolumes(object, MATRIX4::Identity, l, BuildObject666(object), buffer_);
        buffer_.Finish();
        return buffer_.Count();
    }
    // Points into the buffer's own copy, so fetch it again after each Build.
    const SHADOW_VOLUME_VERTEX* Vertices() const {
        return reinterpret_cast<const SHADOW_VOLUME_VERTEX*>(buffer_.Copy().data());
    }
    // Every directed edge of the written triangles is matched by its reverse:
    // the volume is closed and consistently wound.
    bool IsClosed() const {
        // Each directed edge adds one to its own entry and takes one from its reverse. Two
        // neighbours wound alike cancel to 0; if one is flipped, the shared edge ends at 2 and -2.
        // An empty buffer also passes, which is why the tests check the vertex count as well.
        std::map<std::tuple<long, long, long, long, long, long>, int> balance;
        auto key = [](const VECTOR3& p) {
            // Rounding to a thousandth lets corners that differ only by float error share a key.
            return std::make_tuple(std::lround(p.x * 1000), std::lround(p.y * 1000), std::lround(p.z * 1000));
        };
        for (int t = 0; t < buffer_.Count(); t += 3)
            for (int k = 0; k < 3; ++k) {
                const auto a = key(Vertices()[t + k].position);
                const auto b = key(Vertices()[t + (k + 1) % 3].position);
                // An edge of no length would add and subtract on the same entry, so skipping it
                // changes no result.
                if (a == b)
                    continue;
                ++balance[std::tuple_cat(a, b)];
                --balance[std::tuple_cat(b, a)];
            }
        for (const auto& [edge, count] : balance)
            if (count != 0)
                return false;
        return true;
    }

    // Declared before the buffer, so the renderer is set up first and shut down after the buffer
    // is gone.
    SHADOW_TEST::RENDERER_HOLDER renderer_;
    SHADOW_VOLUME_BUFFER buffer_;
};

// Lies in the plane z = 0; the order 0, 1, 2 gives a normal along +z.
std::vector<VECTOR3> Triangle() {
    return {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
}

TEST_F(ShadowVolumeTest, ClosedCubeLitFromOneSide) {
    std::unique_ptr<OBJECT> cube(SHADOW_TEST::MakeObject(SHADOW_TEST::MakeCube()));
    const OBJECT666 data = BuildObject666(*cube);
    ASSERT_EQ(data.meshes.Count(), 1);
    // 12 triangles have 36 sides and each edge is shared by two, leaving 18: the cube's 12 edges
    // and 6 face diagonals.
    EXPECT_EQ(data.meshes[0]->edges.Count(), 18);
    // Only the +x face (2 triangles) faces the light: its 4 outer edges are
    // the silhouette, its diagonal is not.
    EXPECT_EQ(Build(*cube, {10, 0.2f, 0.1f}), 12 * 3 + 6 * 4);
    EXPECT_TRUE(IsClosed());
    // Lit from a corner: three faces lit, a six-edge silhouette.
    EXPECT_EQ(Build(*cube, {10, 10, 10}), 12 * 3 + 6 * 6);
    EXPECT_TRUE(IsClosed());
}

TEST_F(ShadowVolumeTest, OpenLitTriangleGivesTheMaximum) {
    std::unique_ptr<OBJECT> object(
        SHADOW_TEST::MakeObject(SHADOW_TEST::MakeIndexedMesh(Triangle(), {{0, 1, 2}})));
    // One cap and three side quads: 3 + 3 * 6 = 21, the most a single triangle can add.
    EXPECT_EQ(Build(*object, {0.2f, 0.2f, 10}), 21);
    // Seen from behind, the triangle is a far cap only.
    EXPECT_EQ(Build(*object, {0.2f, 0.2f, -10}), 3);
}

// The light has z = 0, exactly on the triangle's plane. Zero distance counts as unlit, so only the
// 3 cap vertices come out.
TEST_F(ShadowVolumeTest, LightInTheTrianglePlaneIsNotFacing) {
    std::unique_ptr<OBJECT> object(
        SHADOW_TEST::MakeObject(SHADOW_TEST::MakeIndexedMesh(Triangle(), {{0, 1, 2}})));
    EXPECT_EQ(Build(*object, {5, 7, 0}), 3);
}

TEST_F(ShadowVolumeTest, RepeatedDirectedEdgeRejectsOnlyThatMesh) {
    // The second triangle repeats the directed edges 0-1, 1-2 and 2-0, which rejects this group.
    RMESH* mesh = SHADOW_TEST::MakeIndexedMesh(Triangle(), {{0, 1, 2}, {0, 1, 2}});
    std::vector<VECTOR3> positions;
    std::vector<TRI> triangles;
    SHADOW_TEST::CubeData(-1, 1, positions, triangles);
    SHADOW_TEST::AddGroup(*mesh, positions, triangles);
    SHADOW_TEST::AddGroup(*mesh, Triangle(), {{0, 1, 2}, {0, 2, 1}});  // the same face both ways is fine
    std::unique_ptr<OBJECT> object(SHADOW_TEST::MakeObject(mesh));
    const OBJECT666 data = BuildObject666(*object);
    ASSERT_EQ(data.meshes.Count(), 2);
    // The cube was added before the last group yet is expected at index 1, so the surviving meshes
    // come in reverse group order.
    EXPECT_EQ(data.meshes[1]->triangles.Count(), 12);
}

TEST_F(ShadowVolumeTest, VertexOutsideTheGroupRejectsTheMesh) {
    // The group has three vertices, so index 7 is out of range. The whole mesh is dropped and the
    // build writes nothing.
    std::unique_ptr<OBJECT> object(
        SHADOW_TEST::MakeObject(SHADOW_TEST::MakeIndexedMesh(Triangle(), {{0, 1, 7}})));
    EXPECT_EQ(BuildObject666(*object).meshes.Count(), 0);
    EXPECT_EQ(Build(*object, {0, 0, 10}), 0);
}

TEST_F(ShadowVolumeTest, GroupWithoutTrianglesCastsNothing) {
    std::unique_ptr<OBJECT> object(SHADOW_TEST::MakeObject(SHADOW_TEST::MakeIndexedMesh(Triangle(), {})));
    EXPECT_EQ(Build(*object, {0, 0, 10}), 0);
}

TEST_F(ShadowVolumeTest, MirroredMatrixKeepsTheVolumeOutward) {
    MATRIX4 mirror = MATRIX4::Identity;
    // Negating x turns the winding round. The cube maps onto itself, so the light still sees one
    // face and the count stays 60.
    mirror.m[0][0] = -1;
    for (const MATRIX4& local : {MATRIX4::Identity, mirror}) {
        std::unique_ptr<OBJECT> object(
            SHADOW_TEST::MakeObject(SHADOW_TEST::MakeIndexedMesh(Triangle(), {{0, 1, 2}}), local));
        std::unique_ptr<OBJECT> cube(SHADOW_TEST::MakeObject(SHADOW_TEST::MakeCube(), local));
        EXPECT_EQ(Build(*cube, {10, 0.2f, 0.1f}), 60);
        EXPECT_TRUE(IsClosed());
        ASSERT_EQ(Build(*object, {0.2f, 0.2f, 10}), 21);
        // The near cap faces the light in world space.
        const SHADOW_VOLUME_VERTEX* v = Vertices();
        // Both caps lie flat in z, so the z part of the cross product is enough. Unmirrored it is
        // 1; mirrored without a winding correction it would be -1.
        const VECTOR3 ab{v[1].position.x - v[0].position.x, v[1].position.y - v[0].position.y, 0};
        const VECTOR3 ac{v[2].position.x - v[0].position.x, v[2].position.y - v[0].position.y, 0};
        EXPECT_GT(ab.x * ac.y - ab.y * ac.x, 0.0f);
    }
}

TEST_F(ShadowVolumeTest, SwitchedOffObjectAndChildrenCastNothing) {
    std::unique_ptr<OBJECT> root(SHADOW_TEST::MakeObject(SHADOW_TEST::MakeCube()));
    root->AdoptChild(SHADOW_TEST::MakeObject(SHADOW_TEST::MakeCube(3, 4)));
    // The light is beyond x = 4 but below 3 in y and z, so the child shows its +x, -y and -z
    // faces: 36 + 6 * 6 = 72.
    EXPECT_EQ(Build(*root, {10, 0.2f, 0.1f}), 60 + 72);  // the child sees three faces lit
    // Only the address serves as the key, so the value does not matter.
    const int hideKey = 0;
    root->children.First()->value->SetHiddenBy(true, &hideKey);
    EXPECT_EQ(Build(*root, {10, 0.2f, 0.1f}), 60);
    root->SetHiddenBy(true, &hideKey);
    EXPECT_EQ(Build(*root, {10, 0.2f, 0.1f}), 0);
}

TEST_F(ShadowVolumeTest, TwoSidedMeshGetsItsReversedCopy) {
    std::unique_ptr<OBJECT> object(
        SHADOW_TEST::MakeObject(SHADOW_TEST::MakeIndexedMesh(Triangle(), {{0, 1, 2}}, 1)));
    const OBJECT666 data = BuildObject666(*object);
    ASSERT_EQ(data.meshes.Count(), 1);
    const MEZ666& mez = *data.meshes[0];
    EXPECT_EQ(mez.positions.Count(), 6);
    ASSERT_EQ(mez.triangles.Count(), 2);
    // The copy has its own vertices 3 to 5, and 0, 1, 2 reversed to 0, 2, 1 becomes 3, 5, 4.
    EXPECT_EQ(mez.triangles[1].vertices[0], 3u);
    EXPECT_EQ(mez.triangles[1].vertices[1], 5u);
    EXPECT_EQ(mez.triangles[1].vertices[2], 4u);
    EXPECT_NEAR(mez.triangles[1].normal.z, -1.0f, 1e-3f);
    // From either side one copy is lit: its cap, three side quads, the other's far cap.
    EXPECT_EQ(Build(*object, {0.2f, 0.2f, 10}), 3 + 18 + 3);
    EXPECT_EQ(Build(*object, {0.2f, 0.2f, -10}), 3 + 18 + 3);
}

TEST_F(ShadowVolumeTest, BufferGrowsAndNeverShrinks) {
    std::unique_ptr<OBJECT> root(SHADOW_TEST::MakeObject(SHADOW_TEST::MakeCube()));
    EXPECT_EQ(buffer_.Capacity(), 48);
    Build(*root, {10, 0.2f, 0.1f});
    // 252 vertices reserved for the 12 triangles: grown to at least that.
    EXPECT_GE(buffer_.Capacity(), 252);
    const int grown = buffer_.Capacity();
    std::unique_ptr<OBJECT> small(
        SHADOW_TEST::MakeObject(SHADOW_TEST::MakeIndexedMesh(Triangle(), {{0, 1, 2}})));
    Build(*small, {0.2f, 0.2f, 10});
    EXPECT_EQ(buffer_.Capacity(), grown);
}

TEST_F(ShadowVolumeTest, LockedBufferModeWritesTheSameVolume) {
    // Creates the buffer again with the second argument false. Only counts are compared here,
    // since Vertices reads the copy. The 132 vertices exceed the first 48, so this mode has to
    // grow too.
    buffer_.Create(48, false, 48);
    std::unique_ptr<OBJECT> root(SHADOW_TEST::MakeObject(SHADOW_TEST::MakeCube()));
    root->AdoptChild(SHADOW_TEST::MakeObject(SHADOW_TEST::MakeCube(3, 4)));
    EXPECT_EQ(Build(*root, {10, 0.2f, 0.1f}), 132);
    EXPECT_EQ(buffer_.DrawCount(), 132);
}

}  // namespace
