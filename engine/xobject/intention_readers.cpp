/*
 * Converts intentions, mesh modifier stacks and vertex animations between their records and nodes.
 * An intention lists patterns with references to controller entries, and a stack lists references
 * to modifier entries; reading follows each reference from the folder of the record that holds it
 * and picks the reader by the entry's class. An intention can therefore contain further
 * intentions, and a counter limits that depth. Writing goes the other way: the reference is put in
 * the parent record's string pool, then the child is written to an entry of its own. The reader
 * host supplies settings and new names and collects costs.
 */
#include "xobject/intention_readers.h"

#include <memory>

#include "core/base/byte_order.h"
#include "core/runtime/exception.h"
#include "core/runtime/wakeup.h"
#include "render/records/record_names.h"
#include "render/records/record_reading.h"
#include "vfs/open_flags.h"
#include "vfs/streams/stream_records.h"
#include "vfs/vfs.h"
#include "xobject/farsh_controller.h"
#include "xobject/mesh_geometry_io.h"
#include "xobject/reader_factory.h"
#include "xobject/reader_host.h"
#include "xobject/special_registry.h"

using namespace SCENE_RECORDS;

namespace {

constexpr int kMaxNesting = 8;
constexpr const char kControllersFolder[] = " Controllers";

// Counts the intentions being read inside one another.
class NESTING {
public:
    // Eight levels are allowed and the ninth throws, so an intention that refers to itself ends in
    // an error instead of endless recursion. The check comes before the increment because a
    // constructor that throws gets no destructor call, which would leave the count too high.
    explicit NESTING(const VFS::ISTREAM& stream) {
        if (depth_ >= kMaxNesting)
            OXLIN_THROW(CORE::IOException(stream.GetFullName() + ": intentions nested too deeply"));
        ++depth_;
    }
    ~NESTING() { --depth_; }
    NESTING(const NESTING&) = delete;
    NESTING& operator=(const NESTING&) = delete;

private:
    // One counter for the whole program, so intentions must be read by one thread at a time.
    static inline int depth_ = 0;
};

// The entry a reference names, opened and announced to the host.
GCPTR<VFS::ISTREAM> OpenReference(const CORE::STRING& folder, const CORE::STRING& reference) {
    const CORE::STRING path = ResolveRecordName(folder, reference);
    GCPTR<VFS::ISTREAM> stream = VFS::OpenInputStream(path);
    // Announced after the open, so an open that throws announces nothing.
    ReaderHost().BeginFile(path);
    return stream;
}

// A controller class without a reader is read as keyword text. Only the
// entry's own class decides that: a class missing deeper down (a modifier
// of a modifier stack) fails the read with its own error instead of having
// the half-read entry taken for text.
GCPTR<XOBJECTCONTROLLER> ReadController(const GCPTR<VFS::ISTREAM>& stream) {
    const CORE::STRING className = VFS::GetEntryClass(*stream);
    if (!SPECREG::IsRegistered(SPECREG::MakeKey("CONTROLLER", className)))
        return GCPTR<XOBJECTCONTROLLER>(XFARSHCONTROLLER::Read(stream));
    return SPECREG::CreateNodeAs<XOBJECTCONTROLLER>("CONTROLLER", className, stream, "controller");
}

// A stub's reference: a plain name, or one folder "<name> Controllers"
// and a plain name in it.
void CheckStubName(const CORE::STRING& name) {
    // Accepts "c1" and "door Controllers\c1". In the second the folder has 16 characters, of which
    // the last 12 must be the suffix.
    const int slash = name.Find('\\');
    if (slash < 0) {
        CheckedEntryName(name, "controller entry");
        return;
    }
    const CORE::STRING folder = name.Left(slash);
    const int suffix = static_cast<int>(sizeof kControllersFolder) - 1;
    // A length of just the suffix is refused as well, because no intention name would be left in
    // front of it.
    if (folder.Length() <= suffix || folder.MidToEnd(folder.Length() - suffix) != kControllersFolder)
        CheckedEntryName(name, "controller entry");  // refuses it
    CheckedEntryName(folder, "controller folder");
    // Everything after the first backslash is checked as one plain name, so deeper folders do not
    // pass.
    CheckedEntryName(name.MidToEnd(slash + 1), "controller entry");
}

// The path flag is set in both cases because controllers go into a folder that may not exist yet.
int CreationFlags(bool compressed) {
    return VFS::CREATE_PATH | (compressed ? VFS::COMPRESSED : 0);
}

void WriteInt16(VFS::OSTREAM& stream, int value) {
    unsigned char bytes[2];
    CORE::StoreLE16(bytes, static_cast<std::uint32_t>(value));
    stream.Write(bytes, 2);
}

XMESHMODIFIERSTACK* ReadModifierStack(const GCPTR<VFS::ISTREAM>& stream) {
    std::unique_ptr<XMESHMODIFIERSTACK> node(new XMESHMODIFIERSTACK(VFS::GetEntryName(*stream)));
    const int count = ReadInt32(*stream);
    // A zero or negative count gives an empty stack, not an error.
    if (count <= 0)
        return node.release();
    // Each reference takes four bytes, so the count is checked against the stream before memory is
    // reserved for it.
    CheckCount(*stream, count, 4, "modifier count");
    const CORE::STRING folder = VFS::STREAM::GetName(*stream);
    node->modifiers.Reserve(count);
    for (int i = 0; i < count; ++i) {
        GCPTR<VFS::ISTREAM> entry = OpenReference(folder, VFS::STREAM::ReadString(*stream));
        // Modifiers have no keyword-text fallback as controllers do: an unknown class fails the
        // whole stack, and the unique pointer then frees the partly filled node.
        node->modifiers.Add(SPECREG::CreateNodeAs<XMESHMODIFIER>("MESH_MODIFIER", VFS::GetEntryClass(*entry),
                                                                 entry, "mesh-modifier"));
    }
    return node.release();
}

XVERTEXANIMATIONMESHMODIFIER* ReadVertexAnimation(const GCPTR<VFS::ISTREAM>& stream) {
    ReaderHost().Print("[VA].");
    std::unique_ptr<XVERTEXANIMATIONMESHMODIFIER> node(
        new XVERTEXANIMATIONMESHMODIFIER(VFS::GetEntryName(*stream)));
    unsigned char letters[2];
    stream->ReadExactly(letters, 2);
    node->before = letters[0];
    node->after = letters[1];
    // Read as unsigned into a wider type, so that a stored FFFFFFFF reaches the check as
    // 4294967295 and not as -1. A frame takes at least eight bytes, its time and its vertex count.
    const long long frames = static_cast<std::uint32_t>(ReadInt32(*stream));
    CheckCount(*stream, frames, 8, "frame count");
    node->frames.Reserve(static_cast<int>(frames));
    for (long long f = 0; f < frames; ++f) {
        GCPTR<XRMESH2_FRAME> frame(new XRMESH2_FRAME);
        frame->time = ReadFloat(*stream);
        const long long vertices = static_cast<std::uint32_t>(ReadInt32(*stream));
        // A vertex is six floats, three for the position and three for the normal. The check must
        // precede the resize, which would otherwise allocate whatever the record claims.
        CheckCount(*stream, vertices, 24, "vertex count");
        frame->vertices.Resize(static_cast<int>(vertices));
        for (XMATGEOM2::XVERTEX2& vertex : frame->vertices) {
            const VECTOR3 position = ReadVector(*stream);
            const VECTOR3 normal = ReadVector(*stream);
            vertex.position[0] = position.x;
            vertex.position[1] = position.y;
            vertex.position[2] = position.z;
            vertex.normal[0] = normal.x;
            vertex.normal[1] = normal.y;
            vertex.normal[2] = normal.z;
        }
        node->frames.Add(std::move(frame));
    }
    return node.release();
}

// Gives the factory a reader that takes just the stream. Intentions reached through the registry
// are thus read with their controllers, not as stubs.
XINTENTION* ReadIntention6(const GCPTR<VFS::ISTREAM>& stream) {
    return ReadIntention(stream, true);
}

using XMESHMODIFIERSTACK_FACTORY6 =
    XREADERS::XFACTORY<XMESHMODIFIERSTACK, "CONTROLLER", "C_MESH_MODIFIER_STACK6", false, &ReadModifierStack>;
using XVERTEXANIMATIONMESHMODIFIER_FACTORY6 =
    XREADERS::XFACTORY<XVERTEXANIMATIONMESHMODIFIER, "MESH_MODIFIER", "MM_VERTEXANIMATION6", false,
                       &ReadVertexAnimation>;
using XINTENTION_FACTORY6 =
    XREADERS::XFACTORY<XINTENTION, "CONTROLLER", "INTENTION6", false, &ReadIntention6>;

// The class names given to these factories must stay equal to those the Write methods put into
// their records, or written records would no longer find their reader.
WAKEUP<XMESHMODIFIERSTACK_FACTORY6, 0> modifierStackFactory6;
WAKEUP<XVERTEXANIMATIONMESHMODIFIER_FACTORY6, 0> vertexAnimationFactory6;
WAKEUP<XINTENTION_FACTORY6, 0> intentionFactory6;

}  // namespace

// With readControllers false no referenced entry is opened; each controller becomes a stub holding
// its reference, which Write can put back later. With true the entries are read too, recursively
// for nested intentions.
XINTENTION* ReadIntention(const GCPTR<VFS::ISTREAM>& stream, bool readControllers) {
    NESTING nesting(*stream);
    std::unique_ptr<XINTENTION> node(new XINTENTION(VFS::GetEntryName(*stream)));
    // The count is unsigned in the record: 40000 comes out of a signed 16-bit read as -25536, and
    // the cast restores it.
    const int count = static_cast<std::uint16_t>(ReadInt16(*stream));
    CheckCount(*stream, count, 6, "sub-intention count");
    const CORE::STRING folder = VFS::STREAM::GetName(*stream);
    node->subIntentions.Resize(count);
    for (XSUBINTENTION& sub : node->subIntentions) {
        // Four bytes of pool index for the pattern, then two bytes of controller count. These six
        // bytes are also the least a sub-intention can take, as checked above.
        unsigned char header[6];
        stream->ReadExactly(header, 6);
        sub.pattern = stream->ReadPoolString(CORE::LoadLEInt32(header));
        const int controllers = static_cast<int>(CORE::LoadLE16(header + 4));
        CheckCount(*stream, controllers, 4, "controller count");
        sub.controllers.Reserve(controllers);
        for (int i = 0; i < controllers; ++i) {
            const CORE::STRING reference = VFS::STREAM::ReadString(*stream);
            if (!readControllers) {
                sub.controllers.Add(GCPTR<XOBJECTCONTROLLER>(new XOBJECTCONTROLLER_STUB(reference)));
                continue;
            }
            sub.controllers.Add(ReadController(OpenReference(folder, reference)));
        }
    }
    return node.release();
}

// All names are checked before the record is begun, so a bad one further down the list does not
// leave a half-written stack.
void XMESHMODIFIERSTACK::Write(const GCPTR<VFS::OSTREAM>& stream) {
    for (const GCPTR<XMESHMODIFIER>& modifier : modifiers)
        CheckedEntryName(modifier->name, "mesh-modifier entry");
    VFS::BeginRecord(*stream, "CONTROLLER", "C_MESH_MODIFIER_STACK6");
    WriteUInt32(*stream, static_cast<std::uint32_t>(modifiers.Count()));
    const XREADER_SETTINGS& settings = ReaderHost().settings;
    const CORE::STRING folder = GetOutputFolder(*stream);
    for (const GCPTR<XMESHMODIFIER>& modifier : modifiers) {
        const CORE::STRING& name = modifier->name;
        // Just the name is stored, without the folder, because the reader resolves it against the
        // folder of the stack.
        WriteUInt32(*stream, static_cast<std::uint32_t>(stream->WritePoolString(name)));
        // A modifier is compressed when both settings ask for it; either one alone leaves it
        // uncompressed.
        GCPTR<VFS::OSTREAM> entry = VFS::OpenOutputStream(
            folder + name, CreationFlags(settings.compressModifiers && settings.compressControllers));
        modifier->Write(entry);
        entry->Close();
    }
    ReaderHost().AddCost(settings.controllerCost);
}

// Mirrors ReadVertexAnimation field by field, so both must change together. Two frames of 100
// vertices take 2 + 4 + 2 * (8 + 2400) = 4822 bytes after the record's header.
void XVERTEXANIMATIONMESHMODIFIER::Write(const GCPTR<VFS::OSTREAM>& stream) {
    ReaderHost().Print("[VA].");
    VFS::BeginRecord(*stream, "MESH_MODIFIER", "MM_VERTEXANIMATION6");
    const std::uint8_t letters[2] = {before, after};
    stream->Write(letters, 2);
    WriteUInt32(*stream, static_cast<std::uint32_t>(frames.Count()));
    for (const GCPTR<XRMESH2_FRAME>& frame : frames) {
        // The node's time is narrowed to a float because the record has four bytes for it.
        const float time = static_cast<float>(frame->time);
        WriteFloats(*stream, &time, 1);
        WriteUInt32(*stream, static_cast<std::uint32_t>(frame->vertices.Count()));
        for (const XMATGEOM2::XVERTEX2& vertex : frame->vertices) {
            WriteFloats(*stream, vertex.position, 3);
            WriteFloats(*stream, vertex.normal, 3);
        }
    }
}

void XINTENTION::Write(const GCPTR<VFS::OSTREAM>& stream) {
    // An intention named "door" gets the prefix "door Controllers\", the same form that
    // CheckStubName accepts for stubs read back later.
    const CORE::STRING prefix = CheckedEntryName(name, "intention entry") + kControllersFolder + "\\";
    const CORE::STRING folder = GetOutputFolder(*stream);
    const XREADER_SETTINGS& settings = ReaderHost().settings;
    VFS::BeginRecord(*stream, "CONTROLLER", "INTENTION6");
    WriteInt16(*stream, subIntentions.Count());
    for (const XSUBINTENTION& sub : subIntentions) {
        WriteUInt32(*stream, static_cast<std::uint32_t>(stream->WritePoolString(sub.pattern)));
        WriteInt16(*stream, sub.controllers.Count());
        for (const GCPTR<XOBJECTCONTROLLER>& controller : sub.controllers) {
            // A stub has no content to write, so its old reference is kept and no entry is created
            // for it.
            if (dynamic_cast<const XOBJECTCONTROLLER_STUB*>(controller.Get()) != nullptr) {
                CheckStubName(controller->name);
                VFS::OpenInputStream(folder + controller->name);  // the entry must be there
                WriteUInt32(*stream, static_cast<std::uint32_t>(stream->WritePoolString(controller->name)));
                continue;
            }
            // The host gives a new name to each controller written here. The reference in the
            // record is relative to the intention's folder, while the entry is opened with that
            // folder in front.
            const CORE::STRING reference =
                prefix + CheckedEntryName(ReaderHost().NewName(), "controller entry");
            WriteUInt32(*stream, static_cast<std::uint32_t>(stream->WritePoolString(reference)));
            GCPTR<VFS::OSTREAM> entry =
                VFS::OpenOutputStream(folder + reference, CreationFlags(settings.compressControllers != 0));
            // For a nested intention this call comes back to this method with the new entry as its
            // stream, so its own controllers land in a folder beside that entry.
            controller->Write(entry);
            entry->Close();
        }
    }
}

// A nested intention counts through its own GetCost, so the sum covers the whole tree; without
// controllers it is zero.
float XINTENTION::GetCost() const {
    float cost = 0.0f;
    for (const XSUBINTENTION& sub : subIntentions)
        for (const GCPTR<XOBJECTCONTROLLER>& controller : sub.controllers) cost += controller->GetCost();
    return cost;
}
