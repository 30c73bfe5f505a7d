#pragma once

// Reader nodes of the older mesh records: XRMESH ("RMESH6", read and copied,
// never written) and XRMESH2 ("RMESH8", "RMESH10", "RMESH11", "RMESH12"),
// which holds every mesh de-indexed: per material a geometry with its shader
// node, a triangle list and strips of full vertices taken from the record's
// device vertex buffers.

#include <cstdint>

#include "core/containers/array.h"
#include "core/maths/vector.h"
#include "xobject/reader_nodes.h"
#include "xobject/shader_nodes.h"

struct XMATGEOM2 {
    struct XVERTEX2 {
        float position[3] = {};
        float normal[3] = {};
        float a[3] = {};
        float t2[3] = {};
        float b0[4] = {};
        std::uint8_t b1[4] = {};
        float texture0[2] = {};
        float texture1[2] = {};
        std::uint32_t color0 = 0;
    };
    // A strip, or a fan kept as one so that it converts to its own
    // triangles (content type 2 or 7).
    struct XSTRIP2 {
        CORE::ARRAY<std::uint32_t> extraData;
        CORE::ARRAY<XVERTEX2> vertices;
        std::int32_t contentType = 2;
    };

    VECTOR3 boxMin{};
    VECTOR3 boxMax{};
    float radius = 0.0f;
    GCPTR<XSHADER> shader;
    std::int32_t dynamic = 0;
    std::int32_t extraData = 0;
    std::int32_t hasTexture0 = 0;
    std::int32_t hasTexture1 = 0;
    std::int32_t hasNormal = 0;
    std::int32_t hasColor0 = 0;
    std::int32_t hasB0 = 0;
    std::int32_t hasB1 = 0;
    std::int32_t hasA = 0;
    CORE::ARRAY<std::uint32_t> listExtraData;
    CORE::ARRAY<XVERTEX2> triangles;  // three vertices a triangle
    CORE::ARRAY<XSTRIP2> strips;

    // Triangles of the list (vertices / 3) and of the strips (vertices - 2).
    int TriangleCount() const;
};

struct BONE {
    std::int32_t value = -1;
    CORE::STRING name;
};

class XRMESH2 : public XROBJECT {
public:
    using XROBJECT::XROBJECT;

    // Writes the current mesh record through the installed writer.
    void Write(const GCPTR<VFS::OSTREAM>& stream) override;
    XROBJECT* Clone() const override { return new XRMESH2(*this); }
    bool HasAttachment() const override { return attachment.Get() != nullptr; }
    // Per geometry: triangles x 0.001 x the cost per thousand primitives +
    // the cost per geometry.
    float GetCost() const override;

    VECTOR3 boxMin{};
    VECTOR3 boxMax{};
    float radius = 0.0f;
    CORE::ARRAY<XMATGEOM2> geometries;
    CORE::ARRAY<BONE> bones;
    std::int32_t keepAttributes = 0;
    std::int32_t compile = 1;
    std::int32_t skinned = 0;
    GCPTR<REFERENCEABLE> attachment;
};

// Writes an XRMESH2 as the current mesh record; installed by the writer of
// the current meshes. Until one is installed writing an XRMESH2 raises
// CORE::Exception.
using XRMESH2_WRITER = void (*)(const XRMESH2& mesh, const GCPTR<VFS::OSTREAM>& stream);
XRMESH2_WRITER& CurrentMeshWriter();

// One "RMESH6" material group as read.
struct XMATGEOM {
    SHADER_RECORDS::MATERIAL_RECORD material;
    CORE::STRING mapNames[SHADER_RECORDS::kStageCount];
    float value1 = 0.0f;
    float alphaReference = 0.5f;
    CORE::ARRAY<VECTOR3> positions;
    CORE::ARRAY<float> coordinates;  // two a vertex
    CORE::ARRAY<VECTOR3> third;
    CORE::ARRAY<VECTOR3> normals;
    CORE::ARRAY<float> colors;             // four a colour; never filled
    CORE::ARRAY<std::uint8_t> byteColors;  // four a colour; never filled
    CORE::ARRAY<std::uint8_t> faces;       // 18 bytes a face
};

class XRMESH : public XROBJECT {
public:
    using XROBJECT::XROBJECT;

    void Write(const GCPTR<VFS::OSTREAM>&) override {}
    XROBJECT* Clone() const override { return new XRMESH(*this); }

    CORE::ARRAY<XMATGEOM> groups;
};
