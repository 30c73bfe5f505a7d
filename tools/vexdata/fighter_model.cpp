#include "fighter_model.h"

#include <cmath>
#include <exception>
#include <string>
#include <vector>

#include "core/text/path.h"
#include "model_parts.h"
#include "scene/objects/scene_object.h"
#include "vfs/vfs.h"
#include "world/collision_file_writer.h"

namespace VEXDATA {

namespace {

using SCENE_WRITER::CORPUS_NODE;
using SCENE_WRITER::OBJECT_FILE;

constexpr COLOR kFuselage{kFighterFuselageColor[0], kFighterFuselageColor[1], kFighterFuselageColor[2]};
constexpr COLOR kWing{96, 116, 64};
constexpr COLOR kSurface{112, 128, 78};
constexpr COLOR kGlass{150, 180, 205, 150};
constexpr COLOR kBlade{38, 38, 36};
constexpr COLOR kDisc{70, 70, 66, 50};
constexpr COLOR kLeg{92, 92, 96};
constexpr COLOR kTyre{24, 24, 24};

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

// A gun's muzzle in the wing's leading edge (x negative): the barrel's tip,
// under which the gun's muzzle fire hangs.
PART Muzzle(const char* name, int id, float x) {
    return {name, id, {x, 1.0f, -0.45f}, {Box({x - 0.03f, 0.8f, -0.48f}, {x + 0.03f, 1.0f, -0.42f})},
            kLeg, {}};
}

// An ordnance station under the wing or the fuselage: a small pylon or
// rail whose node carries the store hung on it.
PART Station(const std::string& name, int id, VECTOR3 at, float length) {
    return {
        name,
        id,
        at,
        {Box({at.x - 0.03f, at.y - 0.5f * length, at.z}, {at.x + 0.03f, at.y + 0.5f * length, at.z + 0.1f})},
        kLeg,
        {}};
}

// The left wing's two gun muzzles (guns 1 and 2), two bomb stations and
// four rocket rails.
std::vector<PART> LeftWingFittings() {
    std::vector<PART> parts = {Muzzle("LeftInnerMuzzle", 130, -1.8f), Muzzle("LeftOuterMuzzle", 131, -2.4f)};
    for (int k = 0; k < 2; ++k)
        parts.push_back(
            Station("LeftBombStation" + std::to_string(k), 180 + k, {-1.4f - 0.5f * k, 0.2f, -0.72f}, 0.6f));
    for (int k = 0; k < 4; ++k)
        parts.push_back(
            Station("LeftRocketRail" + std::to_string(k), 210 + k, {-2.9f - 0.35f * k, 0.1f, -0.72f}, 0.9f));
    return parts;
}

// The left half of the wing (x negative) with its aileron, flap and leg.
PART LeftWing() {
    PART aileron{
        "LeftAileron", 50, {-4.0f, -0.7f, -0.5f}, {Box({-4.8f, -1.1f, -0.58f}, {-3.2f, -0.7f, -0.42f})},
        kSurface,      {}};
    PART flap{"LeftFlap", 70, {-1.9f, -0.7f, -0.5f}, {Box({-3.1f, -1.1f, -0.6f}, {-0.7f, -0.7f, -0.44f})},
              kSurface,   {}};
    PART wing{"LeftWing",
              -1,
              {-0.6f, 0.0f, -0.5f},
              {Taper({-5.0f, -0.7f, -0.62f}, {-0.6f, 0.9f, -0.38f}, 1.0f, 1.0f)},
              kWing,
              {aileron, flap, LeftLeg()}};
    for (PART& fitting : LeftWingFittings()) wing.children.push_back(fitting);
    return wing;
}

// The right wing's id of a left wing's fitting: the guns 3 and 4, the
// bomb stations from 190 and the rails from 220.
int RightFittingId(int id) {
    return id < 180 ? id + 2 : id + 10;
}

std::string RightName(const std::string& left) {
    return "Right" + left.substr(4);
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
    for (std::size_t i = 3; i < left.children.size(); ++i) {
        const PART& fitting = left.children[i];
        right.children.push_back(Mirrored(fitting, RightName(fitting.name), RightFittingId(fitting.id)));
    }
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
                  {canopy, spinner, blades, disc, left, RightWing(left), tailplane, fin, tailLeg,
                   Station("CentreTankStation", 177, {0.0f, 0.6f, -0.9f}, 0.8f)}};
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

// The keyed motions the draw controller drives from the plane's state: the
// canopy slides back when it opens; the main legs fold inwards and the tail
// leg backwards as the gear goes up (start: down, end: up).
PART_MOTIONS Motions() {
    constexpr float kQuarter = 1.5707964f;
    const std::array<float, 4> still = Turn(0, 0.0f);
    const VECTOR3 unit{1, 1, 1};
    const auto fold = [&](int axis, float angle) {
        return std::vector<PART_KEY>{{0.0f, {0, 0, 0}, still, unit},
                                     {kGearTravel, {0, 0, 0}, Turn(axis, angle), unit}};
    };
    return {{"Canopy",
             {{0.0f, {0, 0, 0}, still, unit}, {kCanopyTravel, {0.0f, -kCanopySlide, 0.0f}, still, unit}}},
            {"LeftLeg", fold(1, -kQuarter)},
            {"RightLeg", fold(1, kQuarter)},
            {"TailLeg", fold(0, -kQuarter)}};
}

void WriteModel(const std::string& folder) {
    OBJECT_FILE file(Path(folder, "FIGHTER1"));
    std::vector<SCENE_WRITER::INTENTION_ENTRY> intentions = {{kRoot, {"Levels"}}};
    CORPUS_NODE root =
        SCENE_WRITER::Node(kRoot, {WriteMovingPart(file, Model(), {0, 0, 0}, Motions(), intentions)});
    file.Dummy(kRoot)
        .Controller("Levels", "C_LOD", kLevels)
        .Corpus(10, root, OBJECT::RootName().c_str())
        .Intention(intentions, OBJECT::RootIntentionName().c_str());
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
    // The wheels' lowest points first, then the extremities another
    // object's boxes meet when the fighter runs into it: the spinner's tip,
    // the wing tips and the wings' leading edges, the fuselage's sides, the
    // canopy's top, the tailplane's tips, the fin's top and the tail's end.
    const std::vector<COLLISION_FILE::POINT> points = {
        {{-1.7f, 0.4f, -1.9f}, 0}, {{1.7f, 0.4f, -1.9f}, 1},   {{0.0f, -5.5f, -1.1f}, 2},
        {{0.0f, 5.2f, 0.0f}, 3},   {{-5.0f, 0.1f, -0.5f}, 4},  {{5.0f, 0.1f, -0.5f}, 5},
        {{-2.8f, 0.9f, -0.5f}, 6}, {{2.8f, 0.9f, -0.5f}, 7},   {{-0.6f, 2.0f, 0.0f}, 8},
        {{0.6f, 2.0f, 0.0f}, 9},   {{0.0f, 0.2f, 1.29f}, 10},  {{-1.7f, -5.2f, 0.3f}, 11},
        {{1.7f, -5.2f, 0.3f}, 12}, {{0.0f, -5.4f, 1.69f}, 13}, {{0.0f, -6.2f, 0.0f}, 14}};
    return COLLISION_FILE::Write(COLLISION_FILE::RootAround(boxes), boxes, points);
}

}  // namespace VEXDATA
