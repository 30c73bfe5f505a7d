// Mesh records (RMESH6, RMESH10 to RMESH13) and the mesh render object.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <vector>

#include "console/language/console_registry.h"
#include "mesh_test_support.h"
#include "render/device/geometry_backlog.h"
#include "render/device/vertex_format.h"
#include "render/frontend/render_variables.h"
#include "render/shaders/standard_material.h"
#include "render/testing/material_renderer.h"
#include "scene/meshes/mesh.h"
#include "scene/meshes/mesh_records.h"
#include "scene/objects/scene_object.h"
#include "scene/records/corpus_records.h"
#include "scene/view/camera.h"
#include "vfs/exceptions.h"
#include "vfs/vfs.h"

using namespace SCENE_TEST;
using SCENE_TESTING::MESH6_GROUP;
using SCENE_TESTING::MESH_GROUP;
using SCENE_TESTING::MESH_RECORD;

namespace {

// Tests describe a mesh as plain data, have it encoded into a new entry of the object file and
// read it back through the class's registered reader. The Read methods hand ownership to the
// caller.
class MeshTest : public SceneFixture {
protected:
    void TearDown() override {
        // Backlog mode and kludgeNorm are global, so a test that sets them would change the
        // following tests without this reset.
        RENDER::SetBacklogMode(0);
        RENDER::GetRenderVariables().kludgeNorm = 0;
        SceneFixture::TearDown();
    }
    // Writes the record as a new entry and reads it through its factory.
    RMESH* Read(const MESH_RECORD& record) {
        // The running number gives a fresh entry name, so one test can read many records without a
        // later one meeting an earlier one's name.
        const std::string entry = "mesh" + std::to_string(entries_++);
        SCENE_TESTING::AddMesh(File(), entry, record);
        // The generation picks the class name, 13 giving "RMESH13". The cast is unchecked and
        // relies on that class producing an RMESH.
        return static_cast<RMESH*>(
            ReadRecord("object.o6", entry, ("RMESH" + std::to_string(record.generation)).c_str()));
    }
    RMESH* Read6(const std::vector<MESH6_GROUP>& groups) {
        const std::string entry = "mesh" + std::to_string(entries_++);
        File().Entry(entry, "ROBJECT", "RMESH6", [&](const SCENE_TESTING::POOL& pool) {
            return SCENE_TESTING::EncodeMesh6(groups, pool);
        });
        return static_cast<RMESH*>(ReadRecord("object.o6", entry, "RMESH6"));
    }
    using MAKE = std::function<std::string(const SCENE_TESTING::POOL&)>;
    // Writes the bytes that make gives as an entry of the class, reads it.
    void ReadMade(int generation, const MAKE& make) {
        // For damaged records, where the read is expected to throw. If it does return, the object
        // is deleted here, so a failed expectation does not leak it.
        const std::string entry = "raw" + std::to_string(entries_++);
        const std::string className = "RMESH" + std::to_string(generation);
        File().Entry(entry, "ROBJECT", className, make);
        delete ReadRecord("object.o6", entry, className.c_str());
    }
    // The record's bytes cut to size (npos: whole) with edit applied.
    static MAKE Cut(const MESH_RECORD& record, std::size_t size = std::string::npos,
                    std::function<void(std::string&)> edit = nullptr) {
        // Captures copies, so the result can outlive the arguments. Encoding waits until the pool
        // is known. The edit comes before the cut, so its offsets refer to the whole record.
        return [=](const SCENE_TESTING::POOL& pool) {
            std::string bytes = SCENE_TESTING::EncodeMesh(record, pool);
            if (edit)
                edit(bytes);
            return bytes.substr(0, size);
        };
    }
    // Puts a buffer of three position-only vertices under the empty prefix. Tests that read an
    // RMESH13 record without a prefix call this first.
    void WriteSharedBuffer() {
        SCENE_TESTING::AddVertexBufferFile(File(), "", MESH_GROUP::PositionFormat(), 3);
    }
    // Valid only with the test shaders, since the cast is unchecked. The tag shows which group of
    // the record ended up at an index.
    static char TagOf(RMESH::MATERIAL_GEOM& group) {
        return static_cast<SCENE_TESTING::MESH_TEST_SHADER*>(group.shader.Get())->tag;
    }

    int entries_ = 0;
};

MESH_RECORD Record(int generation, std::vector<MESH_GROUP> groups) {
    MESH_RECORD record;
    record.generation = generation;
    // The radius of 1.7 is deliberately not the box's half diagonal, about 1.732, so a test can
    // tell a value taken from the record from one worked out from the box.
    record.boxMin = VECTOR3{-1, -1, -1};
    record.boxMax = VECTOR3{1, 1, 1};
    record.radius = 1.7f;
    record.groups = std::move(groups);
    return record;
}

// Without an argument the group has one default face, while an explicit {} gives none. Valid
// position indices are 0 to 3. Positions 0, 1 and 3 lie on one line, which gives tests a face
// without area.
MESH6_GROUP Group6(std::vector<SCENE_TESTING::MESH6_FACE> faces = {{}}) {
    MESH6_GROUP group;
    group.positions = {{0, 0, 0}, {2, 0, 0}, {0, 2, 0}, {4, 0, 0}};
    group.coordinates = 2;
    group.faces = std::move(faces);
    return group;
}

TEST_F(MeshTest, EveryGenerationReadsGroupsLastToFirstWithTheirBoundsAndTriangles) {
    for (int generation : {10, 11, 12, 13}) {
        SCOPED_TRACE(generation);
        WriteSharedBuffer();
        std::unique_ptr<RMESH> empty(Read(Record(generation, {})));
        EXPECT_EQ(empty->GetGroupCount(), 0);
        EXPECT_TRUE(empty->groups->groups.IsEmpty());
        // Written as a, b and found as b, a: index 0 is the record's last group. Later tests that
        // pick a group by index depend on this reversal.
        std::unique_ptr<RMESH> mesh(
            Read(Record(generation, {SCENE_TESTING::TriangleGroup('a'), SCENE_TESTING::TriangleGroup('b')})));
        ASSERT_EQ(mesh->GetGroupCount(), 2);
        EXPECT_EQ(TagOf(mesh->Group(1)), 'a');
        EXPECT_EQ(TagOf(mesh->Group(0)), 'b');
        EXPECT_EQ(mesh->GetTriangleCount(), 2);
        // The type name stays "RMESH6" whichever generation was read, so it cannot be used to tell
        // the record formats apart.
        EXPECT_EQ(mesh->GetTypeName(), "RMESH6");
        EXPECT_FLOAT_EQ(mesh->radius, 1.7f);
        // The world radius still holds its placeholder, as nothing has placed the mesh in a world
        // yet.
        EXPECT_FLOAT_EQ(mesh->worldRadius, -666.0f);
        EXPECT_EQ(mesh->Group(0).geometry->vertexCount, 3);
        EXPECT_EQ(mesh->Group(0).geometry->Position(1).x, 1.0f);
        EXPECT_NE(mesh->Group(0).geometric->GetDeviceGeometric(), nullptr);
    }
}

TEST_F(MeshTest, InBacklogModeTheDeviceBlocksAreSkippedExactly) {
    RENDER::SetBacklogMode(1);
    for (int generation : {10, 11, 12}) {
        for (int extraWords : {0, 1}) {
            // The trace number joins both loop values: 121 is generation 12 with one extra word.
            SCOPED_TRACE(generation * 10 + extraWords);
            MESH_RECORD record =
                Record(generation, {SCENE_TESTING::TriangleGroup('a'), SCENE_TESTING::TriangleGroup('b')});
            for (MESH_GROUP& group : record.groups) group.extraWords = extraWords;
            const std::string entry = "skip" + std::to_string(entries_++);
            File().Entry(entry, "ROBJECT", "RMESH" + std::to_string(generation),
                         [&](const SCENE_TESTING::POOL& pool) {
                             // Four bytes follow the record, so a skip that stops short or runs
                             // over shows up as a wrong stream position. The reader is called
                             // directly below because the test needs the stream afterwards.
                             return SCENE_TESTING::EncodeMesh(record, pool) + "NEXT";
                         });
            GCPTR<VFS::ISTREAM> stream = VFS::OpenInputStream(PathOf() + "\\" + entry.c_str());
            // Cleared just before the read, so a CreateGeometric found afterwards can only come
            // from the read itself.
            RENDER_TESTING::CallLog().Clear();
            std::unique_ptr<RMESH> mesh(ReadMeshRecord(stream, generation, "skip"));
            EXPECT_EQ(stream->Tell(), stream->GetSize() - 4);
            EXPECT_TRUE(RENDER_TESTING::CallLog().StartingWith("CreateGeometric").empty());
            EXPECT_NE(mesh->Group(0).geometric->GetDeviceGeometric(), nullptr);  // loaded on demand
        }
    }
}

TEST_F(MeshTest, Mesh12GroupHeadersReachTheShader) {
    MESH_GROUP group = SCENE_TESTING::TriangleGroup('a');
    group.intersectionFlag = 0;
    group.headerWords[0] = 0x01020304;
    group.headerWords[1] = -7;
    group.mapModeA = 1;
    std::unique_ptr<RMESH> mesh(Read(Record(12, {group})));
    const RENDER::SHADER& shader = *mesh->Group(0).shader;
    EXPECT_EQ(shader.intersectionFlag, 0);
    EXPECT_EQ(shader.header[0], 0x01020304);
    EXPECT_EQ(shader.header[1], -7);
    // The read mode is global state and must be back at 0 once the record is done, or it would
    // carry over into later reads.
    EXPECT_EQ(RENDER::SHADER_READ_MODE(), 0);
}

TEST_F(MeshTest, Mesh13ReadsItsPrefixAfterANegativeMarker) {
    // The buffer exists under the prefix alone at this point. The first mesh therefore shows that
    // the prefix takes part in the lookup, and the buffer without a prefix is written later for
    // the second mesh.
    SCENE_TESTING::AddVertexBufferFile(File(), "parts\\", MESH_GROUP::PositionFormat(), 3);
    MESH_RECORD record = Record(13, {SCENE_TESTING::TriangleGroup('a')});
    record.withPrefix = true;
    record.prefix = "parts\\";
    std::unique_ptr<RMESH> mesh(Read(record));
    auto* device =
        static_cast<SCENE_TESTING::MESH_TEST_GEOMETRIC*>(mesh->Group(0).geometric->GetDeviceGeometric());
    EXPECT_EQ(device->description.storageName, PathOf() + "\\parts\\");
    ASSERT_NE(device->description.sharedBuffer, nullptr);
    EXPECT_EQ(device->description.sharedBuffer->GetCapacity(), 3);
    // The single segment covers the three vertices of the triangle, which is also the whole
    // capacity of the shared buffer.
    ASSERT_EQ(device->description.segments.Count(), 1);
    EXPECT_EQ(device->description.segments[0].vertexCount, 3);

    WriteSharedBuffer();
    std::unique_ptr<RMESH> plain(Read(Record(13, {SCENE_TESTING::TriangleGroup('b')})));
    auto* plainDevice =
        static_cast<SCENE_TESTING::MESH_TEST_GEOMETRIC*>(plain->Group(0).geometric->GetDeviceGeometric());
    EXPECT_EQ(plainDevice->description.storageName, PathOf() + "\\");
}

TEST_F(MeshTest, AMesh13PrefixMustStayInsideTheObjectFile) {
    MESH_RECORD record = Record(13, {SCENE_TESTING::TriangleGroup('a')});
    record.withPrefix = true;
    record.prefix = "..\\other\\";
    // The prefix climbs out of the object file with "..", and the read must refuse it with an
    // opening error. The delete matters only if no exception comes.
    EXPECT_THROW(delete Read(record), VFS::OpeningException);
}

TEST_F(MeshTest, AnInlineMesh13OfACorpus11TreeIsRead) {
    WriteSharedBuffer();
    SCENE_TESTING::CORPUS_NODE root = SCENE_TESTING::Node("body");
    root.inlineFlag = 1;
    root.inlineKind = 'M';
    int next = 0;
    (void)next;
    File().Entry("Corpus Dei", "CORPUS", "CORPUS11", [&](const SCENE_TESTING::POOL& pool) {
        // The inline mesh is encoded with the same pool as the tree around it, so the numbers it
        // stores for names refer to the one table of this file. That is why the body is filled in
        // here and not when the root is set up.
        SCENE_TESTING::CORPUS_NODE node = root;
        node.inlineBody = SCENE_TESTING::EncodeMesh(Record(13, {SCENE_TESTING::TriangleGroup('a')}), pool);
        return SCENE_TESTING::EncodeCorpus(11, node, pool);
    });
    // The corpus reader gets its support for inline meshes from this hook, so it is installed
    // before the tree is read.
    InstallInlineMeshReader();
    GCPTR<VFS::ISTREAM> stream = VFS::OpenInputStream(PathOf() + "\\Corpus Dei");
    OBJECT_HOLDER object(ReadCorpus(*stream, *FindCorpusLayout(11)));
    auto* mesh = dynamic_cast<RMESH*>(object->robject);
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->GetGroupCount(), 1);
}

TEST_F(MeshTest, Mesh6KeepsDegenerateFacesForCollisionOnlyAndDropsUnusedCoordinates) {
    SCENE_TESTING::MESH6_FACE good, line;
    line.positions[1] = 1;
    line.positions[2] = 3;  // (0,0,0), (2,0,0), (4,0,0): collinear
    MESH6_GROUP first = Group6({good, line});
    MESH6_GROUP second = Group6({good});
    second.blendByte = 1;
    std::unique_ptr<RMESH> mesh(Read6({first, second}));
    ASSERT_EQ(mesh->GetGroupCount(), 2);
    RMESH::MATERIAL_GEOM& group = mesh->Group(1);  // the file's first group
    // The collinear face stays in the geometry kept for collision, but the device gets one face
    // fewer. Code that compares the two counts must not expect them to match.
    EXPECT_EQ(group.geometry->triangles.Count(), 2);
    EXPECT_EQ(group.geometry->triangles[1].v[2], 3u);
    // Twelve bytes are three floats: a position and nothing else.
    EXPECT_EQ(group.geometry->format.GetStride(), 12);
    auto* device = static_cast<SCENE_TESTING::MESH_TEST_GEOMETRIC*>(group.geometric->GetDeviceGeometric());
    EXPECT_EQ(device->deprecatedFaces, 1);
    EXPECT_EQ(device->deprecatedCoordinates, 0);  // no texture in map records 0 and 1
    EXPECT_EQ(device->deprecatedFlag, 1);
    EXPECT_EQ(mesh->GetTriangleCount(), 3);
    EXPECT_FLOAT_EQ(mesh->boxMax.x, 4.0f);
    // The box covers the corners of the collinear face too: x from 0 to 4 and y from 0 to 2, so
    // the centre is (2, 1, 0). The farthest corners are sqrt(2² + 1²) away. Without that face the
    // box would end at x = 2.
    EXPECT_FLOAT_EQ(mesh->radius, std::sqrt(2.0f * 2.0f + 1.0f));
    EXPECT_FLOAT_EQ(group.geometry->radius, std::sqrt(2.0f * 2.0f + 1.0f));
}

TEST_F(MeshTest, Mesh6LayersAndLinksAreRead) {
    MESH6_GROUP group = Group6();
    group.layers = {{"", 2, 1}, {"", 1, 0}};
    // 0xFFFF is accepted where a layer index could stand. In the last link the 7 next to it is
    // accepted as well, though no layer here is that large.
    group.links = {{0, 1, 1, 0}, {0xFFFF, 0, 0, 0}, {1, 0xFFFF, 0, 7}};
    std::unique_ptr<RMESH> mesh(Read6({group}));
    EXPECT_EQ(mesh->GetGroupCount(), 1);
}

TEST_F(MeshTest, AMeshWithoutTrianglesHasAZeroBoxAndRadius) {
    // The group still has four positions but no face uses them. Bounds follow the triangles'
    // corners, and with none they must come out as zero instead of the extreme values a minimum
    // search starts from.
    std::unique_ptr<RMESH> mesh(Read6({Group6({})}));
    EXPECT_EQ(mesh->GetTriangleCount(), 0);
    EXPECT_EQ(mesh->boxMin.x, 0.0f);
    EXPECT_EQ(mesh->boxMax.y, 0.0f);
    EXPECT_EQ(mesh->radius, 0.0f);
}

// ---- damaged records ----

TEST_F(MeshTest, EveryTruncationOfARecordRaisesAnIoError) {
    for (int generation : {10, 11, 12, 13}) {
        // Written for the sake of RMESH13, so that a missing buffer file cannot be what makes the
        // read throw.
        WriteSharedBuffer();
        const MESH_RECORD record = Record(generation, {SCENE_TESTING::TriangleGroup('a')});
        // The length is measured with a pool that answers 0 for any name. This works because a
        // name takes the same space in the record whatever its number is.
        const std::size_t length =
            SCENE_TESTING::EncodeMesh(record, [](const std::string&) { return 0; }).size();
        // Stops below the full length, as the complete record is valid and would not throw. Steps
        // of three land at varying offsets inside the four-byte fields.
        for (std::size_t size = 0; size < length; size += 3) {
            SCOPED_TRACE(std::to_string(generation) + " at " + std::to_string(size));
            EXPECT_THROW(ReadMade(generation, Cut(record, size)), CORE::IOException);
        }
    }
}

TEST_F(MeshTest, LyingCountsAndIndicesRaiseAnIoError) {
    WriteSharedBuffer();
    std::vector<std::pair<std::string, MESH_RECORD>> cases;
    MESH_GROUP badIndex = SCENE_TESTING::TriangleGroup('a');
    // The group has three vertices, so 3 is the first index out of range.
    badIndex.triangles[0][2] = 3;
    cases.push_back({"triangle index", Record(12, {badIndex})});
    MESH_GROUP noVertices = SCENE_TESTING::TriangleGroup('a');
    noVertices.positions.clear();
    cases.push_back({"triangle without vertices", Record(10, {noVertices})});
    MESH_GROUP gapFormat = SCENE_TESTING::TriangleGroup('a');
    gapFormat.blockFormat.SetGroup(RENDER::VF_B0, 16, 1);
    cases.push_back({"vertex format with a gap", Record(13, {gapFormat})});
    MESH_GROUP negativeBuffers = SCENE_TESTING::TriangleGroup('a');
    negativeBuffers.buffers[0].count = -1;
    cases.push_back({"negative vertex count", Record(11, {negativeBuffers})});
    for (const auto& [what, record] : cases) {
        SCOPED_TRACE(what);
        EXPECT_THROW(ReadMade(record.generation, Cut(record)), CORE::IOException);
    }
    // The exception type alone could come from another check, so the message is compared to prove
    // that the vertex format was the reason.
    EXPECT_NE(MessageOf<CORE::IOException>([&] {
                  ReadMade(13, Cut(Record(13, {gapFormat})));
              }).find("bad vertex format"),
              std::string::npos);
    // Counts in the header: negative and far beyond the stream.
    for (int count : {-1, 0x7FFFFFFF}) {
        // Offset 28 skips the seven floats of the box and the radius, 7 × 4 bytes, and lands on
        // the group count. The record has no groups, so neither -1 nor 0x7FFFFFFF can be met by
        // the data behind it.
        EXPECT_THROW(ReadMade(12, Cut(Record(12, {}), std::string::npos,
                                      [count](std::string& bytes) {
                                          bytes.replace(
                                              28, 4, std::string(reinterpret_cast<const char*>(&count), 4));
                                      })),
                     CORE::IOException);
    }
    // An RMESH13 segment count below 0.
    EXPECT_THROW(ReadMade(13, Cut(Record(13, {SCENE_TESTING::TriangleGroup('a')}), std::string::npos,
                                  [](std::string& bytes) {
                                      const int negative = -2;
                                      // Counted from the end: 12 bytes follow the segment count in
                                      // a record with one segment, and the count itself takes 4. A
                                      // change to the record's tail must be followed here.
                                      bytes.replace(bytes.size() - 12 - 4, 4,
                                                    std::string(reinterpret_cast<const char*>(&negative), 4));
                                  })),
                 CORE::IOException);
}

TEST_F(MeshTest, DamagedMesh6GroupsRaiseAnIoError) {
    SCENE_TESTING::MESH6_FACE farPosition, farNormal, farCoordinate;
    // Just past the end: the group has positions 0 to 3.
    farPosition.positions[0] = 4;
    farNormal.normals[2] = 1;
    farCoordinate.coordinates[1] = 2;
    MESH6_GROUP textured = Group6({farCoordinate});
    textured.maps[0] = "";
    std::vector<std::pair<std::string, MESH6_GROUP>> cases = {
        {"position index", Group6({farPosition})},
        {"normal index", Group6({farNormal})},
    };
    MESH6_GROUP perFace = Group6();
    // The group has one face, so two per-face records do not fit it.
    perFace.perFaceRecords = 2;
    cases.push_back({"per-face records", perFace});
    MESH6_GROUP layerIndex = Group6();
    layerIndex.layers = {{"", 1, 0}};
    // With one layer the valid index is 0, so this link points one past it.
    layerIndex.links = {{1, 0xFFFF, 0, 0}};
    cases.push_back({"link layer", layerIndex});
    MESH6_GROUP entryIndex = Group6();
    entryIndex.layers = {{"", 1, 0}};
    // The layer exists this time, but the link asks for entry 1 of a layer that has a single
    // entry.
    entryIndex.links = {{0, 0, 0, 1}};
    cases.push_back({"link entry", entryIndex});
    for (const auto& [what, group] : cases) {
        SCOPED_TRACE(what);
        EXPECT_THROW(delete Read6({group}), CORE::IOException);
    }
    const std::string bytes = SCENE_TESTING::EncodeMesh6({Group6()}, [](const std::string&) { return 0; });
    for (std::size_t size = 0; size < bytes.size(); size += 5) {
        SCOPED_TRACE(size);
        EXPECT_THROW(ReadMade(6, [&](const SCENE_TESTING::POOL&) { return bytes.substr(0, size); }),
                     CORE::IOException);
    }
    std::string negative = bytes;
    // As a signed 16-bit number, two bytes of 0xFF are -1. The rest of the record stays intact, so
    // the start alone must cause the error.
    negative[0] = '\xFF';
    negative[1] = '\xFF';
    EXPECT_THROW(ReadMade(6, [&](const SCENE_TESTING::POOL&) { return negative; }), CORE::IOException);
}

// ---- drawing ----

class MeshDrawTest : public MeshTest {
protected:
    void SetUp() override {
        MeshTest::SetUp();
        auto* parameters = new CAM_PARAMS_PROJECTED();
        parameters->nearDistance = 1.0f;
        parameters->farDistance = 1000.0f;
        parameters->ownSettings = 1;
        camera_.reset(MakeObject(new RCAMERA("camera", parameters)));
        scene_ = std::make_unique<SCENE>();
        scene_->AddObject(camera_.get());
        // One frame without any mesh is rendered first, so the tests begin with a scene that has
        // already run with this camera.
        scene_->Render(0);
    }
    void TearDown() override {
        // The mesh leaves the scene before it is deleted, and the scene goes before the camera, so
        // the scene never holds an object that is gone. Tests that add no mesh skip the removal.
        if (mesh_)
            scene_->RemoveObject(mesh_.get());
        mesh_.reset();
        scene_.reset();
        camera_.reset();
        MeshTest::TearDown();
    }
    // An opaque group 'o' and a transparent one 't' at z, clipped.
    RMESH* AddMesh(float z) {
        WriteSharedBuffer();
        // Call this once per test, since a second call would replace the object while the scene
        // still lists the old one. The transparent group is written first, so it ends up at index
        // 1. The returned pointer belongs to mesh_.
        mesh_.reset(MakeObject(Read(Record(13, {SCENE_TESTING::TriangleGroup('t', true),
                                                SCENE_TESTING::TriangleGroup('o', false)})),
                               0, 0, z));
        scene_->AddObject(mesh_.get());
        return static_cast<RMESH*>(mesh_->robject);
    }
    std::vector<std::string> Draws() { return Calls().StartingWith("Draw("); }

    OBJECT_HOLDER camera_;
    std::unique_ptr<SCENE> scene_;
    OBJECT_HOLDER mesh_;
};

TEST_F(MeshDrawTest, OpaqueGroupsDrawWhilePreparingAndTransparentOnesInTheSortedPass) {
    RMESH* mesh = AddMesh(-20);
    // Drops the calls made while the mesh was loaded, so that the log holds the draws of this
    // step.
    RENDER_TESTING::CallLog().Clear();
    mesh->clipFlag = 1;
    // Outside a scene pass nothing places the mesh, so the test sets the matrix itself and
    // attaches the mesh before preparing it.
    mesh->worldMatrix = SCENE_TESTING::Translation(0, 0, -20);
    mesh->Attach(scene_.get(), mesh_.get());
    int wants = 0;
    mesh->PrepareDraw(&wants);
    // A nonzero result asks for the later Render call, which the transparent group needs. An
    // opaque mesh's draws are already done by then.
    EXPECT_EQ(wants, 1);
    EXPECT_EQ(Draws(), (std::vector<std::string>{"Draw(o)"}));
    EXPECT_FLOAT_EQ(mesh->worldCenter.z, -20.0f);
    mesh->Render();
    EXPECT_EQ(Draws(), (std::vector<std::string>{"Draw(o)", "Draw(t)"}));
    // Detached again before the scene renders, because the scene runs its own attach and prepare
    // steps on the same mesh.
    mesh->Detach();
    RENDER_TESTING::CallLog().Clear();
    scene_->Render(0);  // the same through the scene
    EXPECT_EQ(Draws(), (std::vector<std::string>{"Draw(o)", "Draw(t)"}));
    EXPECT_EQ(GetMeshStatistics().nMeshes > 0, true);
}

TEST_F(MeshDrawTest, AClippedMeshOutsideTheFrustumDrawsNothing) {
    RMESH* mesh = AddMesh(-20);
    mesh->clipFlag = 1;
    mesh->worldMatrix = SCENE_TESTING::Translation(0, 0, 20);  // behind the camera
    mesh->Attach(scene_.get(), mesh_.get());
    RENDER_TESTING::CallLog().Clear();
    // Starts at 1 so the test sees PrepareDraw write the 0, rather than leave the variable alone.
    int wants = 1;
    mesh->PrepareDraw(&wants);
    EXPECT_EQ(wants, 0);
    EXPECT_TRUE(Draws().empty());
    mesh->Detach();
}

TEST_F(MeshDrawTest, KludgeNormStopsDrawingButNotTheBounds) {
    RMESH* mesh = AddMesh(-20);
    RENDER::GetRenderVariables().kludgeNorm = 1;
    mesh->worldMatrix = SCENE_TESTING::Translation(0, 0, -30);
    mesh->Attach(scene_.get(), mesh_.get());
    RENDER_TESTING::CallLog().Clear();
    int wants = 1;
    mesh->PrepareDraw(&wants);
    mesh->Render();
    EXPECT_EQ(wants, 0);
    EXPECT_TRUE(Draws().empty());
    // The centre follows the new matrix to -30 though nothing was drawn, so code that relies on
    // the bounds keeps working in this mode.
    EXPECT_FLOAT_EQ(mesh->worldCenter.z, -30.0f);
    mesh->Detach();
}

TEST_F(MeshDrawTest, TheLastMeshRemovesTheVariablesAndTheNextFindsTheirValues) {
    // The test needs to start without live meshes, because it watches what happens when the first
    // appears and the last goes.
    ASSERT_EQ(GetRMeshHelper(), 0);
    auto mesh = std::make_unique<RMESH>("a");
    auto copy = std::unique_ptr<ROBJECT>(mesh->Clone());
    ASSERT_NE(CONSOLE::FindVariable("rmesh_maxopacityradius"), nullptr);
    CONSOLE::FindVariable("rmesh_maxopacityradius")->Invoke("77");
    // The clone still lives, so the variables must stay. They go with the last mesh, and the 77
    // has to survive somewhere other than in the variable for the next mesh to find it.
    mesh.reset();
    EXPECT_NE(CONSOLE::FindVariable("rmesh_noopsdistance"), nullptr);
    copy.reset();
    EXPECT_TRUE(CONSOLE::FindVariables("rmesh_*").IsEmpty());
    auto again = std::make_unique<RMESH>("b");
    EXPECT_EQ(CONSOLE::FindVariable("rmesh_maxopacityradius")->GetValue(), "77");
    // The value outlives the meshes, so it would reach later tests if it were not set back.
    GetRMeshVariables().maxOpacityRadius = 50.0f;
}

}  // namespace

namespace {

// With a standard shader of the renderer, an RMESH6 group's material record
// becomes the shader's material.
TEST_F(MeshTest, AMesh6MaterialReachesAStandardShader) {
    // The fixture's renderer is closed first, because its test shaders have no standard material.
    // The new factory has to exist before the enumeration, and Setup then finds it by name.
    RENDER::Shutdown();
    SCENE_TESTING::MATERIAL_RENDERER_CONFIG config;
    config.name = "Material renderer";
    SCENE_TESTING::MATERIAL_RENDERER_FACTORY materials(config);
    RENDER::EnumerateInterfaces();
    RENDER::Setup(config.name, -1, nullptr, RENDER::SETTINGS());
    MESH6_GROUP group = Group6();
    // The blend byte marks the first group of the record, found at index 1. It must arrive as
    // transparency mode 1, while the plain group keeps 0.
    group.blendByte = 1;
    std::unique_ptr<RMESH> mesh(Read6({group, Group6()}));
    auto* transparent = dynamic_cast<RENDER::SHADER_STANDARD*>(mesh->Group(1).shader.Get());
    auto* opaque = dynamic_cast<RENDER::SHADER_STANDARD*>(mesh->Group(0).shader.Get());
    ASSERT_NE(transparent, nullptr);
    ASSERT_NE(opaque, nullptr);
    EXPECT_EQ(transparent->material.transparencyMode, 1);
    EXPECT_TRUE(transparent->IsTransparent());
    EXPECT_EQ(opaque->material.transparencyMode, 0);
    EXPECT_EQ(mesh->GetTriangleCount(), 2);  // the rest of the groups read on after the material
}

}  // namespace

// The statistics' boxes and radius are the C library's fmin and fmax over
// the corners in their order (groups last to first), to the bit: signed
// zeros in either order and across groups (the earlier of equal values), a
// NaN coordinate passed over.
TEST(MeshStatisticsTest, BoxesAndRadiusKeepTheLibrarysMinimumAndMaximum) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    using CORNERS = std::vector<VECTOR3>;
    const std::vector<CORNERS> groups = {
        {{0.0f, -0.0f, 1.0f}, {-0.0f, 0.0f, 1.0f}, {0.0f, 0.0f, -0.0f}},
        {{-0.0f, 0.0f, 2.0f}, {0.0f, -0.0f, 2.0f}, {-0.0f, -0.0f, 0.0f}},
        {{1.0f, nan, 3.0f}, {nan, 2.0f, -3.0f}, {-1.0f, -2.0f, nan}},
        {{5.0f, 5.0f, 5.0f}, {5.0f, 5.0f, 5.0f}, {-7.5f, 0.25f, 1e30f}},
    };
    // Compares bit patterns because == would call 0.0 and -0.0 equal and a NaN unequal to itself.
    const auto bits = [](float v) {
        std::uint32_t b;
        std::memcpy(&b, &v, sizeof b);
        return b;
    };
    const auto group = [](const CORNERS& corners) {
        GCPTR<RMESH::GEOMDATA> data(new RMESH::GEOMDATA());
        data->vertexCount = static_cast<int>(corners.size());
        // The vertices are bare positions packed one after another, with a single triangle over
        // the three corners, so each corner counts in the statistics.
        data->vertices.Resize(static_cast<int>(corners.size() * sizeof(VECTOR3)));
        std::memcpy(data->vertices.data(), corners.data(), corners.size() * sizeof(VECTOR3));
        RENDER::MESH_TRIANGLE t;
        t.v[0] = 0, t.v[1] = 1, t.v[2] = 2;
        data->triangles.Add(t);
        RMESH::MATERIAL_GEOM g;
        g.geometry = data;
        return g;
    };
    // Every group alone, and every pair in a mesh of two groups.
    std::vector<std::vector<CORNERS>> meshes;
    // Four groups alone and sixteen ordered pairs make twenty meshes. Both orders of a pair are
    // needed, since the sign of a zero can depend on which group comes first.
    for (const CORNERS& a : groups) {
        meshes.push_back({a});
        for (const CORNERS& b : groups) meshes.push_back({a, b});
    }
    for (const std::vector<CORNERS>& parts : meshes) {
        GCPTR<RMESH::MATERIAL_GEOMS_CONTAINER> container(new RMESH::MATERIAL_GEOMS_CONTAINER());
        for (const CORNERS& corners : parts) container->groups.Add(group(corners));
        RMESH mesh("statistics");
        mesh.SetGroups(container.Get());
        mesh.UpdateStatistics();

        // The search starts from the largest float and its negative, so any finite corner replaces
        // them. fmin and fmax return the other operand when one is NaN.
        float lo[3] = {3.4028235e38f, 3.4028235e38f, 3.4028235e38f};
        float hi[3] = {-3.4028235e38f, -3.4028235e38f, -3.4028235e38f};
        for (auto it = parts.rbegin(); it != parts.rend(); ++it)
            for (const VECTOR3& p : *it) {
                const float c[3] = {p.x, p.y, p.z};
                for (int k = 0; k < 3; ++k) lo[k] = std::fmin(lo[k], c[k]), hi[k] = std::fmax(hi[k], c[k]);
            }
        const float got[2][3] = {{mesh.boxMin.x, mesh.boxMin.y, mesh.boxMin.z},
                                 {mesh.boxMax.x, mesh.boxMax.y, mesh.boxMax.z}};
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(bits(got[0][k]), bits(lo[k])) << "min " << k << ", groups " << parts.size();
            EXPECT_EQ(bits(got[1][k]), bits(hi[k])) << "max " << k << ", groups " << parts.size();
        }
        const VECTOR3 centre{(lo[0] + hi[0]) * 0.5f, (lo[1] + hi[1]) * 0.5f, (lo[2] + hi[2]) * 0.5f};
        // A corner with a NaN gives a NaN distance, which fmax passes over. The third group has
        // one in each corner, so alone it yields a box but a radius of 0. With the 1e30 corner the
        // square overflows and the radius is infinite.
        float squared = 0.0f;
        // Walking forwards is fine here: the largest of squared distances does not depend on the
        // order, unlike the sign of a zero in the box.
        for (const CORNERS& corners : parts)
            for (const VECTOR3& p : corners) {
                const VECTOR3 d{p.x - centre.x, p.y - centre.y, p.z - centre.z};
                squared = std::fmax(squared, d.x * d.x + d.y * d.y + d.z * d.z);
            }
        EXPECT_EQ(bits(mesh.radius), bits(std::sqrt(squared)));
    }
}
