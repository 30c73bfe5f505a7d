#include "fighter_model.h"

#include <cmath>
#include <cstdint>
#include <exception>
#include <fstream>
#include <string>
#include <vector>

#include "camp_markings.h"
#include "core/text/path.h"
#include "model_parts.h"
#include "scene/objects/scene_object.h"
#include "vfs/vfs.h"
#include "world/collision/collision_file_writer.h"

namespace VEXDATA {

namespace {

using SCENE_WRITER::CORPUS_NODE;
using SCENE_WRITER::OBJECT_FILE;

constexpr COLOR kFuselage{kFighterFuselageColor[0], kFighterFuselageColor[1], kFighterFuselageColor[2]};
constexpr COLOR kUnder{kFighterUnderColor[0], kFighterUnderColor[1], kFighterUnderColor[2]};
constexpr COLOR kSurface{96, 114, 62};
// The canopy's reflection map names the paint's list (PaintListName).
constexpr COLOR kGlass{150, 180, 205, 150, "FIGHTER1_SKIN.ifl"};
constexpr COLOR kFrame{52, 62, 40};
constexpr COLOR kBlade{38, 38, 36};
constexpr COLOR kDisc{70, 70, 66, 50};
constexpr COLOR kLeg{150, 150, 156};
constexpr COLOR kTyre{24, 24, 24};
constexpr COLOR kCowling{62, 64, 60};

// The fighter's sizes, those of its physics data ("FIGHTER1.phys.txt"):
// 10 m span and 16 square metres of wing on a 2.2 m root and 1.0 m tip
// chord (mean 1.6), the wing's dihedral 0.10 with its root 0.5 m under the
// thrust line; the tailplane 3.2 and the fin 1.4 square metres round their
// arms 5.2 and 5.4 m behind the centre of gravity; main wheels 1.7 m out,
// 1.6 m under and 0.4 m ahead of it, the tail wheel 5.5 m behind.
constexpr float kHalfSpan = 5.0f, kWingRoot = 0.5f, kWingZ = -0.5f, kDihedral = 0.10f;
constexpr float kRootLeading = 1.4f, kTipLeading = 0.2f, kHinge = -0.45f, kTrailing = -0.8f;
constexpr float kHalfTrack = 1.7f, kWheelY = 0.4f, kWheelZ = -1.6f, kWheelRadius = 0.3f;
constexpr float kPropellerY = 3.45f, kPropellerRadius = 1.45f;

// The paint's picture: 512 x 512 pixels over the model's box.
constexpr int kPaintSide = 512;
// The picture lies in the start-up data's "MAPS", one of the maps' search
// folders.
const PAINT kPaint{PaintListName("FIGHTER1"), {-5.0f, -6.2f, -1.0f}, {5.0f, 4.0f, 1.7f}};

std::uint32_t Argb(const COLOR& c) {
    return 0xFF000000u | static_cast<std::uint32_t>(c.r) << 16 | static_cast<std::uint32_t>(c.g) << 8 | c.b;
}

// A darker shade of the colour, for the panel lines.
COLOR Darker(const COLOR& c) {
    return {static_cast<unsigned char>(c.r * 3 / 4), static_cast<unsigned char>(c.g * 3 / 4),
            static_cast<unsigned char>(c.b * 3 / 4)};
}

// The camouflage's two colours in blotches a metre or two across.
COLOR Camouflage(float a, float b) {
    const float n = std::sin(1.3f * a + 1.7f * std::sin(0.9f * b)) + std::sin(1.1f * b - 0.6f * a + 1.3f);
    return n > 0.35f ? COLOR{104, 92, 60} : kFuselage;
}

// Whether q lies within half a width of a multiple of the step.
bool OnLine(float q, float step, float width) {
    const float f = std::fabs(q / step - std::round(q / step)) * step;
    return f < 0.5f * width;
}

// From above at (x, y): camouflage with the wings' roundels of the camp,
// the rear fuselage's band and the panel lines of the wings and the
// fuselage.
COLOR PaintFromAbove(int camp, float x, float y) {
    COLOR c = Camouflage(x, y);
    const float out = std::fabs(x);
    if (CampRoundel(camp, out - 3.3f, y + 0.1f, 0.45f, &c))
        return c;
    if (out < 0.6f && y > -4.35f && y < -4.0f)
        return {200, 196, 170};
    const bool wingLines = out > 0.6f && (OnLine(out, 1.1f, 0.03f) || OnLine(y - 0.35f, 10.0f, 0.03f));
    const bool bodyLines = out < 0.6f && OnLine(y, 0.8f, 0.03f);
    return wingLines || bodyLines ? Darker(c) : c;
}

// From the left at (y, z): camouflage down to the wavy line along the
// fuselage's middle, light under it; the fuselage's roundel and band, the
// fin's stripe in the camp's colours and the fuselage's panel lines.
COLOR PaintFromTheSide(int camp, float y, float z) {
    COLOR c = z < -0.02f + 0.04f * std::sin(2.0f * y) ? kUnder : Camouflage(z + 3.0f, y);
    if (CampRoundel(camp, y + 2.6f, z - 0.12f, 0.32f, &c))
        return c;
    if (y > -4.35f && y < -4.0f)
        return {200, 196, 170};
    if (y < -4.7f && z > 1.0f && z < 1.16f)
        return CampColors(camp).pale;
    return OnLine(y, 0.8f, 0.03f) && y > -5.0f ? Darker(c) : c;
}

std::vector<std::uint32_t> PaintPixels(int camp) {
    std::vector<std::uint32_t> pixels;
    const VECTOR3 lo = kPaint.min, hi = kPaint.max;
    for (int row = 0; row < kPaintSide; ++row) {
        const float y = hi.y - (static_cast<float>(row) + 0.5f) / kPaintSide * (hi.y - lo.y);
        for (int column = 0; column < kPaintSide; ++column) {
            const float u = 2.0f * (static_cast<float>(column) + 0.5f) / kPaintSide;
            pixels.push_back(Argb(u < 1.0f ? PaintFromAbove(camp, lo.x + u * (hi.x - lo.x), y)
                                           : PaintFromTheSide(camp, y, lo.z + (u - 1.0f) * (hi.z - lo.z))));
        }
    }
    return pixels;
}

// The parts that wear the paint: the airframe and its control surfaces.
void Paint(PART& part) {
    if (part.under.opacity == 255)
        part.paint = &kPaint;
    for (PART& child : part.children) Paint(child);
}

// The wing's leading edge and mid-plane height a distance out from the
// centre line.
float LeadingAt(float out) {
    return kRootLeading + (kTipLeading - kRootLeading) * (out - kWingRoot) / (kHalfSpan - kWingRoot);
}
float WingZAt(float out) {
    return kWingZ + (out - kWingRoot) * std::tan(kDihedral);
}

// A left-hand panel (x negative) from out0 to out1 between the chord lines
// from the leading edges at y0 and y1 back to the trailing edge at yTail.
SKIN WingPanel(float out0, float out1, float y0, float y1, float yTail, float thickness) {
    return Panel({{-out0, y0, WingZAt(out0)},
                  {-out1, y1, WingZAt(out1)},
                  y0 - yTail,
                  y1 - yTail,
                  thickness,
                  {0, 0, 1},
                  {0, -1, 0}});
}

// The left main leg: a strut from its hinge under the wing down to the
// wheel's axle, the wheel (a lofted tyre) and the leg's door outboard.
PART LeftLeg() {
    const float x = -kHalfTrack, top = WingZAt(kHalfTrack) - 0.1f;
    const float w = 0.08f;
    const PART wheel{"LeftWheel",
                     109,
                     {x, kWheelY, kWheelZ},
                     {},
                     kTyre,
                     {},
                     {LoftAlong(0,
                                {{x - w, kWheelY, kWheelZ, 0.2f, 0.2f},
                                 {x - 0.7f * w, kWheelY, kWheelZ, 0.28f, 0.28f},
                                 {x, kWheelY, kWheelZ, kWheelRadius, kWheelRadius},
                                 {x + 0.7f * w, kWheelY, kWheelZ, 0.28f, 0.28f},
                                 {x + w, kWheelY, kWheelZ, 0.2f, 0.2f}},
                                16)}};
    const PART door{
        "LeftLegDoor",
        -1,
        {x, kWheelY, top},
        {Box({x - 0.13f, kWheelY - 0.32f, top - 0.95f}, {x - 0.11f, kWheelY + 0.32f, top - 0.05f})},
        kUnder,
        {}};
    return {
        "LeftLeg",
        100,
        {x, kWheelY, top},
        {},
        kLeg,
        {wheel, door},
        {LoftAlong(2, {{top + 0.05f, x, kWheelY, 0.05f, 0.05f}, {kWheelZ, x, kWheelY, 0.04f, 0.04f}}, 8)}};
}

// A gun's barrel standing out of the wing's leading edge (x negative): its
// node at the muzzle, under which the gun's muzzle fire hangs.
PART Muzzle(const char* name, int id, float x) {
    const float out = -x, lead = LeadingAt(out), z = WingZAt(out), tip = lead + 0.25f;
    return {name,
            id,
            {x, tip, z},
            {},
            kBlade,
            {},
            {LoftAlong(1, {{lead - 0.2f, x, z, 0.03f, 0.03f}, {tip, x, z, 0.02f, 0.02f}}, 8)}};
}

// An ordnance station under the wing or the fuselage: a small pylon or
// rail whose node carries the store hung on it.
PART Station(const std::string& name, int id, VECTOR3 at, float length) {
    return {
        name,
        id,
        at,
        {Box({at.x - 0.03f, at.y - 0.5f * length, at.z}, {at.x + 0.03f, at.y + 0.5f * length, at.z + 0.12f})},
        kLeg,
        {}};
}

// A station under the left wing a distance out, its top in the wing.
PART WingStation(const std::string& name, int id, float out, float y, float length) {
    return Station(name, id, {-out, y, WingZAt(out) - 0.15f}, length);
}

// The left wing's two gun muzzles (guns 1 and 2), two bomb stations and
// four rocket rails.
std::vector<PART> LeftWingFittings() {
    std::vector<PART> parts = {Muzzle("LeftInnerMuzzle", 130, -1.8f), Muzzle("LeftOuterMuzzle", 131, -2.4f)};
    for (int k = 0; k < 2; ++k)
        parts.push_back(
            WingStation("LeftBombStation" + std::to_string(k), 180 + k, 1.4f + 0.5f * k, 0.2f, 0.6f));
    for (int k = 0; k < 4; ++k)
        parts.push_back(
            WingStation("LeftRocketRail" + std::to_string(k), 210 + k, 2.9f + 0.35f * k, 0.1f, 0.9f));
    return parts;
}

// A control surface of the left wing from out0 to out1, hinged on the
// wing's rear spar line.
PART WingSurface(const char* name, int id, float out0, float out1) {
    const float middle = 0.5f * (out0 + out1);
    return {name,
            id,
            {-middle, kHinge, WingZAt(middle)},
            {},
            kSurface,
            {},
            {WingPanel(out0, out1, kHinge, kHinge, kTrailing, 0.11f)},
            kUnder};
}

// The left half of the wing (x negative) with its aileron, flap and leg:
// tapered on its leading edge, its straight rear spar the surfaces' hinge.
PART LeftWing() {
    PART wing{
        "LeftWing",
        -1,
        {-0.6f, 0.0f, kWingZ},
        {},
        kFuselage,
        {WingSurface("LeftAileron", 50, 3.2f, 4.85f), WingSurface("LeftFlap", 70, 0.6f, 3.1f), LeftLeg()},
        {WingPanel(kWingRoot, kHalfSpan, kRootLeading, kTipLeading, kHinge, 0.15f)},
        kUnder};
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

// The mirror of a part and its children: names and ids from the mirror's
// naming (the left's name with "Right" for "Left"; ids as given).
PART Mirrored(const PART& part, const std::string& name, int id) {
    PART out = part;
    out.name = name;
    out.id = id;
    out.origin.x = -part.origin.x;
    for (SHAPE& shape : out.shapes) shape = Mirror(shape);
    for (SKIN& skin : out.skins) skin = Mirror(skin);
    out.children.clear();
    for (const PART& child : part.children)
        out.children.push_back(
            Mirrored(child, child.name.rfind("Left", 0) == 0 ? RightName(child.name) : child.name, child.id));
    return out;
}

PART RightWing(const PART& left) {
    PART right = Mirrored(left, "RightWing", -1);
    right.children[0].id = 51;
    right.children[1].id = 80;
    right.children[2].id = 110;
    right.children[2].children[0].id = 119;
    for (std::size_t i = 3; i < right.children.size(); ++i)
        right.children[i].id = RightFittingId(left.children[i].id);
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
            // The angle, the depth and the radius as a right-handed box's
            // three sides, so that the faces turn outwards.
            s[static_cast<std::size_t>(i)] = {r * std::cos(a), (i & 2) ? y - 0.01f : y + 0.01f,
                                              r * std::sin(a)};
        }
        ring.push_back(s);
    }
    return ring;
}

// Three blades about the hub in the propeller's plane, each a thin
// tapering panel with its chord across the disc.
std::vector<SKIN> Blades() {
    std::vector<SKIN> blades;
    for (int k = 0; k < 3; ++k) {
        const float a = 1.5707964f + 2.0943951f * static_cast<float>(k);
        const VECTOR3 out{std::cos(a), 0.0f, std::sin(a)}, across{-std::sin(a), 0.0f, std::cos(a)};
        const auto lead = [&](float r, float chord) {
            return VECTOR3{out.x * r + across.x * 0.5f * chord, kPropellerY,
                           out.z * r + across.z * 0.5f * chord};
        };
        blades.push_back(Panel({lead(0.2f, 0.26f),
                                lead(kPropellerRadius, 0.12f),
                                0.26f,
                                0.12f,
                                0.14f,
                                {0, 1, 0},
                                {-across.x, 0, -across.z}},
                               4));
    }
    return blades;
}

// The fuselage's stations from the cowling's back to the tail: an oval
// section deepest at the cockpit, tapering and rising to the tail.
std::vector<STATION> FuselageStations() {
    return {{2.3f, 0, 0.06f, 0.54f, 0.6f, 2.2f},   {1.2f, 0, 0.08f, 0.55f, 0.68f, 2.3f},
            {0.0f, 0, 0.1f, 0.53f, 0.7f, 2.3f},    {-1.0f, 0, 0.1f, 0.48f, 0.66f, 2.3f},
            {-2.5f, 0, 0.1f, 0.37f, 0.52f, 2.2f},  {-4.0f, 0, 0.12f, 0.25f, 0.38f, 2.1f},
            {-5.3f, 0, 0.16f, 0.14f, 0.26f, 2.0f}, {-6.0f, 0, 0.22f, 0.03f, 0.08f, 2.0f}};
}

std::vector<STATION> CowlingStations() {
    return {{2.2f, 0, 0.06f, 0.55f, 0.61f, 2.2f},
            {3.0f, 0, 0.04f, 0.52f, 0.55f, 2.1f},
            {3.3f, 0, 0.03f, 0.42f, 0.44f, 2.0f}};
}

// The canopy: a bubble over the cockpit with its frame's hoops moving
// with it.
PART Canopy() {
    const PART frame{"CanopyFrame",
                     -1,
                     {0.0f, 0.2f, 0.8f},
                     {},
                     kFrame,
                     {},
                     {Loft({{0.52f, 0, 0.75f, 0.29f, 0.44f}, {0.46f, 0, 0.75f, 0.29f, 0.44f}}, 16),
                      Loft({{-0.12f, 0, 0.75f, 0.3f, 0.46f}, {-0.18f, 0, 0.75f, 0.3f, 0.46f}}, 16)}};
    return {"Canopy",
            1,
            {0.0f, 0.2f, 0.8f},
            {},
            kGlass,
            {frame},
            {Loft({{0.95f, 0, 0.72f, 0.2f, 0.12f},
                   {0.6f, 0, 0.75f, 0.27f, 0.38f},
                   {0.1f, 0, 0.75f, 0.28f, 0.45f},
                   {-0.5f, 0, 0.75f, 0.22f, 0.3f},
                   {-0.8f, 0, 0.75f, 0.12f, 0.1f}},
                  16)}};
}

PART Tail() {
    const auto half = [](float x0, float x1, float lead0, float lead1, float hinge, float thickness) {
        return Panel({{x0, lead0, 0.3f}, {x1, lead1, 0.3f}, lead0 - hinge, lead1 - hinge, thickness});
    };
    const PART elevatorLeft{"LeftElevator",
                            31,
                            {-0.9f, -5.45f, 0.3f},
                            {},
                            kSurface,
                            {},
                            {half(-0.12f, -1.75f, -5.45f, -5.45f, -5.9f, 0.1f)},
                            kUnder};
    return {"Tailplane",
            -1,
            {0.0f, -5.2f, 0.3f},
            {},
            kFuselage,
            {elevatorLeft, Mirrored(elevatorLeft, "RightElevator", 32)},
            {half(-0.1f, -1.8f, -4.6f, -5.05f, -5.45f, 0.12f),
             Mirror(half(-0.1f, -1.8f, -4.6f, -5.05f, -5.45f, 0.12f))},
            kUnder};
}

PART Fin() {
    const auto panel = [](float z0, float z1, float lead0, float lead1, float hinge, float thickness) {
        return Panel({{0, lead0, z0}, {0, lead1, z1}, lead0 - hinge, lead1 - hinge, thickness, {1, 0, 0}});
    };
    const PART rudder{
        "Rudder", 40, {0.0f, -5.6f, 1.0f}, {}, kSurface, {}, {panel(0.15f, 1.55f, -5.6f, -5.6f, -6.1f, 0.1f)},
        kUnder};
    return {"Fin",
            -1,
            {0.0f, -5.4f, 0.8f},
            {},
            kFuselage,
            {rudder},
            {panel(0.3f, 1.55f, -4.6f, -5.3f, -5.6f, 0.12f)},
            kUnder};
}

PART TailLeg() {
    const PART tailWheel{"TailWheel",
                         129,
                         {0.0f, -5.5f, -0.95f},
                         {},
                         kTyre,
                         {},
                         {LoftAlong(0,
                                    {{-0.05f, -5.5f, -0.95f, 0.1f, 0.1f},
                                     {0.0f, -5.5f, -0.95f, 0.15f, 0.15f},
                                     {0.05f, -5.5f, -0.95f, 0.1f, 0.1f}},
                                    12)}};
    return {"TailLeg",
            120,
            {0.0f, -5.5f, -0.1f},
            {},
            kLeg,
            {tailWheel},
            {LoftAlong(2, {{-0.05f, 0.0f, -5.45f, 0.04f, 0.04f}, {-0.95f, 0.0f, -5.5f, 0.03f, 0.03f}}, 8)}};
}

PART Model() {
    const PART left = LeftWing();
    const PART spinner{"Spinner",
                       -1,
                       {0.0f, 3.3f, 0.0f},
                       {},
                       kFuselage,
                       {},
                       {Loft({{3.3f, 0, 0.03f, 0.3f, 0.3f},
                              {3.55f, 0, 0.03f, 0.24f, 0.24f},
                              {3.75f, 0, 0.03f, 0.12f, 0.12f},
                              {3.85f, 0, 0.03f, 0.01f, 0.01f}},
                             16)}};
    const PART blades{"Blades", 10, {0.0f, kPropellerY, 0.0f}, {}, kBlade, {}, Blades()};
    const PART disc{"Disc", 15, {0.0f, kPropellerY, 0.0f}, Ring(kPropellerY, 0.3f, kPropellerRadius),
                    kDisc,  {}};
    const PART cowling{"Cowling", -1, {0.0f, 2.8f, 0.0f}, {}, kCowling, {}, {Loft(CowlingStations(), 20)}};
    PART fuselage{"Fuselage",
                  -1,
                  {0.0f, 0.0f, 0.0f},
                  {},
                  kFuselage,
                  {Canopy(), cowling, spinner, blades, disc, left, RightWing(left), Tail(), Fin(), TailLeg(),
                   Station("CentreTankStation", 177, {0.0f, 0.6f, -0.72f}, 0.8f)},
                  {Loft(FuselageStations(), 20)},
                  kUnder};
    Paint(fuselage);
    return fuselage;
}

// The far level: the fuselage, the wing, the tailplane and the fin, coarse.
std::vector<SKIN> Outline() {
    return {Loft({{3.85f, 0, 0.03f, 0.05f, 0.05f},
                  {3.0f, 0, 0.04f, 0.52f, 0.55f},
                  {0.0f, 0, 0.1f, 0.53f, 0.7f},
                  {-4.0f, 0, 0.12f, 0.25f, 0.38f},
                  {-6.0f, 0, 0.22f, 0.03f, 0.08f}},
                 8),
            WingPanel(0.0f, kHalfSpan, kRootLeading, kTipLeading, kTrailing, 0.15f),
            Mirror(WingPanel(0.0f, kHalfSpan, kRootLeading, kTipLeading, kTrailing, 0.15f)),
            Panel({{-1.8f, -4.6f, 0.3f}, {1.8f, -4.6f, 0.3f}, 1.3f, 1.3f, 0.12f}, 3),
            Panel({{0, -4.6f, 0.3f}, {0, -5.3f, 1.55f}, 1.5f, 0.8f, 0.12f, {1, 0, 0}}, 3)};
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
    SCENE_WRITER::AddMesh(file, mesh, Mesh(SkinGroups(Outline(), {0, 0, 0}, kFuselage, kUnder)));
    file.Dummy(kRoot).Corpus(10, SCENE_WRITER::Node(kRoot, {SCENE_WRITER::Node(mesh)}),
                             OBJECT::RootName().c_str());
}

}  // namespace

bool WriteFighterModels(const std::string& folder, std::string* message) {
    try {
        WriteModel(folder);
        // A copy beside the models for whatever loads them from this folder
        // without the start-up data (the search's last folder is the root).
        WriteLowerCase(folder, PaintListName("FIGHTER1"), PaintList("FIGHTER1"));
        for (int camp = 0; camp < kCamps; ++camp)
            WriteLowerCase(folder, PaintFrameName("FIGHTER1", camp), FighterPaintFile(camp));
        WriteOutline(Path(folder, "FIGHTER1_LO"), "Body");
        WriteOutline(Path(folder, "FIGHTER1_SH"), "Hull");
        VFS::FlushFolderCaches();
    } catch (const std::exception& error) {
        *message = std::string("the fighter's models: ") + error.what();
        return false;
    }
    return true;
}

std::string FighterPaintFile(int camp) {
    return PaintFrameFile(camp, kPaintSide, PaintPixels(camp));
}

std::string FighterCollisionFile() {
    using COLLISION_FILE::BOX;
    const std::vector<BOX> boxes = {
        {0, {-0.55f, 0.55f, -6.1f, 3.85f, -0.62f, 1.2f}},  // fuselage with canopy and spinner
        {1, {-5.0f, -0.55f, -0.8f, 1.4f, -0.62f, 0.0f}},   // left wing
        {2, {0.55f, 5.0f, -0.8f, 1.4f, -0.62f, 0.0f}},     // right wing
        {3, {-1.8f, 1.8f, -5.9f, -4.6f, 0.24f, 0.36f}},    // tailplane
        {4, {-0.07f, 0.07f, -6.1f, -4.6f, 0.3f, 1.6f}},    // fin and rudder
    };
    // The wheels' lowest points first, then the extremities another
    // object's boxes meet when the fighter runs into it: the spinner's tip,
    // the wing tips and the wings' leading edges, the fuselage's sides, the
    // canopy's top, the tailplane's tips, the fin's top and the tail's end.
    const std::vector<COLLISION_FILE::POINT> points = {
        {{-1.7f, 0.4f, -1.9f}, 0},  {{1.7f, 0.4f, -1.9f}, 1},    {{0.0f, -5.5f, -1.1f}, 2},
        {{0.0f, 3.85f, 0.03f}, 3},  {{-5.0f, -0.3f, -0.05f}, 4}, {{5.0f, -0.3f, -0.05f}, 5},
        {{-2.8f, 0.8f, -0.27f}, 6}, {{2.8f, 0.8f, -0.27f}, 7},   {{-0.55f, 1.2f, 0.08f}, 8},
        {{0.55f, 1.2f, 0.08f}, 9},  {{0.0f, 0.2f, 1.19f}, 10},   {{-1.8f, -5.2f, 0.3f}, 11},
        {{1.8f, -5.2f, 0.3f}, 12},  {{0.0f, -5.5f, 1.55f}, 13},  {{0.0f, -6.05f, 0.22f}, 14}};
    return COLLISION_FILE::Write(COLLISION_FILE::RootAround(boxes), boxes, points);
}

}  // namespace VEXDATA
