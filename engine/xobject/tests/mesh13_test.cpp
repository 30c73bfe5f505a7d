// Newest mesh records read into reader nodes and written back with their
// shared vertex-buffer files: count forms, buffer sharing and file names,
// saving once, bounds, costs, header values and loading by the game's readers.

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/base/byte_order.h"
#include "render/device/shared_vertex_buffers.h"
#include "render/device/vertex_format.h"
#include "render/frontend/render_frontend.h"
#include "scene/meshes/mesh.h"
#include "scene/objects/render_object.h"
#include "scene/records/record_factory.h"
#include "scene/testing/mesh_record_builder.h"
#include "scene/testing/mesh_test_renderer.h"
#include "scene/testing/object_file_builder.h"
#include "vfs/open_flags.h"
#include "xobject/mesh13_nodes.h"
#include "xobject_test_support.h"

namespace {

using SCENE_TESTING::MESH_GROUP;
using SCENE_TESTING::MESH_RECORD;

// Lays the attributes out without gaps behind a 12-byte position. The last argument of SetGroup
// has to agree with the step that follows it: 2 with 12 bytes, 3 with 4 and 1 with 8. Normal,
// color and texture together put the groups at 12, 24 and 28 and end at 36.
RENDER::VERTEX_FORMAT Format(bool normal, bool color, bool texture) {
    RENDER::VERTEX_FORMAT format;
    int offset = 12;
    if (normal) {
        format.SetGroup(RENDER::VF_N, offset, 2);
        offset += 12;
    }
    if (color) {
        format.SetGroup(RENDER::VF_C0, offset, 3);
        offset += 4;
    }
    if (texture) {
        format.SetGroup(RENDER::VF_T0, offset, 1);
        offset += 8;
    }
    // Byte 0 holds the stride, so it is set last, when offset has passed every chosen attribute.
    format.bytes[0] = static_cast<std::uint8_t>(offset);
    return format;
}

// In a segment the first number is the content type and the last is the vertex count, so {1, 0, 3}
// is a list of one triangle.
MESH_GROUP Group(const RENDER::VERTEX_FORMAT& format, std::vector<RENDER::VERTEX_SEGMENT> segments) {
    MESH_GROUP group = SCENE_TESTING::TriangleGroup('a');
    group.shaderClass = "TEST2";
    group.blockFormat = format;
    group.segments = std::move(segments);
    return group;
}

// Tests build an input object file, read entries of it as nodes with Read, and put them into
// entries of a second file with Write. Keeping input and output apart shows which buffer files the
// writer itself has made.
class Mesh13Test : public XOBJECT_TEST::FOLDER_TEST {
protected:
    GCPTR<XRMESH4> Read(const std::string& entry) {
        return XOBJECT_TEST::ReadEntry<XRMESH4>(file + "\\" + entry, "ROBJECT");
    }
    // Writes the node into the entry of the output object file.
    std::string Write(XROBJECT& node, const std::string& out = "out.o6", const std::string& entry = "mesh") {
        // The result is the path of the entry, ready to be passed to ReadBack or OpenInputStream.
        return XOBJECT_TEST::WriteEntry(node, folder + "\\" + out + "\\" + entry);
    }
};

TEST_F(Mesh13Test, CountWordAndBufferNameAreWrittenBackInTheFormTheyCameIn) {
    // Without a prefix the record carries a plain geometry count; with one it carries -1, then the
    // buffer name, and the writer has to choose the same form again.
    for (bool withPrefix : {false, true}) {
        SCENE_TESTING::OBJECT_FILE builder(file);
        MESH_RECORD mesh;
        mesh.withPrefix = withPrefix;
        mesh.prefix = withPrefix ? "pre" : "";
        const RENDER::VERTEX_FORMAT format = MESH_GROUP::PositionFormat();
        for (int i = 0; i < 3; ++i) mesh.groups.push_back(Group(format, {{1, 0, 3}}));
        const std::string name = withPrefix ? "named" : "plain";
        SCENE_TESTING::AddMesh(builder, name, mesh);
        SCENE_TESTING::AddVertexBufferFile(builder, mesh.prefix, format, 3);

        GCPTR<XRMESH4> node = Read(name);
        ASSERT_EQ(node->geometries.Count(), 3);
        EXPECT_EQ(node->vertexBufferName, mesh.prefix.c_str());
        const XOBJECT_TEST::ENTRY written = XOBJECT_TEST::ReadBack(Write(*node, "out.o6", name));
        EXPECT_EQ(written.className, "RMESH13");
        // The count word sits at 28, behind two box corners of 12 bytes each and a radius of 4.
        EXPECT_EQ(CORE::LoadLEInt32(reinterpret_cast<const unsigned char*>(written.bytes.data()) + 28),
                  withPrefix ? -1 : 3);
        if (withPrefix) {
            // After -1 the next word is an index into the string pool, not the text itself, so the
            // name is looked up there.
            EXPECT_EQ(written.pool[static_cast<std::size_t>(CORE::LoadLEInt32(
                          reinterpret_cast<const unsigned char*>(written.bytes.data()) + 32))],
                      "pre");
        }
        // The buffer file lies beside the mesh entry and its name starts with the prefix:
        // "VertexBuffer.V" for the empty one, "preVertexBuffer.V" for "pre".
        EXPECT_TRUE(XOBJECT_TEST::Exists(folder + "\\out.o6\\" + mesh.prefix + "VertexBuffer.V"));
        GCPTR<XRMESH4> again = Read(name);
        EXPECT_EQ(again->geometries.Count(), 3);
    }
}

TEST_F(Mesh13Test, MeshesNamingOneBufferAndFormatShareOneLoadAndOtherFormatsNameOtherFiles) {
    SCENE_TESTING::OBJECT_FILE builder(file);
    const RENDER::VERTEX_FORMAT nt = Format(true, false, true);
    const RENDER::VERTEX_FORMAT nct = Format(true, true, true);
    MESH_RECORD first;
    first.groups = {Group(nt, {{1, 0, 3}})};
    MESH_RECORD third;
    third.groups = {Group(nct, {{1, 0, 3}})};
    SCENE_TESTING::AddMesh(builder, "a", first);
    SCENE_TESTING::AddMesh(builder, "b", first);
    SCENE_TESTING::AddMesh(builder, "c", third);
    SCENE_TESTING::AddVertexBufferFile(builder, "", nt, 3);
    SCENE_TESTING::AddVertexBufferFile(builder, "", nct, 3);
    EXPECT_EQ(RENDER::GetVertexBufferContentKey("", nt), "VertexBuffer.V_N_T0");
    EXPECT_EQ(RENDER::GetVertexBufferContentKey("", nct), "VertexBuffer.V_N_C0_T0");

    // The counter belongs to the class and not to this test, so loads are measured against its
    // value at the start.
    const int loads = X_VB_STORAGE::LoadCount();
    GCPTR<XRMESH4> a = Read("a");
    GCPTR<XRMESH4> b = Read("b");
    EXPECT_EQ(X_VB_STORAGE::LoadCount(), loads + 1);
    EXPECT_EQ(a->geometries[0]->buffer.Get(), b->geometries[0]->buffer.Get());
    GCPTR<XRMESH4> c = Read("c");
    // The third mesh gives the same empty name, but its color makes it another content key and so
    // another load.
    EXPECT_EQ(X_VB_STORAGE::LoadCount(), loads + 2);
    EXPECT_NE(c->geometries[0]->buffer.Get(), a->geometries[0]->buffer.Get());
    EXPECT_EQ(c->geometries[0]->buffer->format.GetStride(), 36);
}

TEST_F(Mesh13Test, BufferFilesAreSavedOncePerFolderAndNotForEmptySegments) {
    SCENE_TESTING::OBJECT_FILE builder(file);
    const RENDER::VERTEX_FORMAT format = MESH_GROUP::PositionFormat();
    MESH_RECORD shared;
    shared.groups = {Group(format, {{1, 0, 3}}), Group(format, {{1, 0, 3}})};
    MESH_RECORD empty;
    empty.withPrefix = true;
    empty.prefix = "none";
    // Both segments have a count of 0, and no buffer file is added for the prefix "none".
    empty.groups = {Group(format, {{1, 0, 0}, {2, 3, 0}})};
    SCENE_TESTING::AddMesh(builder, "shared", shared);
    SCENE_TESTING::AddMesh(builder, "empty", empty);
    SCENE_TESTING::AddVertexBufferFile(builder, "", format, 3);

    GCPTR<XRMESH4> node = Read("shared");
    // Has to hold before going on: the change below is made through geometry 0 and is meant to
    // reach the one buffer both geometries write.
    ASSERT_EQ(node->geometries[0]->buffer.Get(), node->geometries[1]->buffer.Get());
    Write(*node, "out.o6");
    // Changed after the first save: the same folder keeps the first file,
    // another folder gets the new bytes.
    XVERTEX_BUFFER4& buffer = *node->geometries[0]->buffer;
    buffer.vertices[0] = 0x7F;
    // A new entry name in the same object file, so the mesh is written again while its buffer file
    // is already there.
    Write(*node, "out.o6", "again");
    Write(*node, "other.o6");
    // Byte 44 of the buffer file is where vertices[0] lands: 0x7F appears there in the second
    // folder, and the first folder still has the old 0.
    EXPECT_EQ(XOBJECT_TEST::ReadBack(folder + "\\out.o6\\VertexBuffer.V").bytes[44], 0);
    EXPECT_EQ(XOBJECT_TEST::ReadBack(folder + "\\other.o6\\VertexBuffer.V").bytes[44], 0x7F);

    GCPTR<XRMESH4> none = Read("empty");  // needs no buffer file
    EXPECT_EQ(none->geometries[0]->buffer.Get(), nullptr);
    Write(*none, "out.o6", "empty");
    EXPECT_FALSE(XOBJECT_TEST::Exists(folder + "\\out.o6\\noneVertexBuffer.V"));
}

TEST_F(Mesh13Test, BoundsComeFromTheGeometriesAndHeaderBytesAreSigned) {
    SCENE_TESTING::OBJECT_FILE builder(file);
    MESH_RECORD mesh;
    // The bounds in the mesh header are wrong on purpose; neither the 9s nor the radius of 50 may
    // show up in the node.
    mesh.boxMin = {-9, -9, -9};
    mesh.boxMax = {9, 9, 9};
    mesh.radius = 50.0f;
    // Ten vertices are used twice, as a list and as a strip, which is why the buffer file below is
    // given ten.
    MESH_GROUP group = Group(MESH_GROUP::PositionFormat(), {{1, 0, 10}, {2, 0, 10}});
    group.positions = {{3, 4, 0}, {0, 0, 0}, {0, 1, 0}};
    // Both header bytes have their top bit set, so 0xFF has to come out as -1 and 0x80 as -128; an
    // unsigned read would give 255 and 128.
    group.intersectionFlag = 0xFF;
    group.mapModeA = 0x80;
    group.headerWords[1] = -7;
    mesh.groups = {group};
    SCENE_TESTING::AddMesh(builder, "m", mesh);
    SCENE_TESTING::AddVertexBufferFile(builder, "", MESH_GROUP::PositionFormat(), 10);

    GCPTR<XRMESH4> node = Read("m");
    EXPECT_EQ(node->boxMin.x, 0.0f);  // the stored geometry box
    EXPECT_EQ(node->boxMax.z, 0.0f);
    // 5 is the distance from the box centre at the origin to the vertex (3, 4, 0): the root of 9 +
    // 16.
    EXPECT_FLOAT_EQ(node->radius, 5.0f);
    const XSHADER& shader = *node->geometries[0]->shader;
    EXPECT_EQ(shader.headerValue1, -1);
    EXPECT_EQ(shader.headerValue2, -128);
    EXPECT_EQ(shader.headerWord2, -7);

    host.settings.costPerThousandPrimitives = 1000.0f;
    host.settings.geometryCost = 0.25f;
    // At 1000 per thousand each triangle costs 1. Ten vertices give 3 triangles as a list, with
    // one vertex left over, and 8 as a strip; one geometry adds 0.25, for 11.25 in all.
    EXPECT_FLOAT_EQ(node->GetCost(), 3 + 8 + 0.25f);
}

TEST_F(Mesh13Test, AWrittenRecordAndItsBufferFileLoadThroughTheGamesReaders) {
    SCENE_TESTING::OBJECT_FILE builder(file);
    const RENDER::VERTEX_FORMAT format = Format(true, false, true);
    MESH_RECORD mesh;
    mesh.withPrefix = true;
    mesh.prefix = "shared";
    mesh.groups = {Group(format, {{1, 0, 3}})};
    SCENE_TESTING::AddMesh(builder, "m", mesh);
    SCENE_TESTING::AddVertexBufferFile(builder, "shared", format, 3);
    GCPTR<XRMESH4> node = Read("m");
    const std::string written = Write(*node);

    SCENE_TESTING::MESH_TEST_RENDERER_FACTORY factory;
    SCENE_TESTING::SetUpMeshTestRenderer(factory);
    {
        GCPTR<VFS::ISTREAM> stream = VFS::OpenInputStream(written.c_str());
        // REGISTRY creates the game's own record here, unlike SPECREG behind the nodes, so the
        // written bytes are judged by a second, independent reader.
        std::unique_ptr<ROBJECT> loaded(REGISTRY::CreateRecord<ROBJECT>("ROBJECT", "RMESH13", stream));
        EXPECT_NE(dynamic_cast<RMESH*>(loaded.get()), nullptr);
        // The key is made from the full path of the output file plus the prefix, so the buffer
        // looked up is the one just written and not the one in the input file.
        const CORE::STRING key =
            RENDER::GetVertexBufferContentKey((folder + "\\out.o6\\shared").c_str(), format);
        EXPECT_NE(RENDER::VB_HASH::LoadVertexBufferFile(key).Get(), nullptr);
    }
    // The block above has ended, so the loaded mesh and its stream are destroyed before the
    // renderer goes down.
    RENDER::Shutdown();
}

}  // namespace
