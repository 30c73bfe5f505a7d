#pragma once

// The mesh-record writer: RMESH10 to RMESH13 and RMESH6 bytes, and shared
// vertex-buffer files, written into object files through the object-file
// writer (records/object_file_writer.h). Each group carries its shader's
// class and the bytes of its shader record.

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/maths/vector.h"
#include "render/device/render_interface.h"
#include "scene/records/object_file_writer.h"

namespace SCENE_WRITER {

struct DEVICE_BUFFER {
    int contentType = RENDER::PRIMITIVE_TRIANGLE_LIST;
    int count = 0;
    std::string vertexBytes;  // count x stride; zeros when shorter
};

struct MESH_GROUP {
    // Shader: its class and the bytes of its record.
    std::string shaderClass = "STANDARD11";
    std::string shaderRecord;
    // Picture names put into the record through the entry's string pool:
    // the byte offset of a stage's map-name index and the name.
    std::vector<std::pair<int, std::string>> mapNames;
    // Group header of RMESH12 and RMESH13.
    int intersectionFlag = 1;
    int mapModeA = 0;
    int mapModeB = 0;
    int headerWords[2] = {0, 0};
    // Collision geometry (positions only; form 11 writes stride 12).
    std::vector<VECTOR3> positions;
    std::vector<std::array<std::uint32_t, 3>> triangles;
    std::vector<std::uint32_t> words;
    // Device geometry block (RMESH10 to RMESH12) or segment block (RMESH13).
    RENDER::VERTEX_FORMAT blockFormat = PositionFormat();
    int dynamic = 0;
    int extraWords = 0;
    std::vector<DEVICE_BUFFER> buffers;
    std::vector<RENDER::VERTEX_SEGMENT> segments;

    static RENDER::VERTEX_FORMAT PositionFormat();
};

struct MESH_RECORD {
    int generation = 13;
    VECTOR3 boxMin{0, 0, 0};
    VECTOR3 boxMax{0, 0, 0};
    float radius = 0.0f;
    // RMESH13: a negative marker followed by the prefix reference.
    bool withPrefix = false;
    std::string prefix;
    std::vector<MESH_GROUP> groups;  // in file order
};

std::string EncodeMesh(const MESH_RECORD& mesh, const POOL& pool);
// The shared vertex-buffer file: format, count, count x stride bytes (zeros).
std::string EncodeVertexBufferFile(const RENDER::VERTEX_FORMAT& format, int count);
// Writes the mesh as entry name of class "RMESH<generation>".
void AddMesh(OBJECT_FILE& file, const std::string& name, const MESH_RECORD& mesh);
// Writes the shared vertex-buffer file of the format under the key
// (prefix + "VertexBuffer..." as GetVertexBufferContentKey names it).
void AddVertexBufferFile(OBJECT_FILE& file, const std::string& prefix, const RENDER::VERTEX_FORMAT& format,
                         int count);

struct MESH6_FACE {
    std::uint16_t positions[3] = {0, 1, 2};
    std::uint16_t normals[3] = {0, 0, 0};
    std::uint16_t coordinates[3] = {0, 0, 0};
};

struct MESH6_LAYER {
    std::string texture;  // empty: none
    int entries = 1;
    int coordinates = 0;
};

struct MESH6_LINK {
    int layerA = 0xFFFF, layerB = 0xFFFF, entryA = 0, entryB = 0;
};

struct MESH6_GROUP {
    // Texture names of the four map records (empty: none).
    std::string maps[4];
    std::uint8_t blendByte = 0;  // byte 91: transparent when not 0
    std::vector<VECTOR3> positions;
    int coordinates = 0;      // texture coordinate pairs written
    int perFaceRecords = -1;  // -1: as many as faces
    std::vector<VECTOR3> normals{{0, 0, 1}};
    std::vector<MESH6_FACE> faces;
    std::vector<MESH6_LAYER> layers;
    std::vector<MESH6_LINK> links;
};

// The record of the groups (group count int16, groups in file order).
std::string EncodeMesh6(const std::vector<MESH6_GROUP>& groups, const POOL& pool);

}  // namespace SCENE_WRITER
