/*
 * Fills device geometrics from mesh files or from memory, and orders these sources against each
 * other. A file backlog first reads from the stream it was built with; TakeStream gives that
 * stream away, so later fills go through a cached stream, reopened by file name if needed and
 * moved to the saved position. The cached streams are shared by the file backlogs of a kind and
 * dropped on FREEHASH_EVENT. The skip methods use up the held stream instead, leaving it just past
 * the block for whoever else shares it.
 */
#include "render/device/geometry_backlog.h"

#include <algorithm>
#include <cstring>

#include "core/runtime/settings.h"
#include "core/runtime/wakeup.h"
#include "render/device/backlog_geometric.h"
#include "render/device/shared_vertex_buffers.h"
#include "render/device/vertex_format.h"
#include "render/records/record_names.h"
#include "render/records/record_reading.h"
#include "render/textures/texture_animation.h"
#include "vfs/streams/stream_records.h"
#include "vfs/vfs.h"

namespace RENDER {

namespace {

int& BacklogMode() {
    static int mode = 0;
    return mode;
}

struct CACHED_STREAM {
    GCPTR<VFS::ISTREAM> stream;
};

// One cached stream for RMESH10-12 blocks, one for RMESH13 blocks.
WAKEUP<CACHED_STREAM, 2> meshStream;
WAKEUP<CACHED_STREAM, 2> mesh13Stream;

// The index is the one given to TakeStream: 0 from the RMESH10-12 fill, 1 from the RMESH13 fill.
WAKEUP<CACHED_STREAM, 2>& Cache(int index) {
    return index == 0 ? meshStream : mesh13Stream;
}

// Releases both cached streams when the record caches are emptied.
class GBFR_CS : public subscriber2<REGISTRY::FREEHASH_EVENT> {
public:
    // Only the cache's reference is dropped; a fill in progress holds its own and can finish
    // reading.
    void OnEvent(REGISTRY::FREEHASH_EVENT*) override {
        for (int i = 0; i < 2; ++i) {
            if (Cache(i).Get() != nullptr)
                Cache(i)->stream.Release();
        }
    }
};
WAKEUP<GBFR_CS, 3> streamCacheReleaser;

bool ForceDynamic() {
    // The setting is read once, at the first call; changing it later has no effect in this run.
    static const bool force = CORE::GetBoolSetting("forcedynamic", 0) != 0;
    return force;
}

// Unsigned bytes, a prefix first.
int CompareNames(const CORE::STRING& a, const CORE::STRING& b) {
    // For "mesh" and "mesh2" the four common bytes are equal, so the lengths decide: 4 - 5 = -1
    // and "mesh" comes first. Case counts, so two spellings of one path are different names here.
    const int common = std::min(a.Length(), b.Length());
    const int order = std::memcmp(a.c_str(), b.c_str(), static_cast<std::size_t>(common));
    if (order != 0)
        return order;
    return a.Length() - b.Length();
}

// Moves the stream forward to position, rewinding first when it is past it.
void MoveTo(VFS::ISTREAM& stream, int position) {
    // From 200 to 500 this skips 300 bytes; from 500 to 200 it rewinds and skips 200 from the
    // start.
    const int here = stream.Tell();
    if (position < here) {
        stream.Rewind();
        stream.Skip(position);
    } else {
        stream.Skip(position - here);
    }
}

void SkipChecked(VFS::ISTREAM& stream, long long count, long long size, const char* what) {
    // Count and size are still 64-bit when checked; the check has to come before the product is
    // narrowed to int.
    SCENE_RECORDS::CheckCount(stream, count, size, what);
    stream.Skip(static_cast<int>(count * size));
}

}  // namespace

int GetBacklogMode() {
    return BacklogMode();
}

void SetBacklogMode(int mode) {
    BacklogMode() = mode;
}

DEVICE_BLOCK_HEADER ReadDeviceBlockHeader(VFS::ISTREAM& stream) {
    // The block is unpacked by offset because the struct has wider fields than the file: 40 format
    // bytes, one byte each at 40 and 41, and a little-endian count at 42, 46 bytes in all.
    unsigned char bytes[DEVICE_BLOCK_HEADER::kSize];
    stream.ReadExactly(bytes, sizeof(bytes));
    DEVICE_BLOCK_HEADER header;
    std::memcpy(header.format.bytes, bytes, sizeof(header.format.bytes));
    header.dynamic = bytes[40];
    header.extraWords = bytes[41];
    header.count = CORE::LoadLEInt32(bytes + 42);
    return header;
}

// ---- file backlogs ----

GEOMETRIC_BACKLOG_FILE::GEOMETRIC_BACKLOG_FILE(const GCPTR<VFS::ISTREAM>& stream)
    : stream_(stream), fileName_(stream->GetFullName()), position_(stream->Tell()) {}

GCPTR<VFS::ISTREAM> GEOMETRIC_BACKLOG_FILE::TakeStream(int cacheIndex) {
    // The held stream is returned without being moved, so nobody may read from it between the
    // constructor, which noted the position, and the first fill.
    if (stream_ != nullptr)
        return std::move(stream_);
    WAKEUP<CACHED_STREAM, 2>& cache = Cache(cacheIndex);
    GCPTR<VFS::ISTREAM> stream = cache.Get() != nullptr ? cache->stream : nullptr;
    // One stream is cached per kind, so loads that alternate between two files reopen a file each
    // time.
    if (stream == nullptr || CompareNames(stream->GetFullName(), fileName_) != 0) {
        stream = VFS::OpenInputStream(fileName_);
        if (cache.Get() != nullptr)
            cache->stream = stream;
    }
    // A cached stream stands wherever the previous load left it.
    MoveTo(*stream, position_);
    return stream;
}

// Within one file, loading in this order lets MoveTo skip forward without rewinding. The address
// settles ties between backlogs of the same block.
bool GEOMETRIC_BACKLOG_FILE::PrecedesFile(const GEOMETRIC_BACKLOG_FILE& other) const {
    const int names = CompareNames(fileName_, other.fileName_);
    if (names != 0)
        return names < 0;
    if (position_ != other.position_)
        return position_ < other.position_;
    return this < &other;
}

void GEOMETRIC_BACKLOG_FILE_RMESH::Fill(BGEOMETRIC* geometric) {
    GCPTR<VFS::ISTREAM> stream = TakeStream(0);
    ReadDeviceBlock(geometric, *stream);
}

void GEOMETRIC_BACKLOG_FILE_RMESH::ReadDeviceBlock(BGEOMETRIC* geometric, VFS::ISTREAM& stream) {
    const DEVICE_BLOCK_HEADER header = ReadDeviceBlockHeader(stream);
    // The current description is copied and only its format replaced, so its other fields survive.
    GEOMETRIC_DESCRIPTION description = geometric->GetDescription();
    description.format = header.format;
    geometric->SetDescription(description);
    const int dynamic = ForceDynamic() || header.dynamic != 0;
    const int stride = header.format.GetStride();
    // Each buffer entry takes at least 8 bytes, its content type and vertex count, which gives the
    // count a lower bound in bytes to be checked against.
    SCENE_RECORDS::CheckCount(stream, header.count, 8, "buffer count");
    for (int i = 0; i < header.count; ++i) {
        const int contentType = SCENE_RECORDS::ReadInt32(stream);
        const int count = SCENE_RECORDS::ReadInt32(stream);
        SCENE_RECORDS::CheckStride(stream, stride, count);
        SCENE_RECORDS::CheckCount(stream, count, stride + (header.extraWords ? 4 : 0), "vertex count");
        GCPTR<VERTEX_BUFFER4> buffer =
            geometric->CreateVertexBuffer(contentType, header.format, count, 1, dynamic ? 0 : 1);
        // The extra words, 4 bytes per vertex, lie between the entry's two numbers and its
        // vertices; they are passed over, not stored.
        if (header.extraWords)
            stream.Skip(count * 4);
        // The read below writes count * stride bytes into the locked memory, for example 3200 for
        // 100 vertices of stride 32, so the capacity must match exactly.
        if (buffer == nullptr || buffer->GetCapacity() != count)
            SCENE_RECORDS::RaiseBadRecord(stream, "vertex buffer does not hold the vertex count");
        void* data = buffer->Lock(1);
        if (data == nullptr) {
            // The vertices are skipped even though they cannot be stored; otherwise the next
            // entry's numbers would be read from the middle of them.
            stream.Skip(count * stride);
            continue;
        }
        // Unlocks at the end of each pass, and also if ReadExactly throws.
        struct UNLOCK {
            VERTEX_BUFFER4& buffer;
            ~UNLOCK() { buffer.Unlock(); }
        } unlock{*buffer};
        stream.ReadExactly(data, count * stride);
    }
}

// Works only while the stream is held; after a load or an earlier skip it does nothing. It must
// follow the same layout as ReadDeviceBlock: 10 vertices of stride 32 with extra words are 10 * 36
// = 360 bytes.
void GEOMETRIC_BACKLOG_FILE_RMESH::SkipDeviceBlock() {
    GCPTR<VFS::ISTREAM> stream = std::move(stream_);
    if (stream == nullptr)
        return;
    const DEVICE_BLOCK_HEADER header = ReadDeviceBlockHeader(*stream);
    const int stride = header.format.GetStride();
    SCENE_RECORDS::CheckCount(*stream, header.count, 8, "buffer count");
    for (int i = 0; i < header.count; ++i) {
        SCENE_RECORDS::ReadInt32(*stream);
        const int count = SCENE_RECORDS::ReadInt32(*stream);
        SCENE_RECORDS::CheckStride(*stream, stride, count);
        SkipChecked(*stream, count, stride + (header.extraWords ? 4 : 0), "vertex count");
    }
}

bool GEOMETRIC_BACKLOG_FILE::PrecedesBacklog(const BACKLOG& other, int flag) const {
    // Against RMESH10-12 file backlogs by file and position; after the
    // in-memory kinds; any other kind decides itself.
    if (auto* file = dynamic_cast<const GEOMETRIC_BACKLOG_FILE_RMESH*>(&other))
        return PrecedesFile(*file);
    if (dynamic_cast<const GEOMETRIC_BACKLOG_DEPRECATED_DATA*>(&other) ||
        dynamic_cast<const GEOMETRIC_BACKLOG_GEOMDATA*>(&other))
        return false;
    // Flag 1 marks a question already passed on, which keeps two kinds from asking each other
    // forever. Two RMESH13 backlogs match none of the casts above: the first asks the second with
    // flag 1, the second answers by address, and the first reverses that answer.
    if (flag == 0)
        return !other.Precedes(*this, 1);
    return this < &other;
}

bool GEOMETRIC_BACKLOG_FILE_RMESH::Precedes(const BACKLOG& other, int flag) const {
    return PrecedesBacklog(other, flag);
}

GEOMETRIC_BACKLOG_FILE_RMESH13::GEOMETRIC_BACKLOG_FILE_RMESH13(const GCPTR<VFS::ISTREAM>& stream,
                                                               const CORE::STRING& prefix)
    : GEOMETRIC_BACKLOG_FILE(stream), prefix_(prefix) {}

// Reads no vertices itself: it describes which segments to draw and from which shared store.
void GEOMETRIC_BACKLOG_FILE_RMESH13::Fill(BGEOMETRIC* geometric) {
    GCPTR<VFS::ISTREAM> stream = TakeStream(1);
    const DEVICE_BLOCK_HEADER header = ReadDeviceBlockHeader(*stream);
    GEOMETRIC_DESCRIPTION description = geometric->GetDescription();
    description.format = header.format;
    const CORE::STRING folder = VFS::STREAM::GetName(*stream);
    // Without a prefix the object file's own folder names the store.
    description.storageName = prefix_.IsEmpty() ? folder : ResolveRecordName(folder, prefix_);
    // A format without a file key is refused with the record, in every mode.
    GetVertexBufferContentKey(description.storageName, header.format, stream->GetFullName().c_str());
    SCENE_RECORDS::CheckCount(*stream, header.count, sizeof(VERTEX_SEGMENT), "segment count");
    // The copied description may still hold segments of an earlier fill, which would then be
    // listed twice.
    description.segments.Clear();
    for (int i = 0; i < header.count; ++i) {
        VERTEX_SEGMENT segment;
        segment.contentType = SCENE_RECORDS::ReadInt32(*stream);
        segment.firstVertex = SCENE_RECORDS::ReadInt32(*stream);
        segment.vertexCount = SCENE_RECORDS::ReadInt32(*stream);
        description.segments.Add(segment);
    }
    // In backlog mode the buffer stays null, so this fill does not fetch it; the storage name is
    // kept for finding it later.
    description.sharedBuffer = GetBacklogMode() == 0
                                   ? VB_HASH::GetSharedVertexBuffer(header.format, description.storageName)
                                   : nullptr;
    // Set only after all reads, so a read that throws leaves the geometric's old description in
    // place.
    geometric->SetDescription(description);
}

void GEOMETRIC_BACKLOG_FILE_RMESH13::SkipSegmentBlock() {
    GCPTR<VFS::ISTREAM> stream = std::move(stream_);
    if (stream == nullptr)
        return;
    const DEVICE_BLOCK_HEADER header = ReadDeviceBlockHeader(*stream);
    // Five segments, for instance, take 5 * 12 = 60 bytes after the 46-byte header.
    SkipChecked(*stream, header.count, sizeof(VERTEX_SEGMENT), "segment count");
}

bool GEOMETRIC_BACKLOG_FILE_RMESH13::Precedes(const BACKLOG& other, int flag) const {
    return PrecedesBacklog(other, flag);
}

// ---- in-memory backlogs ----

BLEND_MATERIAL::BLEND_MATERIAL(const BLEND_MATERIAL& other)
    : texture(TEXTURE_ANIMATION::Clone(other.texture)),
      entries(other.entries),
      coordinates(other.coordinates) {}

BLEND_MATERIAL& BLEND_MATERIAL::operator=(const BLEND_MATERIAL& other) {
    if (this != &other) {
        // The texture is owned, so it is cloned, not shared. Cloning before the delete keeps the
        // old texture if Clone throws.
        TEXTURE_ANIMATION* copy = TEXTURE_ANIMATION::Clone(other.texture);
        delete texture;
        texture = copy;
        entries = other.entries;
        coordinates = other.coordinates;
    }
    return *this;
}

BLEND_MATERIAL::~BLEND_MATERIAL() {
    delete texture;
}

bool GEOMETRIC_BACKLOG_DEPRECATED_DATA::Precedes(const BACKLOG& other, int flag) const {
    return BACKLOG::Precedes(other, flag);
}

GEOMETRIC_BACKLOG_GEOMDATA::GEOMETRIC_BACKLOG_GEOMDATA(const VERTEX_FORMAT& format,
                                                       const CORE::ARRAY<MESH_TRIANGLE>& triangles,
                                                       const CORE::ARRAY<std::uint8_t>& vertices)
    : format_(format), triangles_(triangles), vertices_(vertices) {}

// Writes three whole vertices per triangle, repeating shared ones: two triangles over 4 stored
// vertices give 6 in the buffer.
void GEOMETRIC_BACKLOG_GEOMDATA::Fill(BGEOMETRIC* geometric) {
    const int stride = format_.GetStride();
    const int count = 3 * triangles_.Count();
    GCPTR<VERTEX_BUFFER4> buffer =
        geometric->CreateVertexBuffer(PRIMITIVE_TRIANGLE_LIST, format_, count, 1, 1);
    if (buffer == nullptr)
        return;
    auto* out = static_cast<std::uint8_t*>(buffer->Lock(1));
    if (out == nullptr)
        return;
    // A zero stride would divide by zero, so it counts as no vertices. An incomplete vertex at the
    // end is not counted: 100 bytes of stride 24 give 4.
    const int vertexCount = stride > 0 ? vertices_.Count() / stride : 0;
    for (const MESH_TRIANGLE& triangle : triangles_) {
        for (std::uint32_t index : triangle.v) {
            // Indices were checked when read; a stray one writes a zero vertex.
            if (index < static_cast<std::uint32_t>(vertexCount))
                std::memcpy(out, vertices_.begin() + index * stride, static_cast<std::size_t>(stride));
            else
                std::memset(out, 0, static_cast<std::size_t>(stride));
            out += stride;
        }
    }
    buffer->Unlock();
}

bool GEOMETRIC_BACKLOG_GEOMDATA::Precedes(const BACKLOG& other, int flag) const {
    return BACKLOG::Precedes(other, flag);
}

GCPTR<GEOMETRIC> GEOMETRIC_BACKLOG_GEOMDATA::LoadGeometry(const VERTEX_FORMAT& format,
                                                          const CORE::ARRAY<MESH_TRIANGLE>& triangles,
                                                          const CORE::ARRAY<std::uint8_t>& vertices) {
    // The 1 makes the constructor fill the geometric before it returns. Without a renderer the
    // source is kept, and the first use that finds one fills it.
    return GCPTR<GEOMETRIC>(new GEOMETRIC(new GEOMETRIC_BACKLOG_GEOMDATA(format, triangles, vertices), 1));
}

}  // namespace RENDER
