/*
 * Turns scene records into little-endian byte strings and writes each as one entry of an object
 * file. The encoders build a record in memory from a node tree, a key list or a pattern list, and
 * get string indices through the POOL callback they are handed, so they touch no stream
 * themselves. OBJECT_FILE::Entry supplies that callback from its open output stream: it begins the
 * record, runs the build, which may add pool strings, and only then writes the bytes. Corpus and
 * Intention call Entry directly; Dummy and Controller go through Raw.
 */
#include "scene/records/object_file_writer.h"

#include "core/base/byte_appends.h"
#include "scene/records/corpus_records.h"
#include "vfs/open_flags.h"
#include "vfs/streams/stream_records.h"
#include "vfs/vfs.h"

namespace SCENE_WRITER {

void PutInt16(std::string& out, int value) {
    CORE::AppendLE16(out, static_cast<std::uint32_t>(value));
}

// The cast to unsigned makes -1, the index of an empty string or an unset id, 0xFFFFFFFF, stored
// as four FF bytes.
void PutInt32(std::string& out, int value) {
    CORE::AppendLE32(out, static_cast<std::uint32_t>(value));
}

void PutFloat(std::string& out, float value) {
    CORE::AppendLEFloat(out, value);
}

void PutMatrix(std::string& out, const MATRIX4& m) {
    // Goes row by row: i = 5 takes m[1][1]. The 16 floats make 64 bytes.
    for (int i = 0; i < 16; ++i) CORE::AppendLEFloat(out, m.m[i / 4][i % 4]);
}

MATRIX4 Translation(float x, float y, float z) {
    MATRIX4 m;
    m.SetTranslation({x, y, z});
    return m;
}

CORPUS_NODE Node(const std::string& name, std::vector<CORPUS_NODE> children) {
    CORPUS_NODE node;
    node.name = name;
    node.children = std::move(children);
    return node;
}

namespace {

// Overwrites as many bytes as the field has, so the header keeps its size while the field ends
// inside it: an Int32 at offset 8 fills bytes 8 to 11.
void Put(std::string& header, int offset, const std::string& field) {
    header.replace(static_cast<std::size_t>(offset), field.size(), field);
}

std::string Int32(int value) {
    std::string out;
    PutInt32(out, value);
    return out;
}

std::string Int16(int value) {
    std::string out;
    PutInt16(out, value);
    return out;
}

std::string Matrix(const MATRIX4& m) {
    std::string out;
    PutMatrix(out, m);
    return out;
}

}  // namespace

std::string EncodeCorpusHeader(int generation, const CORPUS_NODE& node, const POOL& pool, int parameterCount,
                               int childCount) {
    // The generation must have a layout, as the result is dereferenced at once. Header bytes that
    // no field covers stay zero.
    const CORPUS_LAYOUT& layout = *FindCorpusLayout(generation);
    std::string header(static_cast<std::size_t>(layout.headerSize), '\0');
    // A negative offset marks a field that this generation's header lacks; the inline pair and the
    // parameter count are guarded the same way.
    if (layout.idOffset >= 0)
        Put(header, layout.idOffset, Int32(node.id));
    Put(header, layout.objectMatrixOffset, Matrix(node.local));
    Put(header, layout.robjectMatrixOffset, Matrix(node.robjectLocal));
    Put(header, layout.nameOffset, Int32(pool(node.name)));
    if (layout.inlineOffset >= 0) {
        header[static_cast<std::size_t>(layout.inlineOffset)] = static_cast<char>(node.inlineFlag);
        header[static_cast<std::size_t>(layout.inlineOffset) + 1] = node.inlineKind;
    }
    if (layout.parameterCountOffset >= 0)
        Put(header, layout.parameterCountOffset, Int16(parameterCount));
    Put(header, layout.childCountOffset, Int16(childCount));
    return header;
}

std::string EncodeCorpus(int generation, const CORPUS_NODE& root, const POOL& pool) {
    const bool hasParameters = FindCorpusLayout(generation)->parameterCountOffset >= 0;
    // Where the header has no parameter count, the node's parameters are dropped, so the pairs
    // written below agree with what the header announces.
    const int parameterCount = hasParameters ? static_cast<int>(root.parameters.size()) : 0;
    std::string out =
        EncodeCorpusHeader(generation, root, pool, parameterCount, static_cast<int>(root.children.size()));
    for (int i = 0; i < parameterCount; ++i) {
        PutInt32(out, pool(root.parameters[static_cast<std::size_t>(i)].first));
        PutInt32(out, pool(root.parameters[static_cast<std::size_t>(i)].second));
    }
    if (root.inlineFlag && root.inlineKind == 'M')
        out += root.inlineBody;
    // Children follow their parent with no separator; the child counts alone carry the structure.
    // A root A with children B (holding C) and D comes out as A, B, C, D.
    for (const CORPUS_NODE& child : root.children) out += EncodeCorpus(generation, child, pool);
    return out;
}

// Writes three tracks one after the other, each with its own "CC" mark, key count and key times. A
// key takes 16 bytes for position, 20 for rotation and 32 for scale, so one key gives 3 * 6 + 68 =
// 86 bytes.
std::string EncodeObjectAnimation(const std::vector<MOTION_KEY>& keys) {
    const auto header = [](std::string& out, int count) {
        out += "CC";
        PutInt32(out, count);
    };
    std::string out;
    header(out, static_cast<int>(keys.size()));
    for (const MOTION_KEY& key : keys) {
        PutFloat(out, key.time);
        for (float field : key.position) PutFloat(out, field);
    }
    header(out, static_cast<int>(keys.size()));
    for (const MOTION_KEY& key : keys) {
        PutFloat(out, key.time);
        for (float field : key.rotation) PutFloat(out, field);
    }
    header(out, static_cast<int>(keys.size()));
    for (const MOTION_KEY& key : keys) {
        PutFloat(out, key.time);
        for (float field : key.scale) PutFloat(out, field);
        for (float field : {0.0f, 0.0f, 0.0f, 1.0f}) PutFloat(out, field);  // the scale's axes unturned
    }
    return out;
}

// Both counts are 16-bit, the pool indices 32-bit. One entry with two controllers takes 2 + 4 + 2
// + 2 * 4 = 16 bytes.
std::string EncodeIntention(const std::vector<INTENTION_ENTRY>& entries, const POOL& pool) {
    std::string out;
    PutInt16(out, static_cast<int>(entries.size()));
    for (const INTENTION_ENTRY& entry : entries) {
        PutInt32(out, pool(entry.pattern));
        PutInt16(out, static_cast<int>(entry.controllers.size()));
        for (const std::string& controller : entry.controllers) PutInt32(out, pool(controller));
    }
    return out;
}

OBJECT_FILE& OBJECT_FILE::Entry(const std::string& name, const std::string& category,
                                const std::string& className,
                                const std::function<std::string(const POOL&)>& build) {
    GCPTR<VFS::OSTREAM> out = VFS::OpenOutputStream((path_ + "\\" + name).c_str(), VFS::CREATE_PATH);
    VFS::BeginRecord(*out, category.c_str(), className.c_str());
    // The callback refers to the local stream, so build may use it only during this call and must
    // not keep it.
    const std::string bytes =
        build([&out](const std::string& text) { return out->WritePoolString(text.c_str()); });
    out->Write(bytes.data(), static_cast<int>(bytes.size()));
    out->Close();
    return *this;
}

OBJECT_FILE& OBJECT_FILE::Raw(const std::string& name, const std::string& category,
                              const std::string& className, const std::string& bytes) {
    return Entry(name, category, className, [&bytes](const POOL&) { return bytes; });
}

OBJECT_FILE& OBJECT_FILE::Corpus(int generation, const CORPUS_NODE& root, const std::string& name) {
    // One number picks both the class name and the header layout, so they can't disagree: 11 gives
    // "CORPUS11" and the layout of generation 11.
    return Entry(name, "CORPUS", "CORPUS" + std::to_string(generation),
                 [&](const POOL& pool) { return EncodeCorpus(generation, root, pool); });
}

OBJECT_FILE& OBJECT_FILE::Intention(const std::vector<INTENTION_ENTRY>& entries, const std::string& name) {
    return Entry(name, "CONTROLLER", "INTENTION6",
                 [&](const POOL& pool) { return EncodeIntention(entries, pool); });
}

OBJECT_FILE& OBJECT_FILE::Dummy(const std::string& name, unsigned char byte) {
    return Raw(name, "ROBJECT", "RDUMMY6", std::string(1, static_cast<char>(byte)));
}

OBJECT_FILE& OBJECT_FILE::Controller(const std::string& name, const std::string& className,
                                     const std::string& bytes) {
    return Raw(name, "CONTROLLER", className, bytes);
}

}  // namespace SCENE_WRITER
