/*
 * Reads the small render-object records into nodes and writes them back. A read function takes the
 * fixed-size bytes first, then resolves the pool references inside them and any list of references
 * that follows. The bytes in a node keep the input's references, so writing replaces them with
 * indices from the output's pool, in a copy where the record holds a reference itself. The
 * attachments of the nodes are neither read nor written here.
 */
#include "xobject/render_object_readers.h"

#include <cstring>
#include <memory>

#include "core/base/byte_order.h"
#include "core/runtime/wakeup.h"
#include "render/records/record_reading.h"
#include "vfs/streams/stream_records.h"
#include "xobject/reader_factory.h"

namespace {

constexpr int kSoundNameOffset = 21;
constexpr int kForceFieldCountOffset = 17;
constexpr int kLightNameOffset = 22;
constexpr int kLightNameCountOffset = 26;

// count pool references read with their strings (the count checked against
// what the stream has left).
XSTRINGS ReadStrings(VFS::ISTREAM& stream, int count) {
    XSTRINGS strings;
    // A zero or negative count gives an empty list and reads nothing from the stream.
    if (count <= 0)
        return strings;
    // Each reference takes 4 bytes. The check stands before Reserve so that a count from the file
    // is tested before memory is set aside for it.
    SCENE_RECORDS::CheckCount(stream, count, 4, "string count");
    strings.Reserve(count);
    for (int i = 0; i < count; ++i) strings.Add(VFS::STREAM::ReadString(stream));
    return strings;
}

// Writes the references alone, without a count: the caller's fixed bytes, written just before,
// must already hold the number of strings.
void WriteStrings(VFS::OSTREAM& stream, const XSTRINGS& strings) {
    for (const CORE::STRING& text : strings) {
        unsigned char index[4];
        CORE::StoreLE32(index, static_cast<std::uint32_t>(stream.WritePoolString(text)));
        stream.Write(index, 4);
    }
}

void StorePoolIndex(VFS::OSTREAM& stream, unsigned char* at, const CORE::STRING& text) {
    CORE::StoreLE32(at, static_cast<std::uint32_t>(stream.WritePoolString(text)));
}

XRSOUND* ReadSound(const GCPTR<VFS::ISTREAM>& stream) {
    // The unique_ptr owns the node until release(), so an exception from one of the reads frees
    // it.
    std::unique_ptr<XRSOUND> node(new XRSOUND(VFS::GetEntryName(*stream)));
    stream->ReadExactly(node->bytes, kSoundRecordSize);
    node->soundName = stream->ReadPoolString(CORE::LoadLEInt32(node->bytes + kSoundNameOffset));
    return node.release();
}

// The class written back is the one the entry reports (the factory's where
// the stream keeps none).
template <XREADERS::NAME_LITERAL CLASS>
XRFORCEFIELD* ReadForceField(const GCPTR<VFS::ISTREAM>& stream) {
    std::unique_ptr<XRFORCEFIELD> node(new XRFORCEFIELD(VFS::GetEntryName(*stream)));
    stream->ReadExactly(node->bytes, kForceFieldRecordSize);
    // The count is the last two bytes of the 19-byte record and is signed: 0xFFFF is -1, which
    // ReadStrings turns into an empty list.
    const auto count = static_cast<std::int16_t>(CORE::LoadLE16(node->bytes + kForceFieldCountOffset));
    node->strings = ReadStrings(*stream, count);
    node->className = VFS::GetEntryClass(*stream);
    if (node->className.IsEmpty())
        node->className = CLASS.value;
    return node.release();
}

// Reads both light records, so size must be one of the two light record sizes. The name reference
// at 22 to 25 lies within the shorter one too.
XRLIGHT* ReadLight(const GCPTR<VFS::ISTREAM>& stream, int size) {
    std::unique_ptr<XRLIGHT> node(new XRLIGHT(VFS::GetEntryName(*stream)));
    stream->ReadExactly(node->bytes, size);
    node->lightName = stream->ReadPoolString(CORE::LoadLEInt32(node->bytes + kLightNameOffset));
    // A 26-byte record ends before the name count. Its two count bytes stay zero in the node and
    // names stays empty, which is already the form of a version-10 light without names.
    if (size == kLight10RecordSize)
        node->names =
            ReadStrings(*stream, static_cast<int>(CORE::LoadLE16(node->bytes + kLightNameCountOffset)));
    return node.release();
}

XRLIGHT* ReadLight6(const GCPTR<VFS::ISTREAM>& stream) {
    return ReadLight(stream, kLight6RecordSize);
}

XRLIGHT* ReadLight10(const GCPTR<VFS::ISTREAM>& stream) {
    return ReadLight(stream, kLight10RecordSize);
}

XRDUMMY* ReadDummy(const GCPTR<VFS::ISTREAM>& stream) {
    std::unique_ptr<XRDUMMY> node(new XRDUMMY(VFS::GetEntryName(*stream)));
    stream->ReadExactly(&node->byte, 1);
    return node.release();
}

XRCAMERA* ReadCamera(const GCPTR<VFS::ISTREAM>& stream) {
    std::unique_ptr<XRCAMERA> node(new XRCAMERA(VFS::GetEntryName(*stream)));
    stream->ReadExactly(node->bytes, kCameraRecordSize);
    return node.release();
}

using XREADERS::XFACTORY;
using XRSOUND_FACTORY6 = XFACTORY<XRSOUND, "ROBJECT", "RSOUND6", false, &ReadSound>;
using XRPFF_PLANAR_GRAVITY6 =
    XFACTORY<XRFORCEFIELD, "ROBJECT", "RPFF_PLANAR_GRAVITY6", false, &ReadForceField<"RPFF_PLANAR_GRAVITY6">>;
using XRPFF_SPHERIC_GRAVITY6 = XFACTORY<XRFORCEFIELD, "ROBJECT", "RPFF_SPHERIC_GRAVITY6", false,
                                        &ReadForceField<"RPFF_SPHERIC_GRAVITY6">>;
using XRPFF_WIND6 = XFACTORY<XRFORCEFIELD, "ROBJECT", "RPFF_WIND6", false, &ReadForceField<"RPFF_WIND6">>;
using XRPFF_WINDAGE6 =
    XFACTORY<XRFORCEFIELD, "ROBJECT", "RPFF_WINDAGE6", false, &ReadForceField<"RPFF_WINDAGE6">>;
using XRPFF_LIFT6 = XFACTORY<XRFORCEFIELD, "ROBJECT", "RPFF_LIFT6", false, &ReadForceField<"RPFF_LIFT6">>;
using XRLIGHT_FACTORY6 = XFACTORY<XRLIGHT, "ROBJECT", "RLIGHT6", true, &ReadLight6>;
using XRLIGHT_FACTORY10 = XFACTORY<XRLIGHT, "ROBJECT", "RLIGHT10", false, &ReadLight10>;
using XRDUMMY_FACTORY6 = XFACTORY<XRDUMMY, "ROBJECT", "RDUMMY6", false, &ReadDummy>;
using XRCAMERA_FACTORY6 = XFACTORY<XRCAMERA, "ROBJECT", "RCAMERA6", false, &ReadCamera>;

WAKEUP<XRSOUND_FACTORY6, 0> soundFactory6;
WAKEUP<XRPFF_PLANAR_GRAVITY6, 0> planarGravityFactory6;
WAKEUP<XRPFF_SPHERIC_GRAVITY6, 0> sphericGravityFactory6;
WAKEUP<XRPFF_WIND6, 0> windFactory6;
WAKEUP<XRPFF_WINDAGE6, 0> windageFactory6;
WAKEUP<XRPFF_LIFT6, 0> liftFactory6;
WAKEUP<XRLIGHT_FACTORY6, 0> lightFactory6;
WAKEUP<XRLIGHT_FACTORY10, 0> lightFactory10;
WAKEUP<XRDUMMY_FACTORY6, 0> dummyFactory6;
WAKEUP<XRCAMERA_FACTORY6, 0> cameraFactory6;

}  // namespace

void XRSOUND::Write(const GCPTR<VFS::OSTREAM>& stream) {
    VFS::BeginRecord(*stream, "ROBJECT", "RSOUND6");
    unsigned char out[kSoundRecordSize];
    // The new index goes into a copy, so the node keeps its bytes and can be written again to
    // another stream.
    std::memcpy(out, bytes, sizeof out);
    StorePoolIndex(*stream, out + kSoundNameOffset, soundName);
    stream->Write(out, sizeof out);
}

void XRFORCEFIELD::Write(const GCPTR<VFS::OSTREAM>& stream) {
    VFS::BeginRecord(*stream, "ROBJECT", className);
    // The bytes go out as read, including the count at offset 17. Code that adds or removes
    // strings must update that count as well, or the list will not match it when read back.
    stream->Write(bytes, kForceFieldRecordSize);
    WriteStrings(*stream, strings);
}

void XRLIGHT::Write(const GCPTR<VFS::OSTREAM>& stream) {
    // Lights read from either record are written in the longer form.
    VFS::BeginRecord(*stream, "ROBJECT", "RLIGHT10");
    unsigned char out[kLight10RecordSize];
    std::memcpy(out, bytes, sizeof out);
    StorePoolIndex(*stream, out + kLightNameOffset, lightName);
    // Unlike the force fields, the count is taken from the list itself, low byte first: 300 names
    // are stored as 0x2C, 0x01. The field has 16 bits, so the list may hold at most 65,535 names.
    out[kLightNameCountOffset] = static_cast<unsigned char>(names.Count() & 0xFF);
    out[kLightNameCountOffset + 1] = static_cast<unsigned char>((names.Count() >> 8) & 0xFF);
    stream->Write(out, sizeof out);
    WriteStrings(*stream, names);
}

void XRDUMMY::Write(const GCPTR<VFS::OSTREAM>& stream) {
    VFS::BeginRecord(*stream, "ROBJECT", "RDUMMY6");
    stream->Write(&byte, 1);
}

void XRCAMERA::Write(const GCPTR<VFS::OSTREAM>& stream) {
    VFS::BeginRecord(*stream, "ROBJECT", "RCAMERA6");
    stream->Write(bytes, kCameraRecordSize);
}
