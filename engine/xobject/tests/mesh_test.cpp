// Older mesh records read into reader nodes: vertex attributes, lists and
// strips, keep-attributes, group headers, extra data, RMESH6 groups, costs.

#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/base/fatal_error.h"
#include "core/runtime/exception.h"
#include "render/device/vertex_format.h"
#include "scene/testing/bytes_stream.h"
#include "scene/testing/mesh_record_builder.h"
#include "scene/testing/shader_record_builder.h"
#include "scene/testing/track_builder.h"
#include "xobject/mesh_nodes.h"
#include "xobject/special_registry.h"
#include "xobject_test_support.h"

namespace {

using SCENE_TESTING::MESH_GROUP;
using SCENE_TESTING::MESH_RECORD;
using SCENE_TESTING::PutFloat;
using SCENE_TESTING::PutInt16;
using SCENE_TESTING::PutInt32;

// Keeps the last encoded record and its string pool as members, so that a test can read a mesh
// once, patch the bytes or change a setting, and read the same record again.
class MeshTest : public XOBJECT_TEST::HOST_TEST {
protected:
    template <class T = XRMESH2>
    GCPTR<T> Read(const char* className, const std::string& bytes, const std::vector<std::string>& pool) {
        GCPTR<VFS::ISTREAM> stream(new SCENE_TESTING::BYTES_ISTREAM(bytes, pool));
        GCPTR<T> node = SPECREG::CreateNodeAs<T>("ROBJECT", className, stream, "mesh");
        // Also catches parts that are skipped with a wrong size, which the fields of the node
        // alone might not show.
        EXPECT_EQ(stream->Tell(), static_cast<int>(bytes.size())) << className;
        return node;
    }
    GCPTR<XRMESH2> ReadMesh(const MESH_RECORD& mesh) {
        // The encoder adds its strings to this pool and stores their indices in the record, so
        // strings left from an earlier mesh must go first.
        pool.clear();
        bytes = SCENE_TESTING::EncodeMesh(mesh, SCENE_TESTING::PoolInto(pool));
        // The generation picks the reader: 10 is read as RMESH10.
        return Read(("RMESH" + std::to_string(mesh.generation)).c_str(), bytes, pool);
    }

    std::vector<std::string> pool;
    std::string bytes;
};

// A vertex of the given layout: position (1, 2, 3), then 4.0f, 5.0f ... in
// every further float slot.
std::string Vertex(int stride) {
    std::string out;
    // The float at byte offset n is n / 4 + 1, so a test can tell from a value where it was read:
    // 4 comes from offset 12, 5 from offset 16.
    for (int i = 0; i < stride / 4; ++i) PutFloat(out, static_cast<float>(i + 1));
    return out;
}

MESH_GROUP Group(int stride, std::vector<SCENE_TESTING::DEVICE_BUFFER> buffers) {
    MESH_GROUP group;
    group.shaderClass = "TEST2";
    group.shaderRecord = SCENE_TESTING::TestShaderRecord('a');
    // Byte 0 of the format is the stride. No attribute is set, so a caller that wants one has to
    // add it.
    group.blockFormat.bytes[0] = static_cast<std::uint8_t>(stride);
    group.buffers = std::move(buffers);
    return group;
}

std::string Rmesh8(int stride, const unsigned char flags[6], int triangles) {
    std::string out;
    PutInt32(out, 1);
    // The reader has to step over the filler exactly; a wrong size would shift all that follows.
    PutInt32(out, 1);  // a: one skipped element
    PutInt32(out, 0);
    out.append(12, 'x');
    PutInt32(out, 0);  // "TEST2"
    PutInt32(out, 0);
    out += "\x01t";
    // In this 19-byte block byte 0 is the stride, bytes 3 to 8 are pairs of a present flag and an
    // offset, and byte 11 is the triangle count. The count gets a single byte, so 255 triangles is
    // the most this helper can describe.
    std::string d(19, '\0');
    d[0] = static_cast<char>(stride);
    for (int i = 0; i < 6; ++i) d[3 + i] = static_cast<char>(flags[i]);
    d[11] = static_cast<char>(triangles);
    out += d;
    // The vertices are stored as a plain list, three for each triangle.
    for (int i = 0; i < triangles * 3; ++i) out += Vertex(stride);
    return out;
}

TEST_F(MeshTest, Rmesh8WithoutAttributesGivesPositionsOnlyAndWithThemTakesThem) {
    const unsigned char none[6] = {0, 0, 0, 0, 0, 0};
    GCPTR<XRMESH2> plain = Read("RMESH8", Rmesh8(24, none, 1), {"TEST2"});
    ASSERT_EQ(plain->geometries.Count(), 1);
    const XMATGEOM2& geometry = plain->geometries[0];
    ASSERT_EQ(geometry.triangles.Count(), 3);
    XMATGEOM2::XVERTEX2 want;
    want.position[0] = 1;
    want.position[1] = 2;
    want.position[2] = 3;
    // Compares the whole struct: the vertex holds 4, 5 and 6 after the position, but with no flags
    // set they must not reach any other field.
    EXPECT_EQ(std::memcmp(&geometry.triangles[1], &want, sizeof want), 0);
    EXPECT_EQ(host.Only("end"), (std::vector<std::string>{"end 0"}));

    // The two ranges overlap, normal 12 to 23 and texture 16 to 23, which is accepted as both end
    // inside the 24 bytes. The normal starts with 4 and the texture reads 5 and 6.
    const unsigned char all[6] = {1, 12, 0, 0, 1, 16};  // normal at 12, texture 0 at 16
    GCPTR<XRMESH2> full = Read("RMESH8", Rmesh8(24, all, 1), {"TEST2"});
    const XMATGEOM2::XVERTEX2& v = full->geometries[0].triangles[0];
    EXPECT_EQ(v.normal[0], 4.0f);
    EXPECT_EQ(v.texture0[1], 6.0f);
    EXPECT_EQ(full->geometries[0].hasNormal, 1);
    EXPECT_EQ(full->geometries[0].hasColor0, 0);
}

TEST_F(MeshTest, BuffersOtherThanListsBecomeStripsAndTheCostCountsBoth) {
    MESH_RECORD mesh;
    mesh.generation = 10;
    // Type 1 with 6 vertices is a list of 2 triangles. Type 7 with 5 gives 3 and type 2 with 4
    // gives 2; both are kept among the strips, for 7 in total.
    mesh.groups.push_back(Group(12, {{1, 6, ""}, {7, 5, ""}, {2, 4, ""}}));
    GCPTR<XRMESH2> node = ReadMesh(mesh);
    const XMATGEOM2& geometry = node->geometries[0];
    EXPECT_EQ(geometry.triangles.Count(), 6);
    ASSERT_EQ(geometry.strips.Count(), 2);
    EXPECT_EQ(geometry.strips[0].vertices.Count(), 5);
    EXPECT_EQ(geometry.TriangleCount(), 2 + 3 + 2);
    host.settings.costPerThousandPrimitives = 1000.0f;
    host.settings.geometryCost = 0.5f;
    // Seven triangles at 1 each and one geometry at 0.5.
    EXPECT_FLOAT_EQ(node->GetCost(), 7.5f);
}

TEST_F(MeshTest, KeepAttributesFollowsTheGeometryHeaderOfRmesh11) {
    MESH_RECORD mesh;
    mesh.generation = 11;
    mesh.groups.push_back(Group(12, {{1, 3, ""}}));
    // Also fills bytes and pool, which the patched copy below is made from.
    EXPECT_EQ(ReadMesh(mesh)->keepAttributes, 0);
    // The geometry header's format follows the mesh header (32), the shader
    // header and record (10) and the geometry's bounds and counts (36).
    std::string patched = bytes;
    patched[32 + 10 + 36 + 16] = 1;  // normal present
    EXPECT_EQ(Read("RMESH11", patched, pool)->keepAttributes, 1);
    // Ignoring materials clears the switch even though the header still says a normal is present.
    host.settings.ignoreMaterials = 1;
    EXPECT_EQ(Read("RMESH11", patched, pool)->keepAttributes, 0);
}

TEST_F(MeshTest, Rmesh12GroupHeaderFillsTheShaderAndByte15GuardsTheExtraName) {
    MESH_RECORD mesh;
    mesh.generation = 12;
    MESH_GROUP group = Group(12, {});
    group.intersectionFlag = 3;
    group.headerWords[0] = 11;
    group.headerWords[1] = 22;
    mesh.groups.push_back(group);
    ReadMesh(mesh);
    std::string patched = bytes;
    // Turns the name index in bytes 11 to 14 into a huge number. Byte 15 is still 0, so the index
    // must not be used, and the read succeeds with an empty name.
    for (int i = 11; i < 15; ++i) patched[32 + i] = '\x7f';
    GCPTR<XRMESH2> node = Read("RMESH12", patched, pool);
    const XSHADER& shader = *node->geometries[0].shader;
    EXPECT_EQ(shader.headerValue1, 3);
    EXPECT_EQ(shader.headerWord1, 11);
    EXPECT_EQ(shader.headerWord2, 22);
    EXPECT_EQ(shader.extraName, "");

    std::vector<std::string> named = pool;
    // Added at the end, so the indices already in the record still point at the same strings.
    named.push_back("extra");
    const int index = static_cast<int>(named.size()) - 1;
    // Copies the int in the byte order of the machine, which fits the record's order on a
    // little-endian host.
    std::memcpy(&patched[32 + 11], &index, 4);
    patched[32 + 15] = 1;
    EXPECT_EQ(Read("RMESH12", patched, named)->geometries[0].shader->extraName, "extra");
}

TEST_F(MeshTest, ExtraDataIsKeptOrDroppedWithBothFlags) {
    MESH_RECORD mesh;
    mesh.generation = 11;
    MESH_GROUP group = Group(12, {{1, 3, ""}, {2, 4, ""}});
    group.dynamic = 1;
    // One extra word for each vertex: 3 for the list and 4 for the strip.
    group.extraWords = 1;
    mesh.groups.push_back(group);
    GCPTR<XRMESH2> kept = ReadMesh(mesh);
    EXPECT_EQ(kept->geometries[0].listExtraData.Count(), 3);
    EXPECT_EQ(kept->geometries[0].strips[0].extraData.Count(), 4);
    EXPECT_EQ(kept->marked, 1);
    host.settings.dropExtraData = 1;
    // Reads the same bytes again. The extra data is still in the record and has to be passed over,
    // which the end position checked in Read confirms.
    GCPTR<XRMESH2> dropped = Read("RMESH11", bytes, pool);
    EXPECT_TRUE(dropped->geometries[0].listExtraData.IsEmpty());
    EXPECT_EQ(dropped->geometries[0].dynamic, 0);
    EXPECT_EQ(dropped->geometries[0].extraData, 0);
    EXPECT_EQ(dropped->marked, 0);
    // Only the extra data goes; the vertices themselves stay.
    EXPECT_EQ(dropped->geometries[0].triangles.Count(), 3);
}

TEST_F(MeshTest, AttributesOutsideTheVertexAndLyingCountsAreRefused) {
    MESH_RECORD mesh;
    mesh.generation = 11;
    MESH_GROUP group = Group(16, {{1, 3, ""}});
    group.blockFormat.SetGroup(RENDER::VF_N, 8, 2);  // 12 bytes from 8 in a 16-byte vertex
    mesh.groups.push_back(group);
    pool.clear();
    // Encoded here because ReadMesh would go on to read the record, and the throw is expected from
    // that very step.
    bytes = SCENE_TESTING::EncodeMesh(mesh, SCENE_TESTING::PoolInto(pool));
    GCPTR<VFS::ISTREAM> stream(new SCENE_TESTING::BYTES_ISTREAM(bytes, pool));
    EXPECT_THROW(SPECREG::CreateObject("ROBJECT", "RMESH11", stream), CORE::IOException);

    const unsigned char none[6] = {0, 0, 0, 0, 0, 0};
    std::string lying = Rmesh8(12, none, 1);
    // Changes the low byte of the count from 1 to 127 while the record still holds a single
    // geometry.
    lying[0] = '\x7f';  // geometry count
    stream = new SCENE_TESTING::BYTES_ISTREAM(lying, {"TEST2"});
    EXPECT_THROW(SPECREG::CreateObject("ROBJECT", "RMESH8", stream), CORE::IOException);
}

// The pool is local and its strings are dropped, so the callers read the group with an empty pool.
// After the material come seven 16-bit counts, the first followed by its positions and the last by
// one link record.
std::string Group6(int positions, int blend) {
    std::vector<std::string> pool;
    std::string out =
        SCENE_TESTING::EncodeStandard(SHADER_RECORDS::STANDARD_RECORD(), {}, SCENE_TESTING::PoolInto(pool));
    PutInt16(out, positions);
    // A negative count writes no floats, so the count itself is the only thing wrong with the
    // record.
    for (int i = 0; i < std::max(positions, 0) * 3; ++i) PutFloat(out, 1.0f);
    PutInt16(out, 0);
    PutInt16(out, 0);
    PutInt16(out, 0);
    PutInt16(out, 0);
    PutInt16(out, blend);
    PutInt16(out, 1);  // one link record
    // Filler for the link record, which the reader has to consume to arrive at the next group.
    out.append(8, '\xff');
    return out;
}

TEST_F(MeshTest, Rmesh6GroupsAreReadWholeAndWriteNothing) {
    std::string record;
    PutInt16(record, 2);
    // Two groups of different size: the second is found only if the first was read to its last
    // byte.
    record += Group6(3, 0) + Group6(1, 0);
    GCPTR<XRMESH> node = Read<XRMESH>("RMESH6", record, {});
    ASSERT_EQ(node->groups.Count(), 2);
    EXPECT_EQ(node->groups[0].positions.Count(), 3);
    EXPECT_EQ(node->groups[1].positions.Count(), 1);
    EXPECT_EQ(node->groups[0].alphaReference, 0.5f);
    auto* out = new XOBJECT_TEST::BYTES_OSTREAM;
    GCPTR<VFS::OSTREAM> hold(out);
    node->Write(hold);
    EXPECT_TRUE(out->bytes.empty());
    // Writing does not even set the class name, so the stream is left as if the node had never
    // been written.
    EXPECT_TRUE(out->className.empty());
    EXPECT_EQ(node->GetCost(), 0.0f);
}

TEST_F(MeshTest, Rmesh6NegativeCountsRaise) {
    for (const std::string& group : {Group6(-1, 0)}) {
        std::string record;
        PutInt16(record, 1);
        record += group;
        GCPTR<VFS::ISTREAM> stream(new SCENE_TESTING::BYTES_ISTREAM(record, {}));
        EXPECT_THROW(SPECREG::CreateObject("ROBJECT", "RMESH6", stream), CORE::IOException);
    }
    std::string record;
    // Here the number of groups is negative, while the loop above tests a negative count inside a
    // group.
    PutInt16(record, -1);
    GCPTR<VFS::ISTREAM> stream(new SCENE_TESTING::BYTES_ISTREAM(record, {}));
    EXPECT_THROW(SPECREG::CreateObject("ROBJECT", "RMESH6", stream), CORE::IOException);
}

// Runs in a child process, because the fatal path ends the program instead of throwing. The last
// argument of Group6 gives a blend count of 1, which sets it off.
TEST(MeshDeathTest, Rmesh6BlendMaterialsAreFatalAndNameTheStream) {
    EXPECT_EXIT(
        {
            CORE::SetFatalHandler([](const char* text) {
                std::fputs(text, stderr);
                // Leaves at once with a code of its own, so the test can tell this handler from
                // any other way to end. _exit runs no exit handlers or static destructors in the
                // child.
                _exit(3);
            });
            std::string record;
            PutInt16(record, 1);
            record += Group6(1, 1);
            GCPTR<VFS::ISTREAM> stream(new SCENE_TESTING::BYTES_ISTREAM(record, {}));
            SPECREG::CreateObject("ROBJECT", "RMESH6", stream);
        },
        ::testing::ExitedWithCode(3), "bytes: Blend materials are not allowed!");
}

}  // namespace
