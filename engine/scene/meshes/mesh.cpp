/*
 * Measures a mesh from its collision triangles, tests its world sphere against the view and draws
 * its material groups in two passes. UpdateStatistics turns the triangles into boxes and radii;
 * PrepareDraw moves that sphere into the world, culls by it and draws the opaque groups; Render
 * later draws the transparent ones with the sphere PrepareDraw left. After SetGroups or a change
 * of triangles, UpdateStatistics has to run before the next PrepareDraw, or culling and lighting
 * use old bounds. Meshes, geometry and containers come from fixed pools, and a shared count of
 * living meshes ties the console variables to them.
 */
#include "scene/meshes/mesh.h"

#include <cmath>
#include <cstring>

#include "console/language/console_registry.h"
#include "console/language/wrappers.h"
#include "console/output/performance_counters.h"
#include "core/memory/fixed_pool.h"
#include "render/frontend/active_lights.h"
#include "render/frontend/render_frontend.h"
#include "render/frontend/render_variables.h"
#include "scene/objects/scene_maths.h"
#include "scene/view/camera.h"
#include "scene/view/scene.h"

namespace {

// The pool is made on first use and never deleted, so a mesh destroyed during program exit can
// still give its block back.
CORE::FIXED_POOL& MeshPool() {
    static CORE::FIXED_POOL* pool = new CORE::FIXED_POOL(sizeof(RMESH), 64);
    return *pool;
}
CORE::FIXED_POOL& GeometryPool() {
    static CORE::FIXED_POOL* pool = new CORE::FIXED_POOL(sizeof(RMESH::GEOMDATA), 70);
    return *pool;
}
CORE::FIXED_POOL& ContainerPool() {
    static CORE::FIXED_POOL* pool = new CORE::FIXED_POOL(sizeof(RMESH::MATERIAL_GEOMS_CONTAINER), 256);
    return *pool;
}

int& MeshCount() {
    static int count = 0;
    return count;
}

// Both constructors call this, the copy constructor too, because the destructor lowers the count
// for each mesh. The old value is tested, so only the step from 0 to 1 registers.
void CountIn() {
    if (MeshCount()++ == 0)
        RegisterRMeshVariables();
}

CONSOLE::PERF_COUNTER& Counter(CONSOLE::PERF_COUNTER_ID id) {
    return CONSOLE::GetPerfCounter(id);
}

// An empty box is inverted, its minimum at +kEmptyMin and its maximum at -kEmptyMin, so the first
// point replaces both bounds.
constexpr float kEmptyMin = 3.4028235e38f;

// std::fmin and std::fmax as the C library answers them, without its call
// for ordered values: of two equal values (signed zeros) the first; a NaN
// is left to the library.
float MinOf(float x, float y) {
    if (y < x)
        return y;
    if (x <= y)
        return x;
    return std::fmin(x, y);
}

float MaxOf(float x, float y) {
    if (y > x)
        return y;
    if (x >= y)
        return x;
    return std::fmax(x, y);
}

// A box starts from finite bounds and never takes a NaN (fmin and fmax
// pass over one), so a point without one widens it by plain comparisons.
inline void Widen(VECTOR3& min, VECTOR3& max, const VECTOR3& p) {
    // Only a NaN differs from itself. The test depends on IEEE comparisons, which fast-math build
    // options may fold away.
    if (p.x == p.x && p.y == p.y && p.z == p.z) {
        min = VECTOR3{p.x < min.x ? p.x : min.x, p.y < min.y ? p.y : min.y, p.z < min.z ? p.z : min.z};
        max = VECTOR3{p.x > max.x ? p.x : max.x, p.y > max.y ? p.y : max.y, p.z > max.z ? p.z : max.z};
        return;
    }
    // Each axis is handled alone: a point (NaN, 2, 3) still widens y and z and leaves x as it was.
    min = VECTOR3{MinOf(min.x, p.x), MinOf(min.y, p.y), MinOf(min.z, p.z)};
    max = VECTOR3{MaxOf(max.x, p.x), MaxOf(max.y, p.y), MaxOf(max.z, p.z)};
}

// Merges a whole box. A group box that is still inverted changes nothing, since neither of its
// bounds beats the current one.
void Widen(VECTOR3& min, VECTOR3& max, const VECTOR3& low, const VECTOR3& high) {
    min = VECTOR3{MinOf(min.x, low.x), MinOf(min.y, low.y), MinOf(min.z, low.z)};
    max = VECTOR3{MaxOf(max.x, high.x), MaxOf(max.y, high.y), MaxOf(max.z, high.z)};
}

// The group's vertices as its triangles' corners read them: a corner is
// held as GEOMDATA::HasVertex tells, its position the vertex's first bytes.
class CORNERS {
public:
    // Takes the pointer and sizes once for the loops, so the vertex array must not be resized
    // while this object is in use.
    explicit CORNERS(const RMESH::GEOMDATA& data)
        : base_(data.vertices.begin()),
          count_(static_cast<std::uint32_t>(data.vertexCount)),
          bytes_(static_cast<std::size_t>(data.vertices.Count())),
          stride_(data.format.GetStride()) {}
    bool Held(std::uint32_t index) const {
        // The vertex must end within the bytes held: with stride 12 and 36 bytes, index 2 ends at
        // 36 and passes, index 3 would need 48. The stride must also have room for three floats.
        return index < count_ && (static_cast<std::size_t>(index) + 1) * stride_ <= bytes_ && stride_ >= 12;
    }
    // Does no checking, so call Held first. The copy by memcpy avoids assuming that the byte array
    // is aligned for floats.
    VECTOR3 Position(std::uint32_t index) const {
        VECTOR3 p;
        std::memcpy(&p, base_ + static_cast<std::size_t>(index) * stride_, sizeof(p));
        return p;
    }

private:
    const std::uint8_t* base_;
    std::uint32_t count_;
    std::size_t bytes_;
    int stride_;
};

// SCENE_MATHS::DistanceSquared, the same operations in the same order.
inline float SquaredDistance(const VECTOR3& a, const VECTOR3& b) {
    const VECTOR3 d{a.x - b.x, a.y - b.y, a.z - b.z};
    return d.x * d.x + d.y * d.y + d.z * d.z;
}

}  // namespace

// ---- pools ----

void* RMESH::operator new(std::size_t) {
    // The requested size is ignored and a block has room for exactly one RMESH, so a derived class
    // with more fields needs its own operator new.
    return MeshPool().Alloc();
}
void RMESH::operator delete(void* block) noexcept {
    if (block)
        MeshPool().Free(block);
}
void* RMESH::GEOMDATA::operator new(std::size_t) {
    return GeometryPool().Alloc();
}
void RMESH::GEOMDATA::operator delete(void* block) noexcept {
    if (block)
        GeometryPool().Free(block);
}
void* RMESH::MATERIAL_GEOMS_CONTAINER::operator new(std::size_t) {
    return ContainerPool().Alloc();
}
void RMESH::MATERIAL_GEOMS_CONTAINER::operator delete(void* block) noexcept {
    if (block)
        ContainerPool().Free(block);
}

// ---- groups ----

RMESH::MATERIAL_GEOM::MATERIAL_GEOM(const MATERIAL_GEOM& other)
    : geometry(other.geometry),
      shader(other.shader != nullptr ? other.shader->Clone() : nullptr),
      geometric(other.geometric) {}

RMESH::MATERIAL_GEOM& RMESH::MATERIAL_GEOM::operator=(const MATERIAL_GEOM& other) {
    if (this != &other) {
        geometry = other.geometry;
        shader = other.shader != nullptr ? other.shader->Clone() : nullptr;
        geometric = other.geometric;
    }
    return *this;
}

// ---- the mesh ----

RMESH::RMESH(const CORE::STRING& objectName) : ROBJECT(objectName) {
    CountIn();
}

// The copy shares the group container but has its own bounds. A group changed through one mesh
// shows in the other, whose box and radius stay as they were until its own UpdateStatistics.
RMESH::RMESH(const RMESH& other)
    : ROBJECT(other),
      groupCount(other.groupCount),
      groups(other.groups),
      boxMin(other.boxMin),
      boxMax(other.boxMax),
      radius(other.radius),
      triangleCount(other.triangleCount),
      worldCenter(other.worldCenter),
      worldRadius(other.worldRadius) {
    CountIn();
}

RMESH::~RMESH() {
    groups.Release();
    if (--MeshCount() == 0)
        UnregisterRMeshVariables();
}

const CORE::STRING& RMESH::GetTypeName() const {
    static const CORE::STRING name("RMESH6");
    return name;
}

// Local bounds from the last UpdateStatistics. The answer is true even for a mesh without
// triangles, whose box is then a single point at the origin.
bool RMESH::GetBoundingBox(VECTOR3& min, VECTOR3& max, float& outRadius) const {
    min = boxMin;
    max = boxMax;
    outRadius = radius;
    return true;
}

// Null leaves the mesh without groups. groupCount is taken once here, so groups added to the
// container later are not in it, while drawing and measuring read the container's own count.
void RMESH::SetGroups(MATERIAL_GEOMS_CONTAINER* container) {
    groups = container;
    groupCount = container != nullptr ? container->groups.Count() : 0;
}

void RMESH::PrepareDraw(int* wantsRender) {
    ++GetMeshStatistics().nMeshes;
    // The world sphere is kept while the object is unchanged. Its centre must be the same box
    // midpoint from which UpdateStatistics measured the radius, or the sphere would no longer
    // enclose the mesh.
    if (unchanged == 0) {
        SCENE_MATHS::TransformPoint(worldCenter, SCENE_MATHS::Midpoint(boxMin, boxMax), worldMatrix);
        worldRadius = radius * SCENE_MATHS::ScaleOf(worldMatrix);
    }
    *wantsRender = 0;
    // wantsRender is already 0 here, so a culled mesh does not ask for the transparent pass. A
    // zero clipFlag or a missing scene skips the culling.
    if (clipFlag != 0 && scene != nullptr && !scene->SphereVisible(worldCenter, worldRadius))
        return;
    RenderGroups(0, wantsRender);
}

int RMESH::DistanceFlag() const {
    if (scene == nullptr || scene->GetProjectionParameters() == nullptr)
        return 0;
    const RMESH_VARIABLES& v = GetRMeshVariables();
    // Gives 1 for a mesh both small and far. With the defaults 50 and 0.9 and a far distance of
    // 1000, radius 10 at depth 950 passes (950 > 900), while radius 60 fails at any depth.
    return worldRadius < v.maxOpacityRadius &&
           v.noOpsDistance * scene->GetProjectionParameters()->farDistance < depthKey;
}

void RMESH::DrawGroup(MATERIAL_GEOM& group, bool& worldSet, int transparent) {
    ++GetMeshStatistics().nMatMeshesAfterSphereVisTest;
    // The caller's flag spans one RenderGroups call, so the matrix is set once, and not at all
    // when no group matches the pass.
    if (!worldSet) {
        RENDER::SetWorldMatrix(worldMatrix);
        worldSet = true;
    }
    if (transparent)
        group.shader->distanceFlag = DistanceFlag();
    RENDER::SURFACE_INFO surface;
    group.shader->GetSurfaceInfo(surface);
    // Lights are applied with the sphere of the whole mesh, not the group's own, so PrepareDraw
    // must have updated it.
    LIGHTS::ApplyAll(surface, worldCenter, worldRadius);
    if (group.geometric != nullptr)
        group.geometric->Render(group.shader);
}

void RMESH::RenderGroups(int t, int* out) {
    if (RENDER::GetRenderVariables().kludgeNorm != 0 || groups == nullptr)
        return;
    CONSOLE::PERF_SCOPE timer(Counter(CONSOLE::PERF_MESH_RENDER));
    bool worldSet = false;
    for (int i = groups->groups.Count() - 1; i >= 0; --i) {
        MATERIAL_GEOM& group = groups->groups[i];
        if (group.shader == nullptr)
            continue;
        const int v = group.shader->IsTransparent() ? 1 : 0;
        // Set for a transparent group even when this pass skips it: with one opaque and one
        // transparent group, t = 0 draws the first and reports the second. The value is never
        // cleared here, so callers start it at 0.
        if (v != 0)
            *out = 1;
        if (v == t)
            DrawGroup(group, worldSet, t);
    }
}

// The transparent pass: the transparent groups with their distance flag.
void RMESH::Render() {
    int transparent = 0;
    RenderGroups(1, &transparent);
}

void RMESH::UpdateStatistics() {
    triangleCount = 0;
    const int count = groups != nullptr ? groups->groups.Count() : 0;
    for (int i = 0; i < count; ++i) {
        if (const GEOMDATA* data = groups->groups[i].geometry)
            triangleCount += data->triangles.Count();
    }
    // Without triangles the mesh gets zero bounds instead of the inverted start values.
    if (triangleCount < 1) {
        boxMin = boxMax = VECTOR3{0, 0, 0};
        radius = 0.0f;
        return;
    }
    VECTOR3 meshMin{kEmptyMin, kEmptyMin, kEmptyMin}, meshMax{-kEmptyMin, -kEmptyMin, -kEmptyMin};
    for (int i = count - 1; i >= 0; --i) {
        GEOMDATA* data = groups->groups[i].geometry;
        if (data == nullptr)
            continue;
        VECTOR3 groupMin{kEmptyMin, kEmptyMin, kEmptyMin}, groupMax{-kEmptyMin, -kEmptyMin, -kEmptyMin};
        const CORNERS corners(*data);
        for (const RENDER::MESH_TRIANGLE& triangle : data->triangles) {
            for (std::uint32_t index : triangle.v) {
                if (corners.Held(index))
                    Widen(groupMin, groupMax, corners.Position(index));
            }
        }
        // A running minimum moves only to a smaller value, so the mesh's box
        // taking the group's box is the mesh's box taking the group's corners.
        Widen(meshMin, meshMax, groupMin, groupMax);
        data->boxMin = groupMin;
        data->boxMax = groupMax;
    }
    boxMin = meshMin;
    boxMax = meshMax;
    // Radii need a second pass, because the centres are known only once the boxes are complete.
    const VECTOR3 c = SCENE_MATHS::Midpoint(boxMin, boxMax);
    float meshSquared = 0.0f;
    for (int i = count - 1; i >= 0; --i) {
        GEOMDATA* data = groups->groups[i].geometry;
        if (data == nullptr)
            continue;
        const VECTOR3 g = SCENE_MATHS::Midpoint(data->boxMin, data->boxMax);
        float groupSquared = 0.0f;
        const CORNERS corners(*data);
        for (const RENDER::MESH_TRIANGLE& triangle : data->triangles) {
            for (std::uint32_t index : triangle.v) {
                if (!corners.Held(index))
                    continue;
                const VECTOR3 p = corners.Position(index);
                // Squares are compared and the root is taken once at the end. Corners (0,0,0),
                // (4,0,0) and (0,3,0) have the midpoint (2,1.5,0), a largest square of 6.25 and so
                // a radius of 2.5.
                meshSquared = MaxOf(meshSquared, SquaredDistance(p, c));
                groupSquared = MaxOf(groupSquared, SquaredDistance(p, g));
            }
        }
        data->radius = std::sqrt(groupSquared);
    }
    radius = std::sqrt(meshSquared);
}

// ---- program-wide values ----

MESHSTAT& GetMeshStatistics() {
    static MESHSTAT statistics;
    return statistics;
}

RMESH_VARIABLES& GetRMeshVariables() {
    static RMESH_VARIABLES variables;
    return variables;
}

int GetRMeshHelper() {
    return MeshCount();
}

// The wrappers point into a static object, so values changed at the console outlast the last mesh
// and are not reset when the variables are registered again.
void RegisterRMeshVariables() {
    RMESH_VARIABLES& v = GetRMeshVariables();
    CONSOLE::RegisterVariable("rmesh_maxopacityradius", "",
                              CONSOLE::FP_NUMERIC_WRAPPER<float>(&v.maxOpacityRadius));
    CONSOLE::RegisterVariable("rmesh_noopsdistance", "",
                              CONSOLE::FP_NUMERIC_WRAPPER<float>(&v.noOpsDistance));
}

void UnregisterRMeshVariables() {
    // Removes by pattern, so a new variable with this prefix needs no line here.
    CONSOLE::UnregisterVariables("rmesh_*");
}
