/*
 * Finds the first object that a segment hits in an object tree. Build turns the static meshes into
 * triangles in the tree's own space, sorts them into a grid over x and y and packs the cells,
 * while objects with an INTERSECT_VARIABLE_CONTROLLER become moveables that are tested live.
 * Triangles and moveables carry part numbers, which Attach resolves to objects by repeating the
 * same walk, so it must run before a hit can name its object. IntersectSegment tests the
 * moveables, then the cells under the segment in single precision and, if nothing was hit, in
 * double precision.
 */
#include "scene/view/intersect_controller.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "core/runtime/exception.h"
#include "core/runtime/settings.h"
#include "core/runtime/wakeup.h"
#include "scene/meshes/mesh.h"
#include "scene/objects/scene_object.h"
#include "scene/tracks/object_animation_control.h"
#include "scene/view/lod.h"

namespace {

WAKEUP<INTERSECT_CONTROLLER::TYPE_REGISTRATOR, 0> intersectType;

// Slack of the single precision inside test. It applies to barycentric weights, not lengths, so
// the margin in space grows with the triangle.
constexpr float kTolerance = 0.00001f;

VECTOR3 Sub(const VECTOR3& a, const VECTOR3& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
float Dot(const VECTOR3& a, const VECTOR3& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
VECTOR3 Cross(const VECTOR3& a, const VECTOR3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
VECTOR3 Scale(const VECTOR3& a, float s) {
    return {a.x * s, a.y * s, a.z * s};
}
// Row vector times matrix, with the translation in the fourth row. Turn leaves the translation out
// and is the one to use for directions and normals.
VECTOR3 Point(const VECTOR3& p, const MATRIX4& m) {
    return {p.x * m.m[0][0] + p.y * m.m[1][0] + p.z * m.m[2][0] + m.m[3][0],
            p.x * m.m[0][1] + p.y * m.m[1][1] + p.z * m.m[2][1] + m.m[3][1],
            p.x * m.m[0][2] + p.y * m.m[1][2] + p.z * m.m[2][2] + m.m[3][2]};
}
VECTOR3 Turn(const VECTOR3& p, const MATRIX4& m) {
    VECTOR3 out;
    TransformByMatrix3(out, p, m);
    return out;
}
// The largest absolute component of (r, r, r) turned by the 3 x 3 part.
float ProbeRadius(float r, const MATRIX4& m) {
    // A uniform scale of 2 turns a radius of 0.5 into 1. The result also depends on rotation: 45
    // degrees about one axis gives about 1.41 r.
    const VECTOR3 v = Turn({r, r, r}, m);
    return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)});
}

// The test is on the marker base class, so a new kind of controller that moves or hides its object
// must derive from it, or the object is baked into the static triangles.
bool HasIntersectVariable(const OBJECT& object) {
    for (const OBJECT_CONTROLLER* controller : object.controllers)
        if (dynamic_cast<const INTERSECT_VARIABLE_CONTROLLER*>(controller))
            return true;
    return false;
}

// Both tree walks drop a skipped object together with its whole subtree.
bool IsSkipped(const OBJECT& object) {
    return !object.hideSet.IsEmpty() || dynamic_cast<const RLODDUMMY*>(object.robject);
}

// A mesh with a hide key of its own gives null, but its children are still walked. Each mesh
// accepted here takes one part number, even if it adds no triangle, so AddMesh and the collecting
// walk must both use this test.
const RMESH* ContributingMesh(const OBJECT& object) {
    const auto* mesh = dynamic_cast<const RMESH*>(object.robject);
    return mesh && mesh->hideSet.IsEmpty() ? mesh : nullptr;
}

// Floor clamped into [low, high] without overflowing the conversion.
int ClampedFloor(float value, int low, int high) {
    // Written as a negated comparison so that NaN also ends at low. With the range 0 to 9, 2.7
    // gives 2, -3.5 gives 0 and 12 gives 9.
    if (!(value >= static_cast<float>(low)))
        return low;
    if (value >= static_cast<float>(high))
        return high;
    return static_cast<int>(std::floor(value));
}

// The cells under the projection of the triangle given in grid coordinates,
// clipped to the grid: for every row, the columns between the smallest and
// largest x of the triangle within the row's band.
template <class VISIT>
void ScanCells(const float (&x)[3], const float (&y)[3], int columns, int rows, VISIT&& visit) {
    const float low = std::min({y[0], y[1], y[2]});
    const float high = std::max({y[0], y[1], y[2]});
    // Drops shapes wholly outside the rows, because the clamping below would otherwise move them
    // into the first or last row.
    if (!(high >= 0) || !(low < static_cast<float>(rows)))
        return;
    const int firstRow = ClampedFloor(low, 0, rows - 1);
    const int lastRow = ClampedFloor(high, 0, rows - 1);
    for (int r = lastRow; r >= firstRow; --r) {
        // The part of row r that the shape really covers. For y from 0.5 to 2.5, row 0 has the
        // band 0.5 to 1 and row 1 the band 1 to 2.
        const float bandLow = std::max(low, static_cast<float>(r));
        const float bandHigh = std::min(high, static_cast<float>(r + 1));
        float minX = FLT_MAX, maxX = -FLT_MAX;
        const auto take = [&](float value) {
            minX = std::min(minX, value);
            maxX = std::max(maxX, value);
        };
        for (int e = 0; e < 3; ++e) {
            const int a = e, b = (e + 1) % 3;
            // A corner inside the band can be the outermost point of the row, so the edge
            // crossings alone would not be enough.
            if (y[a] >= bandLow && y[a] <= bandHigh)
                take(x[a]);
            const float y0 = std::min(y[a], y[b]), y1 = std::max(y[a], y[b]);
            // A level edge has no single crossing and would divide by zero. Its corners have been
            // considered by the test above.
            if (y1 <= y0)
                continue;
            // Where the edge crosses the band's borders. An edge from (0, 0.5) to (4, 2.5) crosses
            // y = 1 at x = 1 and y = 2 at x = 3, so row 1 visits columns 1 to 3.
            for (float band : {bandLow, bandHigh})
                if (band >= y0 && band <= y1)
                    take(x[a] + (band - y[a]) / (y[b] - y[a]) * (x[b] - x[a]));
        }
        if (minX > maxX || !(maxX >= 0) || !(minX < static_cast<float>(columns)))
            continue;
        const int c1 = ClampedFloor(maxX, 0, columns - 1);
        for (int c = ClampedFloor(minX, 0, columns - 1); c <= c1; ++c) visit(c, r);
    }
}

float IntersectionEpsilon() {
    // Read once, on first use; later changes of the setting have no effect on a running program.
    static const float epsilon = CORE::GetFloatSetting("intersection_controller_epsilon", 0.00001f);
    return epsilon;
}

using TRIANGLE = INTERSECT_CONTROLLER::INTER_TRIANGLE;

// The barycentric test of a point of a triangle's plane, by its axes.
template <class T>
bool InsideTriangle(const T& t, const VECTOR3& p) {
    // u is the weight of the second vertex and v that of the third; the first has the rest, 1 - u
    // - v. The point must already lie in the plane, as its distance from it is not tested.
    const float u = Dot(p, t.uAxis) + t.uOffset;
    const float v = Dot(p, t.vAxis) + t.vOffset;
    return u >= -kTolerance && v > -kTolerance && u + v < 1.0f + kTolerance;
}

// The front-side hit of the segment on the triangle of first vertex a, in
// single precision.
template <class T>
bool HitSingle(const T& t, const VECTOR3& a, const VECTOR3& s, const VECTOR3& e, VECTOR3& hit,
               VECTOR3& normal) {
    const float da = Dot(Sub(s, a), t.normal);
    const float db = Dot(Sub(e, a), t.normal);
    // The segment must start in front of the plane and end behind it. One that starts or ends
    // exactly on the plane, or comes from behind, does not hit.
    if (!(da > 0) || !(db < 0))
        return false;
    // The signed distances give the crossing: da = 3 and db = -1 put it at 3 / 4 of the way from s
    // to e.
    hit = VECTOR3{s.x + (e.x - s.x) * (da / (da - db)), s.y + (e.y - s.y) * (da / (da - db)),
                  s.z + (e.z - s.z) * (da / (da - db))};
    if (!t.Contains(hit))
        return false;
    normal = t.normal;
    return true;
}

// The same in double precision from the vertices, with the setting's tolerance.
bool HitDouble(const VECTOR3& A, const VECTOR3& B, const VECTOR3& C, const VECTOR3& s, const VECTOR3& e,
               VECTOR3& hit, VECTOR3& normal) {
    const double eps = IntersectionEpsilon();
    // Everything is taken relative to A, so large coordinates cancel before the products are
    // formed.
    const double e1[3] = {double(B.x) - A.x, double(B.y) - A.y, double(B.z) - A.z};
    const double e2[3] = {double(C.x) - A.x, double(C.y) - A.y, double(C.z) - A.z};
    double n[3] = {e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2],
                   e1[0] * e2[1] - e1[1] * e2[0]};
    const double length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    // A very short normal stays unscaled. The sign tests and the ratio f do not depend on its
    // length.
    if (length >= 0.00001)
        for (double& c : n) c /= length;
    const double sa[3] = {double(s.x) - A.x, double(s.y) - A.y, double(s.z) - A.z};
    const double ea[3] = {double(e.x) - A.x, double(e.y) - A.y, double(e.z) - A.z};
    const double da = sa[0] * n[0] + sa[1] * n[1] + sa[2] * n[2];
    const double db = ea[0] * n[0] + ea[1] * n[1] + ea[2] * n[2];
    if (!(da > 0) || !(db < 0))
        return false;
    const double f = da / (da - db);
    const double p[3] = {sa[0] + f * (ea[0] - sa[0]), sa[1] + f * (ea[1] - sa[1]),
                         sa[2] + f * (ea[2] - sa[2])};
    // Solves p = u e1 + w e2 through the dot products with both edges, a system of two equations
    // with determinant det. The weights mean the same as u and v in the single precision test.
    const double d = e1[0] * e2[0] + e1[1] * e2[1] + e1[2] * e2[2];
    const double s1 = e1[0] * e1[0] + e1[1] * e1[1] + e1[2] * e1[2];
    const double s2 = e2[0] * e2[0] + e2[1] * e2[1] + e2[2] * e2[2];
    const double pe1 = p[0] * e1[0] + p[1] * e1[1] + p[2] * e1[2];
    const double pe2 = p[0] * e2[0] + p[1] * e2[1] + p[2] * e2[2];
    const double det = s1 * s2 - d * d;
    // The edges are parallel or one has no length, so there are no weights to compute.
    if (det == 0)
        return false;
    const double u = (s2 * pe1 - d * pe2) / det;
    const double w = (s1 * pe2 - d * pe1) / det;
    if (!(u > -eps) || !(w > -eps) || !(u + w < 1 + eps))
        return false;
    hit = VECTOR3{float(A.x + p[0]), float(A.y + p[1]), float(A.z + p[2])};
    normal = VECTOR3{float(n[0]), float(n[1]), float(n[2])};
    return true;
}

// One segment query over the static triangles.
struct QUERY {
    QUERY(INTERSECT_CONTROLLER::DATA& d, const CORE::ARRAY<OBJECT*>& p, const VECTOR3& s, const VECTOR3& e,
          bool doublePrecision, float bestSoFar)
        : data(d), parts(p), start(s), end(e), precise(doublePrecision), best(bestSoFar) {}

    INTERSECT_CONTROLLER::DATA& data;
    const CORE::ARRAY<OBJECT*>& parts;
    VECTOR3 start, end;
    bool precise;
    bool found = false;
    // Squared distance from start to the nearest hit so far. The caller seeds it, so triangles
    // farther away than a moveable's hit are rejected.
    float best = 0;
    VECTOR3 point{0, 0, 0}, normal{0, 0, 0};
    OBJECT* part = nullptr;
    CORE::STRING texture;

    void TestCell(int column, int row) {
        if (!data.Cell(column, row))
            return;
        // Cells are stored column by column, and cellStarts follows the same order. The entry
        // after the cell's own start marks its end, which is why there is one start more than
        // there are cells.
        const int cell = column * data.rows + row;
        const INTERSECT_CONTROLLER::CELL_TRIANGLE* first = data.cellTriangles.data() + data.cellStarts[cell];
        for (int i = data.cellStarts[cell + 1] - data.cellStarts[cell] - 1; i >= 0; --i) {
            const INTERSECT_CONTROLLER::CELL_TRIANGLE& packed = first[i];
            VECTOR3 hit, n;
            const VECTOR3* corners = packed.corners;
            const bool hits = precise ? HitDouble(corners[0], corners[1], corners[2], start, end, hit, n)
                                      : HitSingle(packed, corners[0], start, end, hit, n);
            if (!hits)
                continue;
            const TRIANGLE& t = data.triangles[packed.index];
            const VECTOR3 d = Sub(hit, start);
            const float distance = Dot(d, d);
            // A triangle lying in several cells can be hit again at the same distance; the strict
            // comparison ignores the repeat.
            if (!(distance < best))
                continue;
            best = distance;
            point = hit;
            normal = n;
            // Without a matching entry in parts the hit still counts, but names no object.
            part = t.part >= 0 && t.part < parts.Count() ? parts[t.part] : nullptr;
            texture = t.texture;
            found = true;
            // Points into the triangle array of this DATA, so it holds only as long as that array
            // does.
            INTERSECT_CONTROLLER::LastHitTriangle = &t;
        }
    }
};

}  // namespace

const INTERSECT_CONTROLLER::INTER_TRIANGLE* INTERSECT_CONTROLLER::LastHitTriangle = nullptr;
int INTERSECT_CONTROLLER::doubleRetries = 0;

INTERSECT_CONTROLLER::DATA::~DATA() {
    // Clears the shared pointer only if it points into this DATA; a hit recorded in another model
    // is kept.
    if (LastHitTriangle >= triangles.begin() && LastHitTriangle < triangles.end())
        LastHitTriangle = nullptr;
}

void INTERSECT_CONTROLLER::INTER_TRIANGLE::Build(const VECTOR3* v, std::uint32_t i0, std::uint32_t i1,
                                                 std::uint32_t i2, int partIndex,
                                                 const CORE::STRING& textureName) {
    i[0] = i0, i[1] = i1, i[2] = i2;
    // Stored in 16 bits, which is the reason for the limit on parts during the build.
    part = static_cast<std::int16_t>(partIndex);
    texture = textureName;
    const VECTOR3 &A = v[i0], &B = v[i1], &C = v[i2];
    const VECTOR3 e1 = Sub(B, A), e2 = Sub(C, A);
    // The vertex order decides which way the normal points, and hits count only from that side.
    normal = Cross(e1, e2);
    const float length = std::sqrt(Dot(normal, normal));
    if (length >= 0.00001f)
        normal = Scale(normal, 1.0f / length);
    // Finds axes whose dot products with a point give its weights directly. For A (0,0,0), B
    // (2,0,0) and C (0,4,0), d is 0, s1 4, s2 16 and k 1/64, so uAxis is (0.5,0,0) and vAxis
    // (0,0.25,0). The point (1,1,0) then has u 0.5 and v 0.25 and lies inside.
    const float d = Dot(e1, e2), s1 = Dot(e1, e1), s2 = Dot(e2, e2);
    const float k = 1.0f / (s1 * s2 - d * d);
    uAxis = Scale(Sub(Scale(e1, s2), Scale(e2, d)), k);
    vAxis = Scale(Sub(Scale(e2, s1), Scale(e1, d)), k);
    // Shifts the weights so that both are 0 at A.
    uOffset = -Dot(A, uAxis);
    vOffset = -Dot(A, vAxis);
}

bool INTERSECT_CONTROLLER::INTER_TRIANGLE::Contains(const VECTOR3& p) const {
    return InsideTriangle(*this, p);
}

bool INTERSECT_CONTROLLER::CELL_TRIANGLE::Contains(const VECTOR3& p) const {
    return InsideTriangle(*this, p);
}

// Copies the cell lists into one array, with each triangle's test data beside its index, so a
// query reads a cell in one run. Queries use only this packed form, so any change to cells needs
// another call. Cells with 2, 0 and 3 triangles give the starts 0, 2, 2, 5.
void INTERSECT_CONTROLLER::DATA::PackCells() {
    int total = 0;
    for (const CORE::ARRAY<std::uint32_t>& cell : cells) total += cell.Count();
    cellStarts.Clear();
    int* start = cellStarts.InsertN(0, cells.Count() + 1);
    cellTriangles.Clear();
    CELL_TRIANGLE* packed = cellTriangles.InsertN(0, total);
    int next = 0;
    for (const CORE::ARRAY<std::uint32_t>& cell : cells) {
        *start++ = next;
        for (std::uint32_t index : cell) {
            const INTER_TRIANGLE& t = triangles[static_cast<int>(index)];
            CELL_TRIANGLE& entry = packed[next++];
            for (int k = 0; k < 3; ++k) entry.corners[k] = vertices[static_cast<int>(t.i[k])];
            entry.normal = t.normal;
            entry.uAxis = t.uAxis;
            entry.vAxis = t.vAxis;
            entry.uOffset = t.uOffset;
            entry.vOffset = t.vOffset;
            entry.index = index;
        }
    }
    *start = next;
}

INTERSECT_CONTROLLER::INTERSECT_CONTROLLER(OBJECT& tree, float trianglesPerCell) {
    Build(tree, trianglesPerCell);
}

// Refills parts from the owner. Hide sets, render objects and controllers must be as they were
// during Build, since one object more or less shifts the numbers of all that follow.
void INTERSECT_CONTROLLER::Attach(OBJECT& owner) {
    if (!data)
        return;
    parts.Clear();
    CollectParts(owner);
}

void INTERSECT_CONTROLLER::Rebuild(OBJECT& tree, float trianglesPerCell) {
    Build(tree, trianglesPerCell);
    Attach(tree);
}

void INTERSECT_CONTROLLER::AddMesh(const MATRIX4& m, OBJECT& object) {
    const RMESH* mesh = ContributingMesh(object);
    if (!mesh)
        return;
    // Taken before the groups are looked at, so a mesh without usable geometry still uses up its
    // number, as it does in CollectChildren.
    const int part = data->partCounter++;
    if (part > kMaxParts)
        OXLIN_THROW(CORE::IOException("collision model with more than 32767 parts"));
    // Negative for a matrix that mirrors. Mirroring already reverses the normal, so the vertex
    // order is kept then and swapped otherwise, and the hit side stays the same.
    const float determinant = Dot(Cross({m.m[1][0], m.m[1][1], m.m[1][2]}, {m.m[2][0], m.m[2][1], m.m[2][2]}),
                                  {m.m[0][0], m.m[0][1], m.m[0][2]});
    const bool keepOrder = determinant < 0;
    for (int g = mesh->GetGroupCount() - 1; g >= 0; --g) {
        const RMESH::MATERIAL_GEOM& group = mesh->groups->groups[g];
        // A group without a shader takes part, with a default surface and texture name; only a
        // shader can exclude its group.
        if (!group.geometry || (group.shader && group.shader->intersectionFlag == 0))
            continue;
        const RMESH::GEOMDATA& geometry = *group.geometry;
        RENDER::SURFACE_INFO surface;
        CORE::STRING textureName;
        if (group.shader) {
            group.shader->GetSurfaceInfo(surface);
            group.shader->GetTextureName(textureName);
        }
        // The groups share one vertex array, so a group's own indices are shifted by the count
        // before it.
        const std::uint32_t base = static_cast<std::uint32_t>(data->vertices.Count());
        for (int i = 0; i < geometry.vertexCount; ++i) {
            // Stops at the first vertex that is not held, so added counts an unbroken run from 0
            // and can serve as the bound for the indices.
            if (!geometry.HasVertex(static_cast<std::uint32_t>(i)))
                break;
            const VECTOR3 p = Point(geometry.Position(static_cast<std::uint32_t>(i)), m);
            data->vertices.Add(p);
            boxMin_ = {std::min(boxMin_.x, p.x), std::min(boxMin_.y, p.y), std::min(boxMin_.z, p.z)};
            boxMax_ = {std::max(boxMax_.x, p.x), std::max(boxMax_.y, p.y), std::max(boxMax_.z, p.z)};
        }
        const std::uint32_t added = static_cast<std::uint32_t>(data->vertices.Count()) - base;
        for (const RENDER::MESH_TRIANGLE& t : geometry.triangles) {
            if (t.v[0] >= added || t.v[1] >= added || t.v[2] >= added)
                continue;  // an index past the held vertices adds nothing
            const std::uint32_t a = base + t.v[0], b = base + t.v[1], c = base + t.v[2];
            // Each triangle has one hit side, so a two-sided surface stores it in both orders.
            if (surface.twoSided) {
                data->triangles.Add(INTER_TRIANGLE())
                    .Build(data->vertices.data(), a, b, c, part, textureName);
                data->triangles.Add(INTER_TRIANGLE())
                    .Build(data->vertices.data(), b, a, c, part, textureName);
            } else if (keepOrder) {
                data->triangles.Add(INTER_TRIANGLE())
                    .Build(data->vertices.data(), a, b, c, part, textureName);
            } else {
                data->triangles.Add(INTER_TRIANGLE())
                    .Build(data->vertices.data(), b, a, c, part, textureName);
            }
        }
    }
}

void INTERSECT_CONTROLLER::AddObjectTree(const MATRIX4& parent, OBJECT& object) {
    if (IsSkipped(object))
        return;
    // The moveable's children are not walked and get no numbers. Only the matrix of its parent is
    // kept, because its own local matrix may change after the build.
    if (HasIntersectVariable(object)) {
        MOVEABLEOBJECT& moveable = data->moveables.Add(MOVEABLEOBJECT());
        moveable.parent = parent;
        MatrixInverse(moveable.inverse, parent);
        moveable.part = data->partCounter++;
        return;
    }
    MATRIX4 world;
    MatrixMultiply(world, object.localMatrix, parent);
    AddMesh(world, object);
    for (OBJECT* child : object.children) AddObjectTree(world, *child);
}

// Drops the old model first, so a failure leaves none rather than a stale one. A tree without a
// bounding sphere also ends without data, and queries then find nothing.
void INTERSECT_CONTROLLER::Build(OBJECT& tree, float trianglesPerCell) {
    data = nullptr;
    if (!(trianglesPerCell > 0))
        OXLIN_THROW(CORE::IOException("collision model: TrianglesPerCell must be above 0"));
    VECTOR3 centre;
    float radius;
    if (!tree.GetWorldBoundingSphere(centre, radius))
        return;
    GCPTR<DATA> built(new DATA);
    data = built;
    boxMin_ = {FLT_MAX, FLT_MAX, FLT_MAX};
    boxMax_ = {-FLT_MAX, -FLT_MAX, -FLT_MAX};
    try {
        // The root gets the identity instead of its local matrix, so the model stays in the root's
        // space and needs no rebuild when the root moves.
        AddMesh(MATRIX4::Identity, tree);
        for (OBJECT* child : tree.children) AddObjectTree(MATRIX4::Identity, *child);
        // AddMesh checks only its own number; this catches a limit passed by moveables.
        if (data->partCounter > kMaxParts + 1)
            OXLIN_THROW(CORE::IOException("collision model with more than 32767 parts"));
    } catch (...) {
        data = nullptr;
        throw;
    }
    // A margin on every side keeps the outermost points within the grid and gives a model that is
    // flat in x or y some width.
    const float grow = 0.0666f;
    const float dx = boxMax_.x - boxMin_.x + 2 * grow, dy = boxMax_.y - boxMin_.y + 2 * grow;
    // Without a single vertex the box is still inverted and dx is minus infinity, so a tree with
    // no static geometry ends here too.
    if (!(dx > 0) || !(dy > 0) || !std::isfinite(dx) || !std::isfinite(dy)) {
        data = nullptr;
        OXLIN_THROW(CORE::IOException("collision model without extent in x or y"));
    }
    const int n = std::max(1, data->triangles.Count());
    // Cells per unit of length, chosen so that a cell holds about trianglesPerCell triangles. With
    // 4 per cell, a 10 by 10 area and 400 triangles, f is 1 and the grid has 11 columns and 11
    // rows.
    const float f = 1.0f / std::sqrt(trianglesPerCell * dx * dy / static_cast<float>(n));
    data->columns = std::max(1, std::min(static_cast<int>(f * dx + 1), 1 << 14));
    data->rows = std::max(1, std::min(static_cast<int>(f * dy + 1), 1 << 14));
    data->cells.Resize(data->columns * data->rows);
    // Computed from the rounded column count, so the grid spans the box exactly.
    data->inverseCellWidth = static_cast<float>(data->columns) / dx;
    data->inverseCellDepth = static_cast<float>(data->rows) / dy;
    data->origin = {boxMin_.x - grow, boxMin_.y - grow, boxMin_.z - grow};
    for (int i = data->triangles.Count() - 1; i >= 0; --i) {
        const INTER_TRIANGLE& t = data->triangles[i];
        float x[3], y[3];
        for (int k = 0; k < 3; ++k) GridCoordinates(data->vertices[t.i[k]], x[k], y[k]);
        // A triangle is listed in each cell its projection touches, so a query needs only the
        // cells under its segment.
        ScanCells(x, y, data->columns, data->rows,
                  [&](int c, int r) { data->Cell(c, r)->Add(static_cast<std::uint32_t>(i)); });
    }
    data->PackCells();
}

// Must visit and accept objects in exactly the order of AddObjectTree, since the position in parts
// is the part number. Any change to one walk has to be made in the other.
void INTERSECT_CONTROLLER::CollectChildren(OBJECT& object) {
    for (OBJECT* child : object.children) {
        if (IsSkipped(*child))
            continue;
        if (HasIntersectVariable(*child)) {
            parts.Add(child);
            continue;
        }
        if (ContributingMesh(*child))
            parts.Add(child);
        CollectChildren(*child);
    }
}

void INTERSECT_CONTROLLER::CollectParts(OBJECT& root) {
    // As in Build, the root is not tested for being skipped or for moving controllers.
    if (ContributingMesh(root))
        parts.Add(&root);
    CollectChildren(root);
}

// The whole part of a coordinate is the column or row. Height plays no role in the grid.
void INTERSECT_CONTROLLER::GridCoordinates(const VECTOR3& p, float& x, float& y) const {
    x = (p.x - data->origin.x) * data->inverseCellWidth;
    y = (p.y - data->origin.y) * data->inverseCellDepth;
}

int INTERSECT_CONTROLLER::TriangleHeightAt(const INTER_TRIANGLE& t, const VECTOR3* v, float x, float y,
                                           float& height) {
    const VECTOR3& a = v[t.i[0]];
    // A vertical triangle has no single height at a given x and y.
    if (t.normal.z == 0)
        return 0;
    // Solves the plane equation for z, then checks that the point lies inside the triangle.
    const float z = a.z + ((a.y - y) * t.normal.y + (a.x - x) * t.normal.x) / t.normal.z;
    if (!t.Contains({x, y, z}))
        return 0;
    height = z;
    return 1;
}

// Takes the static triangles of the object and its descendants out of the grid. The triangles stay
// in their array, so the indices held by other cells and by LastHitTriangle remain valid.
// Moveables are not touched.
void INTERSECT_CONTROLLER::RemoveObjectTriangles(OBJECT& object) {
    if (!data)
        return;
    CORE::ARRAY<int> doomed;
    for (int i = 0; i < parts.Count(); ++i)
        for (OBJECT* p = parts[i]; p; p = p->parent)
            if (p == &object) {
                doomed.Add(i);
                break;
            }
    for (int i = data->triangles.Count() - 1; i >= 0; --i) {
        const INTER_TRIANGLE& t = data->triangles[i];
        if (std::find(doomed.begin(), doomed.end(), t.part) == doomed.end())
            continue;
        float x[3], y[3];
        for (int k = 0; k < 3; ++k) GridCoordinates(data->vertices[t.i[k]], x[k], y[k]);
        // The same coordinates and scan as in Build lead to the same cells, so no reference is
        // left behind.
        ScanCells(x, y, data->columns, data->rows, [&](int c, int r) {
            CORE::ARRAY<std::uint32_t>& cell = *data->Cell(c, r);
            // Runs backwards, because Erase shifts the entries that follow.
            for (int j = cell.Count() - 1; j >= 0; --j)
                if (cell[j] == static_cast<std::uint32_t>(i))
                    cell.Erase(j);
        });
    }
    data->PackCells();
}

// Start, end, point and normal are in the space of the owner's parent. On a miss point, normal and
// texture keep their old values. A null result can also mean a hit whose part is unknown, so
// callers that need to tell the two apart must pass found.
OBJECT* INTERSECT_CONTROLLER::IntersectSegment(OBJECT& owner, const VECTOR3& start, const VECTOR3& end,
                                               VECTOR3& point, VECTOR3& normal, CORE::STRING& texture,
                                               float probeRadius, bool* found) {
    if (found)
        *found = false;
    if (!data)
        return nullptr;
    // Code that changes localMatrix has to clear inverseCached, or the query works with the old
    // position.
    if (!owner.inverseCached) {
        MatrixInverse(owner.inverseLocalMatrix, owner.localMatrix);
        owner.inverseCached = 1;
    }
    const MATRIX4& inverse = owner.inverseLocalMatrix;
    const VECTOR3 s = Point(start, inverse), e = Point(end, inverse);
    const float t1 = ProbeRadius(probeRadius, inverse);
    const VECTOR3 along = Sub(e, s);
    // Starts above the squared length of the segment, so a hit at its very end still counts.
    float best = Dot(along, along) + 666.0f;
    bool hit = false;
    VECTOR3 bestPoint{0, 0, 0}, bestNormal{0, 0, 0};
    OBJECT* bestPart = nullptr;
    CORE::STRING bestTexture;
    for (int i = data->moveables.Count() - 1; i >= 0; --i) {
        const MOVEABLEOBJECT& moveable = data->moveables[i];
        OBJECT* part = moveable.part < parts.Count() ? parts[moveable.part] : nullptr;
        // Hiding is checked here on every query, whereas static meshes were chosen once during the
        // build.
        if (!part || part->IsHidden())
            continue;
        // Into the space of the moveable's parent, as it was at build time; the part's own
        // movement is left to the part.
        const VECTOR3 ms = Point(s, moveable.inverse), me = Point(e, moveable.inverse);
        const float t2 = ProbeRadius(t1, moveable.inverse);
        VECTOR3 c;
        float r;
        if (!part->GetWorldBoundingSphere(c, r))
            continue;
        VECTOR3 p, n;
        // A probe larger than the part's bounding sphere is tested against that sphere instead of
        // the part itself.
        if (t2 > r) {
            const VECTOR3 d = Sub(me, ms);
            const float len2 = Dot(d, d);
            const VECTOR3 sc = Sub(ms, c);
            const float b = Dot(sc, d), q = Dot(sc, sc) - r * r;
            const float disc = b * b - len2 * q;
            if (len2 <= 0 || disc < 0)
                continue;
            // The nearer root of the sphere equation. With sc (-5,0,0), d (10,0,0) and r 1, b is
            // -50, q 24 and disc 100, so k is 0.4. A start inside the sphere gives a negative k
            // and no hit.
            const float k = (-b - std::sqrt(disc)) / len2;
            if (k < 0)
                continue;
            p = {ms.x + d.x * k, ms.y + d.y * k, ms.z + d.z * k};
            // Holds only for k below 1, so a sphere beyond the end is not hit.
            if (!(len2 > Dot(d, Sub(p, ms))))
                continue;
            n = Sub(p, c);
        } else if (!part->IntersectSegment(ms, me, p, n, t2)) {
            continue;
        }
        // Back into the tree's space, since distances measured under differently scaled parents
        // could not be compared.
        const VECTOR3 back = Point(p, moveable.parent);
        const VECTOR3 d = Sub(back, s);
        if (Dot(d, d) < best) {
            best = Dot(d, d);
            bestPoint = back;
            bestNormal = Turn(n, moveable.parent);
            bestPart = part;
            hit = true;
        }
    }
    for (bool precise : {false, true}) {
        // A moveable's hit is enough to skip the double precision pass, which is meant for
        // segments that found nothing at all.
        if (precise && hit)
            break;
        if (precise)
            ++doubleRetries;
        QUERY query(*data, parts, s, e, precise, best);
        float x[3], y[3];
        GridCoordinates(s, x[0], y[0]);
        // The segment is scanned as a triangle with two corners at its start, so it visits cells
        // by the same rule that filed the triangles.
        x[1] = x[0], y[1] = y[0];
        GridCoordinates(e, x[2], y[2]);
        ScanCells(x, y, data->columns, data->rows, [&](int c, int r) { query.TestCell(c, r); });
        if (query.found) {
            best = query.best;
            bestPoint = query.point;
            bestNormal = query.normal;
            bestPart = query.part;
            bestTexture = query.texture;
            hit = true;
        }
    }
    if (!hit)
        return nullptr;
    point = Point(bestPoint, owner.localMatrix);
    // Not brought back to unit length, so a scaled owner gives a scaled normal.
    normal = Turn(bestNormal, owner.localMatrix);
    texture = bestTexture;
    if (found)
        *found = true;
    return bestPart;
}
