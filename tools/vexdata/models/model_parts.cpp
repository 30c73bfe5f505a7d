/*
 * Turns lists of boxes and smooth skins into mesh groups, meshes and scene nodes, and writes them
 * as object files. Shapes pass through Group and Surface with flat normals; lofts and panels
 * become rings that Sweep closes into a skin with smoothed normals, which SkinGroups splits by
 * colour or paint. Both ways end in Drawn, which packs the vertices and picks the material.
 * WriteNode walks a part tree, storing points relative to each part's origin, and WriteModel puts
 * the finished tree under the scene root.
 */
#include "model_parts.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>

#include "bitmaps/bmp_codec.h"
#include "core/text/path.h"
#include "render/device/vertex_format.h"
#include "render/shaders/shader_records.h"
#include "scene/objects/scene_object.h"
#include "vexdata/pictures/picture_bytes.h"

namespace VEXDATA {

using SCENE_WRITER::CORPUS_NODE;
using SCENE_WRITER::MESH_GROUP;
using SCENE_WRITER::MESH_RECORD;
using SCENE_WRITER::OBJECT_FILE;

namespace {

// The reflection map's stage.
constexpr int kReflectionStage = 9;

// Each face as two triangles turning counter-clockwise seen from outside.
constexpr int kTriangles[12][3] = {{0, 2, 3}, {0, 3, 1}, {4, 5, 7}, {4, 7, 6}, {0, 1, 5}, {0, 5, 4},
                                   {2, 6, 7}, {2, 7, 3}, {0, 4, 6}, {0, 6, 2}, {1, 3, 7}, {1, 7, 5}};

// The record of a material without a picture. The reflection map's name cannot be set here: Drawn
// lists it with its offset in the record, 9 x 115 = 1035, and the index is filled in from there.
std::string Material(const COLOR& color) {
    SHADER_RECORDS::MATERIAL_RECORD record;
    const unsigned char rgb[3] = {color.r, color.g, color.b};
    // Without a map the drawn colour is colour C times the lit vertex colour:
    // colour B stays white, so that full ambient light shows colour C itself.
    for (int c = 0; c < 3; ++c) record.tail.colorC[c] = rgb[c];
    record.tail.opacity = color.opacity;
    record.tail.flag = 1;  // two-sided
    if (color.reflection != nullptr)
        record.stages[kReflectionStage].mapName = 0;  // written over through the pool
    const SHADER_RECORDS::BYTES bytes = SHADER_RECORDS::Encode(record, 11);
    return std::string(reinterpret_cast<const char*>(bytes.data()), static_cast<std::size_t>(bytes.Count()));
}

// Position and normal, 24 bytes a vertex; with a picture its place in
// the picture after them, 32 bytes; with a detail picture its place in that
// one after those, 40 bytes.
RENDER::VERTEX_FORMAT DrawFormat(bool mapped = false, bool detailed = false) {
    RENDER::VERTEX_FORMAT format;
    // The stride and the offsets below must agree with the order in which Drawn appends a vertex:
    // position at 0, normal at 12, first picture place at 24, second at 32. A change in one place
    // needs the same change in the other.
    format.bytes[0] = static_cast<unsigned char>(detailed ? 40 : mapped ? 32 : 24);
    format.SetGroup(RENDER::VF_N, 12, 2);
    if (mapped)
        format.SetGroup(RENDER::VF_T0, 24, 1);
    if (detailed)
        format.SetGroup(RENDER::VF_T1, 32, 1);
    return format;
}

// A stage's map-name index is the record's word at the stage's offset
// (stages of 115 bytes): the diffuse picture's stage 1, the filter
// colour's 13.
constexpr int kStageBytes = 115;
constexpr int kDiffuseMapName = kStageBytes;
constexpr int kFilterColourStage = 13;
// The stage whose map names the sea's fine ripples.
constexpr int kSeaStage = 7;

// A material showing the picture lit, two-sided; with a detail layer its
// picture multiplied in on the second coordinates.
std::string MappedMaterial(bool detailed = false) {
    SHADER_RECORDS::MATERIAL_RECORD record;
    record.stages[1].mapName = 0;  // written over through the pool
    if (detailed)
        record.stages[kFilterColourStage].mapName = 0;
    record.tail.flag = 1;
    const SHADER_RECORDS::BYTES bytes = SHADER_RECORDS::Encode(record, 11);
    return std::string(reinterpret_cast<const char*>(bytes.data()), static_cast<std::size_t>(bytes.Count()));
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

// Bit 0 of a corner's index picks high x, bit 1 high y and bit 2 high z, so corner 5 is (hi.x,
// lo.y, hi.z). kTriangles and the shape functions below rely on this numbering; lo must not exceed
// hi on any axis, or the faces turn inwards.
SHAPE Box(VECTOR3 lo, VECTOR3 hi) {
    SHAPE s;
    for (int i = 0; i < 8; ++i)
        s[static_cast<std::size_t>(i)] = {(i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y,
                                          (i & 4) ? hi.z : lo.z};
    return s;
}

std::vector<SHAPE> RoundFace(float x, float z, float rim, float hub, float y0, float y1, int segments) {
    std::vector<SHAPE> face;
    for (int k = 0; k < segments; ++k) {
        const float a0 = 6.2831853f * static_cast<float>(k) / static_cast<float>(segments);
        const float a1 = 6.2831853f * static_cast<float>(k + 1) / static_cast<float>(segments);
        SHAPE s;
        for (int i = 0; i < 8; ++i) {
            const float a = (i & 1) ? a1 : a0;
            const float r = (i & 4) ? rim : hub;
            // Right-handed (angle, depth, radius), so that the faces turn outwards.
            s[static_cast<std::size_t>(i)] = {x + r * std::cos(a), (i & 2) ? y0 : y1, z + r * std::sin(a)};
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
        // A scale of 0 draws that end in to a line or point; the triangles this flattens are left
        // out later by Drawn.
        const float f = (i & 2) ? front : back;
        p.x = cx + (p.x - cx) * f;
        p.z = cz + (p.z - cz) * f;
    }
    return s;
}

// The box with its top face between y0 and y1, narrowed in x by the scale.
SHAPE Wedge(VECTOR3 lo, VECTOR3 hi, float y0, float y1, float xScale) {
    SHAPE s = Box(lo, hi);
    const float cx = (lo.x + hi.x) / 2;
    // Corners 4 to 7 are the top face. The hangar's roof, 41 m wide at its foot, keeps 0.05 of
    // that and ends in a ridge about 2 m wide.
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
        // Corner i takes its neighbour in x: for a box from x 1 to 2, corner 0 takes corner 1 and
        // lands at -2, so even corners still hold the lower x.
        const VECTOR3& p = shape[static_cast<std::size_t>(i ^ 1)];
        s[static_cast<std::size_t>(i)] = {-p.x, p.y, p.z};
    }
    return s;
}

namespace {

VECTOR3 Cross(const VECTOR3& u, const VECTOR3& v) {
    return {u.y * v.z - u.z * v.y, u.z * v.x - u.x * v.z, u.x * v.y - u.y * v.x};
}

float Length(const VECTOR3& v) {
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

// Left unnormalised on purpose of its users: the length is twice the triangle's area, which Drawn
// uses to find flattened faces and Sweep to weight its smoothing.
VECTOR3 FaceNormal(const std::vector<VECTOR3>& points, const std::array<std::uint32_t, 3>& t) {
    return Cross(Minus(points[t[1]], points[t[0]]), Minus(points[t[2]], points[t[0]]));
}

// A vector too short to have a direction gives straight up rather than a division by zero.
VECTOR3 Unit(const VECTOR3& v) {
    const float length = Length(v);
    return length < 1e-9f ? VECTOR3{0, 0, 1} : VECTOR3{v.x / length, v.y / length, v.z / length};
}

// One mesh group of the triangles over the points with a normal for each
// triangle's corner: the hit geometry shares the points; the drawn
// triangles are listed corner by corner (faces drawn in to nothing are left
// out).
// A corner's place in the picture from its point and its face's normal.
using PLACE = std::function<std::array<float, 2>(std::uint32_t point, const VECTOR3& face)>;

// The normals run parallel to the triangles, one set for each, while places are asked for by point
// index. A picture needs a place function; a detail layer counts only together with a picture and
// needs a place for each point. Without a picture the colour, and its reflection map if it has
// one, makes the material.
MESH_GROUP Drawn(std::vector<VECTOR3> points, std::vector<std::array<std::uint32_t, 3>> triangles,
                 const std::vector<std::array<VECTOR3, 3>>& normals, const COLOR& color,
                 const std::string& picture = {}, const PLACE& place = {},
                 const DETAIL_LAYER* detail = nullptr) {
    const bool mapped = !picture.empty();
    const bool detailed = mapped && detail != nullptr;
    MESH_GROUP group;
    group.shaderRecord = mapped ? MappedMaterial(detailed) : Material(color);
    if (mapped)
        group.mapNames = {{kDiffuseMapName, picture}};
    else if (color.reflection != nullptr)
        group.mapNames = {{kReflectionStage * kStageBytes, color.reflection}};
    if (detailed)
        group.mapNames.emplace_back(kFilterColourStage * kStageBytes, detail->picture);
    // Uses the same two flags as the material and the loop below, so that the declared layout and
    // the bytes written stay in step.
    group.blockFormat = DrawFormat(mapped, detailed);
    std::string vertices;
    int count = 0;
    for (std::size_t i = 0; i < triangles.size(); ++i) {
        const VECTOR3 face = FaceNormal(points, triangles[i]);
        // A flattened face is skipped for drawing only; it stays in the triangle list that is
        // stored with the points below. The count therefore grows by three for each face kept, not
        // for each triangle given.
        if (Length(face) < 1e-6f)
            continue;
        for (std::size_t c = 0; c < 3; ++c) {
            const VECTOR3& p = points[triangles[i][c]];
            PutVector(vertices, p);
            PutVector(vertices, normals[i][c]);
            if (mapped) {
                const std::array<float, 2> uv = place(triangles[i][c], face);
                SCENE_WRITER::PutFloat(vertices, uv[0]);
                SCENE_WRITER::PutFloat(vertices, uv[1]);
            }
            if (detailed) {
                const std::array<float, 2>& uv = detail->places[triangles[i][c]];
                SCENE_WRITER::PutFloat(vertices, uv[0]);
                SCENE_WRITER::PutFloat(vertices, uv[1]);
            }
        }
        count += 3;
    }
    group.positions = std::move(points);
    group.triangles = std::move(triangles);
    group.buffers = {SCENE_WRITER::DEVICE_BUFFER{RENDER::PRIMITIVE_TRIANGLE_LIST, count, vertices}};
    return group;
}

}  // namespace

// One mesh group of the triangles with their faces' normals.
MESH_GROUP Surface(std::vector<VECTOR3> points, std::vector<std::array<std::uint32_t, 3>> triangles,
                   const COLOR& color) {
    std::vector<std::array<VECTOR3, 3>> normals;
    for (const auto& t : triangles) {
        const VECTOR3 n = Unit(FaceNormal(points, t));
        normals.push_back({n, n, n});
    }
    return Drawn(std::move(points), std::move(triangles), normals, color);
}

// Joins neighbouring rings with side faces and closes both ends with a fan about the ring's
// centre. It needs at least one ring, and all rings must have as many points as the first, listed
// in the same sense. Two rings of 10 points give 22 points, 20 side and 20 end triangles.
SKIN Sweep(const std::vector<std::vector<VECTOR3>>& rings) {
    SKIN skin;
    const auto ringCount = static_cast<std::uint32_t>(rings.size());
    const auto size = static_cast<std::uint32_t>(rings.front().size());
    for (const auto& ring : rings) skin.points.insert(skin.points.end(), ring.begin(), ring.end());
    const auto centre = [&](const std::vector<VECTOR3>& ring) {
        VECTOR3 c{0, 0, 0};
        for (const VECTOR3& p : ring) c = {c.x + p.x, c.y + p.y, c.z + p.z};
        const float n = static_cast<float>(ring.size());
        return VECTOR3{c.x / n, c.y / n, c.z / n};
    };
    // The two centres follow all the ring points, so ring point j of ring i keeps the index i *
    // size + j.
    const std::uint32_t first = ringCount * size, last = first + 1;
    skin.points.push_back(centre(rings.front()));
    skin.points.push_back(centre(rings.back()));
    for (std::uint32_t i = 0; i + 1 < ringCount; ++i)
        for (std::uint32_t j = 0; j < size; ++j) {
            // The remainder closes the ring: with 16 points, the last one, j = 15, joins back to
            // point 0.
            const std::uint32_t a = i * size + j, b = i * size + (j + 1) % size;
            skin.triangles.push_back({a, b, b + size});
            skin.triangles.push_back({a, b + size, a + size});
        }
    // Side triangles come first in the list; this count separates them from the end fans for the
    // smoothing below.
    const std::size_t sides = skin.triangles.size();
    for (std::uint32_t j = 0; j < size; ++j) {
        skin.triangles.push_back({first, (j + 1) % size, j});
        const std::uint32_t base = (ringCount - 1) * size;
        skin.triangles.push_back({last, base + j, base + (j + 1) % size});
    }
    // Outwards: a positive enclosed volume.
    float volume = 0;
    // Sums the triple product of each triangle's corners, six times the enclosed volume, signed by
    // the turning. The sides and fans turn consistently with one another, so a negative sum means
    // that all of them face inwards and one swap for each puts them right. Callers may thus list
    // rings in either direction.
    for (const auto& t : skin.triangles) {
        const VECTOR3 c = Cross(skin.points[t[1]], skin.points[t[2]]);
        const VECTOR3& a = skin.points[t[0]];
        volume += a.x * c.x + a.y * c.y + a.z * c.z;
    }
    if (volume < 0)
        for (auto& t : skin.triangles) std::swap(t[1], t[2]);
    // Each point gathers the normals of the side faces round it, larger faces weighing more. The
    // end fans are left out, so the rim keeps a sharp edge instead of shading round into the flat
    // end.
    std::vector<VECTOR3> smooth(skin.points.size(), VECTOR3{0, 0, 0});
    for (std::size_t i = 0; i < sides; ++i) {
        const VECTOR3 n = FaceNormal(skin.points, skin.triangles[i]);
        for (std::uint32_t p : skin.triangles[i])
            smooth[p] = {smooth[p].x + n.x, smooth[p].y + n.y, smooth[p].z + n.z};
    }
    for (std::size_t i = 0; i < skin.triangles.size(); ++i) {
        const auto& t = skin.triangles[i];
        const VECTOR3 face = Unit(FaceNormal(skin.points, t));
        std::array<VECTOR3, 3> corners{face, face, face};
        // The end fans keep their flat normals, as does a side corner whose gathered normals
        // cancel out.
        if (i < sides)
            for (std::size_t c = 0; c < 3; ++c)
                if (Length(smooth[t[c]]) > 1e-9f)
                    corners[c] = Unit(smooth[t[c]]);
        skin.normals.push_back(corners);
    }
    return skin;
}

// Indices are moved up by the points already present: after a skin of 22 points, the next one's
// point 0 becomes 22. Touching skins do not share points, so the normals are not smoothed across
// the seam.
SKIN Joined(const std::vector<SKIN>& skins) {
    SKIN out;
    for (const SKIN& skin : skins) {
        const auto base = static_cast<std::uint32_t>(out.points.size());
        out.points.insert(out.points.end(), skin.points.begin(), skin.points.end());
        for (const auto& t : skin.triangles) out.triangles.push_back({t[0] + base, t[1] + base, t[2] + base});
        out.normals.insert(out.normals.end(), skin.normals.begin(), skin.normals.end());
    }
    return out;
}

// Negating x alone would turn the faces inwards, so two corners of each triangle change places.
// The corner normals must be swapped with them, or each would end up on the wrong point.
SKIN Mirror(const SKIN& skin) {
    SKIN out = skin;
    for (VECTOR3& p : out.points) p.x = -p.x;
    for (auto& t : out.triangles) std::swap(t[1], t[2]);
    for (auto& n : out.normals) {
        std::swap(n[1], n[2]);
        for (VECTOR3& v : n) v.x = -v.x;
    }
    return out;
}

namespace {

// The sign of v times |v| to the power.
float SignedPower(float v, float power) {
    // The power is taken of the absolute value, since a negative base with a fractional exponent
    // gives no number; the sign then puts the point back in its quadrant.
    return std::copysign(std::pow(std::fabs(v), power), v);
}

// Each station becomes one ring across y, a superellipse with the squareness as its exponent. At 2
// the exponent e is 1 and the ring an ellipse; at 4, e is 0.5 and the point at 45 degrees moves
// out from 0.71 to 0.84 of the half sizes, nearer to a box. Squareness must be above zero.
std::vector<std::vector<VECTOR3>> LoftRings(const std::vector<STATION>& stations, int segments) {
    std::vector<std::vector<VECTOR3>> rings;
    for (const STATION& s : stations) {
        std::vector<VECTOR3> ring;
        for (int k = 0; k < segments; ++k) {
            const float a = 6.2831853f * static_cast<float>(k) / static_cast<float>(segments);
            const float e = 2.0f / s.squareness;
            ring.push_back({s.x + s.halfWidth * SignedPower(std::cos(a), e), s.y,
                            s.z + s.halfHeight * SignedPower(std::sin(a), e)});
        }
        rings.push_back(ring);
    }
    return rings;
}

}  // namespace

SKIN Loft(const std::vector<STATION>& stations, int segments) {
    return Sweep(LoftRings(stations, segments));
}

// Stations are given as for Loft and then laid along x (0) or z (2) by exchanging that coordinate
// with y; 1 leaves them along y. The exchange is a reflection, which would turn the faces inwards,
// so it is done on the rings, before Sweep settles the turning.
SKIN LoftAlong(int axis, const std::vector<STATION>& stations, int segments) {
    std::vector<std::vector<VECTOR3>> rings = LoftRings(stations, segments);
    for (auto& ring : rings)
        for (VECTOR3& p : ring) {
            if (axis == 0)
                p = {p.y, p.x, p.z};
            else if (axis == 2)
                p = {p.x, p.z, p.y};
        }
    return Sweep(rings);
}

SKIN Panel(const PANEL& panel, int points) {
    // A symmetrical four-digit airfoil's half-thickness at the chord's
    // fraction t, closed at the trailing edge.
    const auto half = [&panel](float t) {
        // The five coefficients sum to zero at t = 1, so the section ends in a point. The
        // thickness is a fraction of the chord: 0.12 on a chord of 2 m gives at most about 0.12 m
        // to each side.
        return 5.0f * panel.thickness *
               (0.2969f * std::sqrt(t) - 0.126f * t - 0.3516f * t * t + 0.2843f * t * t * t -
                0.1036f * t * t * t * t);
    };
    const auto ring = [&](const VECTOR3& lead, float chord) {
        std::vector<VECTOR3> out;
        const auto at = [&](int k, float side) {
            // Cosine spacing crowds the points towards both edges, where the leading edge curves
            // most: with 4 points, t runs 0, 0.15, 0.5, 0.85, 1.
            const float t =
                0.5f * (1.0f - std::cos(3.1415927f * static_cast<float>(k) / static_cast<float>(points)));
            const float h = side * half(t) * chord, c = t * chord;
            return VECTOR3{lead.x + panel.up.x * h + panel.back.x * c,
                           lead.y + panel.up.y * h + panel.back.y * c,
                           lead.z + panel.up.z * h + panel.back.z * c};
        };
        // Runs from the trailing edge over the upper side to the leading edge, then back below.
        // The second loop leaves out both ends, which the first already placed, so a ring has 2 x
        // points corners and none twice.
        for (int k = points; k >= 0; --k) out.push_back(at(k, 1.0f));
        for (int k = 1; k < points; ++k) out.push_back(at(k, -1.0f));
        return out;
    };
    // Root and tip use the same point count, as Sweep requires; the chords and leading edges alone
    // give the taper and sweep. The up and back directions should be unit vectors, or they scale
    // the section.
    return Sweep({ring(panel.rootLeading, panel.rootChord), ring(panel.tipLeading, panel.tipChord)});
}

// The picture's left half holds the view along z and its right half the view from the side, both
// with the highest y at v = 0. A point midway in x on a mostly level face gets u = 0.25; one
// midway in z on a side face gets 0.75. Upper and lower faces share the left half, both flanks the
// right. The paint's box must have some extent on each axis.
std::array<float, 2> PaintAt(const PAINT& paint, const VECTOR3& point, const VECTOR3& normal) {
    const float v = (paint.max.y - point.y) / (paint.max.y - paint.min.y);
    if (std::fabs(normal.z) >= std::fabs(normal.x))
        return {0.5f * (point.x - paint.min.x) / (paint.max.x - paint.min.x), v};
    return {0.5f + 0.5f * (point.z - paint.min.z) / (paint.max.z - paint.min.z), v};
}

// Flat-shaded like Surface, but showing a picture, with one place for each point. Faces that need
// different places at a common corner must therefore have points of their own.
MESH_GROUP MappedSurface(std::vector<VECTOR3> points, std::vector<std::array<std::uint32_t, 3>> triangles,
                         const std::string& picture, const std::vector<std::array<float, 2>>& places) {
    std::vector<std::array<VECTOR3, 3>> normals;
    for (const auto& t : triangles) {
        const VECTOR3 n = Unit(FaceNormal(points, t));
        normals.push_back({n, n, n});
    }
    return Drawn(std::move(points), std::move(triangles), normals, COLOR{255, 255, 255}, picture,
                 [&places](std::uint32_t point, const VECTOR3&) { return places[point]; });
}

// The detail layer brings its own places, also one for each point, so its picture can repeat at
// another scale than the first.
MESH_GROUP DetailedSurface(std::vector<VECTOR3> points, std::vector<std::array<std::uint32_t, 3>> triangles,
                           const std::string& picture, const std::vector<std::array<float, 2>>& places,
                           const DETAIL_LAYER& detail) {
    std::vector<std::array<VECTOR3, 3>> normals;
    for (const auto& t : triangles) {
        const VECTOR3 n = Unit(FaceNormal(points, t));
        normals.push_back({n, n, n});
    }
    return Drawn(
        std::move(points), std::move(triangles), normals, COLOR{255, 255, 255}, picture,
        [&places](std::uint32_t point, const VECTOR3&) { return places[point]; }, &detail);
}

MESH_GROUP SeaSurface(std::vector<VECTOR3> points, std::vector<std::array<std::uint32_t, 3>> triangles,
                      const std::string& deepWater, const std::string& fineRipples,
                      const std::vector<std::array<float, 2>>& places) {
    // The drawn geometry is that of a plain mapped surface; only the material is replaced, with a
    // second map named at 7 x 115 = 805. The vertices still carry a single pair of picture
    // coordinates.
    MESH_GROUP group = MappedSurface(std::move(points), std::move(triangles), deepWater, places);
    SHADER_RECORDS::MATERIAL_RECORD record;
    record.stages[1].mapName = 0;  // written over through the pool
    record.stages[kSeaStage].mapName = 0;
    record.tail.flag = 1;
    const SHADER_RECORDS::BYTES bytes = SHADER_RECORDS::Encode(record, 11);
    group.shaderRecord.assign(reinterpret_cast<const char*>(bytes.data()),
                              static_cast<std::size_t>(bytes.Count()));
    group.mapNames.emplace_back(kSeaStage * kStageBytes, fineRipples);
    return group;
}

std::string PictureFile(int width, int height, std::vector<std::uint32_t> pixels) {
    GCPTR<BITMAPO_BMP> writer = new BITMAPO_BMP();
    return EncodePicture(*writer, width, height, pixels);
}

// Gives up to two groups: the faces looking down in the under colour, and the rest in the main
// colour or the paint. The split is made only when the under colour is fully opaque; no skins give
// no groups.
std::vector<MESH_GROUP> SkinGroups(const std::vector<SKIN>& skins, const VECTOR3& origin, const COLOR& color,
                                   const COLOR& under, const PAINT* paint) {
    SKIN all = Joined(skins);
    for (VECTOR3& p : all.points) p = Minus(p, origin);
    SKIN top, bottom;
    top.points = bottom.points = all.points;
    for (std::size_t i = 0; i < all.triangles.size(); ++i) {
        const VECTOR3 n = Unit(FaceNormal(all.points, all.triangles[i]));
        // The small margin, about 3 degrees, keeps upright faces from falling to the under side
        // through rounding. Only the triangles are divided; both groups hold the full point list,
        // so the indices need no change.
        SKIN& into = under.opacity == 255 && n.z < -0.05f ? bottom : top;
        into.triangles.push_back(all.triangles[i]);
        into.normals.push_back(all.normals[i]);
    }
    std::vector<MESH_GROUP> groups;
    if (!top.triangles.empty())
        groups.push_back(
            paint == nullptr
                ? Drawn(top.points, top.triangles, top.normals, color)
                : Drawn(top.points, top.triangles, top.normals, color, paint->picture,
                        [&](std::uint32_t point, const VECTOR3& face) {
                            // The points were moved to the part's origin above, while the paint's
                            // box is in model axes; adding the origin back keeps the paint
                            // continuous from part to part.
                            const VECTOR3& p = top.points[point];
                            return PaintAt(*paint, {p.x + origin.x, p.y + origin.y, p.z + origin.z}, face);
                        }));
    if (!bottom.triangles.empty())
        groups.push_back(Drawn(bottom.points, bottom.triangles, bottom.normals, under));
    return groups;
}

// Each shape adds 8 points and 12 triangles, the second shape's indices starting at 8. No shapes
// give an empty group.
MESH_GROUP Group(const std::vector<SHAPE>& shapes, const VECTOR3& origin, const COLOR& color) {
    std::vector<VECTOR3> points;
    std::vector<std::array<std::uint32_t, 3>> triangles;
    for (const SHAPE& shape : shapes) {
        const auto base = static_cast<std::uint32_t>(points.size());
        for (const VECTOR3& p : shape) points.push_back(Minus(p, origin));
        for (const auto& t : kTriangles)
            triangles.push_back({base + static_cast<std::uint32_t>(t[0]),
                                 base + static_cast<std::uint32_t>(t[1]),
                                 base + static_cast<std::uint32_t>(t[2])});
    }
    return Surface(std::move(points), std::move(triangles), color);
}

// Computes the bounds over all the groups' points, including those no triangle uses. Without
// points the box stays as the record was made.
MESH_RECORD Mesh(std::vector<MESH_GROUP> groups) {
    MESH_RECORD mesh;
    mesh.generation = 12;
    bool first = true;
    for (const MESH_GROUP& group : groups)
        for (const VECTOR3& p : group.positions) {
            if (first)
                mesh.boxMin = mesh.boxMax = p, first = false;
            mesh.boxMin = {std::min(mesh.boxMin.x, p.x), std::min(mesh.boxMin.y, p.y),
                           std::min(mesh.boxMin.z, p.z)};
            mesh.boxMax = {std::max(mesh.boxMax.x, p.x), std::max(mesh.boxMax.y, p.y),
                           std::max(mesh.boxMax.z, p.z)};
        }
    // The radius is measured from the part's origin, not from the middle of the box, so a part
    // lying off its pivot gets a larger sphere.
    for (const MESH_GROUP& group : groups)
        for (const VECTOR3& p : group.positions)
            mesh.radius = std::max(mesh.radius, std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z));
    mesh.groups = std::move(groups);
    return mesh;
}

// A rotation by an angle in radians about axis 0, 1 or 2 as a quaternion with w last: a quarter
// turn about z gives (0, 0, 0.707, 0.707), and angle 0 the identity.
std::array<float, 4> Turn(int axis, float angle) {
    std::array<float, 4> q = {0.0f, 0.0f, 0.0f, std::cos(0.5f * angle)};
    q[static_cast<std::size_t>(axis)] = std::sin(0.5f * angle);
    return q;
}

namespace {

CORPUS_NODE WriteNode(OBJECT_FILE& file, const PART& part, const VECTOR3& parentOrigin,
                      const PART_MOTIONS* motions, std::vector<SCENE_WRITER::INTENTION_ENTRY>* intentions) {
    std::vector<MESH_GROUP> groups = SkinGroups(part.skins, part.origin, part.color, part.under, part.paint);
    // Boxes come first, before the skins. A part with neither still gets one empty group, so that
    // each node has a mesh entry of its name.
    if (!part.shapes.empty() || groups.empty())
        groups.insert(groups.begin(), Group(part.shapes, part.origin, part.color));
    SCENE_WRITER::AddMesh(file, part.name, Mesh(std::move(groups)));
    CORPUS_NODE node = SCENE_WRITER::Node(part.name);
    node.id = part.id;
    // Origins are given in model axes, but nodes are placed relative to their parent. The gun's
    // cradle at z 1.35 on a mount at 0.9 thus gets a local z of 0.45.
    const VECTOR3 at = Minus(part.origin, parentOrigin);
    node.local = SCENE_WRITER::Translation(at.x, at.y, at.z);
    const auto motion = motions != nullptr ? motions->find(part.name) : PART_MOTIONS::const_iterator();
    // Motions are found by the part's name, so parts of the same name would move alike. The null
    // test must come first, since without motions the iterator belongs to no map.
    if (motions != nullptr && motion != motions->end()) {
        std::vector<SCENE_WRITER::MOTION_KEY> keys;
        for (const PART_KEY& key : motion->second) {
            SCENE_WRITER::MOTION_KEY k;
            k.time = key.time;
            // The keys replace the node's placing rather than add to it, so the rest position is
            // added to each offset; an offset of zero keeps the part where it stands.
            k.position[0] = at.x + key.offset.x, k.position[1] = at.y + key.offset.y;
            k.position[2] = at.z + key.offset.z;
            for (std::size_t c = 0; c < 4; ++c) k.rotation[c] = key.rotation[c];
            k.scale[0] = key.scale.x, k.scale[1] = key.scale.y, k.scale[2] = key.scale.z;
            keys.push_back(k);
        }
        const std::string entry = part.name + "Motion";
        file.Controller(entry, "C_PRS6", SCENE_WRITER::EncodeObjectAnimation(keys));
        // Ties the node's name to the controller entry just written; the caller collects these
        // pairs for the whole tree.
        intentions->push_back({part.name, {entry}});
    }
    for (const PART& child : part.children)
        node.children.push_back(WriteNode(file, child, part.origin, motions, intentions));
    return node;
}

}  // namespace

CORPUS_NODE WriteMovingPart(OBJECT_FILE& file, const PART& part, const VECTOR3& parentOrigin,
                            const PART_MOTIONS& motions,
                            std::vector<SCENE_WRITER::INTENTION_ENTRY>& intentions) {
    return WriteNode(file, part, parentOrigin, &motions, &intentions);
}

// Writes the part's mesh entry and those of its children; the node placed
// at its origin relative to the parent's.
CORPUS_NODE WritePart(OBJECT_FILE& file, const PART& part, const VECTOR3& parentOrigin) {
    // The same walk without motions: no controllers are written, and the null list of intentions
    // is never touched.
    return WriteNode(file, part, parentOrigin, nullptr, nullptr);
}

void WriteModel(const std::string& folder, const std::string& name, const PART& part,
                const EXTRA_NODES& extra) {
    const std::filesystem::path path = std::filesystem::path(folder) / name;
    std::error_code ignored;
    // Clears whatever an earlier run left under this name. An error here is ignored, while failing
    // to create the folder just below throws.
    std::filesystem::remove_all(path, ignored);
    std::filesystem::create_directories(path.parent_path());
    OBJECT_FILE file(VFS::FromWin32Path(path.string().c_str()).c_str());
    std::vector<CORPUS_NODE> parts{WritePart(file, part, {0, 0, 0})};
    // The extra nodes join the part at the top level, beside it and not beneath it. This must
    // happen before the list is moved into the scene root.
    if (extra)
        extra(file, parts);
    // Folder caches are not flushed here; the callers do that once after their last model.
    file.Dummy("Scene Root")
        .Corpus(10, SCENE_WRITER::Node("Scene Root", std::move(parts)), OBJECT::RootName().c_str());
}

}  // namespace VEXDATA
