// Every reader given every cut and every damaged byte of a good record reads
// it or refuses it with an engine exception; nothing crashes or overreads
// (the sanitizer build checks the latter).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/runtime/exception.h"
#include "render/device/vertex_format.h"
#include "scene/testing/bytes_stream.h"
#include "scene/testing/mesh_record_builder.h"
#include "scene/testing/object_file_builder.h"
#include "scene/testing/shader_record_builder.h"
#include "scene/testing/track_builder.h"
#include "testing/corruption_sweep.h"
#include "xobject/special_registry.h"
#include "xobject_test_support.h"

namespace {

class CorruptionTest : public XOBJECT_TEST::HOST_TEST {
protected:
    // Sweeps the record of the key's category and class.
    void Sweep(const char* category, const char* className, const std::string& record,
               const std::vector<std::string>& pool) {
        // Only the bytes are damaged, the pool stays whole. An engine exception counts as a proper
        // refusal, while an exception of another type escapes and fails the test. The node is
        // released inside the try, so destroying what a damaged record produced is exercised too.
        auto read = [&](const std::string& bytes, std::size_t) {
            GCPTR<VFS::ISTREAM> stream(new SCENE_TESTING::BYTES_ISTREAM(bytes, pool));
            try {
                GCPTR<REFERENCEABLE> node = SPECREG::CreateObject(category, className, stream);
            } catch (const CORE::Exception&) {
            }
        };
        // The good record reads.
        GCPTR<VFS::ISTREAM> stream(new SCENE_TESTING::BYTES_ISTREAM(record, pool));
        // This read stands outside the try on purpose. If the builder made a record the reader
        // refuses, the sweeps would still pass, since they accept refusals, and would prove
        // nothing.
        GCPTR<REFERENCEABLE> node = SPECREG::CreateObject(category, className, stream);
        EXPECT_NE(node.Get(), nullptr) << className;
        TESTING::ForEachTruncation(record, read);
        TESTING::ForEachFlippedByte(record, read);
    }
};

TEST_F(CorruptionTest, ObjectTreesWithInlineRenderObjects) {
    std::vector<std::string> pool;
    SCENE_TESTING::CORPUS_NODE root = SCENE_TESTING::Node("a\\dummy", {SCENE_TESTING::Node("b")});
    root.inlineFlag = 1;
    root.inlineKind = 'D';
    root.parameters = {{"p", "q"}};
    root.children[0].inlineFlag = 1;
    root.children[0].inlineKind = 'x';
    // The pool is filled while the record is encoded. Sweep takes it by reference, so it sees the
    // names whichever argument is evaluated first.
    Sweep("CORPUS", "CORPUS11", SCENE_TESTING::EncodeCorpus(11, root, SCENE_TESTING::PoolInto(pool)), pool);
}

TEST_F(CorruptionTest, KeyTrackControllers) {
    // The record is three tracks back to back, the third without keys, then one byte of value 1
    // and a visibility track. It refers to no names, hence the empty pool.
    const std::string record = SCENE_TESTING::EncodeTrack('C', 'O', {{0.0f, {1, 2, 3}}, {1.0f, {1, 2, 4}}}) +
                               SCENE_TESTING::EncodeTrack('C', 'C', {{0.0f, {0, 0, 0, 1}}}) +
                               SCENE_TESTING::EncodeTrack('Y', 'C', {}) + std::string(1, '\1') +
                               SCENE_TESTING::EncodeVisibilityTrack('C', 'C', {{0.0f, 1}});
    Sweep("CONTROLLER", "C_PRSH7", record, {});
}

TEST_F(CorruptionTest, Materials) {
    std::vector<std::string> pool;
    SHADER_RECORDS::MATERIAL_RECORD material;
    // Maps at 0 and 6 only, so the sweep covers a record with gaps between its named maps.
    const std::string record =
        SCENE_TESTING::EncodeMaterial(material, 10, {{0, "a"}, {6, "b"}}, SCENE_TESTING::PoolInto(pool));
    Sweep("XSHADER", "STANDARD10", record, pool);
}

TEST_F(CorruptionTest, Meshes) {
    std::vector<std::string> pool;
    SCENE_TESTING::MESH_RECORD mesh;
    mesh.generation = 12;
    SCENE_TESTING::MESH_GROUP group;
    group.shaderClass = "TEST2";
    group.shaderRecord = SCENE_TESTING::TestShaderRecord('a');
    group.positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    // The indices 0 to 2 just cover the three positions, so a damaged index can easily point past
    // them.
    group.triangles = {{0, 1, 2}};
    group.blockFormat.bytes[0] = 24;
    group.blockFormat.SetGroup(RENDER::VF_N, 12, 2);
    group.extraWords = 1;
    group.buffers = {{1, 3, ""}, {2, 3, ""}};
    mesh.groups.push_back(group);
    std::string record = SCENE_TESTING::EncodeMesh(mesh, SCENE_TESTING::PoolInto(pool));
    Sweep("ROBJECT", "RMESH12", record, pool);
}

TEST_F(CorruptionTest, SmallRenderObjects) {
    std::vector<std::string> pool = {"one", "two"};
    std::string light(22, '\0');
    SCENE_TESTING::PutInt32(light, 0);
    SCENE_TESTING::PutInt16(light, 2);
    // The 2 written before is followed by two values, 1 and 0, both valid indices into the pool of
    // two names. The whole record is 22 + 4 + 2 + 4 + 4 = 36 bytes.
    SCENE_TESTING::PutInt32(light, 1);
    SCENE_TESTING::PutInt32(light, 0);
    Sweep("ROBJECT", "RLIGHT10", light, pool);
    std::string field(17, '\0');
    SCENE_TESTING::PutInt16(field, 1);
    SCENE_TESTING::PutInt32(field, 1);
    Sweep("ROBJECT", "RPFF_WIND6", field, pool);
}

}  // namespace
