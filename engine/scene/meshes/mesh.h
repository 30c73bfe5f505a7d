#pragma once

// RMESH: the render object of a mesh. It holds material groups (a shader,
// collision geometry and a backlogged geometric each), answers its bounds,
// culls itself against the scene's frustum, draws its opaque groups while
// the scene prepares the frame and its transparent groups in the sorted
// pass. The rmesh_* console variables exist while at least one RMESH does.
// Meshes are read from RMESH6 and RMESH10 to RMESH13 records (mesh_records.h).

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "core/containers/array.h"
#include "core/runtime/events.h"
#include "core/runtime/referenceable.h"
#include "render/device/backlog_geometric.h"
#include "render/device/geometry_backlog.h"
#include "render/device/render_interface.h"
#include "render/frontend/render_frontend_events.h"
#include "scene/objects/render_object.h"

class RMESH : public ROBJECT {
public:
    // Collision geometry of one group; every vertex starts with its position.
    class GEOMDATA : public REFERENCEABLE {
    public:
        GEOMDATA() { format.bytes[0] = 12; }

        static void* operator new(std::size_t size);
        static void operator delete(void* block) noexcept;

        VECTOR3 boxMin{0, 0, 0};
        VECTOR3 boxMax{0, 0, 0};
        float radius = 0.0f;
        RENDER::VERTEX_FORMAT format;  // stride 12 for positions only
        CORE::ARRAY<std::uint32_t> words;
        int vertexCount = 0;
        CORE::ARRAY<std::uint8_t> vertices;  // vertexCount x stride
        CORE::ARRAY<RENDER::MESH_TRIANGLE> triangles;

        // The index names a vertex that is held (geometry changed by other
        // code is checked before use).
        bool HasVertex(std::uint32_t index) const {
            return index < static_cast<std::uint32_t>(vertexCount) &&
                   (static_cast<std::size_t>(index) + 1) * format.GetStride() <=
                       static_cast<std::size_t>(vertices.Count()) &&
                   format.GetStride() >= 12;
        }
        // The position of a vertex (index below vertexCount).
        VECTOR3 Position(std::uint32_t index) const {
            VECTOR3 p;
            std::memcpy(&p, vertices.begin() + static_cast<std::size_t>(index) * format.GetStride(),
                        sizeof(p));
            return p;
        }
        // Geometry form 10 (positions only) and form 11 (a format, a word
        // list and vertices). Counts are checked against the stream and
        // every triangle index against the vertex count.
        void Read10(VFS::ISTREAM& stream);
        void Read11(VFS::ISTREAM& stream);
    };

    // One material group.
    struct MATERIAL_GEOM {
        MATERIAL_GEOM() = default;
        // Shares the geometry and the geometric; clones the shader.
        MATERIAL_GEOM(const MATERIAL_GEOM& other);
        MATERIAL_GEOM& operator=(const MATERIAL_GEOM& other);

        GCPTR<GEOMDATA> geometry;
        GCPTR<RENDER::SHADER> shader;
        GCPTR<RENDER::GEOMETRIC> geometric;
    };

    // The groups, shared by the copies of a mesh; counts itself into the
    // resource enumeration.
    class MATERIAL_GEOMS_CONTAINER : public REFERENCEABLE,
                                     public subscriber2<RENDER::ENGINE_ENUMERATE_RESOURCES_EVENT> {
    public:
        static void* operator new(std::size_t size);
        static void operator delete(void* block) noexcept;

        void OnEvent(RENDER::ENGINE_ENUMERATE_RESOURCES_EVENT* event) override { ++event->count; }

        CORE::ARRAY<MATERIAL_GEOM> groups;
    };

    // Zero boxes and radius, world radius -666; the first mesh registers
    // the rmesh_* variables.
    explicit RMESH(const CORE::STRING& objectName);
    RMESH(const RMESH& other);
    // The last mesh removes the rmesh_* variables.
    ~RMESH() override;

    static void* operator new(std::size_t size);
    static void operator delete(void* block) noexcept;

    int IsGeometric() const override { return 1; }
    void PrepareDraw(int* wantsRender) override;
    void Render() override;
    ROBJECT* Clone() const override { return new RMESH(*this); }
    bool GetBoundingBox(VECTOR3& min, VECTOR3& max, float& radius) const override;
    int GetTriangleCount() const override { return triangleCount; }
    const CORE::STRING& GetTypeName() const override;

    // Counts, boxes and radii of the mesh and its groups from the collision data.
    void UpdateStatistics();
    // Draws the groups whose transparency equals t (last to first); *out
    // becomes 1 when any group is transparent.
    void RenderGroups(int t, int* out);

    // Takes the groups.
    void SetGroups(MATERIAL_GEOMS_CONTAINER* container);
    int GetGroupCount() const { return groupCount; }
    MATERIAL_GEOM& Group(int index) { return groups->groups[index]; }

    int groupCount = 0;
    GCPTR<MATERIAL_GEOMS_CONTAINER> groups;
    VECTOR3 boxMin{0, 0, 0};
    VECTOR3 boxMax{0, 0, 0};
    float radius = 0.0f;
    int triangleCount = 0;
    VECTOR3 worldCenter{0, 0, 0};
    float worldRadius = -666.0f;

private:
    void DrawGroup(MATERIAL_GEOM& group, bool& worldSet, int transparent);
    int DistanceFlag() const;
};

// Counters of the performance report.
struct MESHSTAT {
    int nMatMeshesAfterSphereVisTest = 0;  // groups drawn
    int nMeshes = 0;                       // meshes prepared
};
MESHSTAT& GetMeshStatistics();

struct RMESH_VARIABLES {
    float maxOpacityRadius = 50.0f;  // rmesh_maxopacityradius
    float noOpsDistance = 0.9f;      // rmesh_noopsdistance
};
RMESH_VARIABLES& GetRMeshVariables();
// Meshes alive (the count behind the rmesh_* registration).
int GetRMeshHelper();
void RegisterRMeshVariables();
void UnregisterRMeshVariables();
