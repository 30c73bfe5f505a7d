/*
 * Converts the parts that mesh records have in common between memory and little-endian bytes: the
 * shader header, the compiled mesh and the buffer block, with helpers for boxes, positions and
 * names. Values are placed at fixed offsets in byte blocks, so neither struct padding nor the byte
 * order of the machine affects the layout. Counts from a stream are checked before arrays are
 * sized by them. Read and write functions of a pair share their offsets and must be changed
 * together.
 */
#include "xobject/mesh_geometry_io.h"

#include <algorithm>
#include <cstring>

#include "core/base/byte_order.h"
#include "core/base/fatal_error.h"
#include "core/runtime/exception.h"
#include "render/records/record_reading.h"
#include "xobject/special_registry.h"

using namespace SCENE_RECORDS;

namespace {

constexpr int kHeaderSize = 24;
// Box 24 bytes, radius 4, two counts 8 and vertex format 40.
constexpr int kBlockSize = 76;

// Relies on x, y and z lying one after another in VECTOR3; i must be 0 to 2.
float& Axis(VECTOR3& v, int i) {
    return (&v.x)[i];
}
float Axis(const VECTOR3& v, int i) {
    return (&v.x)[i];
}

void StoreFloat(unsigned char* p, float value) {
    std::uint32_t bits;
    std::memcpy(&bits, &value, 4);
    CORE::StoreLE32(p, bits);
}

}  // namespace

void XCOMPILED_MESH::Read(VFS::ISTREAM& stream) {
    unsigned char block[kBlockSize];
    stream.ReadExactly(block, kBlockSize);
    for (int i = 0; i < 3; ++i) {
        Axis(boxMin, i) = LoadLEFloat(block + 4 * i);
        Axis(boxMax, i) = LoadLEFloat(block + 12 + 4 * i);
    }
    radius = LoadLEFloat(block + 24);
    // Held in 64 bits so that a large unsigned count stays positive until it has been checked.
    const long long count = CORE::LoadLE32(block + 28);
    const long long triangleCount = CORE::LoadLE32(block + 32);
    std::memcpy(format.bytes, block + 36, sizeof format.bytes);
    // Words between the block and the vertices are skipped and not kept; Write puts a count of 0
    // in their place. The check comes before the multiplication by 4 and the cast to int.
    const long long extra = static_cast<std::uint32_t>(ReadInt32(stream));
    CheckCount(stream, extra, 4, "extra word count");
    stream.Skip(static_cast<int>(extra * 4));
    const int stride = format.GetStride();
    CheckStride(stream, stride, count);
    CheckCount(stream, count, stride, "compiled vertex count");
    vertexCount = static_cast<int>(count);
    vertices.Resize(vertexCount * stride);
    if (!vertices.IsEmpty())
        stream.ReadExactly(vertices.begin(), vertices.Count());
    // Three 32-bit indices take 12 bytes. The check waits until the vertices have been read, as
    // the triangles come after them.
    CheckCount(stream, triangleCount, 12, "triangle count");
    triangles.Resize(static_cast<int>(triangleCount));
    for (XTRIANGLE& triangle : triangles)
        for (std::uint32_t& index : triangle.v) index = static_cast<std::uint32_t>(ReadInt32(stream));
}

void XCOMPILED_MESH::Write(VFS::OSTREAM& stream) const {
    unsigned char block[kBlockSize];
    for (int i = 0; i < 3; ++i) {
        StoreFloat(block + 4 * i, Axis(boxMin, i));
        StoreFloat(block + 12 + 4 * i, Axis(boxMax, i));
    }
    StoreFloat(block + 24, radius);
    // The count comes from the field but the bytes below from the array, so vertexCount times the
    // stride must equal the array's size for the record to read back.
    CORE::StoreLE32(block + 28, static_cast<std::uint32_t>(vertexCount));
    CORE::StoreLE32(block + 32, static_cast<std::uint32_t>(triangles.Count()));
    std::memcpy(block + 36, format.bytes, sizeof format.bytes);
    stream.Write(block, kBlockSize);
    WriteUInt32(stream, 0);
    if (!vertices.IsEmpty())
        stream.Write(vertices.begin(), vertices.Count());
    for (const XTRIANGLE& triangle : triangles)
        for (std::uint32_t index : triangle.v) WriteUInt32(stream, index);
}

// Works with squared lengths to save a root per vertex; the caller takes one root at the end. No
// vertices, or a stride too short for a position, gives 0.
float XCOMPILED_MESH::FarthestSquared(const VECTOR3& centre) const {
    const int stride = format.GetStride();
    float farthest = 0.0f;
    if (stride < 12)
        return farthest;
    // Bounded by the array as well as by vertexCount, so a count larger than the stored bytes does
    // not read past the end.
    for (int i = 0; i < vertexCount && (i + 1) * stride <= vertices.Count(); ++i) {
        const VECTOR3 p = LoadPosition(vertices.begin() + i * stride);
        const VECTOR3 d{p.x - centre.x, p.y - centre.y, p.z - centre.z};
        farthest = std::max(farthest, d.VectorLengthSquared());
    }
    return farthest;
}

// An inside-out box: the first position passed to Grow becomes both corners, with no special case
// for an empty box.
void XCOMPILED_MESH::ResetBox() {
    boxMin = VECTOR3{kFarAway, kFarAway, kFarAway};
    boxMax = VECTOR3{-kFarAway, -kFarAway, -kFarAway};
}

void XCOMPILED_MESH::Grow(const VECTOR3& position) {
    UniteBox(boxMin, boxMax, position, position);
}

// Uniting a freshly reset box with another gives the other one, as long as its corners lie within
// kFarAway.
void UniteBox(VECTOR3& min, VECTOR3& max, const VECTOR3& otherMin, const VECTOR3& otherMax) {
    for (int i = 0; i < 3; ++i) {
        Axis(min, i) = std::min(Axis(min, i), Axis(otherMin, i));
        Axis(max, i) = std::max(Axis(max, i), Axis(otherMax, i));
    }
}

VECTOR3 BoxCentre(const VECTOR3& min, const VECTOR3& max) {
    return VECTOR3{(min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f, (min.z + max.z) * 0.5f};
}

// Loads from bytes, so the vertex need not be aligned. The position must be the first 12 bytes.
VECTOR3 LoadPosition(const std::uint8_t* vertex) {
    return VECTOR3{LoadLEFloat(vertex), LoadLEFloat(vertex + 4), LoadLEFloat(vertex + 8)};
}

// The class name in the header decides which shader node is created, so the header has to be read
// whole before the record behind it. The header values are stored afterwards, as the node does not
// exist until then.
GCPTR<XSHADER> ReadShaderWithHeader(const GCPTR<VFS::ISTREAM>& stream) {
    unsigned char h[kHeaderSize] = {1};
    stream->ReadExactly(h, kHeaderSize);
    const CORE::STRING className = stream->ReadPoolString(CORE::LoadLEInt32(h + 16));
    GCPTR<XSHADER> shader = SPECREG::CreateNodeAs<XSHADER>("XSHADER", className, stream, "material");
    shader->headerValue1 = static_cast<signed char>(h[0]);
    shader->headerValue2 = static_cast<signed char>(h[1]);
    shader->headerValue3 = static_cast<signed char>(h[2]);
    // The words start at odd offsets after three single bytes, which is why they are loaded from
    // bytes and not through a struct.
    shader->headerWord1 = CORE::LoadLEInt32(h + 3);
    shader->headerWord2 = CORE::LoadLEInt32(h + 7);
    // Byte 15 says whether the offset at 11 names a string; if it is zero, extraName is left as
    // the node was created.
    if (h[15] != 0)
        shader->extraName = stream->ReadPoolString(CORE::LoadLEInt32(h + 11));
    return shader;
}

void WriteShaderWithHeader(VFS::OSTREAM& stream, const XSHADER& shader) {
    unsigned char h[kHeaderSize] = {};
    h[0] = static_cast<unsigned char>(shader.headerValue1);
    h[1] = static_cast<unsigned char>(shader.headerValue2);
    h[2] = static_cast<unsigned char>(shader.headerValue3);
    CORE::StoreLE32(h + 3, static_cast<std::uint32_t>(shader.headerWord1));
    CORE::StoreLE32(h + 7, static_cast<std::uint32_t>(shader.headerWord2));
    CORE::StoreLE32(h + 11, static_cast<std::uint32_t>(stream.WritePoolString(shader.extraName)));
    // Set even for an empty extraName, since the offset at 11 has been filled in either case.
    h[15] = 1;
    CORE::StoreLE32(h + 16, static_cast<std::uint32_t>(stream.WritePoolString(shader.GetRecordClass())));
    // Fills the last four bytes of the header; ReadShaderWithHeader does not use them.
    CORE::StoreLE32(h + 20, static_cast<std::uint32_t>(shader.GetRecordSize()));
    stream.Write(h, kHeaderSize);
    shader.WriteRecord(stream);
}

void WriteBufferBlock(VFS::OSTREAM& stream, const RENDER::VERTEX_FORMAT& format, std::uint32_t count) {
    unsigned char block[46] = {};
    std::memcpy(block, format.bytes, sizeof format.bytes);
    // The format fills bytes 0 to 39, bytes 40 and 41 stay zero, and the count ends the 46 bytes.
    CORE::StoreLE32(block + 42, count);
    stream.Write(block, sizeof block);
}

void WriteUInt32(VFS::OSTREAM& stream, std::uint32_t value) {
    unsigned char bytes[4];
    CORE::StoreLE32(bytes, value);
    stream.Write(bytes, 4);
}

void WriteFloats(VFS::OSTREAM& stream, const float* values, int count) {
    for (int i = 0; i < count; ++i) {
        unsigned char bytes[4];
        StoreFloat(bytes, values[i]);
        stream.Write(bytes, 4);
    }
}

// Ten vertices make 3 triangles as a list, with one left over, and 8 as a strip or fan. An unknown
// type ends the program with the owner's name.
int PrimitivesOf(int contentType, int vertices, const CORE::STRING& owner) {
    switch (contentType) {
        case RENDER::PRIMITIVE_TRIANGLE_LIST:
            return vertices / 3;
        case RENDER::PRIMITIVE_TRIANGLE_STRIP:
        case RENDER::PRIMITIVE_TRIANGLE_FAN:
            return vertices - 2;
        default:
            CORE::FatalError("%s: Invalid vertex buffer content type: %d\n", owner.c_str(), contentType);
    }
}

CORE::STRING GetOutputFolder(const VFS::OSTREAM& stream) {
    const CORE::STRING name = stream.GetFullName();
    const int slash = std::max(name.ReverseFind('\\'), name.ReverseFind('/'));
    // Keeps the separator, so a file name can be appended directly: "a/b.x" gives "a/". A name
    // without a separator gives an empty folder.
    return name.Left(slash + 1);
}

// Refuses names that could lead to another folder or drive, or that start with '!'. The argument
// itself is returned, so the call can stand inside an expression, but the result lives only as
// long as that argument.
const CORE::STRING& CheckedEntryName(const CORE::STRING& name, const char* what) {
    // The empty test comes first so that name[0] is read only when there is a character.
    const bool bad = name.IsEmpty() || name == "." || name == ".." || name[0] == '!' ||
                     name.Find('\\') >= 0 || name.Find('/') >= 0 || name.Find(':') >= 0;
    if (bad)
        OXLIN_THROW(CORE::IOException(CORE::STRING(what) + " \"" + name + "\" is not a plain entry name"));
    return name;
}
