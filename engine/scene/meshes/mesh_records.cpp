/*
 * Turns one mesh record, read front to back from a stream, into an RMESH. ReadMeshRecord sends
 * generation 6 to ReadMesh6 and the others to a MESH_READER, which reads bounds and a group count
 * and then takes each group through shader, collision geometry and device geometry. These steps
 * share one stream position, so each must use up exactly its own bytes or the next group is read
 * from the wrong place. The factories and the inline mesh hook at the end both lead into
 * ReadMeshRecord.
 */
#include "scene/meshes/mesh_records.h"

#include <memory>

#include "core/runtime/wakeup.h"
#include "render/device/geometry_backlog.h"
#include "render/frontend/render_frontend.h"
#include "render/records/record_names.h"
#include "render/records/record_reading.h"
#include "render/shaders/standard_material.h"
#include "scene/meshes/mesh.h"
#include "scene/records/corpus_records.h"
#include "scene/records/record_factory.h"
#include "vfs/streams/stream_records.h"

using namespace SCENE_RECORDS;

// Defined with the RMESH6 reader.
void ReadMeshGroup6(VFS::ISTREAM& stream, RMESH::MATERIAL_GEOM& group);
void CheckMeshGroupCount6(VFS::ISTREAM& stream, int count);

namespace {

// Compares with data.vertexCount, so that field has to be set first; Read10 and Read11 both store
// it before they read their triangles.
void CheckTriangles(VFS::ISTREAM& stream, const RMESH::GEOMDATA& data) {
    for (const RENDER::MESH_TRIANGLE& triangle : data.triangles) {
        for (std::uint32_t index : triangle.v) CheckIndex(stream, index, data.vertexCount, "triangle index");
    }
}

void ReadTriangles(VFS::ISTREAM& stream, RMESH::GEOMDATA& data, long long count) {
    // A triangle takes 12 bytes, three 32-bit indices. The count is checked while still a long
    // long, before it is narrowed to int and memory is taken for it.
    CheckCount(stream, count, 12, "triangle count");
    data.triangles.Resize(static_cast<int>(count));
    for (RENDER::MESH_TRIANGLE& triangle : data.triangles) {
        for (std::uint32_t& index : triangle.v) index = static_cast<std::uint32_t>(ReadInt32(stream));
    }
    CheckTriangles(stream, data);
}

void ReadBounds(VFS::ISTREAM& stream, VECTOR3& min, VECTOR3& max, float& radius) {
    min = ReadVector(stream);
    max = ReadVector(stream);
    radius = ReadFloat(stream);
}

// The smallest group of each generation (shader records may be empty).
int MinimumGroupSize(int generation) {
    // The sums are 90 bytes for generation 10, 130 for 11 and 146 for 12 and 13. The 36 of
    // generation 10 is the fixed part of Read10: 28 bytes of bounds and two 4-byte counts. Read
    // uses the result to check the group count before resizing: 10 groups of generation 12 need at
    // least 1460 bytes.
    switch (generation) {
        case 10:
            return 36 + 8 + 46;
        case 11:
            return 8 + 76 + 46;
        default:
            return 24 + 76 + 46;
    }
}

// Sets the shader read mode for one shader read.
class READ_MODE_SCOPE {
public:
    // The mode is global state that is in force until the scope ends, also when the read throws.
    // The destructor sets 0 and not the earlier mode, so these scopes must not be nested.
    explicit READ_MODE_SCOPE(int mode) { RENDER::SHADER_READ_MODE() = mode; }
    ~READ_MODE_SCOPE() { RENDER::SHADER_READ_MODE() = 0; }
    READ_MODE_SCOPE(const READ_MODE_SCOPE&) = delete;
    READ_MODE_SCOPE& operator=(const READ_MODE_SCOPE&) = delete;
};

// Serves a single record: prefix_ is filled by Read and used later by MakeGeometric13, and it is
// not cleared in between.
class MESH_READER {
public:
    MESH_READER(const GCPTR<VFS::ISTREAM>& stream, int generation)
        : stream_(stream), generation_(generation) {}

    RMESH* Read(const CORE::STRING& name) {
        // The unique_ptr owns the mesh until release at the end, so an exception from any read
        // below deletes the half-built mesh.
        std::unique_ptr<RMESH> mesh(new RMESH(name));
        ReadBounds(*stream_, mesh->boxMin, mesh->boxMax, mesh->radius);
        int count = ReadInt32(*stream_);
        // In generation 13 a negative number is not a count but a mark that a prefix string and
        // then the real count follow: -1, a string, 4 means four groups. In the other generations
        // a negative number goes straight to CheckCount.
        if (generation_ == 13 && count < 0) {
            prefix_ = VFS::STREAM::ReadString(*stream_);
            // The shared vertex buffers stay inside the object file's folder.
            if (!prefix_.IsEmpty())
                ResolveRecordName(VFS::STREAM::GetName(*stream_), prefix_);
            count = ReadInt32(*stream_);
        }
        CheckCount(*stream_, count, MinimumGroupSize(generation_), "group count");
        GCPTR<RMESH::MATERIAL_GEOMS_CONTAINER> container(new RMESH::MATERIAL_GEOMS_CONTAINER());
        container->groups.Resize(count);
        // The first group in the stream goes into the last slot: with a count of 3 the slots are
        // filled in the order 2, 1, 0. Each group adds its triangles to the mesh's total.
        for (int k = 0; k < count; ++k) ReadGroup(container->groups[count - 1 - k], mesh->triangleCount);
        mesh->SetGroups(container);
        return mesh.release();
    }

private:
    void ReadGroup(RMESH::MATERIAL_GEOM& group, int& triangles) {
        // The order of the calls is the order of the stored data: generation 10 has its geometry
        // before the shader, the later ones have the shader first. Generations 12 and 13 differ
        // from 11 in the 24-byte header but share its geometry form.
        if (generation_ == 10) {
            ReadGeometry(group, triangles, 10);
            group.shader = ReadShaderHeader8();
        } else if (generation_ == 11) {
            group.shader = ReadShaderHeader8();
            ReadGeometry(group, triangles, 11);
        } else {
            group.shader = ReadGroupHeader24();
            ReadGeometry(group, triangles, 11);
        }
        if (generation_ == 13)
            MakeGeometric13(group);
        else
            MakeGeometric(group);
    }

    void ReadGeometry(RMESH::MATERIAL_GEOM& group, int& triangles, int form) {
        GCPTR<RMESH::GEOMDATA> data(new RMESH::GEOMDATA());
        if (form == 10)
            data->Read10(*stream_);
        else
            data->Read11(*stream_);
        // The total is raised only after the whole geometry has been read and its indices checked.
        triangles += data->triangles.Count();
        group.geometry = data;
    }

    // Passes the stream on to the renderer along with the class name, so the caller must have read
    // everything that comes before the shader's own data.
    GCPTR<RENDER::SHADER> CreateShader(const CORE::STRING& className) {
        RENDER::INTERFACE* renderer = RENDER::GetInterface();
        if (renderer == nullptr)
            RaiseBadRecord(*stream_, "no renderer to read the mesh's shader");
        GCPTR<RENDER::SHADER> created(renderer->CreateShader(className, stream_));
        return created;
    }

    GCPTR<RENDER::SHADER> ReadShaderHeader8() {
        const CORE::STRING className = VFS::STREAM::ReadString(*stream_);
        // The value is dropped, but the read is needed to move the stream past these four bytes.
        ReadInt32(*stream_);
        GCPTR<RENDER::SHADER> created = CreateShader(className);
        // The group gets a clone; the shader that did the reading is let go when created leaves
        // scope.
        return GCPTR<RENDER::SHADER>(created->Clone());
    }

    GCPTR<RENDER::SHADER> ReadGroupHeader24() {
        // Bytes 0 to 2 are flags, two integers start at offsets 3 and 7, and the class name's pool
        // reference is at 16. Bytes 11 to 15 and 20 to 23 are read but not used. The integers at 3
        // and 7 are unaligned, so they are loaded from bytes and not through a struct.
        unsigned char header[24];
        stream_->ReadExactly(header, sizeof(header));
        const CORE::STRING className = stream_->ReadPoolString(CORE::LoadLEInt32(header + 16));
        // Byte 1 wins over byte 2: 1 and 1 give mode 1, 0 and 1 give mode 3, 0 and 0 give mode 0.
        // The scope has to be open before CreateShader, which does the reading.
        READ_MODE_SCOPE mode(header[1] != 0 ? 1 : header[2] != 0 ? 3 : 0);
        GCPTR<RENDER::SHADER> created = CreateShader(className);
        // The byte is taken as signed, so 255 is stored as -1.
        created->intersectionFlag = static_cast<signed char>(header[0]);
        created->header[0] = CORE::LoadLEInt32(header + 3);
        created->header[1] = CORE::LoadLEInt32(header + 7);
        return GCPTR<RENDER::SHADER>(created->Clone());
    }

    // The backlog is held here as well as given to the GEOMETRIC, because it is asked afterwards
    // whether it still holds the stream. If it does, the device block is unread and has to be
    // skipped, or the next group would start inside it.
    void MakeGeometric(RMESH::MATERIAL_GEOM& group) {
        GCPTR<RENDER::GEOMETRIC_BACKLOG_FILE_RMESH> backlog(
            new RENDER::GEOMETRIC_BACKLOG_FILE_RMESH(stream_));
        group.geometric = new RENDER::GEOMETRIC(backlog, RENDER::GetBacklogMode() == 0);
        // Deferred, or no renderer to fill a device geometric: move past the block.
        if (backlog->HoldsStream())
            backlog->SkipDeviceBlock();
    }

    // Works like MakeGeometric, but passes 1 whatever the backlog mode is, and hands over the
    // prefix that Read found.
    void MakeGeometric13(RMESH::MATERIAL_GEOM& group) {
        GCPTR<RENDER::GEOMETRIC_BACKLOG_FILE_RMESH13> backlog(
            new RENDER::GEOMETRIC_BACKLOG_FILE_RMESH13(stream_, prefix_));
        group.geometric = new RENDER::GEOMETRIC(backlog, 1);
        if (backlog->HoldsStream())
            backlog->SkipSegmentBlock();
    }

    GCPTR<VFS::ISTREAM> stream_;
    int generation_;
    CORE::STRING prefix_;
};

// Generation 6 has a 16-bit count and no bounds header, and no triangles are added up while
// reading. UpdateStatistics is therefore called, after SetGroups has put the groups in place.
RMESH* ReadMesh6(const GCPTR<VFS::ISTREAM>& stream, const CORE::STRING& name) {
    std::unique_ptr<RMESH> mesh(new RMESH(name));
    const int count = ReadInt16(*stream);
    CheckMeshGroupCount6(*stream, count);
    GCPTR<RMESH::MATERIAL_GEOMS_CONTAINER> container(new RMESH::MATERIAL_GEOMS_CONTAINER());
    container->groups.Resize(count);
    for (int k = 0; k < count; ++k) ReadMeshGroup6(*stream, container->groups[count - 1 - k]);
    mesh->SetGroups(container);
    mesh->UpdateStatistics();
    return mesh.release();
}

}  // namespace

void RMESH::GEOMDATA::Read10(VFS::ISTREAM& stream) {
    ReadBounds(stream, boxMin, boxMax, radius);
    // Going through uint32 keeps a stored 0xFFFFFFFF as 4294967295 instead of -1, so that
    // CheckCount sees the full size.
    const long long vertexTotal = static_cast<std::uint32_t>(ReadInt32(stream));
    const long long triangleTotal = static_cast<std::uint32_t>(ReadInt32(stream));
    CheckCount(stream, vertexTotal, 12, "vertex count");
    format = RENDER::VERTEX_FORMAT();
    // This form stores no vertex format. The format is cleared and its first byte set to 12, the
    // fixed vertex size, so 100 vertices take 1200 bytes.
    format.bytes[0] = 12;
    vertexCount = static_cast<int>(vertexTotal);
    vertices.Resize(vertexCount * 12);
    stream.ReadExactly(vertices.begin(), vertices.Count());
    ReadTriangles(stream, *this, triangleTotal);
}

void RMESH::GEOMDATA::Read11(VFS::ISTREAM& stream) {
    ReadBounds(stream, boxMin, boxMax, radius);
    const long long vertexTotal = static_cast<std::uint32_t>(ReadInt32(stream));
    const long long triangleTotal = static_cast<std::uint32_t>(ReadInt32(stream));
    stream.ReadExactly(format.bytes, sizeof(format.bytes));
    const long long wordTotal = static_cast<std::uint32_t>(ReadInt32(stream));
    CheckCount(stream, wordTotal, 4, "word count");
    words.Resize(static_cast<int>(wordTotal));
    for (std::uint32_t& word : words) word = static_cast<std::uint32_t>(ReadInt32(stream));
    // The vertex size is known only from the format bytes just read. It is checked before it
    // serves as the item size of the vertex count: a stride of 32 and 100 vertices give a block of
    // 3200 bytes.
    const int stride = format.GetStride();
    CheckStride(stream, stride, vertexTotal);
    CheckCount(stream, vertexTotal, stride, "vertex count");
    vertexCount = static_cast<int>(vertexTotal);
    vertices.Resize(vertexCount * stride);
    stream.ReadExactly(vertices.begin(), vertices.Count());
    ReadTriangles(stream, *this, triangleTotal);
}

RMESH* ReadMeshRecord(const GCPTR<VFS::ISTREAM>& stream, int generation, const CORE::STRING& name) {
    if (generation == 6)
        return ReadMesh6(stream, name);
    return MESH_READER(stream, generation).Read(name);
}

// The reference is put into a counted pointer, which the reader and its backlogs take, so the
// stream must be one that counted pointers may own.
ROBJECT* ReadRMesh13(const CORE::STRING& name, VFS::ISTREAM& stream) {
    return ReadMeshRecord(GCPTR<VFS::ISTREAM>(&stream), 13, name);
}

void InstallInlineMeshReader() {
    InlineMeshReader() = &ReadRMesh13;
}

namespace REGISTRY {

// The number gives both the class name, such as "RMESH11", and the legacy answer, which is 1 for 6
// and 10 and 0 for 11 to 13.
template <int GENERATION>
class MESH_FACTORY : public FACTORY<ROBJECT> {
public:
    CORE::STRING GetClassName() const override { return CORE::STRING().Format("RMESH%d", GENERATION); }
    CORE::STRING GetGroupName() const override { return "ROBJECT"; }
    int IsLegacy() const override { return GENERATION <= 10; }
    ROBJECT* Read(const GCPTR<VFS::ISTREAM>& stream) override {
        return ReadMeshRecord(stream, GENERATION, VFS::GetEntryName(*stream));
    }
};

using MESH_FACTORY6 = MESH_FACTORY<6>;
using MESH_FACTORY10 = MESH_FACTORY<10>;
using MESH_FACTORY11 = MESH_FACTORY<11>;
using MESH_FACTORY12 = MESH_FACTORY<12>;
using MESH_FACTORY13 = MESH_FACTORY<13>;

}  // namespace REGISTRY

namespace {

// Installs the inline mesh reader when the factories are made.
struct INLINE_MESH_INSTALLER {
    INLINE_MESH_INSTALLER() { InstallInlineMeshReader(); }
};

// A further generation needs a holder here, and its layout in MinimumGroupSize and ReadGroup,
// whose last branches take any number they don't name.
WAKEUP<REGISTRY::MESH_FACTORY6, 0> meshFactory6;
WAKEUP<REGISTRY::MESH_FACTORY10, 0> meshFactory10;
WAKEUP<REGISTRY::MESH_FACTORY11, 0> meshFactory11;
WAKEUP<REGISTRY::MESH_FACTORY12, 0> meshFactory12;
WAKEUP<REGISTRY::MESH_FACTORY13, 0> meshFactory13;
WAKEUP<INLINE_MESH_INSTALLER, 0> inlineMeshInstaller;

}  // namespace
