/*
 * Builds meshes out of eight-cornered shapes and writes them, with their scene nodes, into an
 * object file. The shape makers share one corner numbering; Group joins shapes into one triangle
 * list, Surface adds the material and the drawn vertices, and Mesh measures the bounds. WriteNode
 * runs this chain for a part and then for its children, and returns the node tree for the caller
 * to store. Parts are given in model coordinates and made relative only while writing.
 */
#include "model_parts.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "render/device/vertex_format.h"
#include "render/shaders/shader_records.h"

namespace VEXDATA {

using SCENE_WRITER::CORPUS_NODE;
using SCENE_WRITER::MESH_GROUP;
using SCENE_WRITER::MESH_RECORD;
using SCENE_WRITER::OBJECT_FILE;

namespace {

// Each face as two triangles turning counter-clockwise seen from outside.
constexpr int kTriangles[12][3] = {{0, 2, 3}, {0, 3, 1}, {4, 5, 7}, {4, 7, 6}, {0, 1, 5}, {0, 5, 4},
                                   {2, 6, 7}, {2, 7, 3}, {0, 4, 6}, {0, 6, 2}, {1, 3, 7}, {1, 7, 5}};

// Fields not set here keep the record's defaults. The result is binary and may contain zeros, so
// its length comes from Count.
std::string Material(const COLOR& color) {
    SHADER_RECORDS::MATERIAL_RECORD record;
    const unsigned char rgb[3] = {color.r, color.g, color.b};
    // Without a map the drawn colour is colour C times the lit vertex colour:
    // colour B stays white, so that full ambient light shows colour C itself.
    for (int c = 0; c < 3; ++c) record.tail.colorC[c] = rgb[c];
    record.tail.opacity = color.opacity;
    record.tail.flag = 1;  // two-sided
    const SHADER_RECORDS::BYTES bytes = SHADER_RECORDS::Encode(record, 11);
    return std::string(reinterpret_cast<const char*>(bytes.data()), static_cast<std::size_t>(bytes.Count()));
}

// Position and normal, 24 bytes a vertex.
RENDER::VERTEX_FORMAT DrawFormat() {
    RENDER::VERTEX_FORMAT format;
    format.bytes[0] = 24;
    format.SetGroup(RENDER::VF_N, 12, 2);
    return format;
}

void PutVector(std::string& out, const VECTOR3& v) {
    SCENE_WRITER::PutFloat(out, v.x);
    SCENE_WRITER::PutFloat(out, v.y);
    SCENE_WRITER::PutFloat(out, v.z);
}

VECTOR3 Minus(const VECTOR3& a, const VECTOR3& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

}  // namespace

// A corner's number tells its place: bit 0 picks high x, bit 1 high y, bit 2 high z, so corner 5
// (binary 101) is {hi.x, lo.y, hi.z}. kTriangles and the other shape makers depend on this order.
// Keep lo below hi on each axis, or the faces may turn inwards.
SHAPE Box(VECTOR3 lo, VECTOR3 hi) {
    SHAPE s;
    for (int i = 0; i < 8; ++i)
        s[static_cast<std::size_t>(i)] = {(i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y,
                                          (i & 4) ? hi.z : lo.z};
    return s;
}

// Cuts a ring into slices, each a shape whose bit 0 picks the later angle, bit 1 y1 and bit 2 the
// rim. With 12 segments, slice 3 runs from 90 to 120 degrees. A hub of 0 folds the inner face to a
// line, whose triangles Surface does not draw.
std::vector<SHAPE> RoundFace(float x, float z, float rim, float hub, float y0, float y1, int segments) {
    std::vector<SHAPE> face;
    for (int k = 0; k < segments; ++k) {
        const float a0 = 6.2831853f * static_cast<float>(k) / static_cast<float>(segments);
        const float a1 = 6.2831853f * static_cast<float>(k + 1) / static_cast<float>(segments);
        SHAPE s;
        for (int i = 0; i < 8; ++i) {
            const float a = (i & 1) ? a1 : a0;
            const float r = (i & 4) ? rim : hub;
            s[static_cast<std::size_t>(i)] = {x + r * std::cos(a), (i & 2) ? y1 : y0, z + r * std::sin(a)};
        }
        face.push_back(s);
    }
    return face;
}

// The box with its front (y high) and back (y low) faces drawn in towards
// the centre line in x and z by the scales.
SHAPE Taper(VECTOR3 lo, VECTOR3 hi, float front, float back) {
    SHAPE s = Box(lo, hi);
    const float cx = (lo.x + hi.x) / 2, cz = (lo.z + hi.z) / 2;
    for (int i = 0; i < 8; ++i) {
        VECTOR3& p = s[static_cast<std::size_t>(i)];
        const float f = (i & 2) ? front : back;
        // A scale of 1 leaves the corner alone and 0 puts it on the centre line; 0.05 takes a
        // corner 0.4 off the centre to 0.02.
        p.x = cx + (p.x - cx) * f;
        p.z = cz + (p.z - cz) * f;
    }
    return s;
}

// The box with its top face between y0 and y1, narrowed in x by the scale.
SHAPE Wedge(VECTOR3 lo, VECTOR3 hi, float y0, float y1, float xScale) {
    SHAPE s = Box(lo, hi);
    const float cx = (lo.x + hi.x) / 2;
    // Corners 4 to 7 have bit 2 set and form the top; the bottom keeps the box's corners.
    for (int i = 4; i < 8; ++i) {
        VECTOR3& p = s[static_cast<std::size_t>(i)];
        p.y = (i & 2) ? y1 : y0;
        p.x = cx + (p.x - cx) * xScale;
    }
    return s;
}

// The shape seen in a mirror at x = 0 (corners swapped so that the faces
// keep turning outwards).
SHAPE Mirror(const SHAPE& shape) {
    SHAPE s;
    for (int i = 0; i < 8; ++i) {
        // Negating x exchanges the low and high sides, so each corner is taken from its x
        // neighbour: for a box from 1 to 3, corner 0 comes from corner 1 and lands at -3, still
        // the low end.
        const VECTOR3& p = shape[static_cast<std::size_t>(i ^ 1)];
        s[static_cast<std::size_t>(i)] = {-p.x, p.y, p.z};
    }
    return s;
}

// One mesh group of the shapes moved by -origin: the hit geometry shares
// each shape's corners; the drawn triangles carry their faces' normals
// (faces drawn in to nothing are left out).
MESH_GROUP Surface(std::vector<VECTOR3> points, std::vector<std::array<std::uint32_t, 3>> triangles,
                   const COLOR& color) {
    MESH_GROUP group;
    group.shaderRecord = Material(color);
    group.blockFormat = DrawFormat();
    std::string vertices;
    int count = 0;
    for (const auto& t : triangles) {
        const VECTOR3 a = points[t[0]], b = points[t[1]], c = points[t[2]];
        const VECTOR3 u = Minus(b, a), v = Minus(c, a);
        VECTOR3 n{u.y * v.z - u.z * v.y, u.z * v.x - u.x * v.z, u.x * v.y - u.y * v.x};
        const float length = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
        // The length is twice the triangle's area, and near zero it leaves no direction to
        // normalise. The triangle still stays in the hit geometry.
        if (length < 1e-6f)
            continue;
        n = {n.x / length, n.y / length, n.z / length};
        // Each triangle gets three vertices of its own, since faces meeting at a corner need
        // different normals there. A plain box gives 36.
        for (const VECTOR3& p : {a, b, c}) {
            PutVector(vertices, p);
            PutVector(vertices, n);
        }
        count += 3;
    }
    group.positions = std::move(points);
    group.triangles = std::move(triangles);
    group.buffers = {SCENE_WRITER::DEVICE_BUFFER{RENDER::PRIMITIVE_TRIANGLE_LIST, count, vertices}};
    return group;
}

MESH_GROUP Group(const std::vector<SHAPE>& shapes, const VECTOR3& origin, const COLOR& color) {
    std::vector<VECTOR3> points;
    std::vector<std::array<std::uint32_t, 3>> triangles;
    for (const SHAPE& shape : shapes) {
        // Indices run through the whole group: the second shape has corners 8 to 15, so its first
        // triangle is {8, 10, 11}.
        const auto base = static_cast<std::uint32_t>(points.size());
        for (const VECTOR3& p : shape) points.push_back(Minus(p, origin));
        for (const auto& t : kTriangles)
            triangles.push_back({base + static_cast<std::uint32_t>(t[0]),
                                 base + static_cast<std::uint32_t>(t[1]),
                                 base + static_cast<std::uint32_t>(t[2])});
    }
    return Surface(std::move(points), std::move(triangles), color);
}

MESH_RECORD Mesh(std::vector<MESH_GROUP> groups) {
    MESH_RECORD mesh;
    mesh.generation = 12;
    bool first = true;
    for (const MESH_GROUP& group : groups)
        for (const VECTOR3& p : group.positions) {
            // Seeding from a real point keeps the box from reaching to zero when the mesh lies off
            // its origin. Without points, box and radius keep their defaults.
            if (first)
                mesh.boxMin = mesh.boxMax = p, first = false;
            mesh.boxMin = {std::min(mesh.boxMin.x, p.x), std::min(mesh.boxMin.y, p.y),
                           std::min(mesh.boxMin.z, p.z)};
            mesh.boxMax = {std::max(mesh.boxMax.x, p.x), std::max(mesh.boxMax.y, p.y),
                           std::max(mesh.boxMax.z, p.z)};
        }
    // The radius is measured from the mesh's own origin, not from the box's centre.
    for (const MESH_GROUP& group : groups)
        for (const VECTOR3& p : group.positions)
            mesh.radius = std::max(mesh.radius, std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z));
    mesh.groups = std::move(groups);
    return mesh;
}

// A unit quaternion in x, y, z, w order, the angle in radians. axis is 0 to 2, as 3 would
// overwrite w. A quarter turn about z gives about {0, 0, 0.707, 0.707}.
std::array<float, 4> Turn(int axis, float angle) {
    std::array<float, 4> q = {0.0f, 0.0f, 0.0f, std::cos(0.5f * angle)};
    q[static_cast<std::size_t>(axis)] = std::sin(0.5f * angle);
    return q;
}

namespace {

CORPUS_NODE WriteNode(OBJECT_FILE& file, const PART& part, const VECTOR3& parentOrigin,
                      const PART_MOTIONS* motions, std::vector<SCENE_WRITER::INTENTION_ENTRY>* intentions) {
    SCENE_WRITER::AddMesh(file, part.name, Mesh({Group(part.shapes, part.origin, part.color)}));
    CORPUS_NODE node = SCENE_WRITER::Node(part.name);
    node.id = part.id;
    // Both origins are in model coordinates: a child at y 7 under a part at y 5 is moved by 2.
    const VECTOR3 at = Minus(part.origin, parentOrigin);
    node.local = SCENE_WRITER::Translation(at.x, at.y, at.z);
    const auto motion = motions != nullptr ? motions->find(part.name) : PART_MOTIONS::const_iterator();
    // The pointer is tested first, because the iterator made for a null map belongs to no
    // container and must not be compared.
    if (motions != nullptr && motion != motions->end()) {
        std::vector<SCENE_WRITER::MOTION_KEY> keys;
        for (const PART_KEY& key : motion->second) {
            SCENE_WRITER::MOTION_KEY k;
            k.time = key.time;
            // A key holds the full place within the parent: rest place y 2 with offset 0.5 is
            // stored as 2.5.
            k.position[0] = at.x + key.offset.x, k.position[1] = at.y + key.offset.y;
            k.position[2] = at.z + key.offset.z;
            for (std::size_t c = 0; c < 4; ++c) k.rotation[c] = key.rotation[c];
            k.scale[0] = key.scale.x, k.scale[1] = key.scale.y, k.scale[2] = key.scale.z;
            keys.push_back(k);
        }
        const std::string entry = part.name + "Motion";
        file.Controller(entry, "C_PRS6", SCENE_WRITER::EncodeObjectAnimation(keys));
        intentions->push_back({part.name, {entry}});
    }
    for (const PART& child : part.children)
        node.children.push_back(WriteNode(file, child, part.origin, motions, intentions));
    return node;
}

}  // namespace

// Motions are found by part name: a part without one gets no controller, and one that names no
// part is ignored. Intentions are appended, a parent's before its children's.
CORPUS_NODE WriteMovingPart(OBJECT_FILE& file, const PART& part, const VECTOR3& parentOrigin,
                            const PART_MOTIONS& motions,
                            std::vector<SCENE_WRITER::INTENTION_ENTRY>& intentions) {
    return WriteNode(file, part, parentOrigin, &motions, &intentions);
}

// Writes the part's mesh entry and those of its children; the node placed
// at its origin relative to the parent's.
CORPUS_NODE WritePart(OBJECT_FILE& file, const PART& part, const VECTOR3& parentOrigin) {
    return WriteNode(file, part, parentOrigin, nullptr, nullptr);
}

}  // namespace VEXDATA
