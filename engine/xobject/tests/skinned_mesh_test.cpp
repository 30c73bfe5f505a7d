// Skinned meshes: the record with its skinned materials, compiled geometry
// and buffers, the bone file, writing back and what is refused.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/runtime/exception.h"
#include "render/shaders/shader_records.h"
#include "scene/testing/object_file_builder.h"
#include "scene/testing/shader_record_builder.h"
#include "scene/testing/track_builder.h"
#include "vfs/open_flags.h"
#include "xobject/mesh12_nodes.h"
#include "xobject_test_support.h"

namespace {

using SCENE_TESTING::POOL;
using SCENE_TESTING::PutFloat;
using SCENE_TESTING::PutInt32;

// The defaults describe a geometry the reader accepts; a test changes just the field it is about.
// bufferCounts holds one vertex count per buffer, here a filled buffer and an empty one.
struct SKIN_GEOMETRY {
    std::string shaderClass = "SKIN_STANDARD11";
    bool normals = true;  // compiled format lists a normal
    int dynamic = 1;
    int extraWords = 1;
    std::vector<int> bufferCounts = {3, 0};
};

// The block is 40 bytes long whether or not a normal is listed; without one, bytes 16 to 18 stay
// zero. The stride has to fit the single byte at the front.
std::string Format(int stride, bool normal) {
    std::string format(40, '\0');
    format[0] = static_cast<char>(stride);
    if (normal) {
        format[16] = 1;
        format[17] = 12;
        format[18] = 2;
    }
    return format;
}

// The parts have no markers between them, so their order and sizes are the format: header,
// material, skin list, compiled geometry, then buffers. Changing one size shifts everything the
// reader takes after it.
std::string EncodeSkinGeometry(const SKIN_GEOMETRY& g, const POOL& pool) {
    std::string out(24, '\0');
    out[0] = 1;
    const int classIndex = pool(g.shaderClass);
    // Two 32-bit values are placed byte by byte at offsets 11 and 16, lowest byte first. An index
    // of 258 would be stored as 2, 1, 0, 0, while the four 0xff bytes read as -1.
    for (int i = 0; i < 4; ++i) {
        out[11 + i] = '\xff';
        out[16 + i] = static_cast<char>(classIndex >> (8 * i));
    }
    out += SCENE_TESTING::EncodeMaterial(SHADER_RECORDS::MATERIAL_RECORD(), 11, {}, pool);
    PutInt32(out, 1);  // one skin entry: three values, then two elements
    for (int value : {4, 5, 6, 2, 70, 80}) PutInt32(out, value);
    const int stride = g.normals ? 24 : 12;
    for (float v : {0.f, 0.f, 0.f, 1.f, 1.f, 0.f, 1.f}) PutFloat(out, v);
    // Three vertices and one triangle; the vertex floats and the indices 0, 1, 2 further down have
    // to agree with these counts. At a stride of 24 that makes 3 * 24 / 4 = 18 floats.
    PutInt32(out, 3);
    PutInt32(out, 1);
    out += Format(stride, g.normals);
    PutInt32(out, 2);  // extra list, dropped
    PutInt32(out, 9);
    PutInt32(out, 9);
    for (int i = 0; i < 3 * stride / 4; ++i) PutFloat(out, static_cast<float>(i % 2));
    for (int index : {0, 1, 2}) PutInt32(out, index);
    out += Format(stride, g.normals);
    // Follows the 40-byte format directly, so this is byte 40 counted from the start of that
    // block.
    out += static_cast<char>(g.dynamic);
    out += static_cast<char>(g.extraWords);
    PutInt32(out, static_cast<int>(g.bufferCounts.size()));
    for (int count : g.bufferCounts) {
        PutInt32(out, 1);
        PutInt32(out, count);
        // One four-byte word per vertex comes before the vertex data, 12 bytes for three vertices.
        // An empty buffer has neither part, only its two leading integers.
        if (count > 0 && g.extraWords)
            out.append(static_cast<std::size_t>(count) * 4, '\x5');
        for (int i = 0; i < count * stride / 4; ++i) PutFloat(out, static_cast<float>(i));
    }
    return out;
}

// An empty vector gives a valid mesh too: seven floats and a count of 0. The geometries share one
// pool, so their class indices refer to the same strings.
std::string EncodeSkinMesh(const std::vector<SKIN_GEOMETRY>& geometries, const POOL& pool) {
    std::string out;
    for (int i = 0; i < 7; ++i) PutFloat(out, 0.0f);
    PutInt32(out, static_cast<int>(geometries.size()));
    for (const SKIN_GEOMETRY& g : geometries) out += EncodeSkinGeometry(g, pool);
    return out;
}

class SkinnedMeshTest : public XOBJECT_TEST::FOLDER_TEST {
protected:
    // Makes two entries: the mesh and its bone file, named with _INF added. Bone names go only
    // into the pool of the second entry and the values are its bytes, so name and value are
    // matched by position.
    void AddMesh(const std::string& name, const std::vector<SKIN_GEOMETRY>& geometries,
                 const std::vector<std::string>& bones, const std::string& values) {
        SCENE_TESTING::OBJECT_FILE(file)
            .Entry(name, "ROBJECT", "RSKINMESH",
                   [&](const POOL& pool) { return EncodeSkinMesh(geometries, pool); })
            .Entry(name + "_INF", "", "", [&](const POOL& pool) {
                for (const std::string& bone : bones) pool(bone);
                return values;
            });
    }
    GCPTR<XRSKINMESH> Read(const std::string& name) {
        return XOBJECT_TEST::ReadEntry<XRSKINMESH>(file + "\\" + name, "ROBJECT");
    }
    std::string Write(XROBJECT& node, const std::string& name) {
        return XOBJECT_TEST::WriteEntry(node, file + "\\" + name);
    }
};

TEST_F(SkinnedMeshTest, BonesComeFromTheBoneFileAsSignedBytes) {
    // The explicit length keeps the final zero byte, which would otherwise end the string after
    // two values.
    AddMesh("m", {}, {"root", "arm", "hand"}, std::string("\x05\xff\x00", 3));
    GCPTR<XRSKINMESH> node = Read("m");
    EXPECT_TRUE(node->geometries.IsEmpty());
    ASSERT_EQ(node->bones.Count(), 3);
    EXPECT_EQ(node->bones[1].name, "arm");
    EXPECT_EQ(node->bones[0].value, 5);
    EXPECT_EQ(node->bones[1].value, -1);

    // Only the low byte is stored: 200 is written as 0xc8 and read back as 200 - 256 = -56.
    node->bones[2].value = 200;
    const std::string written = Write(*node, "out");
    const XOBJECT_TEST::ENTRY bones = XOBJECT_TEST::ReadBack(written + "_INF");
    EXPECT_EQ(bones.bytes, std::string("\x05\xff\xc8", 3));
    EXPECT_EQ(bones.pool, (std::vector<std::string>{"root", "arm", "hand"}));
    EXPECT_EQ(Read("out")->bones[2].value, -56);
}

TEST_F(SkinnedMeshTest, GeometriesReadCompiledAndWriteBackWithoutFlagsOrExtraData) {
    AddMesh("m", {SKIN_GEOMETRY()}, {}, "");
    GCPTR<XRSKINMESH> node = Read("m");
    ASSERT_EQ(node->geometries.Count(), 1);
    const XGEOMETRIC2& geometry = *node->geometries[0];
    EXPECT_EQ(node->marked, 1);  // dynamic flag
    EXPECT_EQ(node->keepAttributes, 1);
    EXPECT_EQ(geometry.buffers.Count(), 1);  // the empty one makes none
    EXPECT_EQ(geometry.buffers[0]->vertexCount, 3);
    // The geometry holds its shader by the base type; the cast proves that the class name in the
    // header led to the skinned node, and gives access to the skin list.
    const auto* shader = dynamic_cast<const XSHADER_SKIN_STANDARD*>(geometry.shader.Get());
    ASSERT_NE(shader, nullptr);
    ASSERT_EQ(shader->skins.Count(), 1);
    EXPECT_EQ(shader->skins[0].values[2], 6);
    EXPECT_EQ(shader->skins[0].elements[1], 80);

    const XOBJECT_TEST::ENTRY written = XOBJECT_TEST::ReadBack(Write(*node, "out"));
    EXPECT_EQ(written.className, "RSKINMESH");
    GCPTR<XRSKINMESH> again = Read("out");
    const XGEOMETRIC2& copy = *again->geometries[0];
    EXPECT_EQ(again->marked, 0);  // byte 40 written as 0
    EXPECT_EQ(copy.compiled.vertices.Count(), geometry.compiled.vertices.Count());
    EXPECT_EQ(copy.compiled.triangles.Count(), 1);
    EXPECT_EQ(copy.buffers[0]->vertices.Count(), geometry.buffers[0]->vertices.Count());
    // Compares the contents byte by byte, since equal counts alone would not show vertices read
    // from the wrong offset, such as from the extra words in front of them.
    EXPECT_EQ(std::string(copy.buffers[0]->vertices.begin(), copy.buffers[0]->vertices.end()),
              std::string(geometry.buffers[0]->vertices.begin(), geometry.buffers[0]->vertices.end()));
    // Same record again: only the flags and the dropped lists differ.
    EXPECT_EQ(XOBJECT_TEST::ReadBack(Write(*again, "out2")).bytes, written.bytes);
}

TEST_F(SkinnedMeshTest, DropExtraDataLeavesTheNodeUnmarkedAndPositionsOnlyKeepTheSwitch) {
    host.settings.dropExtraData = 1;
    // The record still carries its dynamic flag of 1, so a node left unmarked shows that the host
    // setting wins over the stored flag. The stride falls to 12 because no normal is listed.
    SKIN_GEOMETRY plain;
    plain.normals = false;
    AddMesh("m", {plain}, {}, "");
    GCPTR<XRSKINMESH> node = Read("m");
    EXPECT_EQ(node->marked, 0);
    EXPECT_EQ(node->keepAttributes, 0);
}

TEST_F(SkinnedMeshTest, MaterialsThatAreNotSkinnedAreRefused) {
    SKIN_GEOMETRY standard;
    // Only the class name changes; the skin entry stays in the bytes. The refusal therefore rests
    // on the class and not on a short record.
    standard.shaderClass = "STANDARD11";
    AddMesh("m", {standard}, {}, "");
    EXPECT_THROW(Read("m"), CORE::IOException);

    // The writing side is checked with a node built by hand: it is flagged as skinned but holds a
    // plain material.
    XRMESH2 older("older");
    older.skinned = 1;
    XMATGEOM2& geometry = older.geometries.Add(XMATGEOM2());
    geometry.shader = new XSHADER_STANDARD;
    geometry.triangles.Resize(3);
    geometry.triangles[1].position[0] = 1;
    geometry.triangles[2].position[1] = 1;
    GCPTR<XOBJECT_TEST::BYTES_OSTREAM> out(new XOBJECT_TEST::BYTES_OSTREAM);
    EXPECT_THROW(older.Write(out), CORE::IOException);
    // The material has to be checked before the first byte goes out, or a refused mesh would leave
    // a partial record behind.
    EXPECT_TRUE(out->bytes.empty());
}

}  // namespace
