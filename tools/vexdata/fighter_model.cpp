#include "fighter_model.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <exception>
#include <vector>

#include "core/maths/vector.h"
#include "core/text/path.h"
#include "render/device/vertex_format.h"
#include "render/shaders/shader_records.h"
#include "scene/meshes/mesh_record_writer.h"
#include "scene/objects/scene_object.h"
#include "scene/records/object_file_writer.h"
#include "vfs/vfs.h"
#include "world/collision_file_writer.h"

namespace VEXDATA {

namespace {

using SCENE_WRITER::CORPUS_NODE;
using SCENE_WRITER::MESH_GROUP;
using SCENE_WRITER::MESH_RECORD;
using SCENE_WRITER::OBJECT_FILE;

// Eight corners, corner i at the x, y and z side of bits 0, 1 and 2: a box
// or a box with faces drawn in (a wedge, a taper, a pyramid).
using SHAPE = std::array<VECTOR3, 8>;

// Each face as two triangles turning counter-clockwise seen from outside.
constexpr int kTriangles[12][3] = {{0, 2, 3}, {0, 3, 1}, {4, 5, 7}, {4, 7, 6}, {0, 1, 5}, {0, 5, 4},
                                   {2, 6, 7}, {2, 7, 3}, {0, 4, 6}, {0, 6, 2}, {1, 3, 7}, {1, 7, 5}};

SHAPE Box(VECTOR3 lo, VECTOR3 hi) {
    SHAPE s;
    for (int i = 0; i < 8; ++i)
        s[static_cast<std::size_t>(i)] = {(i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y,
                                          (i & 4) ? hi.z : lo.z};
    return s;
}

// The box with its front (y high) and back (y low) faces drawn in towards
// the centre line in x and z by the scales.
SHAPE Taper(VECTOR3 lo, VECTOR3 hi, float front, float back) {
    SHAPE s = Box(lo, hi);
    const float cx = (lo.x + hi.x) / 2, cz = (lo.z + hi.z) / 2;
    for (int i = 0; i < 8; ++i) {
        VECTOR3& p = s[static_cast<std::size_t>(i)];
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
        const VECTOR3& p = shape[static_cast<std::size_t>(i ^ 1)];
        s[static_cast<std::size_t>(i)] = {-p.x, p.y, p.z};
    }
    return s;
}

struct COLOR {
    unsigned char r, g, b;
    unsigned char opacity = 255;
};

constexpr COLOR kFuselage{kFighterFuselageColor[0], kFighterFuselageColor[1], kFighterFuselageColor[2]};
constexpr COLOR kWing{96, 116, 64};
constexpr COLOR kSurface{112, 128, 78};
constexpr COLOR kGlass{150, 180, 205, 150};
constexpr COLOR kBlade{38, 38, 36};
constexpr COLOR kDisc{70, 70, 66, 50};
constexpr COLOR kLeg{92, 92, 96};
constexpr COLOR kTyre{24, 24, 24};

// One node of the model: its mesh entry, node id, origin (the hinge of a
// moving part, in model axes) and shapes (in model axes too).
struct PART {
    std::string name;
    int id = -1;
    VECTOR3 origin{0, 0, 0};
    std::vector<SHAPE> shapes;
    COLOR color = kFuselage;
    std::vector<PART> children;
};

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

// One mesh group of the shapes moved by -origin: the hit geometry shares
// each shape's corners; the drawn triangles carry their faces' normals
// (faces drawn in to nothing are left out).
MESH_GROUP Group(const std::vector<SHAPE>& shapes, const VECTOR3& origin, const COLOR& color) {
    MESH_GROUP group;
    group.shaderRecord = Material(color);
    group.blockFormat = DrawFormat();
    std::string vertices;
    int count = 0;
    for (const SHAPE& shape : shapes) {
        const auto base = static_cast<std::uint32_t>(group.positions.size());
        for (const VECTOR3& p : shape) group.positions.push_back(Minus(p, origin));
        for (const auto& t : kTriangles) {
            group.triangles.push_back({base + static_cast<std::uint32_t>(t[0]),
                                       base + static_cast<std::uint32_t>(t[1]),
                                       base + static_cast<std::uint32_t>(t[2])});
            const VECTOR3 a = Minus(shape[static_cast<std::size_t>(t[0])], origin);
            const VECTOR3 b = Minus(shape[static_cast<std::size_t>(t[1])], origin);
            const VECTOR3 c = Minus(shape[static_cast<std::size_t>(t[2])], origin);
            const VECTOR3 u = Minus(b, a), v = Minus(c, a);
            VECTOR3 n{u.y * v.z - u.z * v.y, u.z * v.x - u.x * v.z, u.x * v.y - u.y * v.x};
            const float length = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
            if (length < 1e-6f)
                continue;
            n = {n.x / length, n.y / length, n.z / length};
            for (const VECTOR3& p : {a, b, c}) {
                PutVector(vertices, p);
                PutVector(vertices, n);
            }
            count += 3;
        }
    }
    group.buffers = {SCENE_WRITER::DEVICE_BUFFER{RENDER::PRIMITIVE_TRIANGLE_LIST, count, vertices}};
    return group;
}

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
    for (const MESH_GROUP& group : groups)
        for (const VECTOR3& p : group.positions)
            mesh.radius = std::max(mesh.radius, std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z));
    mesh.groups = std::move(groups);
    return mesh;
}

// Writes the part's mesh entry and those of its children; the node placed
// at its origin relative to the parent's.
CORPUS_NODE WritePart(OBJECT_FILE& file, const PART& part, const VECTOR3& parentOrigin) {
    SCENE_WRITER::AddMesh(file, part.name, Mesh({Group(part.shapes, part.origin, part.color)}));
    CORPUS_NODE node = SCENE_WRITER::Node(part.name);
    node.id = part.id;
    const VECTOR3 at = Minus(part.origin, parentOrigin);
    node.local = SCENE_WRITER::Translation(at.x, at.y, at.z);
    for (const PART& child : part.children) node.children.push_back(WritePart(file, child, part.origin));
    return node;
}

// The left main leg with its wheel under the wing.
PART LeftLeg() {
    const float x = -1.7f;
    const PART wheel{
        "LeftWheel", 109, {x, 0.4f, -1.6f}, {Box({x - 0.1f, 0.1f, -1.9f}, {x + 0.1f, 0.7f, -1.3f})},
        kTyre,       {}};
    return {
        "LeftLeg", 100,    {x, 0.4f, -0.62f}, {Box({x - 0.06f, 0.34f, -1.45f}, {x + 0.06f, 0.46f, -0.62f})},
        kLeg,      {wheel}};
}

// The left half of the wing (x negative) with its aileron, flap and leg.
PART LeftWing() {
    PART aileron{
        "LeftAileron", 50, {-4.0f, -0.7f, -0.5f}, {Box({-4.8f, -1.1f, -0.58f}, {-3.2f, -0.7f, -0.42f})},
        kSurface,      {}};
    PART flap{"LeftFlap", 70, {-1.9f, -0.7f, -0.5f}, {Box({-3.1f, -1.1f, -0.6f}, {-0.7f, -0.7f, -0.44f})},
              kSurface,   {}};
    return {"LeftWing",
            -1,
            {-0.6f, 0.0f, -0.5f},
            {Taper({-5.0f, -0.7f, -0.62f}, {-0.6f, 0.9f, -0.38f}, 1.0f, 1.0f)},
            kWing,
            {aileron, flap, LeftLeg()}};
}

// The mirror of a part tree: names, ids and children as given.
PART Mirrored(const PART& part, const std::string& name, int id) {
    PART out = part;
    out.name = name;
    out.id = id;
    out.origin.x = -part.origin.x;
    for (SHAPE& shape : out.shapes) shape = Mirror(shape);
    out.children.clear();
    return out;
}

PART RightWing(const PART& left) {
    PART right = Mirrored(left, "RightWing", -1);
    right.children.push_back(Mirrored(left.children[0], "RightAileron", 51));
    right.children.push_back(Mirrored(left.children[1], "RightFlap", 80));
    PART leg = Mirrored(left.children[2], "RightLeg", 110);
    leg.children.push_back(Mirrored(left.children[2].children[0], "RightWheel", 119));
    right.children.push_back(leg);
    return right;
}

// A propeller disc: a ring of 16 segments between the radii at depth y.
std::vector<SHAPE> Ring(float y, float inner, float outer) {
    std::vector<SHAPE> ring;
    constexpr int kSegments = 16;
    for (int k = 0; k < kSegments; ++k) {
        const float a0 = 6.2831853f * static_cast<float>(k) / kSegments;
        const float a1 = 6.2831853f * static_cast<float>(k + 1) / kSegments;
        SHAPE s;
        for (int i = 0; i < 8; ++i) {
            const float a = (i & 1) ? a1 : a0;
            const float r = (i & 4) ? outer : inner;
            s[static_cast<std::size_t>(i)] = {r * std::cos(a), (i & 2) ? y + 0.01f : y - 0.01f,
                                              r * std::sin(a)};
        }
        ring.push_back(s);
    }
    return ring;
}

PART Model() {
    const PART left = LeftWing();
    const PART elevatorLeft{
        "LeftElevator", 31, {-0.9f, -5.6f, 0.3f}, {Box({-1.7f, -6.0f, 0.27f}, {-0.1f, -5.6f, 0.33f})},
        kSurface,       {}};
    PART tailplane{"Tailplane",
                   -1,
                   {0.0f, -5.2f, 0.3f},
                   {Box({-1.7f, -5.6f, 0.26f}, {1.7f, -4.8f, 0.34f})},
                   kWing,
                   {elevatorLeft, Mirrored(elevatorLeft, "RightElevator", 32)}};
    const PART rudder{"Rudder", 40, {0.0f, -5.9f, 1.0f}, {Box({-0.04f, -6.25f, 0.3f}, {0.04f, -5.9f, 1.6f})},
                      kSurface, {}};
    const PART fin{"Fin",
                   -1,
                   {0.0f, -5.4f, 0.8f},
                   {Wedge({-0.05f, -5.9f, 0.3f}, {0.05f, -4.9f, 1.7f}, -5.9f, -5.5f, 1.0f)},
                   kWing,
                   {rudder}};
    const PART tailWheel{
        "TailWheel", 129, {0.0f, -5.5f, -0.95f}, {Box({-0.05f, -5.65f, -1.1f}, {0.05f, -5.35f, -0.8f})},
        kTyre,       {}};
    const PART tailLeg{
        "TailLeg", 120,        {0.0f, -5.5f, -0.5f}, {Box({-0.04f, -5.54f, -0.85f}, {0.04f, -5.46f, -0.4f})},
        kLeg,      {tailWheel}};
    const PART canopy{"Canopy",
                      1,
                      {0.0f, 0.2f, 0.8f},
                      {Wedge({-0.35f, -0.6f, 0.8f}, {0.35f, 1.0f, 1.3f}, -0.4f, 0.5f, 0.7f)},
                      kGlass,
                      {}};
    const PART spinner{"Spinner",          -1,
                       {0.0f, 4.6f, 0.0f}, {Taper({-0.3f, 4.6f, -0.3f}, {0.3f, 5.2f, 0.3f}, 0.0f, 1.0f)},
                       kFuselage,          {}};
    const PART blades{"Blades",
                      10,
                      {0.0f, 4.75f, 0.0f},
                      {Box({-0.07f, 4.72f, 0.25f}, {0.07f, 4.78f, 1.35f}),
                       Box({-0.07f, 4.72f, -1.35f}, {0.07f, 4.78f, -0.25f})},
                      kBlade,
                      {}};
    const PART disc{"Disc", 15, {0.0f, 4.75f, 0.0f}, Ring(4.75f, 0.3f, 1.35f), kDisc, {}};
    PART fuselage{"Fuselage",
                  -1,
                  {0.0f, 0.0f, 0.0f},
                  {Box({-0.6f, -1.5f, -0.8f}, {0.6f, 4.3f, 0.8f}),
                   Taper({-0.6f, 4.3f, -0.8f}, {0.6f, 4.6f, 0.8f}, 0.7f, 1.0f),
                   Taper({-0.6f, -6.2f, -0.8f}, {0.6f, -1.5f, 0.8f}, 1.0f, 0.3f)},
                  kFuselage,
                  {canopy, spinner, blades, disc, left, RightWing(left), tailplane, fin, tailLeg}};
    return fuselage;
}

// The far level: the fuselage, the wing and the tailplane as one mesh.
std::vector<SHAPE> Outline() {
    return {Box({-0.6f, -6.2f, -0.8f}, {0.6f, 4.6f, 0.8f}), Box({-5.0f, -0.7f, -0.62f}, {5.0f, 0.9f, -0.38f}),
            Box({-1.7f, -5.6f, 0.26f}, {1.7f, -4.8f, 0.34f}),
            Box({-0.05f, -5.9f, 0.3f}, {0.05f, -4.9f, 1.7f})};
}

constexpr char kRoot[] = "Fighter";
// The far level replaces the near one beyond 300 m.
constexpr char kLevels[] = "VisDist1 = 300\r\nName1 = \"FIGHTER1_LO\"\r\n";

std::string Path(const std::string& folder, const char* name) {
    return VFS::FromWin32Path((folder + "/" + name).c_str()).c_str();
}

void WriteModel(const std::string& folder) {
    OBJECT_FILE file(Path(folder, "FIGHTER1"));
    CORPUS_NODE root = SCENE_WRITER::Node(kRoot, {WritePart(file, Model(), {0, 0, 0})});
    file.Dummy(kRoot)
        .Controller("Levels", "C_LOD", kLevels)
        .Corpus(10, root, OBJECT::RootName().c_str())
        .Intention({{kRoot, {"Levels"}}}, OBJECT::RootIntentionName().c_str());
}

// A one-mesh file under a dummy root.
void WriteOutline(const std::string& path, const char* mesh) {
    OBJECT_FILE file(path);
    SCENE_WRITER::AddMesh(file, mesh, Mesh({Group(Outline(), {0, 0, 0}, kFuselage)}));
    file.Dummy(kRoot).Corpus(10, SCENE_WRITER::Node(kRoot, {SCENE_WRITER::Node(mesh)}),
                             OBJECT::RootName().c_str());
}

}  // namespace

bool WriteFighterModels(const std::string& folder, std::string* message) {
    try {
        WriteModel(folder);
        WriteOutline(Path(folder, "FIGHTER1_LO"), "Body");
        WriteOutline(Path(folder, "FIGHTER1_SH"), "Hull");
        VFS::FlushFolderCaches();
    } catch (const std::exception& error) {
        *message = std::string("the fighter's models: ") + error.what();
        return false;
    }
    return true;
}

std::string FighterCollisionFile() {
    using COLLISION_FILE::BOX;
    const std::vector<BOX> boxes = {
        {0, {-0.6f, 0.6f, -6.2f, 5.2f, -0.8f, 1.3f}},      // fuselage with canopy and spinner
        {1, {-5.0f, -0.6f, -1.1f, 0.9f, -0.62f, -0.38f}},  // left wing
        {2, {0.6f, 5.0f, -1.1f, 0.9f, -0.62f, -0.38f}},    // right wing
        {3, {-1.7f, 1.7f, -6.0f, -4.8f, 0.26f, 0.34f}},    // tailplane
        {4, {-0.05f, 0.05f, -6.25f, -4.9f, 0.3f, 1.7f}},   // fin and rudder
    };
    // The wheels' lowest points.
    const std::vector<COLLISION_FILE::POINT> wheels = {
        {{-1.7f, 0.4f, -1.9f}, 0}, {{1.7f, 0.4f, -1.9f}, 1}, {{0.0f, -5.5f, -1.1f}, 2}};
    return COLLISION_FILE::Write(COLLISION_FILE::RootAround(boxes), boxes, wheels);
}

}  // namespace VEXDATA
