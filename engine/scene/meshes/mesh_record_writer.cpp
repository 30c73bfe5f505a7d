/*
 * Turns plain mesh descriptions into record bytes by appending field after field to a string, so
 * the order of the calls is the layout of the record. EncodeMesh covers the generations that share
 * one outer frame and leaves their differences to PutGroup, while EncodeMesh6 has a layout of its
 * own. Names are written as the indices the pool returns for them. The Add functions pass the
 * finished bytes to an object file. Values are mostly written as given, so counts and indices must
 * already agree with each other.
 */
#include "scene/meshes/mesh_record_writer.h"

#include "render/device/vertex_format.h"

namespace SCENE_WRITER {

namespace {

void PutVector(std::string& out, const VECTOR3& v) {
    PutFloat(out, v.x);
    PutFloat(out, v.y);
    PutFloat(out, v.z);
}

void PutFormat(std::string& out, const RENDER::VERTEX_FORMAT& format) {
    out.append(reinterpret_cast<const char*>(format.bytes), sizeof(format.bytes));
}

// The record with the map names' pool indices written over their stages'
// first words.
void PutShaderRecord(std::string& out, const MESH_GROUP& group, const POOL& pool) {
    // A copy, because the indices are patched in and the group is const.
    std::string record = group.shaderRecord;
    for (const auto& [at, name] : group.mapNames) {
        std::string index;
        PutInt32(index, pool(name));
        // Offsets without room for four bytes are ignored: in a record of 10 bytes, 6 is the last
        // that fits and 7 changes nothing.
        if (at >= 0 && static_cast<std::size_t>(at) + 4 <= record.size())
            record.replace(static_cast<std::size_t>(at), 4, index);
    }
    out += record;
}

// Geometry: form 10 (positions) or 11 (format of stride 12, word list).
void PutGeometry(std::string& out, const MESH_GROUP& group, int form) {
    // The box and the float after it are written as zeros, whatever the positions are.
    VECTOR3 min{0, 0, 0}, max{0, 0, 0};
    PutVector(out, min);
    PutVector(out, max);
    PutFloat(out, 0.0f);
    PutInt32(out, static_cast<int>(group.positions.size()));
    PutInt32(out, static_cast<int>(group.triangles.size()));
    // Form 11 puts its format and words between the two counts and the vertices; the rest is the
    // same in both forms.
    if (form == 11) {
        PutFormat(out, MESH_GROUP::PositionFormat());
        PutInt32(out, static_cast<int>(group.words.size()));
        for (std::uint32_t word : group.words) PutInt32(out, static_cast<int>(word));
    }
    for (const VECTOR3& p : group.positions) PutVector(out, p);
    for (const auto& triangle : group.triangles)
        for (std::uint32_t index : triangle) PutInt32(out, static_cast<int>(index));
}

// Device and segment blocks share this start. The two flags are cut down to one byte each.
void PutBlockHeader(std::string& out, const MESH_GROUP& group, int count) {
    PutFormat(out, group.blockFormat);
    out += static_cast<char>(group.dynamic);
    out += static_cast<char>(group.extraWords);
    PutInt32(out, count);
}

void PutDeviceBlock(std::string& out, const MESH_GROUP& group) {
    PutBlockHeader(out, group, static_cast<int>(group.buffers.size()));
    const int stride = group.blockFormat.GetStride();
    for (const DEVICE_BUFFER& buffer : group.buffers) {
        PutInt32(out, buffer.contentType);
        PutInt32(out, buffer.count);
        // A negative count is written as it stands but brings no vertex bytes with it.
        const std::size_t count = buffer.count > 0 ? static_cast<std::size_t>(buffer.count) : 0;
        // Four filler bytes per vertex, placed before all of the buffer's vertex bytes.
        if (group.extraWords)
            out.append(count * 4, '\x7');
        std::string bytes = buffer.vertexBytes;
        // Makes the data fit the count. With 3 vertices of stride 12 the result is 36 bytes: 20
        // given bytes gain 16 zeros, and 40 lose their last 4.
        bytes.resize(count * stride, '\0');
        out += bytes;
    }
}

// Writes only ranges of vertices, no vertex data, unlike a device block.
void PutSegmentBlock(std::string& out, const MESH_GROUP& group) {
    PutBlockHeader(out, group, static_cast<int>(group.segments.size()));
    for (const RENDER::VERTEX_SEGMENT& segment : group.segments) {
        PutInt32(out, segment.contentType);
        PutInt32(out, segment.firstVertex);
        PutInt32(out, segment.vertexCount);
    }
}

// Includes the index of the shader class, which is why PutGroup writes it separately only for
// generations 10 and 11.
void PutGroupHeader(std::string& out, const MESH_GROUP& group, const POOL& pool) {
    out += static_cast<char>(group.intersectionFlag);
    out += static_cast<char>(group.mapModeA);
    out += static_cast<char>(group.mapModeB);
    PutInt32(out, group.headerWords[0]);
    PutInt32(out, group.headerWords[1]);
    PutInt32(out, -1);
    out += '\0';
    PutInt32(out, pool(group.shaderClass));
    PutInt32(out, 2);
}

// Generation 10 has its geometry before the shader, 11 after it, and the others begin with a group
// header. Any number other than 10, 11 and 13 is laid out like 12.
void PutGroup(std::string& out, const MESH_GROUP& group, int generation, const POOL& pool) {
    switch (generation) {
        case 10:
            PutGeometry(out, group, 10);
            PutInt32(out, pool(group.shaderClass));
            PutInt32(out, 0);
            PutShaderRecord(out, group, pool);
            PutDeviceBlock(out, group);
            break;
        case 11:
            PutInt32(out, pool(group.shaderClass));
            PutInt32(out, 0);
            PutShaderRecord(out, group, pool);
            PutGeometry(out, group, 11);
            PutDeviceBlock(out, group);
            break;
        default:
            PutGroupHeader(out, group, pool);
            PutShaderRecord(out, group, pool);
            PutGeometry(out, group, 11);
            if (generation == 13)
                PutSegmentBlock(out, group);
            else
                PutDeviceBlock(out, group);
            break;
    }
}

// Writes 17 bytes: 4 for the index, 4 for a float, 5 single bytes and 4 for another float. It
// serves both the maps of a material and the start of a layer.
void PutMapRecord(std::string& out, const std::string& texture, const POOL& pool) {
    PutInt32(out, texture.empty() ? -1 : pool(texture));
    PutFloat(out, 1.0f);
    out += '\x1';
    out += '\x1';
    out += '\0';
    out += '\0';
    out += 'C';
    PutFloat(out, 1.0f);
}

}  // namespace

RENDER::VERTEX_FORMAT MESH_GROUP::PositionFormat() {
    RENDER::VERTEX_FORMAT format;
    // Three floats of 4 bytes, one position.
    format.bytes[0] = 12;
    return format;
}

std::string EncodeMesh(const MESH_RECORD& mesh, const POOL& pool) {
    std::string out;
    PutVector(out, mesh.boxMin);
    PutVector(out, mesh.boxMax);
    PutFloat(out, mesh.radius);
    const int count = static_cast<int>(mesh.groups.size());
    // The -1 stands where the group count would otherwise be. As a count is not negative, a reader
    // can tell the two apart; with a prefix and two groups the values are -1, the prefix index, 2.
    if (mesh.generation == 13 && mesh.withPrefix) {
        PutInt32(out, -1);
        PutInt32(out, pool(mesh.prefix));
    }
    PutInt32(out, count);
    for (const MESH_GROUP& group : mesh.groups) PutGroup(out, group, mesh.generation, pool);
    return out;
}

// The count must not be negative: it is cast to an unsigned size here, without the clamp that
// PutDeviceBlock has. The cast comes before the multiplication, so large products are not computed
// in int.
std::string EncodeVertexBufferFile(const RENDER::VERTEX_FORMAT& format, int count) {
    std::string out;
    PutFormat(out, format);
    PutInt32(out, count);
    out.append(static_cast<std::size_t>(count) * format.GetStride(), '\0');
    return out;
}

// The callback holds the mesh by reference, so the mesh must live until the callback has run.
void AddMesh(OBJECT_FILE& file, const std::string& name, const MESH_RECORD& mesh) {
    file.Entry(name, "ROBJECT", "RMESH" + std::to_string(mesh.generation),
               [&mesh](const POOL& pool) { return EncodeMesh(mesh, pool); });
}

void AddVertexBufferFile(OBJECT_FILE& file, const std::string& prefix, const RENDER::VERTEX_FORMAT& format,
                         int count) {
    const CORE::STRING key = RENDER::GetVertexBufferContentKey(prefix.c_str(), format);
    file.Raw(key.c_str(), "", "", EncodeVertexBufferFile(format, count));
}

std::string EncodeMesh6(const std::vector<MESH6_GROUP>& groups, const POOL& pool) {
    std::string out;
    PutInt16(out, static_cast<int>(groups.size()));
    for (const MESH6_GROUP& group : groups) {
        std::string material;
        for (const std::string& map : group.maps) PutMapRecord(material, map, pool);
        // Four map records fill 68 bytes and zeros fill the rest up to 93. This has to come before
        // the next line, since byte 91 does not exist until then.
        material.resize(93, '\0');
        material[91] = static_cast<char>(group.blendByte);
        out += material;
        PutInt16(out, static_cast<int>(group.positions.size()));
        for (const VECTOR3& p : group.positions) PutVector(out, p);
        PutInt16(out, group.coordinates);
        for (int i = 0; i < group.coordinates; ++i) {
            PutFloat(out, 0.5f);
            PutFloat(out, 0.25f);
        }
        // A negative value means one record per face. Any other number that differs from the face
        // count yields a record that the RMESH6 reader in this document rejects, which is useful
        // for producing bad input.
        const int perFace =
            group.perFaceRecords < 0 ? static_cast<int>(group.faces.size()) : group.perFaceRecords;
        PutInt16(out, perFace);
        // The same vector each time, as that reader skips these records.
        for (int i = 0; i < perFace; ++i) PutVector(out, VECTOR3{0, 0, 1});
        PutInt16(out, static_cast<int>(group.normals.size()));
        for (const VECTOR3& n : group.normals) PutVector(out, n);
        PutInt16(out, static_cast<int>(group.faces.size()));
        for (const MESH6_FACE& face : group.faces) {
            for (std::uint16_t v : face.positions) PutInt16(out, v);
            for (std::uint16_t v : face.normals) PutInt16(out, v);
            for (std::uint16_t v : face.coordinates) PutInt16(out, v);
        }
        PutInt16(out, static_cast<int>(group.layers.size()));
        for (const MESH6_LAYER& layer : group.layers) {
            // With the two counts that follow, this forms the 21-byte layer header.
            PutMapRecord(out, layer.texture, pool);
            PutInt16(out, layer.entries);
            PutInt16(out, layer.coordinates);
            // Ten bytes of 1 per entry, so each 16-bit word in it reads as 257.
            out.append(static_cast<std::size_t>(layer.entries) * 10, '\x1');
            for (int i = 0; i < layer.coordinates; ++i) {
                PutFloat(out, 0.0f);
                PutFloat(out, 1.0f);
            }
        }
        PutInt16(out, static_cast<int>(group.links.size()));
        // Both layers go before both entries, the order in which ReadLinks takes them.
        for (const MESH6_LINK& link : group.links) {
            PutInt16(out, link.layerA);
            PutInt16(out, link.layerB);
            PutInt16(out, link.entryA);
            PutInt16(out, link.entryB);
        }
    }
    return out;
}

}  // namespace SCENE_WRITER
