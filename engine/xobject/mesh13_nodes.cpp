/*
 * Reads and writes the mesh record as bounds, an optional buffer name and a list of geometries,
 * each with a shader, a compiled mesh and vertex segments. The vertex bytes travel apart from the
 * record: a geometry read from the stream brings only its segments and buffer format, and the mesh
 * then fetches the buffer from the store, which hands the same object to geometries with the same
 * path. On writing, a geometry saves its buffer beside the output before it writes its own segment
 * block. Folder, buffer name and format together make the path, so all three must be known before
 * a fetch or save.
 */
#include "xobject/mesh13_nodes.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "core/containers/string_hash.h"
#include "core/runtime/wakeup.h"
#include "render/device/geometry_backlog.h"
#include "render/device/vertex_format.h"
#include "render/records/record_names.h"
#include "render/records/record_reading.h"
#include "vfs/open_flags.h"
#include "vfs/streams/stream_records.h"
#include "vfs/vfs.h"
#include "xobject/reader_factory.h"
#include "xobject/reader_host.h"

using namespace SCENE_RECORDS;

namespace {

// Fewest bytes a geometry can take: shader header, compiled block, extra word count and device
// block header. The geometry count is checked against it before memory is reserved.
constexpr int kMinimumGeometrySize = 24 + 76 + 4 + RENDER::DEVICE_BLOCK_HEADER::kSize;

// Buffers by file path, with the number of files read. An entry stays for the life of the store,
// so its buffer does too.
struct STORE {
    CORE::STRING_HASH<GCPTR<XVERTEX_BUFFER4>, 10> buffers;
    int loads = 0;
};

// Users test Get() for null first. Without a store, Get below still works but reads the file on
// each call and counts nothing.
WAKEUP<STORE, 0> store;

// The folder and buffer name joined; the name may not leave the folder.
CORE::STRING BufferPrefix(const CORE::STRING& folder, const CORE::STRING& bufferName) {
    return bufferName.IsEmpty() ? folder : ResolveRecordName(folder, bufferName);
}

XRMESH4* ReadMesh13(const GCPTR<VFS::ISTREAM>& stream) {
    return XRMESH4::Read(VFS::GetEntryName(*stream), stream);
}

using XRMESH4_FACTORY13 = XREADERS::XFACTORY<XRMESH4, "ROBJECT", "RMESH13", false, &ReadMesh13>;
WAKEUP<XRMESH4_FACTORY13, 0> mesh4Factory13;

}  // namespace

namespace X_VB_STORAGE {

// Geometries that get the same path share one object, so a change to its vertices shows in all of
// them. The entry is inserted only after the read has succeeded, so an exception leaves the store
// as it was.
GCPTR<XVERTEX_BUFFER4> Get(const CORE::STRING& folder, const CORE::STRING& bufferName,
                           const RENDER::VERTEX_FORMAT& format) {
    const CORE::STRING path = RENDER::GetVertexBufferContentKey(BufferPrefix(folder, bufferName), format,
                                                                (folder + bufferName).c_str());
    if (store.Get() != nullptr) {
        if (GCPTR<XVERTEX_BUFFER4>* held = store->buffers.Find(path))
            return *held;
    }
    GCPTR<VFS::ISTREAM> stream = VFS::OpenInputStream(path);
    GCPTR<XVERTEX_BUFFER4> buffer(XVERTEX_BUFFER4::Read(*stream));
    if (store.Get() != nullptr) {
        ++store->loads;
        store->buffers.Insert(path, buffer);
    }
    return buffer;
}

int LoadCount() {
    return store.Get() != nullptr ? store->loads : 0;
}

}  // namespace X_VB_STORAGE

// The unique_ptr frees the half-read buffer when a read or check throws.
XVERTEX_BUFFER4* XVERTEX_BUFFER4::Read(VFS::ISTREAM& stream) {
    std::unique_ptr<XVERTEX_BUFFER4> buffer(new XVERTEX_BUFFER4);
    stream.ReadExactly(buffer->format.bytes, sizeof buffer->format.bytes);
    // Taken as unsigned into 64 bits, so 0xFFFFFFFF becomes 4294967295 and meets the count check
    // as a huge number, not as -1.
    const long long count = static_cast<std::uint32_t>(ReadInt32(stream));
    const int stride = buffer->format.GetStride();
    // The stride comes from the file's own format, so it is checked before it serves as the
    // element size and in the multiplication below.
    CheckStride(stream, stride, count);
    CheckCount(stream, count, stride, "vertex count");
    buffer->vertexCount = static_cast<int>(count);
    buffer->vertices.Resize(buffer->vertexCount * stride);
    if (!buffer->vertices.IsEmpty())
        stream.ReadExactly(buffer->vertices.begin(), buffer->vertices.Count());
    return buffer.release();
}

void XVERTEX_BUFFER4::Save(const CORE::STRING& folder, const CORE::STRING& bufferName) {
    const CORE::STRING prefix = BufferPrefix(folder, bufferName);
    // Geometries sharing a buffer each call Save, and this keeps one mesh from writing the file
    // once per geometry. Only the last prefix is remembered: saving to A, B and A again writes
    // three times.
    if (!lastSavePrefix.IsEmpty() && prefix.CompareNoCase(lastSavePrefix.c_str()) == 0)
        return;
    const CORE::STRING path = RENDER::GetVertexBufferContentKey(prefix, format, prefix.c_str());
    GCPTR<VFS::OSTREAM> stream = VFS::OpenOutputStream(path, VFS::COMPRESSED | VFS::CREATE_PATH);
    stream->Write(format.bytes, sizeof format.bytes);
    WriteUInt32(*stream, static_cast<std::uint32_t>(vertexCount));
    if (!vertices.IsEmpty())
        stream->Write(vertices.begin(), vertices.Count());
    stream->Close();
    // Set only after Close, so a save that throws is tried again by the next call.
    lastSavePrefix = prefix;
}

XGEOMETRIC4* XGEOMETRIC4::Read(const GCPTR<VFS::ISTREAM>& stream) {
    std::unique_ptr<XGEOMETRIC4> geometry(new XGEOMETRIC4);
    geometry->shader = ReadShaderWithHeader(stream);
    geometry->compiled.Read(*stream);
    const RENDER::DEVICE_BLOCK_HEADER block = RENDER::ReadDeviceBlockHeader(*stream);
    // This format describes the shared buffer and goes into its file key; the compiled mesh keeps
    // a format of its own.
    geometry->bufferFormat = block.format;
    // A segment is three 32-bit values, 12 bytes.
    CheckCount(*stream, block.count, 12, "segment count");
    geometry->segments.Resize(block.count);
    for (XVERTEX_SEGMENT& segment : geometry->segments) {
        segment.contentType = ReadInt32(*stream);
        segment.firstVertex = ReadInt32(*stream);
        segment.vertexCount = ReadInt32(*stream);
    }
    return geometry.release();
}

void XGEOMETRIC4::Write(VFS::OSTREAM& stream, const CORE::STRING& bufferName) const {
    WriteShaderWithHeader(stream, *shader);
    compiled.Write(stream);
    // Mirrors XRMESH4::Read, which asks for no file when the segments are all empty. The buffer
    // goes to a stream of its own, so the record's bytes stay in sequence.
    if (UsesBuffer() && buffer.Get() != nullptr)
        buffer->Save(GetOutputFolder(stream), bufferName);
    WriteBufferBlock(stream, bufferFormat, static_cast<std::uint32_t>(segments.Count()));
    for (const XVERTEX_SEGMENT& segment : segments) {
        WriteUInt32(stream, static_cast<std::uint32_t>(segment.contentType));
        WriteUInt32(stream, static_cast<std::uint32_t>(segment.firstVertex));
        WriteUInt32(stream, static_cast<std::uint32_t>(segment.vertexCount));
    }
    ReaderHost().AddCost(ReaderHost().settings.geometryCost);
}

bool XGEOMETRIC4::UsesBuffer() const {
    for (const XVERTEX_SEGMENT& segment : segments)
        if (segment.vertexCount != 0)
            return true;
    return false;
}

// A single list segment of 3000 vertices is 1000 triangles and costs one costPerThousandPrimitives
// plus the fixed geometryCost.
float XGEOMETRIC4::GetCost(const CORE::STRING& owner) const {
    const XREADER_SETTINGS& settings = ReaderHost().settings;
    long long primitives = 0;
    for (const XVERTEX_SEGMENT& segment : segments)
        primitives += PrimitivesOf(segment.contentType, segment.vertexCount, owner);
    return static_cast<float>(primitives) * 0.001f * settings.costPerThousandPrimitives +
           settings.geometryCost;
}

XRMESH4* XRMESH4::Read(const CORE::STRING& name, const GCPTR<VFS::ISTREAM>& stream) {
    std::unique_ptr<XRMESH4> mesh(new XRMESH4(name));
    mesh->boxMin = ReadVector(*stream);
    mesh->boxMax = ReadVector(*stream);
    mesh->radius = ReadFloat(*stream);
    int count = ReadInt32(*stream);
    // A negative number here is a marker, not a count: the buffer name and then the real count
    // follow. The values -1, name, 3 mean three geometries with a named buffer.
    if (count < 0) {
        mesh->vertexBufferName = VFS::STREAM::ReadString(*stream);
        count = ReadInt32(*stream);
    }
    CheckCount(*stream, count, kMinimumGeometrySize, "geometry count");
    const CORE::STRING folder = VFS::STREAM::GetName(*stream);
    mesh->geometries.Reserve(count);
    for (int i = 0; i < count; ++i) {
        GCPTR<XGEOMETRIC4> geometry(XGEOMETRIC4::Read(stream));
        // A geometry that draws nothing from its buffer needs no buffer file.
        if (geometry->UsesBuffer())
            geometry->buffer = X_VB_STORAGE::Get(folder, mesh->vertexBufferName, geometry->bufferFormat);
        mesh->geometries.Add(std::move(geometry));
    }
    // Has to run after the loop, since it takes the bounds from the finished geometries.
    mesh->UpdateBounds();
    ReaderHost().EndRecord(0);
    return mesh.release();
}

void XRMESH4::UpdateBounds() {
    BoundsOf(geometries, boxMin, boxMax, radius);
}

void XRMESH4::Write(const GCPTR<VFS::OSTREAM>& stream) {
    VFS::BeginRecord(*stream, "ROBJECT", "RMESH13");
    WriteBody(stream);
}

void XRMESH4::WriteBody(const GCPTR<VFS::OSTREAM>& stream) {
    WriteFloats(*stream, &boxMin.x, 3);
    WriteFloats(*stream, &boxMax.x, 3);
    WriteFloats(*stream, &radius, 1);
    if (!vertexBufferName.IsEmpty()) {
        // Reads back as -1, the marker that a name follows. Without a name the count comes at
        // once, so the name must not be written without the marker.
        WriteUInt32(*stream, 0xFFFFFFFFu);
        WriteUInt32(*stream, static_cast<std::uint32_t>(stream->WritePoolString(vertexBufferName)));
    }
    WriteUInt32(*stream, static_cast<std::uint32_t>(geometries.Count()));
    for (const GCPTR<XGEOMETRIC4>& geometry : geometries) geometry->Write(*stream, vertexBufferName);
}

XROBJECT* XRMESH4::Clone() const {
    std::unique_ptr<XRMESH4> copy(new XRMESH4(*this));
    // The copy constructor leaves both meshes pointing at the same geometries, so each is replaced
    // by its own clone. Shaders and buffers stay shared, and with them lastSavePrefix: a clone
    // saved to the same prefix does not write the file again.
    for (GCPTR<XGEOMETRIC4>& geometry : copy->geometries) geometry = geometry->Clone();
    return copy.release();
}

float XRMESH4::GetCost() const {
    float cost = 0.0f;
    for (const GCPTR<XGEOMETRIC4>& geometry : geometries) cost += geometry->GetCost(name);
    return cost;
}
