#pragma once

// The object-file writer: O6 folder files written through the file
// system's own writer, with record entries ("Corpus Dei" trees of every
// CORPUS generation, INTENTION6, RDUMMY6, controller entries) carrying their
// category, class and string pool. The data tool draws models with it; the
// scene's test support builds its fixtures on it.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/maths/matrix.h"

namespace SCENE_WRITER {

// Turns a string into its index in the entry's string pool (-1 for "").
using POOL = std::function<int(const std::string&)>;

// Little-endian field writers.
void PutInt16(std::string& out, int value);
void PutInt32(std::string& out, int value);
void PutFloat(std::string& out, float value);
void PutMatrix(std::string& out, const MATRIX4& m);

// A translation matrix.
MATRIX4 Translation(float x, float y, float z);

// One object of a CORPUS tree.
struct CORPUS_NODE {
    int id = -1;
    MATRIX4 local = MATRIX4::Identity;
    MATRIX4 robjectLocal = MATRIX4::Identity;
    // The render-object entry name, or the name of an inline render object.
    std::string name;
    int inlineFlag = 0;
    char inlineKind = 0;
    // Bytes written after the parameters of an inline 'M' object.
    std::string inlineBody;
    std::vector<std::pair<std::string, std::string>> parameters;
    std::vector<CORPUS_NODE> children;
};

// A leaf naming the render-object entry.
CORPUS_NODE Node(const std::string& name, std::vector<CORPUS_NODE> children = {});

// The bytes of one object header of CORPUS<generation> (6 .. 11) with the
// given counts (whatever the node's lists hold).
std::string EncodeCorpusHeader(int generation, const CORPUS_NODE& node, const POOL& pool, int parameterCount,
                               int childCount);
// The whole CORPUS<generation> record of the tree, depth first.
std::string EncodeCorpus(int generation, const CORPUS_NODE& root, const POOL& pool);

// One key of an object animation: its time (seconds), the node's place
// under its parent, its turn (a quaternion x, y, z, w) and its scale along
// its own axes.
struct MOTION_KEY {
    float time = 0.0f;
    float position[3] = {0.0f, 0.0f, 0.0f};
    float rotation[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    float scale[3] = {1.0f, 1.0f, 1.0f};
};
// The bytes of a "C_PRS6" controller entry: the position, rotation and
// scale tracks of the keys (in time order, at least one), held before the
// first and after the last.
std::string EncodeObjectAnimation(const std::vector<MOTION_KEY>& keys);

struct INTENTION_ENTRY {
    std::string pattern;
    std::vector<std::string> controllers;  // controller entry names
};
std::string EncodeIntention(const std::vector<INTENTION_ENTRY>& entries, const POOL& pool);

// An object file under construction; every call writes one entry at once.
class OBJECT_FILE {
public:
    // path: the object file's file-system name, e.g. "!MEM\\scene\\a.o6".
    explicit OBJECT_FILE(std::string path) : path_(std::move(path)) {}

    const std::string& Path() const { return path_; }

    // An entry with its category and class whose bytes build makes with the
    // entry's string pool.
    OBJECT_FILE& Entry(const std::string& name, const std::string& category, const std::string& className,
                       const std::function<std::string(const POOL&)>& build);
    OBJECT_FILE& Raw(const std::string& name, const std::string& category, const std::string& className,
                     const std::string& bytes);
    OBJECT_FILE& Corpus(int generation, const CORPUS_NODE& root, const std::string& name = "Corpus Dei");
    OBJECT_FILE& Intention(const std::vector<INTENTION_ENTRY>& entries,
                           const std::string& name = "Corpus Dei Intention");
    OBJECT_FILE& Dummy(const std::string& name, unsigned char byte = 0);
    // A controller entry (category "CONTROLLER").
    OBJECT_FILE& Controller(const std::string& name, const std::string& className,
                            const std::string& bytes = "");

private:
    std::string path_;
};

}  // namespace SCENE_WRITER
