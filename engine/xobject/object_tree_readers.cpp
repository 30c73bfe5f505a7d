/*
 * Reads object trees from CORPUS6 to CORPUS11 records and finds the render object of each node.
 * One recursive reader serves all generations, which differ in the CORPUS_LAYOUT it is given. Each
 * node is read as header, parameters, render object and children, depth first from one stream. A
 * render object is either built in place or read from a file of its own through
 * ReadRenderObjectFile, which picks the reader by the entry's class.
 */
#include "xobject/object_tree_readers.h"

#include <memory>

#include "core/base/byte_order.h"
#include "core/runtime/wakeup.h"
#include "core/text/path.h"
#include "render/records/record_names.h"
#include "scene/records/corpus_records.h"
#include "scene/records/record_factory.h"
#include "vfs/exceptions.h"
#include "vfs/path_syntax.h"
#include "vfs/streams/stream_records.h"
#include "vfs/vfs.h"
#include "xobject/mesh13_nodes.h"
#include "xobject/reader_factory.h"
#include "xobject/reader_host.h"
#include "xobject/render_object_readers.h"

namespace {

// Two 4-byte indices into the stream's string pool.
constexpr int kParameterSize = 8;

class XCORPUS_READER {
public:
    XCORPUS_READER(const GCPTR<VFS::ISTREAM>& stream, const CORPUS_LAYOUT& layout)
        : stream_(stream), layout_(layout), entryFolder_(VFS::STREAM::GetName(*stream)) {}

    // The caller owns the result. The root has depth 0, and the limit keeps a deeply nested record
    // from exhausting the call stack.
    XOBJECT* ReadObject(int depth) {
        if (depth >= kMaxCorpusDepth) {
            VFS::RaiseIOError("%s: object tree deeper than %d levels", stream_->GetFullName().c_str(),
                              kMaxCorpusDepth);
        }
        const CORPUS_HEADER header = ReadCorpusHeader(*stream_, layout_);
        std::unique_ptr<XOBJECT> object(new XOBJECT);
        ReadParameters(header.parameterCount, object->parameters);
        object->id = header.id;
        object->localMatrix = header.objectMatrix;
        // Has to stay between the parameters and the children: an inline mesh is read from this
        // same stream.
        object->robject = ReadObjectRenderObject(header);
        object->robjectMatrix = header.robjectMatrix;
        // A child takes at least one header, so the header size bounds the count before memory is
        // reserved.
        CheckRecordsFit(*stream_, header.childCount, layout_.headerSize, "children");
        object->children.Reserve(header.childCount);
        for (int i = 0; i < header.childCount; ++i)
            object->children.Add(GCPTR<XOBJECT>(ReadObject(depth + 1)));
        // Runs once per object, children before their parent: a root with two leaves makes three
        // calls, the root's last.
        ReaderHost().EndRecord(0);
        return object.release();
    }

private:
    // The strings of the second index are read before those of the first.
    void ReadParameters(int count, CORE::ARRAY<XOBJECTPARAM>& out) {
        if (count == 0)
            return;
        CheckRecordsFit(*stream_, count, kParameterSize, "parameters");
        out.Reserve(count);
        for (int i = 0; i < count; ++i) {
            unsigned char entry[kParameterSize];
            stream_->ReadExactly(entry, kParameterSize);
            XOBJECTPARAM parameter;
            parameter.second = stream_->ReadPoolString(CORE::LoadLEInt32(entry + 4));
            parameter.first = stream_->ReadPoolString(CORE::LoadLEInt32(entry));
            out.Add(std::move(parameter));
        }
    }

    GCPTR<XROBJECT> ReadObjectRenderObject(const CORPUS_HEADER& header) {
        const CORE::STRING name = stream_->ReadPoolString(header.nameIndex);
        // Without the inline flag the name is a path, resolved against the name of the tree's own
        // entry.
        if (!header.inlineFlag)
            return ReadRenderObjectFile(ResolveRecordName(entryFolder_, name));
        // Inline render objects are named by the file-name part of their
        // pool string, not by the tree's entry.
        const CORE::STRING inlineName = CORE::GetPathFileName(VFS::NormalizePathKeepCase(name));
        switch (header.inlineKind) {
            case 'D':
                return GCPTR<XROBJECT>(new XRDUMMY(inlineName));
            case 'M':
                return GCPTR<XROBJECT>(XRMESH4::Read(inlineName, stream_));
            // An unknown kind is no error: the object is left without a render object and reading
            // goes on with its children.
            default:
                return {};
        }
    }

    // Stream and layout are held by reference and must outlive the reader; the entry name is a
    // copy used for the whole tree.
    const GCPTR<VFS::ISTREAM>& stream_;
    const CORPUS_LAYOUT& layout_;
    const CORE::STRING entryFolder_;
};

template <int GENERATION>
XOBJECT* ReadCorpus(const GCPTR<VFS::ISTREAM>& stream) {
    return XCORPUS_READER(stream, *FindCorpusLayout(GENERATION)).ReadObject(0);
}

using XREADERS::XFACTORY;
using XOBJECT_FACTORY6 = XFACTORY<XOBJECT, "CORPUS", "CORPUS6", true, &ReadCorpus<6>>;
using XOBJECT_FACTORY7 = XFACTORY<XOBJECT, "CORPUS", "CORPUS7", true, &ReadCorpus<7>>;
using XOBJECT_FACTORY8 = XFACTORY<XOBJECT, "CORPUS", "CORPUS8", true, &ReadCorpus<8>>;
using XOBJECT_FACTORY9 = XFACTORY<XOBJECT, "CORPUS", "CORPUS9", true, &ReadCorpus<9>>;
using XOBJECT_FACTORY10 = XFACTORY<XOBJECT, "CORPUS", "CORPUS10", false, &ReadCorpus<10>>;
using XOBJECT_FACTORY11 = XFACTORY<XOBJECT, "CORPUS", "CORPUS11", false, &ReadCorpus<11>>;

// These objects bring in the factories above, one for each generation.
WAKEUP<XOBJECT_FACTORY6, 0> objectFactory6;
WAKEUP<XOBJECT_FACTORY7, 0> objectFactory7;
WAKEUP<XOBJECT_FACTORY8, 0> objectFactory8;
WAKEUP<XOBJECT_FACTORY9, 0> objectFactory9;
WAKEUP<XOBJECT_FACTORY10, 0> objectFactory10;
WAKEUP<XOBJECT_FACTORY11, 0> objectFactory11;

}  // namespace

GCPTR<XROBJECT> ReadRenderObjectFile(const CORE::STRING& path) {
    GCPTR<VFS::ISTREAM> stream = VFS::OpenInputStream(path);
    // Reached only once the file has opened, and before any node is read from it.
    ReaderHost().BeginFile(path);
    return ReadRenderObject(VFS::GetEntryClass(*stream), stream);
}

// Also serves callers that already hold a stream. The class name selects among the "ROBJECT"
// factories: "RMESH11", for instance, yields an XRMESH2.
GCPTR<XROBJECT> ReadRenderObject(const CORE::STRING& className, const GCPTR<VFS::ISTREAM>& stream) {
    return SPECREG::CreateNodeAs<XROBJECT>("ROBJECT", className, stream, "render-object");
}
