/*
 * Cuts the meshes of an object tree with one plane: what has a plane value of zero or more stays
 * in the source's meshes, and the rest goes into new meshes under a new root object.
 * CloneObjectPart loads the plane and its limits into one shared CUTTER, CutSubtree walks the
 * tree, and CutMesh sorts and splits the triangles of each material group, then closes both sides
 * with caps built from the crossing segments. Because the CUTTER is shared, cuts must run one
 * after another, not nested or on two threads.
 */
#include "worldfx/mesh_cut.h"

#include <algorithm>
#include <cfloat>
#include <cstring>

#include "core/maths/fast_math.h"
#include "render/device/geometry_backlog.h"
#include "render/frontend/render_frontend.h"
#include "render/shaders/standard_material.h"
#include "scene/objects/scene_maths.h"
#include "scene/view/lod.h"

namespace {

using MESH_CUT::CAP;
using MESH_CUT::PLANE;
using MESH_CUT::PLANES;

// Cap planes beyond this many are ignored: the caps are indexed by a mask
// of one bit per plane.
constexpr int kMaxCapPlanes = 16;

// t is not clamped; Split passes crossing ratios that lie within 0 to 1.
VECTOR3 Lerp(const VECTOR3& from, const VECTOR3& to, float t) {
    return {from.x + t * (to.x - from.x), from.y + t * (to.y - from.y), from.z + t * (to.z - from.z)};
}

// TransformPoint's operations in its order, inline for the cutter's loop.
inline void PlacePoint(VECTOR3& out, const VECTOR3& v, const MATRIX4& m) {
    // Keep this in step with SCENE_MATHS::TransformPoint, which CapMask uses, so that a point
    // rounds the same way in both. The temporaries allow out and v to be the same vector.
    const float x = v.x * m.m[0][0] + v.y * m.m[1][0] + v.z * m.m[2][0];
    const float y = v.x * m.m[0][1] + v.y * m.m[1][1] + v.z * m.m[2][1];
    const float z = v.x * m.m[0][2] + v.y * m.m[1][2] + v.z * m.m[2][2];
    out = VECTOR3{x + m.m[3][0], y + m.m[3][1], z + m.m[3][2]};
}

VECTOR3 Sub(const VECTOR3& a, const VECTOR3& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

VECTOR3 Cross(const VECTOR3& a, const VECTOR3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// Where a group's vertices keep their normal and first texture coordinates
// (-1: absent or not inside the vertex).
struct LAYOUT {
    int stride = 12;
    int normal = -1;
    int uv = -1;
};

// An attribute counts only if it fits inside the vertex: 12 bytes for a normal, 8 for a texture
// pair. With stride 24 a normal at offset 12 fits exactly, while one at 16 is left at -1 and is
// not interpolated.
LAYOUT LayoutOf(const RENDER::VERTEX_FORMAT& format) {
    LAYOUT layout;
    layout.stride = format.GetStride();
    if (format.bytes[16] != 0 && format.bytes[17] + 12 <= layout.stride)
        layout.normal = format.bytes[17];
    if (format.bytes[RENDER::VERTEX_FORMAT::kTexture0] != 0 &&
        format.bytes[RENDER::VERTEX_FORMAT::kTexture0 + 1] + 8 <= layout.stride)
        layout.uv = format.bytes[RENDER::VERTEX_FORMAT::kTexture0 + 1];
    return layout;
}

// Goes through memcpy because an attribute may sit at any byte offset, where reading it through a
// cast pointer could be misaligned.
template <class T>
T Read(const std::uint8_t* vertex, int offset) {
    T value;
    std::memcpy(&value, vertex + offset, sizeof(T));
    return value;
}

template <class T>
void Write(std::uint8_t* vertex, int offset, const T& value) {
    std::memcpy(vertex + offset, &value, sizeof(T));
}

// How a crossing triangle is split, by the mask of its vertices on the kept
// side: the vertices in the order given to Split (the lone one last, the
// winding kept through the flip), and whether the pair is on the kept side.
struct SPLIT_ORDER {
    int p, q, r;
    bool quadKept;
    bool flip;
};
// For mask 5, A and C are the pair and B is alone, so the order is A, C, B; exchanging two corners
// reverses the winding, hence the flip. Classify handles masks 0 and 7 as whole triangles, so
// entry 0 just keeps the index equal to the mask.
constexpr SPLIT_ORDER kSplitOrders[7] = {
    {0, 1, 2, false, false},  // 0: wholly cut off
    {2, 1, 0, false, true},   // A kept
    {0, 2, 1, false, true},   // B kept
    {0, 1, 2, true, false},   // A, B kept
    {0, 1, 2, false, false},  // C kept
    {0, 2, 1, true, true},    // A, C kept
    {2, 1, 0, true, true},    // B, C kept
};

// What one side of the cut receives from a group, and its caps (kept over
// the groups of one mesh).
struct SIDE {
    CORE::ARRAY<std::uint8_t> vertices;
    int vertexCount = 0;
    // Corners count from 0 within this side's new vertices; SideGeometry shifts them behind the
    // source's.
    CORE::ARRAY<RENDER::MESH_TRIANGLE> triangles;
    // Corners are the source's own vertex indices, unchanged.
    CORE::ARRAY<RENDER::MESH_TRIANGLE> whole;
    CORE::ARRAY<CORE::ARRAY<VECTOR3>> caps;  // segment end points by cap mask

    bool IsEmpty() const { return whole.IsEmpty() && triangles.IsEmpty(); }
    // Leaves the caps alone, since they gather over all groups of a mesh; ResetCaps empties them.
    void ClearGroup() {
        vertices.Clear();
        vertexCount = 0;
        triangles.Clear();
        whole.Clear();
    }
    void ResetCaps(int count) {
        caps.Resize(count);
        // Resize alone could leave segments of the previous mesh in the lists.
        for (CORE::ARRAY<VECTOR3>& cap : caps) cap.Clear();
    }
    // Appends a vertex; answers its index among the side's new vertices.
    std::uint32_t AddVertex(const std::uint8_t* bytes, int stride) {
        // The array grows before the copy, so bytes must not point into this same array; Split
        // passes source or scratch vertices.
        const int at = vertices.Count();
        std::memcpy(vertices.InsertN(at, stride), bytes, static_cast<std::size_t>(stride));
        return static_cast<std::uint32_t>(vertexCount++);
    }
    // The flip exchanges the first two corners, which reverses the winding.
    void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c, bool flip) {
        RENDER::MESH_TRIANGLE t;
        t.v[0] = flip ? b : a, t.v[1] = flip ? a : b, t.v[2] = c;
        triangles.Add(t);
    }
};

// The program-wide scratch of the cutter.
struct CUTTER {
    static constexpr std::uint8_t kPlaced = 1, kValued = 2;

    SIDE kept;
    SIDE cut;
    // These flags decide whether an entry of placed or values belongs to the current group, so
    // those two arrays need no clearing.
    CORE::ARRAY<std::uint8_t> computed;  // per vertex: kPlaced, kValued
    CORE::ARRAY<VECTOR3> placed;
    CORE::ARRAY<float> values;
    CORE::ARRAY<std::uint8_t> scratchVertex[2];

    PLANE plane;
    // Borrowed from the caller of CloneObjectPart and not to be followed after that call.
    const PLANES* region = nullptr;
    const PLANES* capPlanes = nullptr;
    int capPlaneCount = 0;
    MATRIX4 matrix = MATRIX4::Identity;
    const RMESH::GEOMDATA* geometry = nullptr;
    LAYOUT layout;

    // A vertex placed by the matrix and its value for the plane, each
    // worked out once a group.
    const VECTOR3& Placed(std::uint32_t index) {
        const int i = static_cast<int>(index);
        if ((computed[i] & kPlaced) == 0) {
            computed[i] |= kPlaced;
            PlacePoint(placed[i], geometry->Position(index), matrix);
        }
        return placed[i];
    }
    float Value(std::uint32_t index) {
        const int i = static_cast<int>(index);
        if ((computed[i] & kValued) == 0) {
            computed[i] |= kValued;
            // The plane is tested against the placed point, so it is given in the space the matrix
            // leads to, not in mesh space.
            values[i] = plane.Value(Placed(index));
        }
        return values[i];
    }
    const std::uint8_t* Vertex(std::uint32_t index) const {
        return geometry->vertices.begin() + static_cast<std::size_t>(index) * layout.stride;
    }

    void Classify();
    void Split(std::uint32_t p, std::uint32_t q, std::uint32_t r, SIDE& quad, SIDE& lone, bool flip);
    // The point between two vertices at t (0 at from), written into out.
    VECTOR3 Between(std::uint32_t from, std::uint32_t to, float t, CORE::ARRAY<std::uint8_t>& out) const;
    int CapMask(const VECTOR3& a, const VECTOR3& b) const;
};

CUTTER& Cutter() {
    // Built on first use and kept for the program's life; its contents carry over, so anything a
    // cut reads must be set or cleared first.
    static CUTTER cutter;
    return cutter;
}

VECTOR3 CUTTER::Between(std::uint32_t from, std::uint32_t to, float t, CORE::ARRAY<std::uint8_t>& out) const {
    out.Resize(layout.stride);
    std::uint8_t* bytes = out.data();
    // Begins as a full copy of the from vertex, so attributes other than the position, normal and
    // first texture pair keep that vertex's values.
    std::memcpy(bytes, Vertex(from), static_cast<std::size_t>(layout.stride));
    const VECTOR3 position = Lerp(geometry->Position(from), geometry->Position(to), t);
    Write(bytes, 0, position);
    if (layout.normal >= 0) {
        VECTOR3 normal =
            Lerp(Read<VECTOR3>(Vertex(from), layout.normal), Read<VECTOR3>(Vertex(to), layout.normal), t);
        // Blending shortens normals: halfway between two perpendicular unit normals the length is
        // about 0.71.
        VectorNormalizeFast(normal);
        Write(bytes, layout.normal, normal);
    }
    if (layout.uv >= 0) {
        const float* a = reinterpret_cast<const float*>(Vertex(from) + layout.uv);
        const float* b = reinterpret_cast<const float*>(Vertex(to) + layout.uv);
        float uv[2];
        for (int i = 0; i < 2; ++i) {
            float u, v;
            std::memcpy(&u, a + i, sizeof(float));
            std::memcpy(&v, b + i, sizeof(float));
            uv[i] = t * v + (1.0f - t) * u;
        }
        std::memcpy(bytes + layout.uv, uv, sizeof(uv));
    }
    return position;
}

// Bit k is set when both ends lie strictly on the positive side of cap plane k, and segments with
// equal masks share one cap. With two planes, a segment in front of the second alone gets mask 2.
// Without cap planes the mask is 0 and a side has a single cap.
int CUTTER::CapMask(const VECTOR3& a, const VECTOR3& b) const {
    VECTOR3 pa, pb;
    SCENE_MATHS::TransformPoint(pa, a, matrix);
    SCENE_MATHS::TransformPoint(pb, b, matrix);
    int mask = 0;
    for (int k = 0; k < capPlaneCount; ++k) {
        const PLANE& cap = (*capPlanes)[k];
        if (cap.Value(pa) > 0.0f && cap.Value(pb) > 0.0f)
            mask |= 1 << k;
    }
    return mask;
}

// Needs p and q on one side of the plane and r on the other. The pair's side receives a quad as
// two triangles, the other side one triangle. The crossing points go to both sides as separate
// copies, and the segment between them is noted for both caps.
void CUTTER::Split(std::uint32_t p, std::uint32_t q, std::uint32_t r, SIDE& quad, SIDE& lone, bool flip) {
    const float vp = Value(p), vq = Value(q), vr = Value(r);
    // The values differ in sign class, one being zero or more and the other below zero, so the
    // divisor is not 0. With vq = 3 and vr = -1 the ratio is 0.75, where the value falls to 0.
    const VECTOR3 xqr = Between(q, r, vq / (vq - vr), scratchVertex[0]);
    const VECTOR3 xpr = Between(p, r, vp / (vp - vr), scratchVertex[1]);
    const int stride = layout.stride;
    // The quad's corners are p, q, the crossing on q-r and the crossing on p-r, at i to i + 3.
    const std::uint32_t i = quad.AddVertex(Vertex(p), stride);
    quad.AddVertex(Vertex(q), stride);
    quad.AddVertex(scratchVertex[0].data(), stride);
    quad.AddVertex(scratchVertex[1].data(), stride);
    quad.AddTriangle(i + 1, i + 2, i + 3, flip);
    quad.AddTriangle(i, i + 1, i + 3, flip);
    const std::uint32_t j = lone.AddVertex(Vertex(r), stride);
    lone.AddVertex(scratchVertex[1].data(), stride);
    lone.AddVertex(scratchVertex[0].data(), stride);
    lone.AddTriangle(j, j + 1, j + 2, flip);
    const int mask = CapMask(xpr, xqr);
    CORE::ARRAY<VECTOR3>& quadCap = quad.caps[mask];
    // The two sides store the segment in opposite directions, each against the direction of its
    // own split edge, so the cap triangles wind consistently with the surface and face opposite
    // ways.
    quadCap.Add(flip ? xqr : xpr);
    quadCap.Add(flip ? xpr : xqr);
    CORE::ARRAY<VECTOR3>& loneCap = lone.caps[mask];
    loneCap.Add(flip ? xpr : xqr);
    loneCap.Add(flip ? xqr : xpr);
}

void CUTTER::Classify() {
    const int n = geometry->vertexCount;
    computed.Resize(n);
    placed.Resize(n);
    values.Resize(n);
    // Flags from the previous group may still be set after Resize; left in, they would pass off
    // that group's points as this one's.
    if (n > 0)
        std::memset(computed.data(), 0, static_cast<std::size_t>(n));
    const bool limited = !region->IsEmpty();
    // The whole triangles of each side written in place, the arrays cut
    // back to them at the end.
    const int triangleCount = geometry->triangles.Count();
    kept.whole.Resize(triangleCount);
    cut.whole.Resize(triangleCount);
    // These pointers stay good through the loop because Split appends to the other arrays and
    // never resizes whole.
    RENDER::MESH_TRIANGLE* keptWhole = kept.whole.data();
    RENDER::MESH_TRIANGLE* cutWhole = cut.whole.data();
    int keptCount = 0, cutCount = 0;
    for (const RENDER::MESH_TRIANGLE& t : geometry->triangles) {
        // One corner behind one region plane is enough to keep the whole triangle uncut, even
        // where the cutting plane crosses it. An empty region sets no limit.
        bool outside = false;
        for (int k = 0; k < 3 && !outside && limited; ++k) {
            const VECTOR3& p = Placed(t.v[k]);
            for (const PLANE& bound : *region) outside = outside || bound.Value(p) < 0.0f;
        }
        if (outside) {
            keptWhole[keptCount++] = t;
            continue;
        }
        // Bits 1, 2 and 4 stand for the three corners, and a corner exactly on the plane counts as
        // kept. Values 2, -1, 0 give mask 5.
        const int mask = (Value(t.v[0]) >= 0.0f ? 1 : 0) | (Value(t.v[1]) >= 0.0f ? 2 : 0) |
                         (Value(t.v[2]) >= 0.0f ? 4 : 0);
        if (mask == 7) {
            keptWhole[keptCount++] = t;
        } else if (mask == 0) {
            cutWhole[cutCount++] = t;
        } else {
            const SPLIT_ORDER& o = kSplitOrders[mask];
            Split(t.v[o.p], t.v[o.q], t.v[o.r], o.quadKept ? kept : cut, o.quadKept ? cut : kept, o.flip);
        }
    }
    kept.whole.Resize(keptCount);
    cut.whole.Resize(cutCount);
}

// Every corner names a held vertex: the highest one does.
bool HasValidTriangles(const RMESH::GEOMDATA& geometry) {
    if (geometry.triangles.IsEmpty())
        return true;
    std::uint32_t highest = 0;
    for (const RENDER::MESH_TRIANGLE& t : geometry.triangles)
        highest = std::max({highest, t.v[0], t.v[1], t.v[2]});
    return geometry.HasVertex(highest);
}

// The source's vertices and the side's new ones, the side's triangles.
RMESH::MATERIAL_GEOM SideGeometry(const SIDE& side, const RMESH::GEOMDATA& source) {
    // Carries all of the source's vertices, used or not, so that whole triangles keep their
    // indices. The bounds are the source's too: they enclose the part but may be larger than it.
    // The shader is left for the caller to set.
    GCPTR<RMESH::GEOMDATA> geometry(new RMESH::GEOMDATA());
    geometry->boxMin = source.boxMin;
    geometry->boxMax = source.boxMax;
    geometry->radius = source.radius;
    geometry->format = source.format;
    geometry->words = source.words;
    // The source's vertices (cut to or padded out to its count), then the
    // side's, in one block.
    const int held = source.vertexCount * source.format.GetStride();
    const int copied = std::max(0, std::min(held, source.vertices.Count()));
    geometry->vertices.Reserve(std::max(held, 0) + side.vertices.Count());
    geometry->vertices.AppendRange(source.vertices.begin(), source.vertices.begin() + copied);
    geometry->vertices.Resize(held);
    geometry->vertices.AppendRange(side.vertices.begin(), side.vertices.end());
    geometry->vertexCount = source.vertexCount + side.vertexCount;
    // The whole triangles, then the split ones on the side's new vertices.
    const int whole = side.whole.Count();
    geometry->triangles.Reserve(whole + side.triangles.Count());
    geometry->triangles.AppendRange(side.whole.begin(), side.whole.end());
    geometry->triangles.AppendRange(side.triangles.begin(), side.triangles.end());
    RENDER::MESH_TRIANGLE* split = geometry->triangles.data() + whole;
    const std::uint32_t shift = static_cast<std::uint32_t>(source.vertexCount);
    // With 100 source vertices a split triangle 0, 1, 2 becomes 100, 101, 102.
    for (int i = 0; i < side.triangles.Count(); ++i)
        for (std::uint32_t& v : split[i].v) v += shift;
    RMESH::MATERIAL_GEOM group;
    group.geometry = geometry;
    group.geometric = RENDER::GEOMETRIC_BACKLOG_GEOMDATA::LoadGeometry(geometry->format, geometry->triangles,
                                                                       geometry->vertices);
    return group;
}

// Copied bytewise into the geometry, so its layout must match the 24 bytes described by CapFormat.
struct CAP_VERTEX {
    VECTOR3 position;
    VECTOR3 normal;
};

// A fan around the centre of the segment end points (p0 p1, p2 p3, ...).
CAP BuildCap(const CORE::ARRAY<VECTOR3>& points) {
    CAP cap;
    // The points come in pairs, so n is even; an empty list gives a cap without geometry.
    const int n = points.Count();
    if (n == 0)
        return cap;
    VECTOR3 low{FLT_MAX, FLT_MAX, FLT_MAX}, high{-FLT_MAX, -FLT_MAX, -FLT_MAX}, centre{0, 0, 0};
    for (const VECTOR3& p : points) {
        low = {std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z)};
        high = {std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z)};
        centre = {centre.x + p.x, centre.y + p.y, centre.z + p.z};
    }
    // The average of all end points, where a point shared by two segments counts twice.
    centre = {centre.x / n, centre.y / n, centre.z / n};
    GCPTR<RMESH::GEOMDATA> geometry(new RMESH::GEOMDATA());
    geometry->format = MESH_CUT::CapFormat();
    geometry->boxMin = low;
    geometry->boxMax = high;
    const VECTOR3 size = Sub(high, low);
    // A box this small gets radius 0 without FastSqrt; otherwise the radius is half the box
    // diagonal.
    const bool tiny = size.x < 0.00001f && size.y < 0.00001f && size.z < 0.00001f;
    geometry->radius = tiny ? 0.0f : 0.5f * FastSqrt(VectorDot(size, size));
    CORE::ARRAY<CAP_VERTEX> vertices(n + 1);
    VECTOR3 sum{0, 0, 0};
    // A segment makes its own triangle with the centre, so the segments need no particular order.
    // Eight points give nine vertices and the triangles (8, 0, 1), (8, 2, 3), (8, 4, 5) and (8, 6,
    // 7). End points take their triangle's normal, so neighbouring triangles do not share
    // vertices.
    for (int k = 0; k + 1 < n; k += 2) {
        VECTOR3 normal = Cross(Sub(points[k], centre), Sub(points[k + 1], centre));
        VectorNormalizeFast(normal);
        vertices[k] = {points[k], normal};
        vertices[k + 1] = {points[k + 1], normal};
        sum = {sum.x + normal.x, sum.y + normal.y, sum.z + normal.z};
        RENDER::MESH_TRIANGLE t;
        t.v[0] = static_cast<std::uint32_t>(n), t.v[1] = static_cast<std::uint32_t>(k),
        t.v[2] = static_cast<std::uint32_t>(k + 1);
        geometry->triangles.Add(t);
    }
    // The centre belongs to all the triangles and gets the direction of their summed normals.
    VectorNormalizeFast(sum);
    vertices[n] = {centre, sum};
    geometry->vertexCount = n + 1;
    geometry->vertices.Resize(static_cast<int>(sizeof(CAP_VERTEX)) * (n + 1));
    std::memcpy(geometry->vertices.data(), vertices.data(),
                sizeof(CAP_VERTEX) * static_cast<std::size_t>(n + 1));
    cap.geometry = geometry;
    cap.geometric = RENDER::GEOMETRIC_BACKLOG_GEOMDATA::LoadGeometry(geometry->format, geometry->triangles,
                                                                     geometry->vertices);
    return cap;
}

void AppendCaps(const SIDE& side, const RENDER::SHADER* capShader,
                CORE::ARRAY<RMESH::MATERIAL_GEOM>& groups) {
    for (const CORE::ARRAY<VECTOR3>& points : side.caps) {
        if (points.IsEmpty())
            continue;
        CAP cap = BuildCap(points);
        RMESH::MATERIAL_GEOM group;
        group.geometry = cap.geometry;
        group.geometric = cap.geometric;
        // Caps get separate clones, so a later change to one cap's shader does not reach another.
        // Without a cap shader the group stays without one.
        if (capShader != nullptr)
            group.shader = GCPTR<RENDER::SHADER>(capShader->Clone());
        groups.Add(group);
    }
}

void Install(RMESH& mesh, const CORE::ARRAY<RMESH::MATERIAL_GEOM>& groups) {
    GCPTR<RMESH::MATERIAL_GEOMS_CONTAINER> container(new RMESH::MATERIAL_GEOMS_CONTAINER());
    container->groups = groups;
    mesh.SetGroups(container.Get());
    mesh.UpdateStatistics();
}

// Cuts the mesh placed by the matrix; answers the cut-off mesh or null.
RMESH* CutMesh(RMESH& mesh, const MATRIX4& matrix, const RENDER::SHADER* capShader) {
    if (!mesh.groups)
        return nullptr;
    CUTTER& cutter = Cutter();
    cutter.matrix = matrix;
    // One list per possible mask: 3 cap planes need 8 and the limit of 16 planes needs 65536.
    const int caps = 1 << cutter.capPlaneCount;
    cutter.kept.ResetCaps(caps);
    cutter.cut.ResetCaps(caps);
    // Changes go to this list, and the mesh receives it through Install only if something was cut.
    CORE::ARRAY<RMESH::MATERIAL_GEOM> kept = mesh.groups->groups;
    CORE::ARRAY<RMESH::MATERIAL_GEOM> cut;
    bool anyCut = false;
    // Runs backwards because Erase moves the later groups down, and those are already done.
    for (int g = kept.Count() - 1; g >= 0; --g) {
        const RMESH::GEOMDATA* geometry = kept[g].geometry.Get();
        // A group without geometry, or with an index beyond its vertices, stays on the mesh uncut.
        if (geometry == nullptr || !HasValidTriangles(*geometry))
            continue;
        cutter.kept.ClearGroup();
        cutter.cut.ClearGroup();
        cutter.geometry = geometry;
        cutter.layout = LayoutOf(geometry->format);
        cutter.Classify();
        if (cutter.cut.IsEmpty())
            continue;
        anyCut = true;
        // With nothing left on the kept side the group moves over as it is, with its geometry and
        // shader, and no new geometry is built.
        if (cutter.kept.IsEmpty()) {
            cut.Add(kept[g]);
            kept.Erase(g);
            continue;
        }
        RMESH::MATERIAL_GEOM off = SideGeometry(cutter.cut, *geometry);
        // Cloned so that the two halves can change their shaders independently.
        if (kept[g].shader)
            off.shader = GCPTR<RENDER::SHADER>(kept[g].shader->Clone());
        const RMESH::MATERIAL_GEOM stays = SideGeometry(cutter.kept, *geometry);
        kept[g].geometry = stays.geometry;
        kept[g].geometric = stays.geometric;
        cut.Add(off);
    }
    cutter.kept.ClearGroup();
    cutter.cut.ClearGroup();
    // The geometry is borrowed from the group and may be freed once the mesh gets its new groups.
    cutter.geometry = nullptr;
    if (!anyCut)
        return nullptr;
    // Cap segments were gathered over all groups, so the caps can be built only after the loop.
    // They are in mesh space, like the other groups.
    AppendCaps(cutter.kept, capShader, kept);
    AppendCaps(cutter.cut, capShader, cut);
    Install(mesh, kept);
    auto* offcut = new RMESH(CORE::STRING().Format("Offcut of '%s'", mesh.name.c_str()));
    Install(*offcut, cut);
    return offcut;
}

void CutObject(OBJECT& object, const MATRIX4& matrix, OBJECT& result, const RENDER::SHADER* capShader) {
    auto* mesh = dynamic_cast<RMESH*>(object.robject);
    if (mesh == nullptr || mesh->IsHiddenItself())
        return;
    RMESH* offcut = CutMesh(*mesh, matrix, capShader);
    if (offcut == nullptr)
        return;
    // The offcut keeps its mesh-space vertices, so the child needs the full matrix to appear where
    // the source was. Offcuts become direct children of the result, whatever their depth in the
    // source.
    OBJECT* child = result.AdoptChild(new OBJECT(matrix));
    child->SetRenderObject(offcut);
}

void CutSubtree(OBJECT& object, const MATRIX4& matrix, OBJECT& result, const RENDER::SHADER* capShader) {
    // Anything in the hide set excludes this object together with its whole branch.
    if (!object.hideSet.IsEmpty())
        return;
    CutObject(object, matrix, result, capShader);
    for (OBJECT* child : object.children) {
        MATRIX4 placed;
        // The child's own matrix comes first and the parent's placement second, as points are
        // multiplied as rows.
        MatrixMultiply(placed, child->localMatrix, matrix);
        CutSubtree(*child, placed, result, capShader);
    }
}

// The matrix places the object itself; its own localMatrix is not read here. The caller owns the
// result, and null means that no mesh was cut.
OBJECT* CutTree(OBJECT& object, const MATRIX4& matrix, const float capColour[4]) {
    GCPTR<RENDER::SHADER> capShader(MakeCapShader(capColour));
    OBJECT_HOLDER result(new OBJECT());
    CutSubtree(object, matrix, *result, capShader.Get());
    if (result->GetChildCount() == 0)
        return nullptr;
    VECTOR3 corners[8], centre;
    float radius = 0.0f;
    result->UpdateBounds(corners, radius, centre);
    return result.release();
}

// The cast is static because the type id has already been compared.
LODC* FindLevelController(OBJECT& object) {
    for (OBJECT_CONTROLLER* controller : object.controllers)
        if (controller != nullptr && controller->GetTypeId() == LODC::TYPE_REGISTER())
            return static_cast<LODC*>(controller);
    return nullptr;
}

void ShowForKey(OBJECT& object, HIDE_KEY key) {
    if (object.robject != nullptr)
        object.robject->SetHiddenBy(false, key);
    for (OBJECT* child : object.children) ShowForKey(*child, key);
}

// Every level is cut: the level controller shows all children first.
void ResetLevels(OBJECT& owner, LODC& levels) {
    // Levels hidden by the controller would otherwise be passed over by the hidden checks in
    // CutObject and CutSubtree. Hides set under other keys remain in force.
    levels.currentLevel = LODC::kNotChosen;
    for (OBJECT* child : owner.children) {
        ShowForKey(*child, &levels);
        child->SetHiddenBy(false, &levels);
    }
}

// Cuts the level branches one by one and gives the new root its own level controller. Unlike
// CutTree it answers an object even when nothing was cut.
OBJECT* CloneLevelParts(OBJECT& source, LODC& levels, const float capColour[4]) {
    ResetLevels(source, levels);
    OBJECT_HOLDER root(new OBJECT());
    auto* table = static_cast<LODC*>(root->controllers.Add(levels, false)->value);
    // Cleared before linking so that no entry of the new table still names a branch of the source.
    for (LODC::LOD& level : table->levels) level.child = nullptr;
    for (OBJECT* branch : source.children) {
        OBJECT* cut = CutTree(*branch, branch->localMatrix, capColour);
        // A branch that was not cut still gets an empty object, so its level has something to
        // refer to.
        OBJECT* part = root->AdoptChild(cut != nullptr ? cut : new OBJECT());
        for (int i = 0; i < levels.levels.Count(); ++i) {
            if (levels.levels[i].child != branch)
                continue;
            table->levels[i].child = part;
            part->SetRenderObject(branch->robject != nullptr ? branch->robject->Clone() : nullptr);
            break;
        }
    }
    VECTOR3 corners[8], centre;
    float radius = 0.0f;
    root->UpdateBounds(corners, radius, centre);
    return root.release();
}

}  // namespace

RENDER::VERTEX_FORMAT MESH_CUT::CapFormat() {
    RENDER::VERTEX_FORMAT format;
    // The stride: a position of 12 bytes followed by the normal at offset 12.
    format.bytes[0] = 24;
    format.SetGroup(16, 12, 2);  // normal: three floats
    return format;
}

// The caller takes over the shader, as CutTree does with a GCPTR. The answer is null without a
// renderer, and a shader that is not a SHADER_STANDARD comes back unchanged.
RENDER::SHADER* MakeCapShader(const float colour[4]) {
    RENDER::INTERFACE* renderer = RENDER::GetInterface();
    if (renderer == nullptr)
        return nullptr;
    RENDER::SHADER* shader = renderer->CreateShader("STANDARD", nullptr);
    auto* standard = dynamic_cast<RENDER::SHADER_STANDARD*>(shader);
    if (standard == nullptr)
        return shader;
    RENDER::SHADER_STANDARD::MATERIAL& m = standard->material;
    for (int i = 0; i < 4; ++i) {
        // Colours 0 and 1 both take the cap colour with its alpha; colour 2 becomes (0, 0, 0, 1).
        m.colors[0][i] = colour[i];
        m.colors[1][i] = colour[i];
        m.colors[2][i] = i == 3 ? 1.0f : 0.0f;
    }
    m.firstLevel = 0.0f;
    m.power = 1.0f;
    m.twoSided = 0;
    m.transparencyMode = 0;
    m.shadingLetter = 80;
    m.secondShading = 2;
    m.diffuseAlphaMode = 0;
    m.alphaTest = 0;
    m.value1 = 0.0f;
    m.alphaReference = 0.5f;
    // Called last, once all the material's fields are filled in.
    standard->OnMaterialChanged(m, 1);
    return shader;
}

OBJECT* CloneObjectPart(OBJECT& source, const MESH_CUT::PLANE& cuttingPlane,
                        const MESH_CUT::PLANES& regionPlanes, const MESH_CUT::PLANES& capPlanes,
                        const float capColour[4]) {
    // These fields must be set before any cut: CutMesh and Classify read them without a check, and
    // the previous call's pointers may no longer be valid.
    CUTTER& cutter = Cutter();
    cutter.plane = cuttingPlane;
    cutter.region = &regionPlanes;
    cutter.capPlanes = &capPlanes;
    cutter.capPlaneCount = std::min(capPlanes.Count(), kMaxCapPlanes);
    // With a level controller just the trees of the children are cut, not the source's own render
    // object. A controller deeper in the tree is not looked for.
    if (LODC* levels = FindLevelController(source))
        return CloneLevelParts(source, *levels, capColour);
    // The identity means the planes are given in the source's own space, without its localMatrix.
    return CutTree(source, MATRIX4::Identity, capColour);
}
