#pragma once

// Shadow volumes of stencil-shadow casters. A caster's shadow model is turned
// once into closed, edge-linked triangle sets (MEZ666, one per material group
// of each mesh; OBJECT666 mirrors the model tree); each rebuild then turns
// every set into volume triangles for the current light: a near cap of the
// light-facing triangles pushed a little along the light direction, a far cap
// of the others pushed away from the light, and side quads along the
// silhouette edges. Faces keep the winding of their model triangles (reversed
// under a mirroring matrix), so every computed normal points out of the
// volume. All volume vertices of a frame go, in world space, into one
// SHADOW_VOLUME_BUFFER.
//
// Vertex and edge indexes are 32-bit, so large meshes keep exact indexes.

#include <cstdint>

#include "core/containers/array.h"
#include "core/maths/matrix.h"
#include "core/runtime/referenceable.h"
#include "render/device/backlog_geometric.h"

class OBJECT;

// One volume vertex: world position and a colour at byte 12.
struct SHADOW_VOLUME_VERTEX {
    VECTOR3 position;
    std::uint32_t color;
};
static_assert(sizeof(SHADOW_VOLUME_VERTEX) == 16);

// The frame's volume vertices: a growing vertex buffer of a geometric and
// a system-memory copy (the alternative-buffer mode writes the copy and
// moves it to the buffer in one piece; otherwise the buffer is written while
// locked). The buffer only grows, by at least growBy vertices at a time.
class SHADOW_VOLUME_BUFFER {
public:
    // The 16-byte layout: position and a diffuse colour at byte 12.
    static RENDER::VERTEX_FORMAT Format();

    // A geometric with a triangle-list buffer of capacity vertices.
    void Create(int capacity, bool alternative, int growBy);
    bool IsReady() const { return buffer_.Get() != nullptr; }

    // Starts a rebuild: nothing written yet.
    void Begin();
    // Room for more vertices after those written; null when the buffer
    // cannot be written (lost device).
    SHADOW_VOLUME_VERTEX* Reserve(long long more);
    void Advance(int written) { count_ += written; }
    // Ends a rebuild: the buffer holds the written vertices and draws them.
    void Finish();

    int Count() const { return count_; }
    int Capacity() const;
    int DrawCount() const { return drawCount_; }
    RENDER::GEOMETRIC* Geometric() const { return geometric_.Get(); }
    RENDER::VERTEX_BUFFER4* Buffer() const { return buffer_.Get(); }
    const CORE::ARRAY<char>& Copy() const { return copy_; }
    bool IsAlternative() const { return alternative_; }

    // Forgets the device objects.
    void Release();

private:
    bool Grow(int needed);

    GCPTR<RENDER::GEOMETRIC> geometric_;
    GCPTR<RENDER::VERTEX_BUFFER4> buffer_;
    CORE::ARRAY<char> copy_;
    std::uint8_t* locked_ = nullptr;
    int count_ = 0;
    int drawCount_ = 0;
    int growBy_ = 1536;
    bool alternative_ = true;
};

// The light and offsets of one rebuild.
struct SHADOW_LIGHT {
    VECTOR3 worldPosition{0, 0, 0};  // L_w
    VECTOR3 direction{0, 0, -1};     // unit, from the light into the scene
    float nearOffset = 0.0f;         // near-cap push along the direction
    float farFactor = 3.4f;          // far(P) = W.P + (W.P - L_w) x farFactor
    std::uint32_t color = 0;         // every vertex's colour
};

class MEZ666 : public REFERENCEABLE {
public:
    struct EDGE {
        std::uint32_t from = 666;
        std::uint32_t to = 666;
    };
    struct TRIANGLE666 {
        std::uint32_t edges[3] = {0, 0, 0};
        std::uint8_t reversed[3] = {0, 0, 0};
        std::uint32_t vertices[3] = {0, 0, 0};
        VECTOR3 normal{0, 0, 0};
    };
    struct EDGEREFCOUNT {
        std::uint32_t count = 0;
        std::uint32_t forward = 0;
    };

    MEZ666() = default;
    MEZ666(const MEZ666&) = delete;
    MEZ666& operator=(const MEZ666&) = delete;
    ~MEZ666() override;

    // Enters the triangle (three vertex indexes) into the record; clears ok
    // when it repeats a directed edge of the mesh.
    void AddTriangle(const std::uint32_t indexes[3], TRIANGLE666& triangle);
    // Appends the volume of the set under the world matrix; lightLocal is
    // the light position in the set's own space.
    void BuildVolume(const MATRIX4& world, const VECTOR3& lightLocal, const SHADOW_LIGHT& light,
                     SHADOW_VOLUME_BUFFER& out) const;
    // Vertices the volume of this set can take at most.
    long long MaxVolumeVertices() const { return 21LL * triangles.Count(); }

    int ok = 1;
    CORE::ARRAY<VECTOR3> positions;
    CORE::ARRAY<EDGE> edges;
    CORE::ARRAY<TRIANGLE666> triangles;

private:
    std::uint32_t FindOrAddEdge(std::uint32_t from, std::uint32_t to, std::uint8_t& reversed);
};

// The volume data of one object of a shadow model and of its children.
struct OBJECT666 {
    CORE::ARRAY<GCPTR<MEZ666>> meshes;
    CORE::ARRAY<OBJECT666> children;
};

// Builds the data of the object and, recursively, of its children. Meshes
// whose triangles repeat a directed edge (or name a missing vertex) are left
// out.
OBJECT666 BuildObject666(const OBJECT& object);

// Appends the volumes of the object tree (switched-off objects skipped with
// their subtrees) under the parent's world matrix.
void BuildObjectVolumes(const OBJECT& object, const MATRIX4& parentWorld, const SHADOW_LIGHT& light,
                        const OBJECT666& data, SHADOW_VOLUME_BUFFER& out);
