/*
 * Converts older meshes to geometries with packed vertex buffers, reads skinned meshes already in
 * that form, and writes both kinds. A mesh owns its geometries, and a geometry owns buffers that
 * point back to it, so that an edit to a buffer can discard the geometry's compiled data. Older
 * vertices pass through a format built from the attributes they have and are packed one by one
 * into the buffers. Writing first compiles the geometries and recomputes the bounds, then puts out
 * the record. The bones of a skinned mesh live in a companion file whose name is the mesh's full
 * name plus "_INF".
 */
#include "xobject/mesh12_nodes.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include "core/base/byte_order.h"
#include "core/runtime/exception.h"
#include "core/runtime/wakeup.h"
#include "render/device/geometry_backlog.h"
#include "render/device/vertex_format.h"
#include "render/records/record_reading.h"
#include "vfs/open_flags.h"
#include "vfs/streams/stream_records.h"
#include "vfs/vfs.h"
#include "xobject/reader_factory.h"
#include "xobject/reader_host.h"

using namespace SCENE_RECORDS;

namespace {

// Lower bound for the bytes of one skinned geometry, used to refuse an impossible geometry count
// before space is reserved for it.
constexpr int kMinimumSkinGeometrySize = 24 + 4 + 76 + 4 + RENDER::DEVICE_BLOCK_HEADER::kSize;

// One element of format A: where it comes from in an older vertex.
struct ELEMENT {
    int group;
    int type;
    int size;
};

// Byte 0 of the format is the running vertex size: the new element starts at the current size,
// which then grows by the element. The order of calls therefore fixes the layout.
void AddElement(RENDER::VERTEX_FORMAT& format, const ELEMENT& element) {
    format.SetGroup(element.group, format.bytes[0], element.type);
    format.bytes[0] = static_cast<std::uint8_t>(format.bytes[0] + element.size);
}

RENDER::VERTEX_FORMAT FormatOf(const XMATGEOM2& older) {
    RENDER::VERTEX_FORMAT format;
    // The position takes the first 12 bytes of a vertex. With a normal and texture0 added, the
    // normal lies at 12, texture0 at 24, and the vertex ends up 32 bytes long.
    format.bytes[0] = 12;
    if (older.hasB0)
        AddElement(format, {RENDER::VF_B0, 5, 16});
    if (older.hasB1)
        AddElement(format, {RENDER::VF_B1, 4, 4});
    if (older.hasNormal)
        AddElement(format, {RENDER::VF_N, 2, 12});
    if (older.hasColor0)
        AddElement(format, {RENDER::VF_C0, 3, 4});
    if (older.hasTexture0)
        AddElement(format, {RENDER::VF_T0, 1, 8});
    if (older.hasTexture1)
        AddElement(format, {RENDER::VF_T1, 1, 8});
    // This one flag stands for two vectors, t2 and a, so it adds 24 bytes.
    if (older.hasA) {
        AddElement(format, {RENDER::VF_T2, 2, 12});
        AddElement(format, {RENDER::VF_A, 2, 12});
    }
    return format;
}

// Goes through the bit pattern so that the floats are stored little-endian whatever the byte order
// of the machine.
void PutFloats(std::uint8_t* to, const float* from, int count) {
    for (int i = 0; i < count; ++i) {
        std::uint32_t bits;
        std::memcpy(&bits, &from[i], 4);
        CORE::StoreLE32(to + 4 * i, bits);
    }
}

// The older vertex in format A.
void PutVertex(std::uint8_t* to, const XMATGEOM2::XVERTEX2& v, const RENDER::VERTEX_FORMAT& format) {
    // A group whose first byte is 0 is absent and gives null, so its attribute is skipped;
    // otherwise the next byte holds its offset in the vertex. The format alone decides what is
    // written, not the flags of the older geometry.
    auto at = [&](int group) -> std::uint8_t* {
        return format.bytes[group] != 0 ? to + format.bytes[group + 1] : nullptr;
    };
    PutFloats(to, v.position, 3);
    if (std::uint8_t* p = at(RENDER::VF_B0))
        PutFloats(p, v.b0, 4);
    if (std::uint8_t* p = at(RENDER::VF_B1))
        std::memcpy(p, v.b1, 4);
    if (std::uint8_t* p = at(RENDER::VF_N))
        PutFloats(p, v.normal, 3);
    if (std::uint8_t* p = at(RENDER::VF_C0))
        CORE::StoreLE32(p, v.color0);
    if (std::uint8_t* p = at(RENDER::VF_T0))
        PutFloats(p, v.texture0, 2);
    if (std::uint8_t* p = at(RENDER::VF_T1))
        PutFloats(p, v.texture1, 2);
    if (std::uint8_t* p = at(RENDER::VF_T2))
        PutFloats(p, v.t2, 3);
    if (std::uint8_t* p = at(RENDER::VF_A))
        PutFloats(p, v.a, 3);
}

// A default material keeping the old material's flag byte.
GCPTR<XSHADER> ReplacementMaterial(const XSHADER* old) {
    GCPTR<XSHADER_STANDARD> fresh(new XSHADER_STANDARD);
    // The cast gives null for a missing material as well as for one of another kind, and the
    // default flag then stays.
    if (const auto* standard = dynamic_cast<const XSHADER_STANDARD*>(old))
        fresh->material.tail.flag = standard->material.tail.flag;
    return fresh;
}

// Steps through the three-byte groups after the position; a nonzero first byte marks a group as
// present.
bool ListsAttributes(const RENDER::VERTEX_FORMAT& format) {
    for (int group = RENDER::VF_B0; group <= RENDER::VF_A; group += 3)
        if (format.bytes[group] != 0)
            return true;
    return false;
}

void ReadSkinList(VFS::ISTREAM& stream, XSHADER_SKIN_STANDARD& shader) {
    // Widening through unsigned turns a stored -1 into 4294967295, which the check can compare
    // with the bytes left, instead of a negative size.
    const long long count = static_cast<std::uint32_t>(ReadInt32(stream));
    CheckCount(stream, count, 16, "skin entry count");
    shader.skins.Resize(static_cast<int>(count));
    for (XSHADER_SKIN_STANDARD::XSKIN& skin : shader.skins)
        for (std::int32_t& value : skin.values) value = ReadInt32(stream);
    // Needs a second pass: the file holds the fixed values of all skins first, and only then the
    // element count and elements of each skin in turn.
    for (XSHADER_SKIN_STANDARD::XSKIN& skin : shader.skins) {
        const long long elements = static_cast<std::uint32_t>(ReadInt32(stream));
        CheckCount(stream, elements, 4, "skin element count");
        skin.elements.Resize(static_cast<int>(elements));
        for (std::int32_t& element : skin.elements) element = ReadInt32(stream);
    }
}

XRSKINMESH* ReadSkinnedMesh(const GCPTR<VFS::ISTREAM>& stream) {
    return XRSKINMESH::Read(stream);
}

using XRSKINMESH_FACTORY = XREADERS::XFACTORY<XRSKINMESH, "ROBJECT", "RSKINMESH", false, &ReadSkinnedMesh>;
WAKEUP<XRSKINMESH_FACTORY, 0> skinnedMeshFactory;

void WriteCurrentMesh(const XRMESH2& older, const GCPTR<VFS::OSTREAM>& stream) {
    if (older.skinned)
        WriteAsSkinnedMesh(older, stream);
    else
        WriteAsMesh12(older, stream);
}

// Exists only for its initializer, which installs the writer for older meshes during static
// initialization.
[[maybe_unused]] const bool registered = [] {
    CurrentMeshWriter() = &WriteCurrentMesh;
    return true;
}();

}  // namespace

// ---- XVERTEX_BUFFER2 ----

std::uint8_t* XVERTEX_BUFFER2::LockForWrite() {
    // An empty buffer gives null and is not marked as locked, so callers must test the pointer
    // unless they know the count is above zero.
    if (vertexCount == 0)
        return nullptr;
    writeLocked = 1;
    return vertices.begin();
}

// Ending a write makes the owner's compiled data stale, so it is discarded here unless keep is
// set. Code that fills a buffer without invalidating that data sets keep around the lock and
// clears it afterwards.
void XVERTEX_BUFFER2::Unlock() {
    writeLocked = 0;
    if (!keep && owner != nullptr)
        owner->DiscardCompiled();
}

const std::uint8_t* XVERTEX_BUFFER2::LockForRead() {
    if (vertexCount == 0)
        return nullptr;
    readLocked = 1;
    return vertices.begin();
}

XVERTEX_BUFFER2* XVERTEX_BUFFER2::Clone(XGEOMETRIC2* newOwner) const {
    auto* copy = new XVERTEX_BUFFER2(*this);
    // Without the new owner, unlocking the copy would discard the compiled data of the geometry it
    // was cloned from.
    copy->owner = newOwner;
    return copy;
}

// ---- XGEOMETRIC2 ----

XGEOMETRIC2* XGEOMETRIC2::FromOlder(const XMATGEOM2& older, int keep) {
    std::unique_ptr<XGEOMETRIC2> geometry(new XGEOMETRIC2);
    if (ReaderHost().settings.ignoreMaterials) {
        geometry->shader = ReplacementMaterial(older.shader.Get());
    } else {
        geometry->shader = older.shader;
        geometry->bufferFormat = FormatOf(older);
    }
    if (keep)
        geometry->compiled.format = geometry->bufferFormat;
    // The buffer format must be final by now, since it sets the size and layout of each buffer.
    // Triangles come first, then the strips in their order; empty lists add no buffer.
    geometry->FillBuffer(older.triangles, RENDER::PRIMITIVE_TRIANGLE_LIST);
    for (const XMATGEOM2::XSTRIP2& strip : older.strips)
        geometry->FillBuffer(strip.vertices, strip.contentType);
    return geometry.release();
}

GCPTR<XVERTEX_BUFFER2> XGEOMETRIC2::CreateBuffer(int contentType, int count) {
    GCPTR<XVERTEX_BUFFER2> buffer(new XVERTEX_BUFFER2);
    buffer->contentType = contentType;
    buffer->vertexCount = count;
    // The stride is taken from bufferFormat at this moment; a later change of the format would not
    // resize the buffer.
    buffer->vertices.Resize(count * bufferFormat.GetStride());
    buffer->owner = this;
    return buffer;
}

void XGEOMETRIC2::FillBuffer(const CORE::ARRAY<XMATGEOM2::XVERTEX2>& source, int contentType) {
    if (source.IsEmpty())
        return;
    GCPTR<XVERTEX_BUFFER2> buffer = CreateBuffer(contentType, source.Count());
    buffer->keep = 1;
    std::uint8_t* to = buffer->LockForWrite();
    const int stride = bufferFormat.GetStride();
    for (int i = 0; i < source.Count(); ++i) PutVertex(to + i * stride, source[i], bufferFormat);
    buffer->Unlock();
    buffer->keep = 0;
    buffers.Add(std::move(buffer));
}

XGEOMETRIC2* XGEOMETRIC2::ReadCompiled(const GCPTR<VFS::ISTREAM>& stream, std::int32_t& keepAttributes,
                                       std::int32_t& dynamic) {
    std::unique_ptr<XGEOMETRIC2> geometry(new XGEOMETRIC2);
    geometry->compiledFlag = 1;
    geometry->shader = ReadShaderWithHeader(stream);
    // The skin list that follows in the file is stored in the material itself, so any other kind
    // of material is refused.
    auto* skinned = dynamic_cast<XSHADER_SKIN_STANDARD*>(geometry->shader.Get());
    if (skinned == nullptr)
        RaiseBadRecord(*stream, "skinned mesh geometry without a skinned material");
    ReadSkinList(*stream, *skinned);
    geometry->compiled.Read(*stream);
    // Only ever raised, never cleared, so one geometry that lists attributes sets it for the whole
    // mesh.
    if (ListsAttributes(geometry->compiled.format))
        keepAttributes = 1;
    const RENDER::DEVICE_BLOCK_HEADER block = RENDER::ReadDeviceBlockHeader(*stream);
    geometry->bufferFormat = block.format;
    dynamic = ReaderHost().settings.dropExtraData ? 0 : block.dynamic;
    const int stride = block.format.GetStride();
    const int extra = block.extraWords ? 4 : 0;
    // Each buffer takes at least 8 bytes, its content type and its vertex count.
    CheckCount(*stream, block.count, 8, "buffer count");
    for (int i = 0; i < block.count; ++i) {
        const int contentType = ReadInt32(*stream);
        const long long count = static_cast<std::uint32_t>(ReadInt32(*stream));
        // A buffer without vertices has no data after its count and is dropped, so the geometry
        // may hold fewer buffers than the block announced.
        if (count == 0)
            continue;
        CheckStride(*stream, stride, count);
        CheckCount(*stream, count, stride + extra, "vertex count");
        GCPTR<XVERTEX_BUFFER2> buffer = geometry->CreateBuffer(contentType, static_cast<int>(count));
        // The compiled data was read just above; without keep, Unlock would throw it away again.
        buffer->keep = 1;
        // The extra words of all vertices stand together ahead of the vertex data. For 100
        // vertices of stride 32, 400 bytes are skipped and 3200 read.
        stream->Skip(static_cast<int>(count) * extra);
        stream->ReadExactly(buffer->LockForWrite(), buffer->vertices.Count());
        buffer->Unlock();
        buffer->keep = 0;
        geometry->buffers.Add(std::move(buffer));
    }
    return geometry.release();
}

// Drops the compiled vertices but leaves compiled.format alone, so the choice of attributes
// outlives an edit.
void XGEOMETRIC2::DiscardCompiled() {
    compiledFlag = 0;
    compiled.vertices.Clear();
    compiled.vertexCount = 0;
}

void XGEOMETRIC2::WriteCompiled(VFS::OSTREAM& stream) const {
    WriteShaderWithHeader(stream, *shader);
    compiled.Write(stream);
    WriteBufferBlock(stream, bufferFormat, static_cast<std::uint32_t>(buffers.Count()));
    for (const GCPTR<XVERTEX_BUFFER2>& buffer : buffers) {
        WriteUInt32(stream, static_cast<std::uint32_t>(buffer->contentType));
        WriteUInt32(stream, static_cast<std::uint32_t>(buffer->vertexCount));
        // Null for an empty buffer, whose type and zero count are then written without data; no
        // lock was taken, so none is released.
        if (const std::uint8_t* bytes = buffer->LockForRead()) {
            stream.Write(bytes, buffer->vertices.Count());
            buffer->UnlockRead();
        }
    }
    ReaderHost().AddCost(ReaderHost().settings.geometryCost);
}

XGEOMETRIC2* XGEOMETRIC2::Clone() const {
    std::unique_ptr<XGEOMETRIC2> copy(new XGEOMETRIC2);
    copy->shader = shader;
    copy->bufferFormat = bufferFormat;
    // Copied even without compiled data, because FromOlder may have set the format alone. The
    // material is shared with the copy, while the buffers are duplicated.
    copy->compiled.format = compiled.format;
    if (compiledFlag) {
        copy->compiled = compiled;
        copy->compiledFlag = 1;
    }
    copy->buffers.Reserve(buffers.Count());
    for (const GCPTR<XVERTEX_BUFFER2>& buffer : buffers)
        copy->buffers.Add(GCPTR<XVERTEX_BUFFER2>(buffer->Clone(copy.get())));
    return copy.release();
}

// The cost has a part that grows with the primitives and a fixed part: 2000 primitives cost twice
// costPerThousandPrimitives plus one geometryCost.
float XGEOMETRIC2::GetCost(const CORE::STRING& owner) const {
    const XREADER_SETTINGS& settings = ReaderHost().settings;
    long long primitives = 0;
    for (const GCPTR<XVERTEX_BUFFER2>& buffer : buffers)
        primitives += PrimitivesOf(buffer->contentType, buffer->vertexCount, owner);
    return static_cast<float>(primitives) * 0.001f * settings.costPerThousandPrimitives +
           settings.geometryCost;
}

// ---- XRMESH3 ----

XRMESH3::XRMESH3(const XRMESH3& other)
    : XROBJECT(other),
      boxMin(other.boxMin),
      boxMax(other.boxMax),
      radius(other.radius),
      keepAttributes(other.keepAttributes),
      compile(other.compile),
      attachment(other.attachment) {
    // Geometries are cloned, not shared, so that compiling or dropping one in the copy leaves the
    // other mesh as it was.
    geometries.Reserve(other.geometries.Count());
    for (const GCPTR<XGEOMETRIC2>& geometry : other.geometries)
        geometries.Add(GCPTR<XGEOMETRIC2>(geometry->Clone()));
}

// The box and radius are not set here; Prepare works them out before writing. keepAttributes must
// be copied before the loop, which passes it to each conversion.
void XRMESH3::CopyOlder(const XRMESH2& older) {
    index = older.index;
    marked = older.marked;
    value = older.value;
    keepAttributes = older.keepAttributes;
    compile = older.compile;
    geometries.Reserve(older.geometries.Count());
    for (const XMATGEOM2& geometry : older.geometries)
        geometries.Add(GCPTR<XGEOMETRIC2>(XGEOMETRIC2::FromOlder(geometry, keepAttributes)));
}

XRMESH3* XRMESH3::FromOlder(const XRMESH2& older) {
    std::unique_ptr<XRMESH3> mesh(new XRMESH3(older.name));
    mesh->CopyOlder(older);
    return mesh.release();
}

// Compiles each geometry and removes those for which Compile returns false. After an Erase the
// index stays, because the next geometry has moved into that place: if the second of three goes,
// the third becomes index 1. The bounds come last so that they cover the remaining geometries
// only.
void XRMESH3::Prepare() {
    for (int i = 0; i < geometries.Count();) {
        if (geometries[i]->Compile(compile, name))
            ++i;
        else
            geometries.Erase(i);
    }
    BoundsOf(geometries, boxMin, boxMax, radius);
}

void XRMESH3::WriteGeometries(VFS::OSTREAM& stream) const {
    WriteFloats(stream, &boxMin.x, 3);
    WriteFloats(stream, &boxMax.x, 3);
    WriteFloats(stream, &radius, 1);
    WriteUInt32(stream, static_cast<std::uint32_t>(geometries.Count()));
    for (const GCPTR<XGEOMETRIC2>& geometry : geometries) geometry->WriteCompiled(stream);
}

void XRMESH3::Write(const GCPTR<VFS::OSTREAM>& stream) {
    // Has to run before WriteGeometries, which puts out the bounds and the geometry count ahead of
    // the geometries.
    Prepare();
    VFS::BeginRecord(*stream, "ROBJECT", "RMESH12");
    WriteGeometries(*stream);
}

XROBJECT* XRMESH3::Clone() const {
    return new XRMESH3(*this);
}

float XRMESH3::GetCost() const {
    float cost = 0.0f;
    for (const GCPTR<XGEOMETRIC2>& geometry : geometries) cost += geometry->GetCost(name);
    return cost;
}

// ---- XRSKINMESH ----

XRSKINMESH* XRSKINMESH::Read(const GCPTR<VFS::ISTREAM>& stream) {
    std::unique_ptr<XRSKINMESH> mesh(new XRSKINMESH(VFS::GetEntryName(*stream)));
    mesh->boxMin = ReadVector(*stream);
    mesh->boxMax = ReadVector(*stream);
    mesh->radius = ReadFloat(*stream);
    const long long count = static_cast<std::uint32_t>(ReadInt32(*stream));
    CheckCount(*stream, count, kMinimumSkinGeometrySize, "geometry count");
    mesh->geometries.Reserve(static_cast<int>(count));
    for (long long i = 0; i < count; ++i) {
        std::int32_t dynamic = 0;
        mesh->geometries.Add(
            GCPTR<XGEOMETRIC2>(XGEOMETRIC2::ReadCompiled(stream, mesh->keepAttributes, dynamic)));
        // One dynamic geometry is enough to mark the whole mesh.
        if (dynamic)
            mesh->marked = 1;
    }
    GCPTR<VFS::ISTREAM> boneFile = VFS::OpenInputStream(stream->GetFullName() + "_INF");
    VFS::STRING_ARRAY names;
    boneFile->GetPoolStrings(names);
    // The companion file holds the bone names as its pool strings and one byte per name as its
    // data, matched by index.
    CORE::ARRAY<std::uint8_t> values(names.Count());
    if (!values.IsEmpty())
        boneFile->ReadExactly(values.begin(), values.Count());
    mesh->bones.Resize(names.Count());
    for (int i = 0; i < names.Count(); ++i) {
        mesh->bones[i].name = names[i];
        // The byte is signed: 0xFF becomes -1, and Write turns it back into 0xFF.
        mesh->bones[i].value = static_cast<signed char>(values[i]);
    }
    ReaderHost().EndRecord(0);
    return mesh.release();
}

XRSKINMESH* XRSKINMESH::FromOlder(const XRMESH2& older) {
    std::unique_ptr<XRSKINMESH> mesh(new XRSKINMESH(older.name));
    mesh->CopyOlder(older);
    // Checked on the converted geometries, since the conversion may have replaced their materials.
    // One without a skinned material makes the whole conversion fail, and the partly built mesh is
    // freed.
    for (const GCPTR<XGEOMETRIC2>& geometry : mesh->geometries) {
        if (dynamic_cast<const XSHADER_SKIN_STANDARD*>(geometry->shader.Get()) == nullptr)
            OXLIN_THROW(CORE::IOException(older.name + ": a skinned mesh needs skinned materials"));
    }
    mesh->bones = older.bones;
    return mesh.release();
}

void XRSKINMESH::Write(const GCPTR<VFS::OSTREAM>& stream) {
    {
        // The bone file is finished and closed before the mesh record begins. Names and values are
        // added in the same loop, which keeps the index match that Read depends on.
        GCPTR<VFS::OSTREAM> boneFile =
            VFS::OpenOutputStream(stream->GetFullName() + "_INF", VFS::CREATE_PATH);
        VFS::STRING_ARRAY names;
        CORE::ARRAY<std::uint8_t> values;
        for (const BONE& bone : bones) {
            names.Add(bone.name);
            values.Add(static_cast<std::uint8_t>(bone.value));
        }
        boneFile->SetPoolStrings(names);
        if (!values.IsEmpty())
            boneFile->Write(values.begin(), values.Count());
        boneFile->Close();
    }
    Prepare();
    VFS::BeginRecord(*stream, "ROBJECT", "RSKINMESH");
    WriteGeometries(*stream);
}

XROBJECT* XRSKINMESH::Clone() const {
    return new XRSKINMESH(*this);
}

// Works on a temporary converted mesh, so geometries dropped while preparing are still present in
// the older one.
void WriteAsMesh12(const XRMESH2& older, const GCPTR<VFS::OSTREAM>& stream) {
    GCPTR<XRMESH3> mesh(XRMESH3::FromOlder(older));
    mesh->Write(stream);
}

void WriteAsSkinnedMesh(const XRMESH2& older, const GCPTR<VFS::OSTREAM>& stream) {
    GCPTR<XRSKINMESH> mesh(XRSKINMESH::FromOlder(older));
    mesh->Write(stream);
}
