/*
 * Turns stored RMESH6, RMESH8, RMESH10, RMESH11 and RMESH12 records into reader nodes: an XRMESH
 * for the first, an XRMESH2 for the others. The registered factories lead to ReadMesh6 or
 * ReadMesh2, which consume the stream strictly in stored order, so a field read out of turn would
 * shift all that follows. Generation 8 goes through ReadGeometry8, the later ones through
 * MESH2_READER; both reduce the stored layout to a VERTEX_MAP, by which ReadVertices expands
 * vertices of varying size into full XVERTEX2 ones. Writing an XRMESH2 is handed to an installed
 * function.
 */
#include <cstring>
#include <memory>

#include "core/base/byte_order.h"
#include "core/base/fatal_error.h"
#include "core/runtime/exception.h"
#include "core/runtime/wakeup.h"
#include "render/device/geometry_backlog.h"
#include "render/device/vertex_format.h"
#include "render/records/record_reading.h"
#include "scene/meshes/mesh.h"
#include "vfs/streams/stream_records.h"
#include "xobject/mesh_geometry_io.h"
#include "xobject/mesh_nodes.h"
#include "xobject/reader_factory.h"
#include "xobject/reader_host.h"

using namespace SCENE_RECORDS;

namespace {

constexpr int kTriangleList = 1;
// ReadGeometry8 uses byte 0 (stride), bytes 3 to 8 (flag and offset pairs) and the four bytes from
// 11 (triangle count).
constexpr int kRMesh8DescriptionSize = 19;
constexpr int kGroup24Size = 24;

// Where the kept attributes of a stored vertex lie (-1: absent).
struct VERTEX_MAP {
    // Bytes from one vertex to the next; the offsets below count from the vertex's start. The
    // position has no offset, as it is taken from byte 0.
    int stride = 0;
    int normal = -1;
    int color0 = -1;
    int texture0 = -1;
    int texture1 = -1;
    int a = -1;
};

// An absent attribute (-1) passes. With a stride of 24 a 12-byte normal at 12 ends at 24 and fits;
// at 16 it would end at 28 and the record is refused.
void CheckAttribute(VFS::ISTREAM& stream, int offset, int size, int stride) {
    if (offset >= 0 && offset + size > stride)
        RaiseBadRecord(stream, "vertex attribute lies outside the vertex");
}

// Has to run before ReadVertices converts vertices of this map, because ConvertVertex loads from
// the offsets without testing them.
void CheckMap(VFS::ISTREAM& stream, const VERTEX_MAP& map) {
    if (map.stride < 12)
        RaiseBadRecord(stream, "vertex size below the position's 12 bytes");
    CheckAttribute(stream, map.normal, 12, map.stride);
    CheckAttribute(stream, map.color0, 4, map.stride);
    CheckAttribute(stream, map.texture0, 8, map.stride);
    CheckAttribute(stream, map.texture1, 8, map.stride);
    CheckAttribute(stream, map.a, 12, map.stride);
}

void LoadFloats(const unsigned char* from, float* to, int count) {
    for (int i = 0; i < count; ++i) to[i] = LoadLEFloat(from + 4 * i);
}

// Attributes the map lacks keep the zeros of a new XVERTEX2, so a consumer needs the geometry's
// has-flags to tell an absent value from a stored zero. The members t2, b0 and b1 are not filled
// from any map.
XMATGEOM2::XVERTEX2 ConvertVertex(const unsigned char* v, const VERTEX_MAP& map) {
    XMATGEOM2::XVERTEX2 out;
    LoadFloats(v, out.position, 3);
    if (map.normal >= 0)
        LoadFloats(v + map.normal, out.normal, 3);
    if (map.color0 >= 0)
        out.color0 = CORE::LoadLE32(v + map.color0);
    if (map.texture0 >= 0)
        LoadFloats(v + map.texture0, out.texture0, 2);
    if (map.texture1 >= 0)
        LoadFloats(v + map.texture1, out.texture1, 2);
    if (map.a >= 0)
        LoadFloats(v + map.a, out.a, 3);
    return out;
}

// count vertices of the map read and appended to out (count checked).
void ReadVertices(VFS::ISTREAM& stream, const VERTEX_MAP& map, long long count,
                  CORE::ARRAY<XMATGEOM2::XVERTEX2>& out) {
    // The count arrives as long long and is checked before it is narrowed to int and used to size
    // the buffer.
    CheckCount(stream, count, map.stride, "vertex count");
    if (count == 0)
        return;
    CORE::ARRAY<unsigned char> bytes(static_cast<int>(count) * map.stride);
    stream.ReadExactly(bytes.begin(), bytes.Count());
    // Counts what out already holds, since several triangle-list buffers of one geometry are
    // appended to the same array.
    out.Reserve(out.Count() + static_cast<int>(count));
    for (int i = 0; i < static_cast<int>(count); ++i)
        out.Add(ConvertVertex(bytes.begin() + i * map.stride, map));
}

GCPTR<XSHADER> ReadShader(const GCPTR<VFS::ISTREAM>& stream, const CORE::STRING& className) {
    return SPECREG::CreateNodeAs<XSHADER>("XSHADER", className, stream, "material");
}

// The class-name reference and the reserved word, then the shader body.
GCPTR<XSHADER> ReadShaderHeader8(const GCPTR<VFS::ISTREAM>& stream) {
    const CORE::STRING className = VFS::STREAM::ReadString(*stream);
    // Read only to step over its four bytes; the shader body starts right after it.
    ReadInt32(*stream);
    return ReadShader(stream, className);
}

// Clears flags alone: vertex values already converted stay in place, and so do the flags not named
// here.
void ClearMaterialFlags(XMATGEOM2& geometry) {
    geometry.hasNormal = 0;
    geometry.hasColor0 = 0;
    geometry.hasTexture0 = 0;
}

// ---- RMESH8 ----

void ReadGeometry8(const GCPTR<VFS::ISTREAM>& stream, XMATGEOM2& geometry) {
    // Going through uint32 keeps large counts positive: a stored 0xFFFFFFFF becomes 4294967295,
    // not -1, and the sum of both cannot wrap in 64 bits.
    const long long a = static_cast<std::uint32_t>(ReadInt32(*stream));
    const long long b = static_cast<std::uint32_t>(ReadInt32(*stream));
    CheckCount(*stream, a + b, 12, "skipped element count");
    stream->Skip(static_cast<int>((a + b) * 12));
    geometry.shader = ReadShaderHeader8(stream);
    unsigned char d[kRMesh8DescriptionSize];
    stream->ReadExactly(d, sizeof d);
    VERTEX_MAP map;
    map.stride = d[0];
    // The flag keeps the stored byte's sign, so 0xFF becomes -1; code that tests it should compare
    // with zero, as the offset choices below do.
    geometry.hasNormal = static_cast<signed char>(d[3]);
    geometry.hasColor0 = static_cast<signed char>(d[5]);
    geometry.hasTexture0 = static_cast<signed char>(d[7]);
    // The byte after each flag is the attribute's offset. It is taken only when the flag is set;
    // otherwise the map keeps -1 and a leftover offset is not looked at.
    if (d[3] != 0)
        map.normal = d[4];
    if (d[5] != 0)
        map.color0 = d[6];
    if (d[7] != 0)
        map.texture0 = d[8];
    // Comes before the triangle count, whose check multiplies by the stride.
    CheckMap(*stream, map);
    const long long triangles = CORE::LoadLE32(d + 11);
    // A triangle is three whole vertices without indices: at a stride of 32 it takes 96 bytes, and
    // 10 triangles append 30 vertices.
    CheckCount(*stream, triangles, 3LL * map.stride, "triangle count");
    ReadVertices(*stream, map, triangles * 3, geometry.triangles);
    if (ReaderHost().settings.ignoreMaterials)
        ClearMaterialFlags(geometry);
}

// ---- RMESH10 .. RMESH12 ----

class MESH2_READER {
public:
    MESH2_READER(const GCPTR<VFS::ISTREAM>& stream, int generation, XRMESH2& mesh)
        : stream_(stream), generation_(generation), mesh_(mesh) {}

    // Generation 10 stores the collision geometry before the shader, 11 and 12 after it; 12
    // differs from 11 in its longer shader header. The device block comes last in all three.
    void ReadGeometry(XMATGEOM2& geometry) {
        if (generation_ == 10) {
            SkipCollision(geometry, false);
            geometry.shader = ReadShaderHeader8(stream_);
        } else {
            geometry.shader = generation_ == 11 ? ReadShaderHeader8(stream_) : ReadShaderWithHeader(stream_);
            // One geometry whose collision layout lists such attributes is enough to set the flag
            // for the whole mesh.
            if (ListsAttributes(SkipCollision(geometry, true)))
                mesh_.keepAttributes = 1;
        }
        ReadDeviceBlock(geometry);
        // Done after the device block, because MapOf sets these flags again from the stored
        // layout.
        if (ReaderHost().settings.ignoreMaterials) {
            ClearMaterialFlags(geometry);
            if (generation_ >= 11)
                mesh_.keepAttributes = 0;
        }
        // A single dynamic geometry marks the mesh. With dropExtraData set, ReadDeviceBlock has
        // already zeroed the field, so no mark is made here.
        if (geometry.dynamic)
            mesh_.marked = 1;
    }

private:
    // The stored collision geometry (form 10, or form 11 with its vertex
    // layout and word list): box and radius kept, the vertices and triangle
    // indices stepped over unread, so junk there is no error. Answers the
    // layout (position only for form 10).
    RENDER::VERTEX_FORMAT SkipCollision(XMATGEOM2& geometry, bool form11) {
        VFS::ISTREAM& stream = *stream_;
        geometry.boxMin = ReadVector(stream);
        geometry.boxMax = ReadVector(stream);
        geometry.radius = ReadFloat(stream);
        const long long vertices = static_cast<std::uint32_t>(ReadInt32(stream));
        const long long triangles = static_cast<std::uint32_t>(ReadInt32(stream));
        RENDER::VERTEX_FORMAT format;
        // Form 10 stores no layout, so its vertices are stepped over as bare 12-byte positions;
        // form 11 overwrites this default.
        format.bytes[0] = 12;
        if (form11) {
            stream.ReadExactly(format.bytes, sizeof(format.bytes));
            const long long words = static_cast<std::uint32_t>(ReadInt32(stream));
            CheckCount(stream, words, 4, "word count");
            stream.Skip(static_cast<int>(words * 4));
        }
        // Both counts were stored ahead of the layout, but the vertex count can be checked only
        // now that the stride is known.
        CheckCount(stream, vertices, format.GetStride(), "vertex count");
        stream.Skip(static_cast<int>(vertices * format.GetStride()));
        CheckCount(stream, triangles, 12, "triangle count");
        stream.Skip(static_cast<int>(triangles * 12));
        return format;
    }

    // A group takes three bytes with its flag first, hence the step of 3; the offset in the second
    // byte plays no part here.
    static bool ListsAttributes(const RENDER::VERTEX_FORMAT& format) {
        for (int group = RENDER::VF_B0; group <= RENDER::VF_A; group += 3)
            if (format.bytes[group] != 0)
                return true;
        return false;
    }

    // Fills two things at once: the offsets for ConvertVertex and the has-flags of the geometry.
    // For generation 10 the last two groups are passed over, so their flags stay 0 and their
    // offsets -1 whatever the layout holds.
    VERTEX_MAP MapOf(const RENDER::VERTEX_FORMAT& format, XMATGEOM2& geometry) const {
        VERTEX_MAP map;
        map.stride = format.GetStride();
        auto take = [&format](int group, std::int32_t& flag, int& offset) {
            flag = format.bytes[group];
            if (flag != 0)
                offset = format.bytes[group + 1];
        };
        take(RENDER::VF_N, geometry.hasNormal, map.normal);
        take(RENDER::VF_C0, geometry.hasColor0, map.color0);
        take(RENDER::VF_T0, geometry.hasTexture0, map.texture0);
        if (generation_ >= 11) {
            take(RENDER::VF_T1, geometry.hasTexture1, map.texture1);
            take(RENDER::VF_A, geometry.hasA, map.a);
        }
        return map;
    }

    void ReadDeviceBlock(XMATGEOM2& geometry) {
        const RENDER::DEVICE_BLOCK_HEADER header = RENDER::ReadDeviceBlockHeader(*stream_);
        const bool drop = ReaderHost().settings.dropExtraData != 0;
        // Dropping changes only what the geometry remembers. The loop below goes on using
        // header.extraWords, since the words are in the stream either way.
        geometry.dynamic = drop ? 0 : header.dynamic;
        geometry.extraData = drop ? 0 : header.extraWords;
        const VERTEX_MAP map = MapOf(header.format, geometry);
        // Each buffer needs at least 8 bytes, its content type and its vertex count.
        CheckCount(*stream_, header.count, 8, "buffer count");
        // A block without buffers is accepted whatever its layout says, as no vertex will be read
        // by it.
        if (header.count > 0)
            CheckMap(*stream_, map);
        for (int i = 0; i < header.count; ++i) {
            const int contentType = ReadInt32(*stream_);
            const int count = ReadInt32(*stream_);
            // Covers words and vertices together: with a stride of 32 and extra words, 100
            // vertices need 3600 bytes.
            CheckCount(*stream_, count, map.stride + (header.extraWords ? 4 : 0), "vertex count");
            // Lists can be joined into one array because each three vertices stand alone. Strips
            // and fans each get their own entry, as joining two would create triangles across the
            // seam.
            if (contentType == kTriangleList) {
                ReadExtraWords(header.extraWords, drop, count, geometry.listExtraData);
                ReadVertices(*stream_, map, count, geometry.triangles);
            } else {
                // A fan stays a fan: written back as a strip its triangles
                // would be others. Every other type is taken as a strip.
                XMATGEOM2::XSTRIP2& strip = geometry.strips.Add(XMATGEOM2::XSTRIP2());
                strip.contentType = contentType == RENDER::PRIMITIVE_TRIANGLE_FAN
                                        ? RENDER::PRIMITIVE_TRIANGLE_FAN
                                        : RENDER::PRIMITIVE_TRIANGLE_STRIP;
                // The words of a buffer precede its vertices, so this call has to stay first here
                // and in the list branch.
                ReadExtraWords(header.extraWords, drop, count, strip.extraData);
                ReadVertices(*stream_, map, count, strip.vertices);
            }
        }
    }

    void ReadExtraWords(int present, bool drop, int count, CORE::ARRAY<std::uint32_t>& out) {
        if (!present)
            return;
        // The words must still be stepped over, or the vertices would be read from the wrong
        // place.
        if (drop) {
            stream_->Skip(count * 4);
            return;
        }
        out.Reserve(out.Count() + count);
        for (int i = 0; i < count; ++i) out.Add(static_cast<std::uint32_t>(ReadInt32(*stream_)));
    }

    // Held by reference, as is the mesh, so the reader must not outlive the ReadMesh2 call that
    // made it.
    const GCPTR<VFS::ISTREAM>& stream_;
    int generation_;
    XRMESH2& mesh_;
};

// The smallest stored geometry of a generation, to bound the geometry count.
int MinimumGeometrySize(int generation) {
    // Shader bodies are left out, so these are lower bounds. Generation 8 gives 35: two counts
    // (8), the shader reference and reserved word (8) and the description (19). The 36 of
    // generation 10 is box, radius and two counts; the 76 adds the stored layout, and the 4 after
    // it is the word count.
    switch (generation) {
        case 8:
            return 8 + 8 + kRMesh8DescriptionSize;
        case 10:
            return 36 + 8 + RENDER::DEVICE_BLOCK_HEADER::kSize;
        case 11:
            return 8 + 76 + 4 + RENDER::DEVICE_BLOCK_HEADER::kSize;
        default:
            return kGroup24Size + 76 + 4 + RENDER::DEVICE_BLOCK_HEADER::kSize;
    }
}

template <int GENERATION>
XRMESH2* ReadMesh2(const GCPTR<VFS::ISTREAM>& stream) {
    // Owned here until release, so an exception halfway through the record frees the partly filled
    // mesh.
    std::unique_ptr<XRMESH2> mesh(new XRMESH2(VFS::GetEntryName(*stream)));
    // Generation 8 stores no bounds; the box and radius of the mesh and its geometries keep their
    // zero defaults.
    if (GENERATION != 8) {
        mesh->boxMin = ReadVector(*stream);
        mesh->boxMax = ReadVector(*stream);
        mesh->radius = ReadFloat(*stream);
    }
    // A stored 0xFFFFFFFF becomes 4294967295 for generation 8 and -1 for the others; either
    // reaches the check before Resize.
    const long long count =
        GENERATION == 8 ? static_cast<std::uint32_t>(ReadInt32(*stream)) : ReadInt32(*stream);
    CheckCount(*stream, count, MinimumGeometrySize(GENERATION), "geometry count");
    mesh->geometries.Resize(static_cast<int>(count));
    MESH2_READER reader(stream, GENERATION, *mesh);
    for (XMATGEOM2& geometry : mesh->geometries) {
        if (GENERATION == 8)
            ReadGeometry8(stream, geometry);
        else
            reader.ReadGeometry(geometry);
    }
    ReaderHost().EndRecord(0);
    return mesh.release();
}

// ---- RMESH6 ----

constexpr int kMinimumGroup6Size = SHADER_RECORDS::kStandardSize + 7 * 2;

// The elementSize is in stored bytes, perElement in entries of T, and the two must describe the
// same amount, because the bytes go straight into the array: a coordinate pair is 8 bytes and 2
// floats, a face 18 bytes and 18 entries.
template <class T>
void ReadArray16(VFS::ISTREAM& stream, int elementSize, CORE::ARRAY<T>& out, int perElement,
                 const char* what) {
    const int count = ReadInt16(stream);
    CheckCount(stream, count, elementSize, what);
    out.Resize(count * perElement);
    if (count > 0)
        stream.ReadExactly(out.begin(), count * elementSize);
}

void ReadGroup6(VFS::ISTREAM& stream, XMATGEOM& group) {
    // A temporary: the whole standard shader record has to be read to reach the arrays, but the
    // group keeps only the values copied below.
    XSHADER_STANDARD material;
    material.Read(stream, 6);
    group.material = material.material;
    for (int i = 0; i < SHADER_RECORDS::kStageCount; ++i) group.mapNames[i] = material.mapNames[i];
    group.value1 = material.value1;
    group.alphaReference = material.alphaReference;
    ReadArray16(stream, 12, group.positions, 1, "position count");
    ReadArray16(stream, 8, group.coordinates, 2, "coordinate count");
    ReadArray16(stream, 12, group.third, 1, "per-face record count");
    ReadArray16(stream, 12, group.normals, 1, "normal count");
    ReadArray16(stream, 18, group.faces, 18, "face count");
    if (ReadInt16(stream) != 0)
        CORE::FatalError("%s: Blend materials are not allowed!\n", stream.GetFullName().c_str());
    // The link records follow the (empty) layers.
    const int links = ReadInt16(stream);
    CheckCount(stream, links, 8, "link count");
    stream.Skip(links * 8);
}

XRMESH* ReadMesh6(const GCPTR<VFS::ISTREAM>& stream) {
    std::unique_ptr<XRMESH> mesh(new XRMESH(VFS::GetEntryName(*stream)));
    const int count = ReadInt16(*stream);
    // The smallest group is a standard shader record and seven 16-bit counts: five arrays, the
    // layers and the links.
    CheckCount(*stream, count, kMinimumGroup6Size, "group count");
    mesh->groups.Resize(count);
    for (XMATGEOM& group : mesh->groups) ReadGroup6(*stream, group);
    ReaderHost().EndRecord(0);
    return mesh.release();
}

using XREADERS::XFACTORY;
using XRMESH_FACTORY6 = XFACTORY<XRMESH, "ROBJECT", "RMESH6", true, &ReadMesh6>;
using XRMESH_FACTORY8 = XFACTORY<XRMESH2, "ROBJECT", "RMESH8", true, &ReadMesh2<8>>;
using XRMESH_FACTORY10 = XFACTORY<XRMESH2, "ROBJECT", "RMESH10", true, &ReadMesh2<10>>;
using XRMESH_FACTORY11 = XFACTORY<XRMESH2, "ROBJECT", "RMESH11", false, &ReadMesh2<11>>;
using XRMESH_FACTORY12 = XFACTORY<XRMESH2, "ROBJECT", "RMESH12", false, &ReadMesh2<12>>;

// Nothing else here refers to the factory aliases, so a further record kind needs an alias and
// such an object.
WAKEUP<XRMESH_FACTORY6, 0> meshFactory6;
WAKEUP<XRMESH_FACTORY8, 0> meshFactory8;
WAKEUP<XRMESH_FACTORY10, 0> meshFactory10;
WAKEUP<XRMESH_FACTORY11, 0> meshFactory11;
WAKEUP<XRMESH_FACTORY12, 0> meshFactory12;

}  // namespace

// Nine list vertices, a strip of six and a strip of two give 3 + 4 + 0 = 7. The test keeps a strip
// of one vertex from subtracting a triangle. Fans follow the same rule as strips.
int XMATGEOM2::TriangleCount() const {
    int count = triangles.Count() / 3;
    for (const XSTRIP2& strip : strips)
        if (strip.vertices.Count() > 2)
            count += strip.vertices.Count() - 2;
    return count;
}

// With 2000 triangles, 1.5 per thousand and 0.5 per geometry, one geometry costs 2000 x 0.001 x
// 1.5 + 0.5 = 3.5. An empty geometry still adds its fixed cost.
float XRMESH2::GetCost() const {
    const XREADER_SETTINGS& settings = ReaderHost().settings;
    float cost = 0.0f;
    for (const XMATGEOM2& geometry : geometries)
        cost += static_cast<float>(geometry.TriangleCount()) * 0.001f * settings.costPerThousandPrimitives +
                settings.geometryCost;
    return cost;
}

// Returns the slot itself, so assigning to the result installs a writer. As a local static it is
// ready for a caller that runs during start-up.
XRMESH2_WRITER& CurrentMeshWriter() {
    static XRMESH2_WRITER writer = nullptr;
    return writer;
}

void XRMESH2::Write(const GCPTR<VFS::OSTREAM>& stream) {
    if (CurrentMeshWriter() == nullptr)
        OXLIN_THROW(CORE::Exception(name + ": no writer of the current mesh records"));
    CurrentMeshWriter()(*this, stream);
}
