#pragma once

// What the newest mesh records (RMESH12, RMESH13, RSKINMESH) share per
// geometry: the 24-byte shader header followed by the shader record, the
// compiled mesh (76-byte block, an extra list that is dropped, the welded
// vertices and the indexed triangles) and the 46-byte buffer block; and the
// entries that writers create beside the record they write.

#include <cmath>
#include <cstdint>

#include "core/containers/array.h"
#include "core/maths/vector.h"
#include "render/device/render_interface.h"
#include "vfs/streams/streams.h"
#include "xobject/shader_nodes.h"

inline constexpr float kFarAway = 3.4028235e38f;

struct XTRIANGLE {
    std::uint32_t v[3] = {0, 0, 0};
};

// Welded vertices in a compiled format with their triangles and bounds.
struct XCOMPILED_MESH {
    XCOMPILED_MESH() { format.bytes[0] = 12; }

    VECTOR3 boxMin{kFarAway, kFarAway, kFarAway};
    VECTOR3 boxMax{-kFarAway, -kFarAway, -kFarAway};
    float radius = 0.0f;
    RENDER::VERTEX_FORMAT format;
    CORE::ARRAY<std::uint8_t> vertices;  // vertexCount x stride
    std::int32_t vertexCount = 0;
    CORE::ARRAY<XTRIANGLE> triangles;

    // The block, the dropped extra list, the vertices and the triangles;
    // every count is checked against what the stream holds.
    void Read(VFS::ISTREAM& stream);
    // The block, an empty extra list, the vertices and the triangles.
    void Write(VFS::OSTREAM& stream) const;
    // The largest squared distance from centre to a vertex position (0 when none).
    float FarthestSquared(const VECTOR3& centre) const;
    void ResetBox();
    void Grow(const VECTOR3& position);
};

// Box: the union of the geometries' compiled boxes; radius: the farthest
// compiled vertex from its centre.
template <class GEOMETRIES>
void BoundsOf(const GEOMETRIES& geometries, VECTOR3& boxMin, VECTOR3& boxMax, float& radius);

// Grows box by another box.
void UniteBox(VECTOR3& min, VECTOR3& max, const VECTOR3& otherMin, const VECTOR3& otherMax);
VECTOR3 BoxCentre(const VECTOR3& min, const VECTOR3& max);
VECTOR3 LoadPosition(const std::uint8_t* vertex);

// The 24-byte header over its defaults and the shader record it names; the
// small header values are sign-extended.
GCPTR<XSHADER> ReadShaderWithHeader(const GCPTR<VFS::ISTREAM>& stream);
// The header from the shader's values (extra name present: 1) and its record.
void WriteShaderWithHeader(VFS::OSTREAM& stream, const XSHADER& shader);

// The 46-byte buffer block: format, two zero bytes, count.
void WriteBufferBlock(VFS::OSTREAM& stream, const RENDER::VERTEX_FORMAT& format, std::uint32_t count);

void WriteUInt32(VFS::OSTREAM& stream, std::uint32_t value);
void WriteFloats(VFS::OSTREAM& stream, const float* values, int count);

// Triangles drawn by n vertices of the content type (1 list, 2 strip, 7
// fan); any other type ends the program naming its owner.
int PrimitivesOf(int contentType, int vertices, const CORE::STRING& owner);

// The folder of an output stream, up to and including its last separator.
CORE::STRING GetOutputFolder(const VFS::OSTREAM& stream);
// A name the writers use as one entry name: refused (CORE::IOException)
// when empty, "." or "..", or when it holds a separator, a drive colon or a
// device mark, so that no created entry lies outside the output folder.
const CORE::STRING& CheckedEntryName(const CORE::STRING& name, const char* what);

template <class GEOMETRIES>
void BoundsOf(const GEOMETRIES& geometries, VECTOR3& boxMin, VECTOR3& boxMax, float& radius) {
    boxMin = VECTOR3{kFarAway, kFarAway, kFarAway};
    boxMax = VECTOR3{-kFarAway, -kFarAway, -kFarAway};
    for (const auto& geometry : geometries)
        UniteBox(boxMin, boxMax, geometry->compiled.boxMin, geometry->compiled.boxMax);
    const VECTOR3 centre = BoxCentre(boxMin, boxMax);
    float farthest = 0.0f;
    for (const auto& geometry : geometries) {
        const float distance = geometry->compiled.FarthestSquared(centre);
        if (distance > farthest)
            farthest = distance;
    }
    radius = std::sqrt(farthest);
}
