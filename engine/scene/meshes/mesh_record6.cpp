// The RMESH6 record: groups whose geometry stays in memory (positions,
// normals, texture coordinates, faces of nine indices, texture layers and
// their links), drawn through a deprecated-data backlog; collision data and
// bounds are computed from the faces.

#include <cmath>
#include <memory>

#include "core/base/byte_order.h"
#include "render/device/geometry_backlog.h"
#include "render/frontend/render_frontend.h"
#include "render/records/record_reading.h"
#include "render/shaders/standard_material.h"
#include "render/textures/texture_animation.h"
#include "scene/meshes/mesh.h"

using namespace SCENE_RECORDS;

namespace {

// The writer in this document fills these bytes with four map records of 17 bytes, 68 in all, then
// 25 more.
constexpr int kMaterialSize = 93;
// A map record begins with its texture's 4-byte pool index, -1 for none.
constexpr int kMapRecordSize = 17;
// Material, then seven int16 counts.
constexpr int kMinimumGroupSize = kMaterialSize + 7 * 2;

int ReadCount16(VFS::ISTREAM& stream, int size, const char* what) {
    const int count = ReadInt16(stream);
    CheckCount(stream, count, size, what);
    return count;
}

// Brings a value that was read as negative back to the unsigned range: -1 becomes 0xFFFF, the mark
// ReadLinks looks for.
std::uint16_t ReadUInt16(VFS::ISTREAM& stream) {
    return static_cast<std::uint16_t>(ReadInt16(stream));
}

// A reference of -1 gives null. Otherwise the pool string names the texture, and the caller gets
// its own clone of the prototype found for it.
TEXTURE_ANIMATION* NewTexture(VFS::ISTREAM& stream, int reference) {
    if (reference == -1)
        return nullptr;
    TEXTURE_ANIMATION_DESC desc;
    desc.colorName = stream.ReadPoolString(reference);
    return TEXTURE_ANIMATION::Clone(&TEXTURE_ANIMATION::FindPrototype(desc));
}

// Reads one group and is then done with. It keeps references to the stream and the group, so both
// must outlive it.
class GROUP6_READER {
public:
    GROUP6_READER(VFS::ISTREAM& stream, RMESH::MATERIAL_GEOM& group) : stream_(stream), group_(group) {}

    // The calls follow the stream's layout, and several depend on earlier ones: faces are checked
    // against positions, normals and coordinates, and links are checked against layers. A bad
    // layer or link is noticed only after the group's shader and geometry have been set.
    void Read() {
        // Kept because MakeShader returns here once the faces have been read.
        materialPosition_ = stream_.Tell();
        stream_.ReadExactly(material_, kMaterialSize);
        GCPTR<RENDER::GEOMETRIC_BACKLOG_DEPRECATED_DATA> backlog(
            new RENDER::GEOMETRIC_BACKLOG_DEPRECATED_DATA(stream_.GetFullName()));
        // A reference into the backlog, so everything read below lands in the object that is
        // handed to the geometric at the end.
        RENDER::DEPRECATED_GEOMETRY& data = backlog->data;
        ReadVectors(data.positions, "position count");
        const int coordinates = ReadCount16(stream_, 8, "coordinate count");
        data.coordinates.Resize(coordinates * 2);
        // Read even when the pairs are dropped just below, because the stream has to move past
        // them.
        for (float& value : data.coordinates) value = ReadFloat(stream_);
        // Without a texture in map records 0 and 1 the coordinates are not used.
        if (MapTexture(0) == -1 && MapTexture(1) == -1)
            data.coordinates.Clear();
        const int perFace = ReadCount16(stream_, 12, "per-face record count");
        // The contents are passed over; only the count is kept, for ReadFaces to compare with the
        // face count.
        stream_.Skip(perFace * 12);
        ReadVectors(data.normals, "normal count");
        ReadFaces(data, perFace);
        // Must follow ReadFaces, whose index checks allow positions to be looked up here without
        // another test.
        CORE::ARRAY<RENDER::MESH_TRIANGLE> triangles = DropDegenerateFaces(data);
        group_.shader = MakeShader();
        group_.geometry = MakeGeometry(data, triangles);
        ReadLayers(data);
        ReadLinks(data);
        group_.geometric = new RENDER::GEOMETRIC(backlog, RENDER::GetBacklogMode() == 0);
    }

private:
    // Map 1 starts at byte 17, so its index is taken from bytes 17 to 20.
    int MapTexture(int map) const { return CORE::LoadLEInt32(material_ + map * kMapRecordSize); }

    void ReadVectors(CORE::ARRAY<VECTOR3>& out, const char* what) {
        const int count = ReadCount16(stream_, 12, what);
        out.Resize(count);
        for (VECTOR3& v : out) v = ReadVector(stream_);
    }

    // A face is nine 16-bit indices, 18 bytes: three for positions, three for normals and three
    // for coordinates.
    void ReadFaces(RENDER::DEPRECATED_GEOMETRY& data, int perFace) {
        const int count = ReadCount16(stream_, 18, "face count");
        if (count != perFace)
            RaiseBadRecord(stream_, "per-face record count differs from the face count");
        data.faces.Resize(count);
        const int coordinates = data.coordinates.Count() / 2;
        for (RENDER::DEPRECATED_GEOMETRY::FACE& face : data.faces) {
            for (std::uint16_t& index : face.positions) {
                index = ReadUInt16(stream_);
                CheckIndex(stream_, index, data.positions.Count(), "face position index");
            }
            for (std::uint16_t& index : face.normals) {
                index = ReadUInt16(stream_);
                CheckIndex(stream_, index, data.normals.Count(), "face normal index");
            }
            for (std::uint16_t& index : face.coordinates) {
                index = ReadUInt16(stream_);
                // With the coordinates dropped there is no range to check against. The indices are
                // still read and stored, so test that coordinates exist before using them.
                if (!data.coordinates.IsEmpty())
                    CheckIndex(stream_, index, coordinates, "face coordinate index");
            }
        }
    }

    // Every face is a collision triangle; faces without area leave drawing.
    static CORE::ARRAY<RENDER::MESH_TRIANGLE> DropDegenerateFaces(RENDER::DEPRECATED_GEOMETRY& data) {
        // Sized before anything is erased, so a triangle keeps the number its face had in the
        // file.
        CORE::ARRAY<RENDER::MESH_TRIANGLE> triangles(data.faces.Count());
        // Runs backwards because Erase moves only the faces behind i, which have already been
        // handled.
        for (int i = data.faces.Count() - 1; i >= 0; --i) {
            const std::uint16_t* p = data.faces[i].positions;
            for (int k = 0; k < 3; ++k) triangles[i].v[k] = p[k];
            const VECTOR3 &a = data.positions[p[0]], &b = data.positions[p[1]], &c = data.positions[p[2]];
            VECTOR3 ca, ba, n;
            VectorDifference(ca, c, a);
            VectorDifference(ba, b, a);
            VectorCross(n, ca, ba);
            // The cross product's length is twice the triangle's area. Legs of 0.001 along two
            // axes give 0.000001 and the face is dropped from drawing; legs of 0.01 give 0.0001
            // and it stays.
            if (std::fabs(n.x) < 0.00001f && std::fabs(n.y) < 0.00001f && std::fabs(n.z) < 0.00001f)
                data.faces.Erase(i);
        }
        return triangles;
    }

    // A "STANDARD" shader; a standard shader of the renderer reads the
    // material record itself, at its place in the stream.
    GCPTR<RENDER::SHADER> MakeShader() {
        RENDER::INTERFACE* renderer = RENDER::GetInterface();
        if (renderer == nullptr)
            RaiseBadRecord(stream_, "no renderer to make the mesh's shader");
        GCPTR<RENDER::SHADER> created(renderer->CreateShader("STANDARD", nullptr));
        // For another kind of shader the cast gives null, the material is not read again and the
        // stream stays where it is.
        if (auto* standard = dynamic_cast<RENDER::SHADER_STANDARD*>(created.Get())) {
            // The stream stands after the faces here, and the layers are read from this point
            // later.
            const int resume = stream_.Tell();
            stream_.Rewind();
            stream_.Skip(materialPosition_);
            standard->ReadStandard(stream_);
            // Measured from where ReadStandard stopped, whatever its length. With the material at
            // 100, a stop at 193 and a resume point of 500, it skips 307 bytes.
            stream_.Skip(resume - stream_.Tell());
        }
        return GCPTR<RENDER::SHADER>(created->Clone());
    }

    // Packs each position as three floats, 12 bytes, so vertex 2 starts at byte 24. The triangles
    // are moved out, leaving the caller's array unfit for further use.
    static GCPTR<RMESH::GEOMDATA> MakeGeometry(const RENDER::DEPRECATED_GEOMETRY& data,
                                               CORE::ARRAY<RENDER::MESH_TRIANGLE>& triangles) {
        GCPTR<RMESH::GEOMDATA> geometry(new RMESH::GEOMDATA());
        geometry->vertexCount = data.positions.Count();
        geometry->vertices.Resize(data.positions.Count() * 12);
        for (int i = 0; i < data.positions.Count(); ++i) {
            const VECTOR3& p = data.positions[i];
            const float xyz[3] = {p.x, p.y, p.z};
            std::memcpy(geometry->vertices.begin() + i * 12, xyz, 12);
        }
        geometry->triangles = std::move(triangles);
        return geometry;
    }

    void ReadLayers(RENDER::DEPRECATED_GEOMETRY& data) {
        const int count = ReadCount16(stream_, 21, "layer count");
        data.layers.Resize(count);
        for (RENDER::BLEND_MATERIAL& layer : data.layers) {
            // A 17-byte map record, then the entry count at byte 17 and the coordinate count at
            // byte 19. Of the map record only the texture index is used.
            unsigned char header[21];
            stream_.ReadExactly(header, sizeof(header));
            const int entries = static_cast<int>(CORE::LoadLE16(header + 17));
            const int coordinates = static_cast<int>(CORE::LoadLE16(header + 19));
            CheckCount(stream_, entries, 10, "layer entry count");
            layer.texture = NewTexture(stream_, CORE::LoadLEInt32(header));
            layer.entries.Resize(entries);
            for (RENDER::BLEND_MATERIAL::ENTRY& entry : layer.entries) {
                unsigned char bytes[10];
                stream_.ReadExactly(bytes, sizeof(bytes));
                for (int k = 0; k < 3; ++k)
                    entry.words[k] = static_cast<std::uint16_t>(CORE::LoadLE16(bytes + 2 * k));
                // Three words and three bytes make nine; the tenth byte of an entry is read but
                // not stored.
                for (int k = 0; k < 3; ++k) entry.bytes[k] = bytes[6 + k];
            }
            CheckCount(stream_, coordinates, 8, "layer coordinate count");
            layer.coordinates.Resize(coordinates * 2);
            for (float& value : layer.coordinates) value = ReadFloat(stream_);
        }
    }

    void Link(RENDER::DEPRECATED_GEOMETRY& data, int layer, int entry, int link) {
        // The layer must be checked first, because the entry check already looks inside it.
        CheckIndex(stream_, layer, data.layers.Count(), "link layer index");
        CheckIndex(stream_, entry, data.layers[layer].entries.Count(), "link entry index");
        data.layers[layer].entries[entry].link = static_cast<std::uint16_t>(link);
    }

    // Both ends of a link receive its number. If link 4 joins layer 0 entry 2 with layer 1 entry
    // 3, both entries get link 4.
    void ReadLinks(RENDER::DEPRECATED_GEOMETRY& data) {
        const int count = ReadCount16(stream_, 8, "link count");
        for (int j = 0; j < count; ++j) {
            // Both layers come before both entries in the stream. Separate declarators run from
            // left to right, which keeps the reads in that order.
            const int layerA = ReadUInt16(stream_), layerB = ReadUInt16(stream_);
            const int entryA = ReadUInt16(stream_), entryB = ReadUInt16(stream_);
            // Without a first layer the whole link is passed over, but it still uses up its number
            // j. A missing second layer leaves a link with one end.
            if (layerA == 0xFFFF)
                continue;
            Link(data, layerA, entryA, j);
            if (layerB != 0xFFFF)
                Link(data, layerB, entryB, j);
        }
    }

    VFS::ISTREAM& stream_;
    RMESH::MATERIAL_GEOM& group_;
    unsigned char material_[kMaterialSize];
    int materialPosition_ = 0;
};

}  // namespace

// The smallest group is 93 + 14 = 107 bytes, a material with all seven counts at zero.
void CheckMeshGroupCount6(VFS::ISTREAM& stream, int count) {
    CheckCount(stream, count, kMinimumGroupSize, "group count");
}

void ReadMeshGroup6(VFS::ISTREAM& stream, RMESH::MATERIAL_GEOM& group) {
    GROUP6_READER(stream, group).Read();
}
