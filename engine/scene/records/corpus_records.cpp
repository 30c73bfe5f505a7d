/*
 * Decodes the binary object-tree records of generations 6 to 11 into OBJECT trees. One reader
 * serves them all: a row of kLayouts says where each header field lies, and an offset of -1 leaves
 * the default in CORPUS_HEADER. A factory per generation looks up its row and calls ReadCorpus,
 * which recurses through CORPUS_READER. Reading is strictly sequential, so parameters, render
 * object and children must be taken from the stream in that order.
 */
#include "scene/records/corpus_records.h"

#include <cstring>
#include <memory>

#include "core/base/byte_order.h"
#include "core/runtime/exception.h"
#include "core/runtime/wakeup.h"
#include "core/text/path.h"
#include "render/records/record_names.h"
#include "scene/objects/dummy_object.h"
#include "scene/objects/scene_object.h"
#include "scene/records/record_factory.h"
#include "vfs/exceptions.h"
#include "vfs/path_syntax.h"
#include "vfs/search_folders.h"
#include "vfs/streams/stream_records.h"

namespace {

//                                 gen size  id obj  rob name inl  par  kids
constexpr CORPUS_LAYOUT kLayouts[] = {
    {6, 150, -1, 8, 76, 144, -1, -1, 148},   {7, 154, -1, 12, 80, 148, -1, -1, 152},
    {8, 156, -1, 12, 80, 148, -1, 152, 154}, {9, 144, -1, 0, 68, 136, -1, 140, 142},
    {10, 148, 0, 4, 72, 140, -1, 144, 146},  {11, 156, 0, 4, 72, 140, 144, 152, 154}};
// Sizes the stack buffer in ReadCorpusHeader, so it must be at least the largest headerSize in
// kLayouts.
constexpr int kMaxHeaderSize = 156;
// Bytes that each parameter record is reckoned at when the count is checked: 3 parameters need 24
// bytes left in the stream.
constexpr int kParameterSize = 8;

MATRIX4 LoadMatrix(const unsigned char* bytes) {
    MATRIX4 m;
    for (int i = 0; i < 16; ++i) {
        const std::uint32_t word = CORE::LoadLE32(bytes + 4 * i);
        // Copies the bit pattern of the float instead of converting the integer. Element 6, for
        // example, comes from bytes 24 to 27 and lands in m[1][2].
        std::memcpy(&m.m[i / 4][i % 4], &word, 4);
    }
    return m;
}

}  // namespace

CORPUS_HEADER ReadCorpusHeader(VFS::ISTREAM& stream, const CORPUS_LAYOUT& layout) {
    unsigned char bytes[kMaxHeaderSize];
    stream.ReadExactly(bytes, layout.headerSize);
    CORPUS_HEADER header;
    if (layout.idOffset >= 0)
        header.id = CORE::LoadLEInt32(bytes + layout.idOffset);
    header.objectMatrix = LoadMatrix(bytes + layout.objectMatrixOffset);
    header.robjectMatrix = LoadMatrix(bytes + layout.robjectMatrixOffset);
    header.nameIndex = CORE::LoadLEInt32(bytes + layout.nameOffset);
    if (layout.inlineOffset >= 0) {
        header.inlineFlag = bytes[layout.inlineOffset];
        header.inlineKind = bytes[layout.inlineOffset + 1];
    }
    // Both counts are unsigned 16-bit values, so they range from 0 to 65535 and are never
    // negative.
    if (layout.parameterCountOffset >= 0)
        header.parameterCount = static_cast<int>(CORE::LoadLE16(bytes + layout.parameterCountOffset));
    header.childCount = static_cast<int>(CORE::LoadLE16(bytes + layout.childCountOffset));
    return header;
}

namespace {

// Pairs each push of a search folder with one pop, also when an exception unwinds the reader.
// Copying is deleted because a copy would pop a second time.
class SEARCH_PATH_SCOPE {
public:
    explicit SEARCH_PATH_SCOPE(const CORE::STRING& folder) { VFS::PushSearchPath(folder); }
    ~SEARCH_PATH_SCOPE() { VFS::PopSearchPath(); }
    SEARCH_PATH_SCOPE(const SEARCH_PATH_SCOPE&) = delete;
    SEARCH_PATH_SCOPE& operator=(const SEARCH_PATH_SCOPE&) = delete;
};

// The folder that holds the object file the stream reads an entry of; at
// the root of the file system the object file itself as a folder.
CORE::STRING ObjectFileFolder(const VFS::ISTREAM& stream) {
    // The stream's full name is the object file followed by the entry, so its parent path is the
    // file itself.
    const CORE::STRING file = CORE::GetParentPath(stream.GetFullName());
    const CORE::STRING folder = CORE::GetPathFolder(file);
    return folder.IsEmpty() ? file + VFS::GetSeparator() : folder;
}

// Holds what stays the same for the whole tree: the stream, the layout and the two folders worked
// out from the stream's name. Stream and layout are kept by reference and must outlive the reader.
class CORPUS_READER {
public:
    CORPUS_READER(VFS::ISTREAM& stream, const CORPUS_LAYOUT& layout)
        : stream_(stream),
          layout_(layout),
          searchFolder_(ObjectFileFolder(stream)),
          entryFolder_(VFS::STREAM::GetName(stream)) {}

    // Reads one object and, by recursion, its subtree. The holder owns the object until the end,
    // so an error in a child also destroys the parents built so far. The root has depth 0, so
    // depths 0 to 255 are accepted and 256 raises.
    OBJECT* ReadObject(int depth) {
        SEARCH_PATH_SCOPE scope(searchFolder_);
        if (depth >= kMaxCorpusDepth) {
            VFS::RaiseIOError("%s: object tree deeper than %d levels", stream_.GetFullName().c_str(),
                              kMaxCorpusDepth);
        }
        const CORPUS_HEADER header = ReadCorpusHeader(stream_, layout_);
        OBJECT_HOLDER object(new OBJECT(header.objectMatrix, ReadParameters(header.parameterCount)));
        if (layout_.idOffset >= 0)
            object->id = header.id;
        object->SetRenderObject(ReadRenderObject(header));
        // An inline kind other than 'M' or 'D' gives no render object, hence the test. The
        // header's matrix replaces the one that came with the render object, so the cached world
        // matrix is marked stale.
        if (object->robject) {
            object->robject->worldCached = 0;
            object->robject->localMatrix = header.robjectMatrix;
        }
        // Each child needs at least a header of its own: 2 children of a generation 11 record need
        // 312 bytes left. This stops a damaged count before the recursion starts.
        CheckRecordsFit(stream_, header.childCount, layout_.headerSize, "children");
        for (int i = 0; i < header.childCount; ++i) object->AdoptChild(ReadObject(depth + 1));
        return object.release();
    }

private:
    OBJECT_DATA::PARAMS ReadParameters(int count) {
        OBJECT_DATA::PARAMS parameters;
        if (count == 0)
            return parameters;
        CheckRecordsFit(stream_, count, kParameterSize, "parameters");
        parameters.Reserve(count);
        for (int i = 0; i < count; ++i) {
            OBJECT_DATA::OBJECTPARAM parameter;
            parameter.name = VFS::STREAM::ReadString(stream_);
            parameter.value = VFS::STREAM::ReadString(stream_);
            parameters.Add(std::move(parameter));
        }
        return parameters;
    }

    ROBJECT* ReadRenderObject(const CORPUS_HEADER& header) {
        const CORE::STRING name = stream_.ReadPoolString(header.nameIndex);
        if (!header.inlineFlag) {
            const CORE::STRING path = ResolveRecordName(entryFolder_, name);
            // The cached render object is shared between records, while ReadObject overwrites the
            // local matrix of what it gets, so each object needs its own clone.
            return PATH_HASH<ROBJECT*, ROBJECT*, 10>::Shared().FindOrLoad(path)->Clone();
        }
        // Reached only by generation 11, since the other layouts have no inline field and
        // inlineFlag stays 0. For kind 'M' the mesh body follows in the stream and must be
        // consumed here, before the children.
        switch (header.inlineKind) {
            case 'M':
                if (!InlineMeshReader())
                    OXLIN_THROW(CORE::ClassNotFoundException("ROBJECT/RMESH13: class not found"));
                return InlineMeshReader()(name, stream_);
            case 'D':
                return new RDUMMY(CORE::GetPathFileName(VFS::NormalizePathKeepCase(name)));
            default:
                return nullptr;
        }
    }

    VFS::ISTREAM& stream_;
    const CORPUS_LAYOUT& layout_;
    const CORE::STRING searchFolder_;
    const CORE::STRING entryFolder_;
};

// GENERATION - 6 indexes kNames, so 10 picks entry 4, "10". The layout pointer is used without a
// null test, which holds because every generation instantiated below has a row in kLayouts.
template <int GENERATION>
class OBJECT_FACTORY : public REGISTRY::FACTORY<OBJECT> {
public:
    CORE::STRING GetClassName() const override { return CORE::STRING("CORPUS") + kNames[GENERATION - 6]; }
    CORE::STRING GetGroupName() const override { return "CORPUS"; }
    int IsLegacy() const override { return GENERATION <= 9; }
    OBJECT* Read(const GCPTR<VFS::ISTREAM>& stream) override {
        return ReadCorpus(*stream, *FindCorpusLayout(GENERATION));
    }

private:
    static constexpr const char* kNames[] = {"6", "7", "8", "9", "10", "11"};
};

}  // namespace

namespace REGISTRY {
using OBJECT_FACTORY6 = OBJECT_FACTORY<6>;
using OBJECT_FACTORY7 = OBJECT_FACTORY<7>;
using OBJECT_FACTORY8 = OBJECT_FACTORY<8>;
using OBJECT_FACTORY9 = OBJECT_FACTORY<9>;
using OBJECT_FACTORY10 = OBJECT_FACTORY<10>;
using OBJECT_FACTORY11 = OBJECT_FACTORY<11>;
}  // namespace REGISTRY

namespace {
// A new generation needs a row in kLayouts, a name in kNames, an alias above and an object here.
WAKEUP<REGISTRY::OBJECT_FACTORY6, 0> objectFactory6;
WAKEUP<REGISTRY::OBJECT_FACTORY7, 0> objectFactory7;
WAKEUP<REGISTRY::OBJECT_FACTORY8, 0> objectFactory8;
WAKEUP<REGISTRY::OBJECT_FACTORY9, 0> objectFactory9;
WAKEUP<REGISTRY::OBJECT_FACTORY10, 0> objectFactory10;
WAKEUP<REGISTRY::OBJECT_FACTORY11, 0> objectFactory11;
}  // namespace

const CORPUS_LAYOUT* FindCorpusLayout(int generation) {
    for (const CORPUS_LAYOUT& layout : kLayouts) {
        if (layout.generation == generation)
            return &layout;
    }
    return nullptr;
}

OBJECT* ReadCorpus(VFS::ISTREAM& stream, const CORPUS_LAYOUT& layout) {
    return CORPUS_READER(stream, layout).ReadObject(0);
}

INLINE_MESH_READER& InlineMeshReader() {
    // A function-local static is initialised on the first call, so a reader can be installed
    // during static initialisation whatever the order of the source files.
    static INLINE_MESH_READER reader = nullptr;
    return reader;
}
