// Seeds of the object-file reader targets, made with the scene's record
// builders: one good record of each class a target reads.

#include <string>
#include <vector>

#include "../xobject_families.h"
#include "../xobject_input.h"
#include "render/shaders/shader_records.h"
#include "scene/testing/bytes_stream.h"
#include "scene/testing/mesh_record_builder.h"
#include "scene/testing/object_file_builder.h"
#include "scene/testing/shader_record_builder.h"
#include "scene/testing/track_builder.h"
#include "seeds.h"

namespace SEEDS {

namespace {

using POOL_STRINGS = std::vector<std::string>;

// The selector, the pool and the record go into one input. The selector picks the reader within
// the family, so it has to agree with the class the record was built for; the name only labels the
// seed.
void SaveRecord(const char* family, std::size_t selector, const char* name, const POOL_STRINGS& pool,
                const std::string& record) {
    Save(std::string("xobject_") + family, name, FUZZ::JoinXObjectInput(selector, pool, record));
}

// Repeats the bytes 0 to 6, so Filler(9) ends in 0, 1. The result is the same on every run, and a
// size of 0 gives an empty string.
std::string Filler(int size) {
    std::string bytes;
    for (int i = 0; i < size; ++i) bytes += static_cast<char>(i % 7);
    return bytes;
}

void WriteTreeSeeds() {
    for (std::size_t i = 0; i < std::size(FUZZ::kTreeKeys); ++i) {
        POOL_STRINGS pool;
        SCENE_TESTING::CORPUS_NODE root = SCENE_TESTING::Node("a\\dummy", {SCENE_TESTING::Node("b")});
        root.parameters = {{"name", "value"}};
        root.inlineFlag = 1;
        root.inlineKind = 'D';
        root.children[0].inlineFlag = 1;
        root.children[0].inlineKind = 'D';
        // The position in the key table sets the generation: key 0 is written as generation 6, key
        // 1 as 7. The table therefore has to stay in ascending order without gaps.
        const int generation = static_cast<int>(6 + i);
        const std::string record =
            SCENE_TESTING::EncodeCorpus(generation, root, SCENE_TESTING::PoolInto(pool));
        SaveRecord("tree", i, FUZZ::kTreeKeys[i].className, pool, record);
    }
}

void WriteControllerSeeds() {
    // Three tracks back to back: one of two three-part keys, one of a single four-part key, and
    // one with no keys at all.
    const std::string prs = SCENE_TESTING::EncodeTrack('C', 'O', {{0.0f, {1, 2, 3}}, {1.0f, {1, 2, 4}}}) +
                            SCENE_TESTING::EncodeTrack('C', 'C', {{0.0f, {0, 0, 0, 1}}}) +
                            SCENE_TESTING::EncodeTrack('Y', 'C', {});
    const std::string visibility = SCENE_TESTING::EncodeVisibilityTrack('C', 'C', {{0.0f, 1}, {1.0f, 0}});
    SaveRecord("controller", 0, "C_PRS6", {}, prs);
    // Same three tracks as the record before, then a byte of 1 and the visibility track, which is
    // also saved alone under selector 2.
    SaveRecord("controller", 1, "C_PRSH7", {}, prs + std::string(1, '\1') + visibility);
    SaveRecord("controller", 2, "C_VISIBILITY6", {}, visibility);

    std::string stack;
    SCENE_TESTING::PutInt32(stack, 1);
    SCENE_TESTING::PutInt32(stack, 0);
    SaveRecord("controller", 3, "C_MESH_MODIFIER_STACK6", {"modifier"}, stack);
    std::string animation = "CO";
    SCENE_TESTING::PutInt32(animation, 1);
    SCENE_TESTING::PutFloat(animation, 0.5f);
    SCENE_TESTING::PutInt32(animation, 2);
    animation += Filler(48);
    SaveRecord("controller", 4, "MM_VERTEXANIMATION6", {}, animation);
    POOL_STRINGS pool;
    const std::string intention = SCENE_TESTING::EncodeIntention(
        {{"*", {"lod", "Corpus Dei Intention Controllers\\prs"}}}, SCENE_TESTING::PoolInto(pool));
    SaveRecord("controller", 5, "INTENTION6", pool, intention);
}

// Key 0 gets a standard record, key 1 a material of generation 10 and every later key one of
// generation 11. A new key in the table would fall into the last case unless a branch is added for
// it.
void WriteMaterialSeeds() {
    for (std::size_t i = 0; i < std::size(FUZZ::kMaterialKeys); ++i) {
        POOL_STRINGS pool;
        const auto put = SCENE_TESTING::PoolInto(pool);
        const std::string record =
            i == 0 ? SCENE_TESTING::EncodeStandard(SHADER_RECORDS::STANDARD_RECORD(), {{0, "a"}}, put)
                   : SCENE_TESTING::EncodeMaterial(SHADER_RECORDS::MATERIAL_RECORD(), i == 1 ? 10 : 11,
                                                   {{0, "a"}, {6, "b"}}, put);
        SaveRecord("material", i, FUZZ::kMaterialKeys[i].className, pool, record);
    }
}

// RMESH13 naming the shared buffer "VertexBuffer.V" (a pool string, so that
// the target puts a file under that name).
void WriteMesh13Seed() {
    // The buffer name is in the pool before either encoder runs. Both encoders then work on this
    // same pool, because the body is spliced into the mesh record and one pool is saved for the
    // two.
    POOL_STRINGS pool = {"VertexBuffer.V"};
    SCENE_TESTING::MESH_RECORD mesh;
    SCENE_TESTING::MESH_GROUP group = SCENE_TESTING::TriangleGroup('a');
    group.shaderClass = "STANDARD";
    mesh.groups.push_back(group);
    std::string record = SCENE_TESTING::EncodeMesh(mesh, SCENE_TESTING::PoolInto(pool));
    const std::string body =
        SCENE_TESTING::EncodeStandard(SHADER_RECORDS::STANDARD_RECORD(), {}, SCENE_TESTING::PoolInto(pool));
    // The count of 2 is needed because the pattern starts with a zero byte; without it the pattern
    // would be read as empty and match at offset 0. If the pair is not found, the record is saved
    // as the builder made it.
    const std::size_t shaderAt = record.find("\0a", 0, 2);
    if (shaderAt != std::string::npos)
        record.replace(shaderAt, 2, body);
    SaveRecord("mesh", 4, "RMESH13", pool, record);
}

// RSKINMESH with no geometry, and with one of a skinned material.
void WriteSkinnedMeshSeeds() {
    // The same 28-byte start as the full record below, but with 0 where that one has 1, so nothing
    // follows it.
    std::string empty = Filler(28);
    SCENE_TESTING::PutInt32(empty, 0);
    SaveRecord("mesh", 5, "RSKINMESH", {"bone"}, empty);

    POOL_STRINGS pool = {"SKIN_STANDARD11"};
    std::string record = Filler(28);
    SCENE_TESTING::PutInt32(record, 1);
    std::string header(24, '\0');
    header[0] = 1;
    // Together these four bytes read as the 32-bit integer -1.
    header[11] = header[12] = header[13] = header[14] = '\xff';
    record += header;  // class-name index 0, size not read
    // Index 0 in the header means the pool's first string, so SKIN_STANDARD11 has to be there
    // before this call can add strings.
    record += SCENE_TESTING::EncodeMaterial(SHADER_RECORDS::MATERIAL_RECORD(), 11, {},
                                            SCENE_TESTING::PoolInto(pool));
    SCENE_TESTING::PutInt32(record, 1);  // one skin entry, three values, two elements
    // In order: the three values 1, 2, 3, then the element count 2, then the elements 7 and 8.
    for (int value : {1, 2, 3, 2, 7, 8}) SCENE_TESTING::PutInt32(record, value);
    record += Filler(28);  // compiled box and radius
    SCENE_TESTING::PutInt32(record, 3);
    SCENE_TESTING::PutInt32(record, 1);
    std::string format(40, '\0');
    // With 12 here and the 3 written above, the 36 filler bytes hold three 12-byte elements, and
    // the indices 0, 1 and 2 stay below 3. Change these numbers together.
    format[0] = 12;
    record += format;
    SCENE_TESTING::PutInt32(record, 0);
    record += Filler(36);
    for (int index : {0, 1, 2}) SCENE_TESTING::PutInt32(record, index);
    record += format + std::string(2, '\0');
    SCENE_TESTING::PutInt32(record, 1);
    SCENE_TESTING::PutInt32(record, 1);
    SCENE_TESTING::PutInt32(record, 3);
    record += Filler(36);
    SaveRecord("mesh", 5, "RSKINMESH_geometry", pool, record);
}

void WriteMeshSeeds() {
    // RMESH10 to RMESH12 with a standard material after the shader header.
    for (int generation : {10, 11, 12}) {
        // A fresh pool for each generation, so no record carries strings of the one before.
        POOL_STRINGS pool;
        SCENE_TESTING::MESH_RECORD mesh;
        mesh.generation = generation;
        SCENE_TESTING::MESH_GROUP group = SCENE_TESTING::TriangleGroup('a');
        group.shaderClass = "STANDARD";
        group.buffers = {{1, 3, ""}, {2, 4, ""}};
        mesh.groups.push_back(group);
        std::string record = SCENE_TESTING::EncodeMesh(mesh, SCENE_TESTING::PoolInto(pool));
        // The builder's two-byte shader records become a "STANDARD" body.
        const std::string body = SCENE_TESTING::EncodeStandard(SHADER_RECORDS::STANDARD_RECORD(), {},
                                                               SCENE_TESTING::PoolInto(pool));
        // Searches by explicit length for the same reason as in WriteMesh13Seed.
        const std::size_t shaderAt = record.find("\0a", 0, 2);
        if (shaderAt != std::string::npos)
            record.replace(shaderAt, 2, body);
        const std::string name = "RMESH" + std::to_string(generation);
        // Generations 10, 11 and 12 map to selectors 1, 2 and 3; the two calls after the loop use
        // 4 and 5.
        SaveRecord("mesh",
                   static_cast<std::size_t>(generation == 10   ? 1
                                            : generation == 11 ? 2
                                                               : 3),
                   name.c_str(), pool, record);
    }
    WriteMesh13Seed();
    WriteSkinnedMeshSeeds();
}

void WriteRenderObjectSeeds() {
    const POOL_STRINGS pool = {"one", "two"};
    std::string sound = Filler(21);
    SCENE_TESTING::PutInt32(sound, 0);
    SaveRecord("render_object", 0, "RSOUND6", pool, sound);
    std::string field = Filler(17);
    // A 16-bit 2 followed by 0 and 1, which match the positions of the pool's two strings.
    SCENE_TESTING::PutInt16(field, 2);
    SCENE_TESTING::PutInt32(field, 0);
    SCENE_TESTING::PutInt32(field, 1);
    SaveRecord("render_object", 3, "RPFF_WIND6", pool, field);
    std::string light = Filler(22);
    SCENE_TESTING::PutInt32(light, 1);
    SaveRecord("render_object", 6, "RLIGHT6", pool, light);
    // Extends the bytes just saved as RLIGHT6 by six, from 26 to 32, so that save has to come
    // first.
    SCENE_TESTING::PutInt16(light, 1);
    SCENE_TESTING::PutInt32(light, 0);
    SaveRecord("render_object", 7, "RLIGHT10", pool, light);
    SaveRecord("render_object", 8, "RDUMMY6", pool, "\1");
    SaveRecord("render_object", 9, "RCAMERA6", pool, Filler(12));
    // The three particle records share this pool, since each embeds the same encoded material.
    POOL_STRINGS materialPool;
    const std::string material = SCENE_TESTING::EncodeStandard(
        SHADER_RECORDS::STANDARD_RECORD(), {{1, "fire"}}, SCENE_TESTING::PoolInto(materialPool));
    std::string particle6 = Filler(139) + material;
    SCENE_TESTING::PutInt32(particle6, -1);
    SaveRecord("render_object", 10, "RPARTICLE_SYSTEM6", materialPool, particle6);
    std::string particle8 = Filler(291) + material;
    // Saved at this length for RPARTICLE_SYSTEM7; the five bytes added afterwards make the
    // RPARTICLE_SYSTEM8 record.
    SCENE_TESTING::PutInt32(particle8, -1);
    SaveRecord("render_object", 11, "RPARTICLE_SYSTEM7", materialPool, particle8);
    particle8 += Filler(5);
    SaveRecord("render_object", 12, "RPARTICLE_SYSTEM8", materialPool, particle8);
}

}  // namespace

// Each group builds its own pools and records, so none depends on another having run.
void WriteXObjectSeeds() {
    WriteTreeSeeds();
    WriteControllerSeeds();
    WriteMaterialSeeds();
    WriteMeshSeeds();
    WriteRenderObjectSeeds();
}

}  // namespace SEEDS
