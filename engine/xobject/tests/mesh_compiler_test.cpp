// The mesh compiler and the RMESH12 writer: unrolling lists, strips and fans,
// welding, degenerate triangles, batches, strips against lists, the formats
// of written geometries, writing twice, and loading by the game's readers.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "render/device/vertex_format.h"
#include "render/frontend/render_frontend.h"
#include "render/records/record_reading.h"
#include "scene/meshes/mesh.h"
#include "scene/records/record_factory.h"
#include "scene/testing/mesh_test_renderer.h"
#include "vfs/open_flags.h"
#include "xobject/mesh12_nodes.h"
#include "xobject_test_support.h"

namespace {

using POSITION = std::array<float, 3>;
using TRIANGLE = std::array<POSITION, 3>;

// Only the z part of the normal can be chosen, which is enough to make two vertices at one
// position differ.
XMATGEOM2::XVERTEX2 Vertex(float x, float y, float z = 0.0f, float nz = 0.0f) {
    XMATGEOM2::XVERTEX2 v;
    v.position[0] = x;
    v.position[1] = y;
    v.position[2] = z;
    v.normal[2] = nz;
    return v;
}

// A geometry of one buffer of the type over the vertices (positions only,
// or with normals).
GCPTR<XGEOMETRIC2> Geometry(int contentType, const std::vector<XMATGEOM2::XVERTEX2>& vertices,
                            bool normals = false) {
    // Goes through the older geometry type, so the buffer under test comes from the same
    // conversion that real meshes take.
    XMATGEOM2 older;
    older.hasNormal = normals ? 1 : 0;
    for (const XMATGEOM2::XVERTEX2& v : vertices) older.triangles.Add(v);
    GCPTR<XGEOMETRIC2> geometry(XGEOMETRIC2::FromOlder(older, 1));
    // The vertices stay as they were added; changing the type only changes how their order is
    // read: 1 as a list, 2 as a strip, 7 as a fan.
    geometry->buffers[0]->contentType = contentType;
    return geometry;
}

// The triangles of the compiled mesh by vertex number.
std::vector<std::array<std::uint32_t, 3>> Numbers(const XGEOMETRIC2& geometry) {
    std::vector<std::array<std::uint32_t, 3>> out;
    // The numbers index the compiled vertices, after welding, and not the vertices handed in.
    for (const XTRIANGLE& t : geometry.compiled.triangles) out.push_back({t.v[0], t.v[1], t.v[2]});
    return out;
}

// Copies the bytes instead of casting the pointer, since a byte array promises no float alignment.
// The position is taken to be the first 12 bytes of a vertex.
POSITION PositionAt(const std::uint8_t* vertex) {
    POSITION p;
    std::memcpy(p.data(), vertex, 12);
    return p;
}

// A triangle turned so that its smallest corner comes first (winding kept).
TRIANGLE Canonical(TRIANGLE t) {
    // Rotating keeps the cyclic order, where sorting the corners would hide a flipped triangle.
    // For (1,0), (0,1), (0,0) the smallest is at index 2, which gives (0,0), (1,0), (0,1).
    const auto first = std::min_element(t.begin(), t.end()) - t.begin();
    std::rotate(t.begin(), t.begin() + first, t.end());
    return t;
}

// The non-degenerate triangles the buffers draw, as a sorted list.
std::vector<TRIANGLE> DrawnTriangles(const XGEOMETRIC2& geometry) {
    // Replays the buffers as a device would draw them, so a mesh can be compared before and after
    // compiling whatever mix of lists and strips it ends up in.
    std::vector<TRIANGLE> out;
    const int stride = geometry.bufferFormat.GetStride();
    for (const GCPTR<XVERTEX_BUFFER2>& buffer : geometry.buffers) {
        auto at = [&](int i) { return PositionAt(buffer->vertices.begin() + i * stride); };
        const int n = buffer->vertexCount;
        // A list moves on by three vertices, a strip or fan by one. The bound leaves out a tail of
        // one or two vertices and draws nothing for a buffer of fewer than three.
        for (int i = 0; i + 2 < n; i += buffer->contentType == 1 ? 3 : 1) {
            // Every second triangle of a strip runs the other way round, so its first two corners
            // are swapped: i = 1 gives vertices 2, 1, 3.
            TRIANGLE t = buffer->contentType == 1 || i % 2 == 0 ? TRIANGLE{at(i), at(i + 1), at(i + 2)}
                                                                : TRIANGLE{at(i + 1), at(i), at(i + 2)};
            // A fan replaces the strip's choice above; its triangles all start at vertex 0, so i =
            // 1 gives 0, 2, 3.
            if (buffer->contentType == 7)
                t = {at(0), at(i + 1), at(i + 2)};
            // A strip may repeat corners and so contain triangles that draw nothing; counting them
            // would make it differ from the equal list.
            if (t[0] != t[1] && t[1] != t[2] && t[0] != t[2])
                out.push_back(Canonical(t));
        }
    }
    // Compiling may change the order of triangles, so only the sorted lists can be compared.
    std::sort(out.begin(), out.end());
    return out;
}

// A grid of w x h quads, two triangles each, as a list of corner vertices.
std::vector<XMATGEOM2::XVERTEX2> Grid(int w, int h) {
    // Corners shared by neighbouring triangles are repeated, giving 6 * w * h vertices, so it
    // takes welding to find the common edges that strips need.
    std::vector<XMATGEOM2::XVERTEX2> out;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const float fx = static_cast<float>(x), fy = static_cast<float>(y);
            // The quad at the origin becomes (0,0), (1,0), (0,1) and (1,0), (1,1), (0,1): both
            // wind the same way and share the diagonal.
            for (const auto& corner : {std::array<float, 2>{fx, fy},
                                       {fx + 1, fy},
                                       {fx, fy + 1},
                                       {fx + 1, fy},
                                       {fx + 1, fy + 1},
                                       {fx, fy + 1}})
                out.push_back(Vertex(corner[0], corner[1]));
        }
    }
    return out;
}

class MeshCompilerTest : public XOBJECT_TEST::HOST_TEST {};

TEST_F(MeshCompilerTest, StripsFansAndListsUnrollByVertexNumber) {
    struct CASE {
        int type;
        int vertices;
        std::vector<std::array<std::uint32_t, 3>> triangles;
    };
    // The third case has seven vertices in a list: the last one makes no triangle and is left out,
    // so the compiled count is 6 and not 7.
    const std::vector<CASE> cases = {
        {2, 5, {{0, 1, 2}, {2, 1, 3}, {2, 3, 4}}},
        {7, 5, {{0, 1, 2}, {0, 2, 3}, {0, 3, 4}}},
        {1, 7, {{0, 1, 2}, {3, 4, 5}}},
    };
    for (const CASE& c : cases) {
        std::vector<XMATGEOM2::XVERTEX2> vertices;
        // Each vertex has its own x, so none are welded. They all lie on one line, yet the
        // triangles are kept: what counts as degenerate is a repeated corner, not a zero area.
        for (int i = 0; i < c.vertices; ++i) vertices.push_back(Vertex(static_cast<float>(i), 0));
        GCPTR<XGEOMETRIC2> geometry = Geometry(c.type, vertices);
        // With 0 as the first argument the tests look at the compiled mesh alone; those that check
        // the buffers afterwards pass 1.
        EXPECT_EQ(geometry->Compile(0, "mesh"), 1) << c.type;
        EXPECT_EQ(Numbers(*geometry), c.triangles) << c.type;
        EXPECT_EQ(geometry->compiled.vertexCount, c.type == 1 ? 6 : 5);
    }
}

TEST_F(MeshCompilerTest, NearPositionsWeldUnlessOtherBytesDiffer) {
    host.settings.weldTolerance = 0.001f;
    // The fourth vertex is 0.0001 from the first, inside the tolerance of 0.001, and takes number
    // 0. The fifth repeats number 2 and the last is new as 3, so the second triangle is 0, 2, 3
    // and four vertices remain.
    const std::vector<XMATGEOM2::XVERTEX2> near = {Vertex(1, 0),       Vertex(2, 0), Vertex(2, 1),
                                                   Vertex(1.0001f, 0), Vertex(2, 1), Vertex(1, 1)};
    GCPTR<XGEOMETRIC2> welded = Geometry(1, near);
    welded->Compile(0, "mesh");
    EXPECT_EQ(welded->compiled.vertexCount, 4);
    EXPECT_EQ(Numbers(*welded)[1], (std::array<std::uint32_t, 3>{0, 2, 3}));

    std::vector<XMATGEOM2::XVERTEX2> normals = near;
    normals[3] = Vertex(1, 0, 0, 1.0f);  // same position, another normal
    GCPTR<XGEOMETRIC2> apart = Geometry(1, normals, true);
    apart->Compile(0, "mesh");
    // The differing normal gives the fourth vertex a number of its own, while the fifth still
    // joins the third: 0, 1, 2, 3, 2, 4 makes five.
    EXPECT_EQ(apart->compiled.vertexCount, 5);
    // 12 bytes of position and 12 of normal.
    EXPECT_EQ(apart->compiled.format.GetStride(), 24);
}

TEST_F(MeshCompilerTest, ADegenerateTriangleGivesBackItsNewVertexNumbers) {
    // The middle triangle uses (5,5) twice. Its corners would take numbers 3 and 4, but it is
    // dropped, so (7,0) has to become 3; numbers not given back would leave vertices that no
    // triangle uses.
    const std::vector<XMATGEOM2::XVERTEX2> vertices = {Vertex(0, 0), Vertex(1, 0), Vertex(0, 1),
                                                       Vertex(5, 5), Vertex(6, 5), Vertex(5, 5),
                                                       Vertex(7, 0), Vertex(8, 0), Vertex(7, 1)};
    GCPTR<XGEOMETRIC2> geometry = Geometry(1, vertices);
    EXPECT_EQ(geometry->Compile(0, "mesh"), 1);
    EXPECT_EQ(Numbers(*geometry), (std::vector<std::array<std::uint32_t, 3>>{{0, 1, 2}, {3, 4, 5}}));
    EXPECT_EQ(PositionAt(geometry->compiled.vertices.begin() + 3 * 12), (POSITION{7, 0, 0}));
    EXPECT_EQ(geometry->compiled.boxMax.x, 8.0f);
    // The box runs from (0,0) to (8,1) with its centre at (4, 0.5), and the corner (0,0) is the
    // root of 16.25 away. The dropped triangle, with its y of 5, must not widen it.
    EXPECT_FLOAT_EQ(geometry->compiled.radius, std::sqrt(4.0f * 4.0f + 0.5f * 0.5f));

    GCPTR<XGEOMETRIC2> flat = Geometry(1, {Vertex(1, 1), Vertex(1, 1), Vertex(2, 2)});
    // The only triangle is degenerate, so nothing is left: the result is 0 and the buffer is
    // removed too.
    EXPECT_EQ(flat->Compile(1, "mesh"), 0);
    EXPECT_TRUE(flat->buffers.IsEmpty());
}

TEST_F(MeshCompilerTest, WithoutStripsBatchesHold21845Triangles) {
    host.settings.noStrips = 1;
    std::vector<XMATGEOM2::XVERTEX2> vertices;
    // Each x is different, so welding joins nothing and the 90000 vertices stay 30000 separate
    // triangles.
    for (int i = 0; i < 90000; ++i)
        vertices.push_back(Vertex(static_cast<float>(i), static_cast<float>(i % 3)));
    GCPTR<XGEOMETRIC2> geometry = Geometry(1, vertices);
    EXPECT_EQ(geometry->Compile(1, "mesh"), 1);
    ASSERT_EQ(geometry->buffers.Count(), 2);
    EXPECT_EQ(geometry->buffers[0]->contentType, 1);
    // 21845 * 3 is 65535, the largest value 16 bits can hold; one triangle more would pass it. The
    // second buffer takes the remaining 30000 - 21845 = 8155.
    EXPECT_EQ(geometry->buffers[0]->vertexCount, 21845 * 3);
    EXPECT_EQ(geometry->buffers[1]->vertexCount, 8155 * 3);
    EXPECT_EQ(geometry->compiled.triangles.Count(), 30000);
    // Only the buffers are split. The compiled mesh stays whole, and its vertex numbers go beyond
    // 16 bits.
    EXPECT_EQ(geometry->compiled.triangles[29999].v[2], 89999u);
}

TEST_F(MeshCompilerTest, SmallBatchesBecomeOneListAndStripsDrawTheSameTriangles) {
    // The grid's 8 triangles fall short of this minimum, so the batch is expected to stay a list.
    host.settings.minimumStripTriangles = 10;
    GCPTR<XGEOMETRIC2> small = Geometry(1, Grid(2, 2));  // 8 triangles
    small->Compile(1, "mesh");
    ASSERT_EQ(small->buffers.Count(), 1);
    EXPECT_EQ(small->buffers[0]->contentType, 1);

    // Turned off for the loop, so that this limit can't be what keeps a batch a list.
    host.settings.minimumStripTriangles = 0;
    for (int minimumLength : {0, 4, 1000}) {
        host.settings.minimumStripLength = minimumLength;
        // 240 triangles at no more than 60 a batch need at least four batches.
        host.settings.stripBatchTriangles = 60;  // several batches
        GCPTR<XGEOMETRIC2> grid = Geometry(1, Grid(12, 10));
        // Has to be taken before Compile, which replaces the buffers it reads.
        const std::vector<TRIANGLE> before = DrawnTriangles(*grid);
        grid->Compile(1, "mesh");
        EXPECT_EQ(DrawnTriangles(*grid), before) << minimumLength;
        const bool hasStrip =
            std::any_of(grid->buffers.begin(), grid->buffers.end(),
                        [](const GCPTR<XVERTEX_BUFFER2>& b) { return b->contentType == 2; });
        // No batch has enough triangles for a strip of length 1000, so in that round only lists
        // may remain.
        EXPECT_EQ(hasStrip, minimumLength < 1000) << minimumLength;
        EXPECT_EQ(grid->compiled.triangles.Count(), 240);
    }
}

TEST_F(MeshCompilerTest, AnEdgeOfMoreThanTwoTrianglesKeepsTheBatchAList) {
    // Three triangles on the first edge (0,0)-(1,0).
    std::vector<XMATGEOM2::XVERTEX2> fin;
    // The triangles differ only in the z of their third corner, so after welding they are 0, 1, 2,
    // then 0, 1, 3 and 0, 1, 4, all on edge 0-1. A strip can pass an edge on from one triangle to
    // just one other.
    for (float z : {1.0f, 2.0f, 3.0f}) {
        fin.push_back(Vertex(0, 0));
        fin.push_back(Vertex(1, 0));
        fin.push_back(Vertex(0, 1, z));
    }
    GCPTR<XGEOMETRIC2> geometry = Geometry(1, fin);
    geometry->Compile(1, "mesh");
    ASSERT_EQ(geometry->buffers.Count(), 1);
    EXPECT_EQ(geometry->buffers[0]->contentType, 1);
}

// ---- the writer ----

class Mesh12WriterTest : public XOBJECT_TEST::HOST_TEST {
protected:
    // One geometry of two triangles that form a unit square. The parameter turns on the normal and
    // the first texture together, for a vertex of 32 bytes instead of 12.
    static XRMESH2 Older(bool normals) {
        XRMESH2 older("older");
        XMATGEOM2& geometry = older.geometries.Add(XMATGEOM2());
        auto* shader = new XOBJECT_TEST::XSHADER_TEST2;
        shader->bytes[1] = 'q';
        geometry.shader = shader;
        geometry.hasNormal = normals ? 1 : 0;
        geometry.hasTexture0 = normals ? 1 : 0;
        for (const XMATGEOM2::XVERTEX2& v : Grid(1, 1)) geometry.triangles.Add(v);
        return older;
    }
    std::string WriteBytes(XROBJECT& node) {
        GCPTR<XOBJECT_TEST::BYTES_OSTREAM> out(new XOBJECT_TEST::BYTES_OSTREAM);
        node.Write(out);
        // A node with an attachment is expected to leave the stream's class name unset.
        EXPECT_EQ(out->className, node.HasAttachment() ? "" : "RMESH12");
        return out->bytes;
    }
};

TEST_F(Mesh12WriterTest, FormatsFollowTheFlagsTheKeepSwitchAndTheReplaceOption) {
    XRMESH2 older = Older(true);
    // Adds 24 bytes behind position, normal and texture, which end at 32. They form two groups, at
    // 32 and at 44, for a stride of 56.
    older.geometries[0].hasA = 1;
    GCPTR<XRMESH3> kept(XRMESH3::FromOlder(older));
    const RENDER::VERTEX_FORMAT& a = kept->geometries[0]->bufferFormat;
    EXPECT_EQ(a.GetStride(), 12 + 12 + 8 + 24);
    EXPECT_EQ(a.bytes[RENDER::VF_T2 + 1], 32);
    EXPECT_EQ(a.bytes[RENDER::VF_A + 1], 44);
    // Preparing compiles the geometry, and there the attributes are cut: the buffer format stays
    // at 56 bytes while the compiled one has positions only.
    kept->Prepare();
    EXPECT_EQ(kept->geometries[0]->compiled.format.GetStride(), 12);  // keep-attributes clear

    // Has to be set before the conversion below, which makes a separate node from the older mesh.
    older.keepAttributes = 1;
    GCPTR<XRMESH3> full(XRMESH3::FromOlder(older));
    full->Prepare();
    EXPECT_EQ(full->geometries[0]->compiled.format.GetStride(), 56);

    host.settings.ignoreMaterials = 1;
    XRMESH2 standard = Older(true);
    auto* material = new XSHADER_STANDARD;
    // Two fields that fare differently when the material is replaced: the flag is carried over,
    // while the opacity of 7 gives way to 255.
    material->material.tail.flag = 1;
    material->material.tail.opacity = 7;
    standard.geometries[0].shader = material;
    // Set to show that ignoring materials wins over keeping attributes: the formats below still
    // come out at 12 bytes.
    standard.keepAttributes = 1;
    GCPTR<XRMESH3> replaced(XRMESH3::FromOlder(standard));
    const XGEOMETRIC2& geometry = *replaced->geometries[0];
    const auto* fresh = dynamic_cast<const XSHADER_STANDARD*>(geometry.shader.Get());
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, material);
    EXPECT_EQ(fresh->material.tail.flag, 1);
    EXPECT_EQ(fresh->material.tail.opacity, 255);
    EXPECT_EQ(geometry.bufferFormat.GetStride(), 12);
    // Already holds after the conversion; Prepare has not been called on this node.
    EXPECT_EQ(geometry.compiled.format.GetStride(), 12);
}

TEST_F(Mesh12WriterTest, EmptyGeometriesAreDroppedAndTheCountSaysSo) {
    XRMESH2 older = Older(false);
    older.geometries.Add(XMATGEOM2());
    // The second geometry has a shader but no triangles, so it is the lack of triangles that gets
    // it dropped.
    older.geometries[1].shader = older.geometries[0].shader;
    // The temporary pointer lives to the end of the full statement, so the node exists for as long
    // as it is being written.
    const std::string bytes = WriteBytes(*GCPTR<XRMESH3>(XRMESH3::FromOlder(older)));
    // The low byte of the geometry count, which follows 24 bytes of box and the radius at 24.
    EXPECT_EQ(bytes[28], 1);
    EXPECT_FLOAT_EQ(SCENE_RECORDS::LoadLEFloat(reinterpret_cast<const unsigned char*>(bytes.data()) + 24),
                    std::sqrt(0.5f));  // radius around (0.5, 0.5, 0)
}

TEST_F(Mesh12WriterTest, WritingTwiceCompilesOnceAndGivesTheSameBytes) {
    // Makes a triangle cost 1, so the two triangles of the square show up as 2.0, apart from the
    // 0.5 for the geometry.
    host.settings.costPerThousandPrimitives = 1000.0f;
    host.settings.geometryCost = 0.5f;
    XRMESH2 older = Older(true);
    older.keepAttributes = 1;
    GCPTR<XRMESH3> node(XRMESH3::FromOlder(older));
    const std::string first = WriteBytes(*node);
    EXPECT_EQ(host.Only("cost"), (std::vector<std::string>{"cost 2.000000", "cost 0.500000"}));
    host.events.clear();
    EXPECT_EQ(WriteBytes(*node), first);
    // The cost of the primitives is reported only when the mesh is compiled; its absence here
    // shows that the second write reuses the compiled mesh.
    EXPECT_EQ(host.Only("cost"), (std::vector<std::string>{"cost 0.500000"}));
    EXPECT_FLOAT_EQ(node->GetCost(), 2.5f);
}

TEST_F(Mesh12WriterTest, AWrittenRecordLoadsThroughTheGamesMeshFactory) {
    const std::string path = XOBJECT_TEST::FreshFolder() + "\\out.o6\\mesh";
    XRMESH2 older = Older(true);
    older.keepAttributes = 1;
    {
        // The folder is fresh and holds no out.o6 yet, so opening has to create the path.
        GCPTR<VFS::OSTREAM> stream = VFS::OpenOutputStream(path.c_str(), VFS::CREATE_PATH);
        // Writes the older node directly, yet the entry comes out with the class RMESH12, as
        // checked below.
        older.Write(stream);
        // Closed explicitly, so the entry is finished before it is opened for reading.
        stream->Close();
    }
    SCENE_TESTING::MESH_TEST_RENDERER_FACTORY factory;
    SCENE_TESTING::SetUpMeshTestRenderer(factory);
    {
        GCPTR<VFS::ISTREAM> stream = VFS::OpenInputStream(path.c_str());
        EXPECT_EQ(VFS::GetEntryClass(*stream), "RMESH12");
        std::unique_ptr<ROBJECT> loaded(REGISTRY::CreateRecord<ROBJECT>("ROBJECT", "RMESH12", stream));
        auto* mesh = dynamic_cast<RMESH*>(loaded.get());
        ASSERT_NE(mesh, nullptr);
        EXPECT_EQ(mesh->GetTriangleCount(), 2);
        // The game's reader has to use up the whole entry; bytes left over would mean that writer
        // and reader disagree about the layout.
        EXPECT_EQ(stream->Tell(), stream->GetSize());
    }
    RENDER::Shutdown();
    VFS::FlushFolderCaches();
}

}  // namespace
