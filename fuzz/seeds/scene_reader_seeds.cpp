// Seeds of the scene targets, written by the scene's fixture builders:
// object files of every CORPUS generation, key tracks of every value type,
// shader records of every generation and mesh, camera and light records.

#include <string>
#include <vector>

#include "fuzz_engine.h"
#include "render/shaders/shader_records.h"
#include "scene/testing/bytes_stream.h"
#include "scene/testing/mesh_record_builder.h"
#include "scene/testing/object_file_builder.h"
#include "scene/testing/shader_record_builder.h"
#include "scene/testing/track_builder.h"
#include "scene_fuzz.h"
#include "seeds.h"
#include "vfs/open_flags.h"
#include "vfs/vfs.h"
#include "vfs_o6/enumerator6.h"

namespace SEEDS {

namespace {

using SCENE_TESTING::MESH_GROUP;
using SCENE_TESTING::MESH_RECORD;

// The choice is stored in one byte ahead of the record and tells the target which reader gets the
// rest, so it must fit in eight bits.
std::string Selected(int choice, const std::string& bytes) {
    return std::string(1, static_cast<char>(choice)) + bytes;
}

// Pool indices into the record targets' pool (the strings it lacks are added
// only to this copy, so they read as out-of-range indices).
SCENE_TESTING::POOL RecordPool() {
    // Being static, the copy is filled from the target's pool once and then shared by the shader
    // and mesh writers. Strings added by the first are still there for the second, so the order of
    // the writers affects the indices that get encoded.
    static std::vector<std::string> pool = FUZZ::RecordPool();
    return SCENE_TESTING::PoolInto(pool);
}

// Makes the same two-triangle-group mesh for any generation, so seeds of different generations
// differ by encoding and not by content.
MESH_RECORD Mesh(int generation, bool withPrefix) {
    MESH_RECORD mesh;
    mesh.generation = generation;
    mesh.boxMin = VECTOR3{-1, -1, -1};
    mesh.boxMax = VECTOR3{1, 1, 1};
    mesh.radius = 1.7f;
    mesh.withPrefix = withPrefix;
    mesh.prefix = withPrefix ? "prefix" : "";
    mesh.groups = {SCENE_TESTING::TriangleGroup('a'), SCENE_TESTING::TriangleGroup('b', true, 1.0f)};
    return mesh;
}

std::string Light(char type, int extra) {
    std::string out{type, 'I', 'C'};
    SCENE_TESTING::PutFloat(out, 7.5f);
    // The explicit length keeps the third byte; a plain literal would end at its zero and shift
    // all that follows.
    out += std::string("\xFF\x80\x00", 3);
    for (float value : {2.0f, 0.5f, 0.8f}) SCENE_TESTING::PutFloat(out, value);
    SCENE_TESTING::PutInt32(out, -1);
    // A negative extra leaves the trailing 16-bit field out altogether, rather than storing a
    // negative number.
    if (extra >= 0)
        SCENE_TESTING::PutInt16(out, extra);
    return out;
}

// The entries of the memory folder (classes, pool strings, bytes) written
// into a new O6 folder file: the object file as it is shipped.
std::string PackObjectFile(const std::string& path) {
    GCPTR<VFS::ENUMERATOR> source = VFS::OpenFolder(path.c_str(), 0);
    VFS::FILEINFO_ARRAY entries;
    source->List(entries, "*", "*", "*", 0);
    // Every generation is packed under this same name, starting from no content. That works
    // because the bytes are copied out before the next call.
    GCPTR<VFS::OFILE> file = FUZZ::PutMemFile("packed.o6", nullptr, 0);
    {
        GCPTR<VFS::ENUMERATOR> packed = new VFS::ENUMERATOR6(file, VFS::TRUNCATE, 0);
        for (const VFS::FILEINFO& entry : entries) {
            GCPTR<VFS::ISTREAM> in = source->OpenInputStream(entry.name, 0);
            GCPTR<VFS::OFILE> out = packed->CreateFile(entry.name, VFS::CREATE | VFS::TRUNCATE);
            // Reading the stream yields only its bytes, so the folder classes and the pool strings
            // have to be carried over separately.
            out->SetFolderClasses(in->GetFolderClass(), in->GetFolderClass6());
            VFS::STRING_ARRAY pool;
            in->GetPoolStrings(pool);
            // Records refer to pool strings by index, so the strings must be written in the order
            // they were read or the indices would name other strings.
            for (const CORE::STRING& text : pool) out->WritePoolString(text);
            char block[4096];
            for (int got; (got = in->Read(block, sizeof block)) > 0;) out->Write(block, got);
        }
        // The cached folder data must reach the memory file before FileBytes reads it. The inner
        // scope also ends the packer's lifetime before that read.
        packed->FlushCache();
    }
    return FileBytes("!MEM\\fuzz\\packed.o6");
}

// Builds one object file per generation from 6 to 11 in the memory folder, then saves its packed
// form. The tree is the same for all, except that generation 11 gains a node with a mesh stored
// inline.
void WriteCorpusSeeds() {
    for (int generation = 6; generation <= 11; ++generation) {
        const std::string path = "!MEM\\seeds\\corpus" + std::to_string(generation);
        SCENE_TESTING::OBJECT_FILE file(path);
        SCENE_TESTING::CORPUS_NODE root = SCENE_TESTING::Node(
            "body", {SCENE_TESTING::Node("wing"), SCENE_TESTING::Node("lamp", {SCENE_TESTING::Node("eye")})});
        root.local = SCENE_TESTING::Translation(1, 2, 3);
        root.parameters = {{"mass", "12"}, {"kind", "plane"}};
        // The entries carry the names of the tree's nodes: body and wing are dummies, lamp is a
        // light and eye is a camera.
        file.Dummy("body").Dummy("wing", 1);
        file.Raw("lamp", "ROBJECT", "RLIGHT6", Light('O', -1));
        std::string camera;
        for (float value : {1.5f, 1.0f, 1000.0f}) SCENE_TESTING::PutFloat(camera, value);
        file.Raw("eye", "ROBJECT", "RCAMERA6", camera);
        if (generation == 11) {
            SCENE_TESTING::CORPUS_NODE inlineMesh = SCENE_TESTING::Node("hull");
            inlineMesh.inlineFlag = 1;
            inlineMesh.inlineKind = 'M';
            SCENE_TESTING::AddVertexBufferFile(file, "", MESH_GROUP::PositionFormat(), 3);
            // The corpus is encoded in a callback because the pool of this entry is available only
            // there. The inline mesh and the tree must use that one pool, since both store indices
            // into it.
            file.Entry("Corpus Dei", "CORPUS", "CORPUS11", [&](const SCENE_TESTING::POOL& pool) {
                SCENE_TESTING::CORPUS_NODE tree = root;
                // The body has to be filled in before push_back, which copies the node into the
                // tree. The tree itself is a copy, so root stays without the hull.
                inlineMesh.inlineBody = SCENE_TESTING::EncodeMesh(Mesh(13, false), pool);
                tree.children.push_back(inlineMesh);
                return SCENE_TESTING::EncodeCorpus(11, tree, pool);
            });
        } else {
            file.Corpus(generation, root);
        }
        file.Intention({{"body", {}}, {"wing*", {}}});
        Save("scene_corpus", "corpus" + std::to_string(generation), PackObjectFile(path));
    }
}

void WriteTrackSeeds() {
    // Number of floats in a key, indexed by track type. Field i holds the key time plus i, so type
    // 1 at time 2.5 stores 2.5, 3.5 and 4.5, and a misplaced field shows up by its value.
    const int fieldCounts[] = {1, 3, 3, 4, 7};
    for (int type = 0; type < 5; ++type) {
        std::vector<SCENE_TESTING::FLOAT_KEY> keys;
        for (float time : {0.0f, 1.0f, 2.5f}) {
            std::vector<float> fields;
            for (int i = 0; i < fieldCounts[type]; ++i) fields.push_back(time + static_cast<float>(i));
            keys.push_back({time, fields});
        }
        Save("scene_track", "track" + std::to_string(type),
             Selected(type, SCENE_TESTING::EncodeTrack('C', 'O', keys)));
    }
    // Choice 5 follows the float track types 0 to 4; these keys hold an on or off value instead of
    // floats.
    Save("scene_track", "visibility",
         Selected(5, SCENE_TESTING::EncodeVisibilityTrack('Y', 'C', {{0.0f, 1}, {1.0f, 0}, {2.0f, 1}})));
}

void WriteShaderSeeds() {
    const SCENE_TESTING::STAGE_NAMES names{{0, "map.tga"}, {1, "gloss.tga"}};
    const SCENE_TESTING::POOL pool = RecordPool();
    const std::string bodies[] = {
        SCENE_TESTING::EncodeStandard(SHADER_RECORDS::STANDARD_RECORD(), {}, pool),
        SCENE_TESTING::EncodeMaterial(SHADER_RECORDS::MATERIAL_RECORD(), 10, {}, pool),
        SCENE_TESTING::EncodeMaterial(SHADER_RECORDS::MATERIAL_RECORD(), 11, {}, pool),
    };
    // Same order as bodies, so one index picks the same kind of record with or without texture
    // names.
    const std::string named[] = {
        SCENE_TESTING::EncodeStandard(SHADER_RECORDS::STANDARD_RECORD(), names, pool),
        SCENE_TESTING::EncodeMaterial(SHADER_RECORDS::MATERIAL_RECORD(), 10, names, pool),
        SCENE_TESTING::EncodeMaterial(SHADER_RECORDS::MATERIAL_RECORD(), 11, names, pool),
    };
    // Choice: reader (low two bits) and generation or class (the rest).
    for (int generation = 0; generation < 3; ++generation) {
        const std::string g = std::to_string(generation);
        // With generation 2 the choices here are 8, 9 and 10. The named seed shares the choice of
        // the standard one and differs only in its body.
        Save("render_shader", "read" + g, Selected(0 + 4 * generation, bodies[generation]));
        Save("render_shader", "decode" + g, Selected(1 + 4 * generation, bodies[generation]));
        Save("render_shader", "standard" + g, Selected(2 + 4 * generation, bodies[generation]));
        Save("render_shader", "named" + g, Selected(2 + 4 * generation, named[generation]));
    }
    // Maps each of six class numbers to a body above: 0 and 5 take the standard record, 1 the
    // generation 10 material, and 2 to 4 the generation 11 one. The choices run from 3 to 23 in
    // steps of 4.
    const int classBodies[] = {0, 1, 2, 2, 2, 0};
    for (int c = 0; c < 6; ++c)
        Save("render_shader", "record" + std::to_string(c), Selected(3 + 4 * c, bodies[classBodies[c]]));
}

void WriteMeshSeeds() {
    const SCENE_TESTING::POOL pool = RecordPool();
    SCENE_TESTING::MESH6_GROUP group6;
    group6.positions = {{0, 0, 0}, {2, 0, 0}, {0, 2, 0}, {4, 0, 0}};
    group6.coordinates = 2;
    group6.faces = {SCENE_TESTING::MESH6_FACE()};
    Save("scene_mesh", "mesh6", Selected(0, SCENE_TESTING::EncodeMesh6({group6}, pool)));
    // The group is changed only after the plain seed is saved, so mesh6 has no maps or layers and
    // mesh6maps has both.
    group6.maps[0] = "map.tga";
    group6.layers = {SCENE_TESTING::MESH6_LAYER{"gloss.tga", 1, 2}};
    Save("scene_mesh", "mesh6maps", Selected(0, SCENE_TESTING::EncodeMesh6({group6}, pool)));
    for (int generation = 10; generation <= 13; ++generation) {
        // Generations 10 to 13 become choices 1 to 4, and bit 16 asks for the backlog variant:
        // generation 12 gives 3, or 19 with backlog. The mesh bytes are the same in both.
        const int kind = generation - 9;
        for (int backlog : {0, 16}) {
            const std::string name = "mesh" + std::to_string(generation) + (backlog ? "backlog" : "");
            Save("scene_mesh", name,
                 Selected(kind | backlog, SCENE_TESTING::EncodeMesh(Mesh(generation, false), pool)));
        }
    }
    Save("scene_mesh", "mesh13prefix", Selected(4, SCENE_TESTING::EncodeMesh(Mesh(13, true), pool)));
    std::string camera;
    for (float value : {1.5f, 1.0f, 1000.0f}) SCENE_TESTING::PutFloat(camera, value);
    Save("scene_mesh", "camera6", Selected(5, camera));
    Save("scene_mesh", "light6", Selected(6, Light('S', -1)));
    // The 3 adds the 16-bit field at the end of the record, which the seed before it lacks.
    Save("scene_mesh", "light10", Selected(7, Light('O', 3)));
    Save("scene_mesh", "vertices",
         Selected(8, SCENE_TESTING::EncodeVertexBufferFile(MESH_GROUP::PositionFormat(), 4)));
}

}  // namespace

// The memory folder is renewed first because the corpus writer creates its object files there.
void WriteSceneReaderSeeds() {
    FUZZ::FreshMemoryFolder();
    WriteCorpusSeeds();
    WriteTrackSeeds();
    WriteShaderSeeds();
    WriteMeshSeeds();
}

}  // namespace SEEDS
