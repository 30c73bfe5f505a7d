// Cutting meshes built in code by planes.

#include "worldfx/mesh_cut.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>

#include "scene/view/lod.h"
#include "shadow_test_support.h"

namespace {

using SHADOW_TEST::TRI;

const float kRed[4] = {1, 0, 0, 1};

// Makes the plane a*x + b*y + c*z + d = 0. Points with a value of zero or more stay in the source,
// the rest go to the cut-off part: Plane(0, 0, 1, -0.25) keeps z >= 0.25, and Plane(-1, 0, 0, 0)
// keeps x <= 0.
MESH_CUT::PLANE Plane(float a, float b, float c, float d) {
    MESH_CUT::PLANE plane;
    plane.a = a, plane.b = b, plane.c = c, plane.d = d;
    return plane;
}

// The cast is unchecked, so the object must carry an RMESH. A level-of-detail dummy or an object
// without a mesh must not be passed.
RMESH& MeshOf(OBJECT& object) {
    return *static_cast<RMESH*>(object.robject);
}

// The cap groups (24-byte vertices) of a mesh, with their centre (the last
// vertex) and the centre's normal.
struct CAP_INFO {
    // The two members mirror a cap vertex byte for byte, since Caps() copies 24 bytes straight
    // into them. Changing their order or adding a field would break that read.
    VECTOR3 centre;
    VECTOR3 normal;
};
std::vector<CAP_INFO> Caps(RMESH& mesh) {
    std::vector<CAP_INFO> caps;
    for (int g = 0; g < mesh.GetGroupCount(); ++g) {
        const RMESH::GEOMDATA& data = *mesh.Group(g).geometry;
        // Caps are told apart by vertex size alone, so the meshes cut in these tests must not use
        // 24-byte vertices of their own.
        if (data.format.GetStride() != 24)
            continue;
        CAP_INFO info;
        // The centre is the last vertex, at byte (vertexCount - 1) * 24; a cap with 10 vertices
        // has it at 216.
        std::memcpy(&info, data.vertices.begin() + (data.vertexCount - 1) * 24, sizeof(info));
        caps.push_back(info);
    }
    return caps;
}

class MeshCutTest : public ::testing::Test {
protected:
    OBJECT* Cut(OBJECT& source, const MESH_CUT::PLANE& plane,
                const MESH_CUT::PLANES& region = MESH_CUT::PLANES(),
                const MESH_CUT::PLANES& caps = MESH_CUT::PLANES()) {
        // The fixture owns the piece and drops it at the next Cut, so a returned pointer is good
        // until then. An empty region sets no limit to the cut, and empty caps leave the
        // cross-section undivided. The source itself is changed by a cut that hits.
        result_.reset(CloneObjectPart(source, plane, region, caps, kRed));
        return result_.get();
    }

    // Declared before result_ so that it is destroyed after it, and the last piece goes while the
    // renderer is still there.
    SHADOW_TEST::RENDERER_HOLDER renderer_;
    std::unique_ptr<OBJECT> result_;
};

TEST_F(MeshCutTest, PlaneThatMissesChangesNothing) {
    std::unique_ptr<OBJECT> cube(SHADOW_TEST::MakeObject(SHADOW_TEST::MakeCube()));
    // Comparing the container's address, not its contents, shows that a miss does not even rebuild
    // the groups.
    const RMESH::MATERIAL_GEOMS_CONTAINER* before = MeshOf(*cube).groups.Get();
    EXPECT_EQ(Cut(*cube, Plane(0, 0, 1, 5)), nullptr);
    EXPECT_EQ(MeshOf(*cube).groups.Get(), before);
    // A vertex exactly on the plane is kept: the triangle stays whole.
    std::unique_ptr<OBJECT> flat(SHADOW_TEST::MakeObject(
        SHADOW_TEST::MakeIndexedMesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 1, 2}})));
    EXPECT_EQ(Cut(*flat, Plane(1, 0, 0, 0)), nullptr);
}

TEST_F(MeshCutTest, MeshWhollyOnTheNegativeSideMovesEveryGroup) {
    RMESH* mesh = SHADOW_TEST::MakeCube();
    SHADOW_TEST::AddGroup(*mesh, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 1, 2}});
    mesh->name = "wing";
    std::unique_ptr<OBJECT> object(SHADOW_TEST::MakeObject(mesh));
    // -z - 5 is negative for all z above -5, so the whole cube and the added triangle lie on the
    // side that is cut off. The groups move without a triangle being split, which gives 12 + 1 =
    // 13, and the source keeps a mesh with no groups.
    OBJECT* part = Cut(*object, Plane(0, 0, -1, -5));
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(MeshOf(*object).GetGroupCount(), 0);
    ASSERT_EQ(part->GetChildCount(), 1);
    RMESH& offcut = MeshOf(*part->children.First()->value);
    EXPECT_STREQ(offcut.name.c_str(), "Offcut of 'wing'");
    EXPECT_EQ(offcut.GetGroupCount(), 2);
    EXPECT_EQ(offcut.GetTriangleCount(), 13);
}

TEST_F(MeshCutTest, NewVerticesInterpolateNormalsAndCoordinates) {
    // Vertices of 32 bytes: position, normal at 12, first coordinates at 24.
    struct VERTEX {
        VECTOR3 position, normal;
        float u, v;
    };
    const VERTEX corners[3] = {
        {{-1, 0, 0}, {1, 0, 0}, 0, 0}, {{1, 0, 0}, {0, 1, 0}, 1, 0}, {{-1, 2, 0}, {1, 0, 0}, 0, 1}};
    // Starts from one empty group and fills it by hand, to give the mesh normals and texture
    // coordinates to interpolate.
    RMESH* mesh = SHADOW_TEST::MakeIndexedMesh({}, {});
    RMESH::GEOMDATA& data = *mesh->Group(0).geometry;
    data.format.bytes[0] = sizeof(VERTEX);
    // The offsets 12 and 24 have to match the members of VERTEX, because the vertices are copied
    // in as raw bytes.
    data.format.SetGroup(16, 12, 2);
    data.format.SetGroup(RENDER::VERTEX_FORMAT::kTexture0, 24, 1);
    data.vertexCount = 3;
    data.vertices.Resize(sizeof corners);
    std::memcpy(data.vertices.data(), corners, sizeof corners);
    RENDER::MESH_TRIANGLE t;
    t.v[0] = 0, t.v[1] = 1, t.v[2] = 2;
    data.triangles.Add(t);
    std::unique_ptr<OBJECT> object(SHADOW_TEST::MakeObject(mesh));
    // The edge from x = -1 to x = 1 is cut halfway, at the origin. Its normal is the mean (0.5,
    // 0.5, 0) brought back to length 1, so 0.7071 twice, and u is the mean of 0 and 1. The other
    // cut edge meets the plane at (0, 1, 0) and is skipped in the loop.
    OBJECT* part = Cut(*object, Plane(-1, 0, 0, 0));  // keeps x <= 0
    ASSERT_NE(part, nullptr);
    const RMESH::GEOMDATA& kept = *MeshOf(*object).Group(0).geometry;
    bool found = false;
    // Starts behind the three source corners, where the vertices made by the cut are looked for.
    for (int i = 3; i < kept.vertexCount; ++i) {
        VERTEX vertex;
        std::memcpy(&vertex, kept.vertices.begin() + i * sizeof(VERTEX), sizeof vertex);
        if (std::fabs(vertex.position.x) > 1e-6f || std::fabs(vertex.position.y) > 1e-6f)
            continue;  // the point halfway between the first two corners
        found = true;
        EXPECT_NEAR(vertex.normal.x, 0.7071f, 1e-3f);
        EXPECT_NEAR(vertex.normal.y, 0.7071f, 1e-3f);
        EXPECT_NEAR(vertex.u, 0.5f, 1e-6f);
        EXPECT_NEAR(vertex.v, 0.0f, 1e-6f);
    }
    // Without this the test would pass if no vertex lay at the expected point.
    EXPECT_TRUE(found);
}

TEST_F(MeshCutTest, TriangleOutsideTheRegionIsNeverCut) {
    std::unique_ptr<OBJECT> flat(SHADOW_TEST::MakeObject(
        SHADOW_TEST::MakeIndexedMesh({{-1, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 1, 2}})));
    // The region keeps y <= 0.5, and the corner at y = 1 sticks out of it. One corner outside is
    // enough to leave this triangle whole, though the plane x = 0 runs through it. The second
    // region, y <= 2, holds all three corners, so the same plane now cuts.
    EXPECT_EQ(Cut(*flat, Plane(1, 0, 0, 0), MESH_CUT::PLANES{Plane(0, -1, 0, 0.5f)}), nullptr);
    EXPECT_NE(Cut(*flat, Plane(1, 0, 0, 0), MESH_CUT::PLANES{Plane(0, -1, 0, 2.0f)}), nullptr);
}

TEST_F(MeshCutTest, ClosedConvexMeshGetsOneCapPerSideFacingOut) {
    std::unique_ptr<OBJECT> cube(SHADOW_TEST::MakeObject(SHADOW_TEST::MakeCube()));
    OBJECT* part = Cut(*cube, Plane(0, 0, 1, -0.25f));
    ASSERT_NE(part, nullptr);
    RMESH& kept = MeshOf(*cube);
    RMESH& offcut = MeshOf(*part->children.First()->value);
    const std::vector<CAP_INFO> keptCaps = Caps(kept);
    const std::vector<CAP_INFO> offCaps = Caps(offcut);
    ASSERT_EQ(keptCaps.size(), 1u);
    ASSERT_EQ(offCaps.size(), 1u);
    EXPECT_NEAR(keptCaps[0].centre.z, 0.25f, 1e-5f);
    // The kept part lies above z = 0.25, so its outward side at the cut faces down; the cut-off
    // part below faces up.
    EXPECT_NEAR(keptCaps[0].normal.z, -1.0f, 1e-3f);  // out of the kept part
    EXPECT_NEAR(offCaps[0].normal.z, 1.0f, 1e-3f);    // out of the cut-off part
    // Every cap triangle of a side faces the same way as its centre.
    EXPECT_NEAR(kept.boxMin.z, 0.25f, 1e-5f);
    EXPECT_NEAR(offcut.boxMax.z, 0.25f, 1e-5f);
    // Group 0 is the cube's own and group 1 the cap added behind it, which must come with a
    // shader.
    EXPECT_NE(kept.Group(1).shader.Get(), nullptr);
}

TEST_F(MeshCutTest, CapPlanesGiveOneCapPerCrossSection) {
    std::vector<VECTOR3> left, right;
    std::vector<TRI> triangles;
    SHADOW_TEST::CubeData(-1, 1, left, triangles);
    std::vector<VECTOR3> positions;
    // The same cube stands twice, round x = -2 and round x = 2, with a gap between them at x = 0.
    for (VECTOR3 p : left) positions.push_back({p.x - 2, p.y, p.z});
    for (VECTOR3 p : left) positions.push_back({p.x + 2, p.y, p.z});
    std::vector<TRI> both = triangles;
    // The second cube's vertices follow the 8 of the first, so its indices move up by 8.
    for (TRI t : triangles) both.push_back({t.a + 8, t.b + 8, t.c + 8});
    std::unique_ptr<OBJECT> object(SHADOW_TEST::MakeObject(SHADOW_TEST::MakeIndexedMesh(positions, both)));
    // The cut at z = 0 opens two separate squares. The cap plane x = 0 passes through the gap and
    // parts them, so each gets a cap round its own centre.
    ASSERT_NE(Cut(*object, Plane(0, 0, 1, 0), MESH_CUT::PLANES(), MESH_CUT::PLANES{Plane(1, 0, 0, 0)}),
              nullptr);
    std::vector<CAP_INFO> caps = Caps(MeshOf(*object));
    ASSERT_EQ(caps.size(), 2u);
    // Taking the smaller and the larger centre keeps the test free of the order in which the caps
    // are added.
    EXPECT_NEAR(std::min(caps[0].centre.x, caps[1].centre.x), -2.0f, 1e-5f);
    EXPECT_NEAR(std::max(caps[0].centre.x, caps[1].centre.x), 2.0f, 1e-5f);
}

TEST_F(MeshCutTest, PlanesAreInTheRootSpace) {
    MATRIX4 up = MATRIX4::Identity;
    up.m[3][2] = 10;
    std::unique_ptr<OBJECT> root(new OBJECT());
    root->AdoptChild(SHADOW_TEST::MakeObject(SHADOW_TEST::MakeCube(), up));
    // The cube stands at height 10, so z = 0 of the root misses it. Read in the cube's own space,
    // the same plane would cut it in half.
    EXPECT_EQ(Cut(*root, Plane(0, 0, 1, 0)), nullptr);
    OBJECT* part = Cut(*root, Plane(0, 0, 1, -10));
    ASSERT_NE(part, nullptr);
    OBJECT& placed = *part->children.First()->value;
    // The offcut keeps the placement of its source, and its vertices stay in mesh space: the cut
    // at 10 in the root is z = 0 in the mesh.
    EXPECT_FLOAT_EQ(placed.localMatrix.m[3][2], 10.0f);
    EXPECT_NEAR(MeshOf(placed).boxMax.z, 0.0f, 1e-5f);
}

TEST_F(MeshCutTest, LevelRootGetsNewRootWithCopiedTable) {
    std::unique_ptr<OBJECT> root(new OBJECT());
    OBJECT* fine = root->AdoptChild(new OBJECT());
    fine->SetRenderObject(new RLODDUMMY(1));
    fine->AdoptChild(SHADOW_TEST::MakeObject(SHADOW_TEST::MakeCube()));
    OBJECT* coarse = root->AdoptChild(new OBJECT());
    coarse->SetRenderObject(new RLODDUMMY(2));
    coarse->AdoptChild(SHADOW_TEST::MakeObject(SHADOW_TEST::MakeCube(5, 6)));
    LODC levels;
    levels.levels.Resize(2);
    levels.levels[0].child = fine;
    levels.levels[0].distance = 100;
    levels.levels[1].child = coarse;
    levels.levels[1].distance = 500;
    auto* controller = static_cast<LODC*>(root->controllers.Add(levels, false)->value);
    // The coarse level starts out hidden by the table's controller, and the cut has to reach it
    // all the same.
    coarse->SetHiddenBy(true, controller);
    OBJECT* part = Cut(*root, Plane(0, 0, 1, 0));
    ASSERT_NE(part, nullptr);
    ASSERT_EQ(part->GetChildCount(), 2);
    const LODC* table = nullptr;
    // Each turn of the loop overwrites table, so the level table has to be the last controller of
    // the part.
    for (OBJECT_CONTROLLER* c : part->controllers) table = dynamic_cast<const LODC*>(c);
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->levels.Count(), 2);
    // The copied table must point at the children of the new root; pointers left on the source's
    // children would tie the piece to another tree.
    EXPECT_EQ(table->levels[0].child, part->children.First()->value);
    EXPECT_EQ(table->levels[1].child, part->children.Last()->value);
    EXPECT_FLOAT_EQ(table->levels[1].distance, 500.0f);
    EXPECT_EQ(static_cast<RLODDUMMY*>(table->levels[1].child->robject)->level, 2);
    // The hidden coarse level was shown for the cut, and it lies wholly above: no offcut.
    EXPECT_TRUE(coarse->hideSet.IsEmpty());
    // The coarse cube spans 5 to 6 and loses nothing at z = 0, yet its level still gets a child in
    // the new root. That keeps the table's entries and the children in step.
    EXPECT_EQ(table->levels[1].child->GetChildCount(), 0);
    EXPECT_EQ(table->levels[0].child->GetChildCount(), 1);
}

}  // namespace

// A recorded run of cuts over a dense mesh of shared 32-byte vertices
// (normals and coordinates) in two groups under a turned child: a region-
// limited cut, a cut split by cap planes, a cut of what an earlier one left
// and a level-of-detail root. Every byte of what stays and of every piece
// (vertices, triangles, boxes, caps) matches the digest the cutter gave when
// this was written.
namespace {
namespace GOLDEN {

// Eight floats, 32 bytes without padding. The digest reads vertices as raw bytes, so padding with
// undefined content could change it from run to run.
struct VERTEX {
    VECTOR3 position, normal;
    float u, v;
};

// A 64-bit FNV-1a hash over all bytes given so far. Unsigned overflow wraps, which the hash relies
// on. Order counts, so the same values fed in another sequence give another digest.
struct DIGEST {
    std::uint64_t value = 14695981039346656037ull;
    void Bytes(const void* data, std::size_t size) {
        const auto* b = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) value = (value ^ b[i]) * 1099511628211ull;
    }
    template <class T>
    void Value(const T& v) {
        // Hashes the value as it lies in memory, so T must have no padding and no pointers, and
        // its size matters: an int adds four bytes where a bool adds one.
        Bytes(&v, sizeof v);
    }
};

// A wavy n x n grid over [-4, 4]^2 of shared vertices: two triangles a
// quad, the quads of even rows in one group, of odd rows in another.
void AddGrid(RMESH& mesh, int n, float z) {
    // Each group gets the full set of (n + 1) * (n + 1) vertices, and just the triangles differ.
    // For n = 40 that is 1681 vertices and 1600 triangles a group, so the cutter also meets
    // vertices that no triangle of the group uses.
    for (int row = 0; row < 2; ++row) {
        GCPTR<RMESH::GEOMDATA> data(new RMESH::GEOMDATA());
        data->format.bytes[0] = sizeof(VERTEX);
        data->format.SetGroup(16, 12, 2);
        data->format.SetGroup(RENDER::VERTEX_FORMAT::kTexture0, 24, 1);
        std::vector<VERTEX> vertices;
        for (int i = 0; i <= n; ++i)
            for (int j = 0; j <= n; ++j) {
                // The product comes before the division, and another grouping could round
                // differently and change the digest. For n = 40, i = 5 gives -4 + 40 / 40 = -3.
                const float x = -4.0f + 8.0f * i / n, y = -4.0f + 8.0f * j / n;
                VECTOR3 normal{0.1f * std::sin(x), 0.1f * std::cos(y), 1.0f};
                // The z part is 1 before scaling, so the length is at least 1 and the division
                // below cannot meet zero.
                const float length = std::sqrt(VectorDot(normal, normal));
                normal = {normal.x / length, normal.y / length, normal.z / length};
                vertices.push_back({{x, y, z + 0.2f * std::sin(x + y)}, normal, x / 8.0f, y / 8.0f});
            }
        for (int i = 0; i < n; ++i)
            for (int j = row; j < n; j += 2) {
                // Must match the order in which the vertices were pushed, with i outside and j
                // inside: for n = 40, at(1, 0) is 41.
                const auto at = [n](int a, int b) { return static_cast<std::uint32_t>(a * (n + 1) + b); };
                RENDER::MESH_TRIANGLE t;
                t.v[0] = at(i, j), t.v[1] = at(i + 1, j), t.v[2] = at(i + 1, j + 1);
                data->triangles.Add(t);
                t.v[0] = at(i, j), t.v[1] = at(i + 1, j + 1), t.v[2] = at(i, j + 1);
                data->triangles.Add(t);
            }
        data->vertexCount = static_cast<int>(vertices.size());
        data->vertices.Resize(static_cast<int>(vertices.size() * sizeof(VERTEX)));
        std::memcpy(data->vertices.data(), vertices.data(), vertices.size() * sizeof(VERTEX));
        // The bounds are written by hand from the wave's height of 0.2. The radius of 6 covers the
        // farthest corner, about 5.67 from the origin for the heights used here.
        data->boxMin = {-4, -4, z - 0.2f};
        data->boxMax = {4, 4, z + 0.2f};
        data->radius = 6.0f;
        RMESH::MATERIAL_GEOM group;
        group.geometry = data;
        if (!mesh.groups)
            mesh.SetGroups(new RMESH::MATERIAL_GEOMS_CONTAINER());
        mesh.groups->groups.Add(group);
    }
    // The groups are set again now that both are in, since the container was still empty at the
    // first call.
    mesh.SetGroups(mesh.groups.Get());
    mesh.UpdateStatistics();
}

void DigestTree(DIGEST& d, const OBJECT* object) {
    if (object == nullptr) {
        // A missing piece leaves its own mark, so a cut that returns null differs from one that
        // was not digested at all.
        d.Value(-1);
        return;
    }
    d.Value(object->localMatrix);
    // Feeding the child count before the children makes the shape of the tree part of the digest,
    // not just its contents.
    d.Value(object->GetChildCount());
    if (const auto* mesh = dynamic_cast<const RMESH*>(object->robject)) {
        d.Bytes(mesh->name.c_str(), mesh->name.Length());
        d.Value(mesh->boxMin), d.Value(mesh->boxMax), d.Value(mesh->radius), d.Value(mesh->triangleCount);
        for (const RMESH::MATERIAL_GEOM& group : mesh->groups->groups) {
            const RMESH::GEOMDATA& g = *group.geometry;
            d.Value(g.boxMin), d.Value(g.boxMax), d.Value(g.radius), d.Value(g.vertexCount);
            d.Value(g.format.GetStride());
            // Whether there is a shader is hashed, not its address, which would change between
            // runs.
            d.Value(group.shader.Get() != nullptr);
            d.Bytes(g.vertices.begin(), static_cast<std::size_t>(g.vertices.Count()));
            // Takes the three indices and leaves out whatever else a triangle holds.
            for (const RENDER::MESH_TRIANGLE& t : g.triangles) d.Bytes(t.v, sizeof t.v);
        }
    }
    for (const OBJECT* child : object->children) DigestTree(d, child);
}

}  // namespace GOLDEN

TEST_F(MeshCutTest, ARecordedRunOfCutsKeepsItsDigest) {
    using GOLDEN::DigestTree;
    MATRIX4 turned = MATRIX4::Identity;
    const float c = std::cos(0.3f), s = std::sin(0.3f);
    // A turn of 0.3 radians about z, then a shift by (0.25, 0, 0.5). The planes below are given in
    // the root's space, so the cutter has to carry them through this matrix.
    turned.m[0][0] = c, turned.m[0][1] = s, turned.m[1][0] = -s, turned.m[1][1] = c;
    turned.m[3][0] = 0.25f, turned.m[3][2] = 0.5f;
    auto* mesh = new RMESH("sheet");
    GOLDEN::AddGrid(*mesh, 40, 0.0f);
    std::unique_ptr<OBJECT> root(new OBJECT());
    root->AdoptChild(SHADOW_TEST::MakeObject(mesh, turned));
    // One digest runs through the whole test, so a change in an early cut alters all that follows,
    // and the order of cuts and digests must stay as it is.
    GOLDEN::DIGEST d;
    OBJECT* piece = nullptr;
    // A wing-like cut inside a chord band, then a tail cut split by a cap
    // plane, then a cut through what the first left, then one that misses.
    piece = Cut(*root, Plane(1, 0, 0, 1.3f), MESH_CUT::PLANES{Plane(0, 1, 0, 2.5f), Plane(0, -1, 0, 1.5f)});
    EXPECT_NE(piece, nullptr);
    DigestTree(d, piece);
    DigestTree(d, root.get());
    piece = Cut(*root, Plane(0, 1, 0, 2.2f), MESH_CUT::PLANES(), MESH_CUT::PLANES{Plane(1, 0, 0, 0.1f)});
    EXPECT_NE(piece, nullptr);
    DigestTree(d, piece);
    DigestTree(d, root.get());
    // A slanted plane of unit length, 0.36 + 0.64 = 1, through a sheet that has two cuts and their
    // caps behind it, so caps are cut as well as the grid.
    piece = Cut(*root, Plane(0.6f, 0, -0.8f, 1.0f));
    EXPECT_NE(piece, nullptr);
    DigestTree(d, piece);
    DigestTree(d, root.get());
    // The sheet lies between z = 0.3 and 0.7, far above -10, so nothing is cut. The root is
    // digested again to show that a miss leaves it as it was.
    piece = Cut(*root, Plane(0, 0, 1, 10.0f));
    EXPECT_EQ(piece, nullptr);
    DigestTree(d, piece);
    DigestTree(d, root.get());

    // A level root: a new root with its table, one cut child a level.
    std::unique_ptr<OBJECT> levels(new OBJECT());
    OBJECT* fine = levels->AdoptChild(new OBJECT());
    fine->SetRenderObject(new RLODDUMMY(1));
    auto* fineMesh = new RMESH("fine");
    GOLDEN::AddGrid(*fineMesh, 24, 0.1f);
    fine->AdoptChild(SHADOW_TEST::MakeObject(fineMesh, turned));
    OBJECT* coarse = levels->AdoptChild(new OBJECT());
    coarse->SetRenderObject(new RLODDUMMY(2));
    auto* coarseMesh = new RMESH("coarse");
    GOLDEN::AddGrid(*coarseMesh, 8, -0.1f);
    coarse->AdoptChild(SHADOW_TEST::MakeObject(coarseMesh));
    LODC table;
    table.levels.Resize(2);
    table.levels[0].child = fine;
    table.levels[0].distance = 100;
    table.levels[1].child = coarse;
    table.levels[1].distance = 500;
    levels->controllers.Add(table, false);
    // The region z <= 0.3 holds the coarse sheet, from -0.3 to 0.1, but not the fine one, which
    // its matrix lifts to between 0.4 and 0.8. Both levels must still have a child in the new
    // root.
    piece = Cut(*levels, Plane(-1, 0, 0, 0.7f), MESH_CUT::PLANES{Plane(0, 0, -1, 0.3f)},
                MESH_CUT::PLANES{Plane(0, 1, 0, 0), Plane(0, -1, 0, 1.0f)});
    // Stops the test here on null, because the next line dereferences piece; the checks above
    // could go on, as DigestTree accepts null.
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(piece->GetChildCount(), 2);
    DigestTree(d, piece);
    DigestTree(d, levels.get());
    // The value depends on exact floating-point results, those of sin and cos included. A mismatch
    // tells that some byte differs but not where, and an intended change of the cutter's output
    // needs a newly recorded value.
    EXPECT_EQ(d.value, 12356580126328684195ull);
}

}  // namespace
