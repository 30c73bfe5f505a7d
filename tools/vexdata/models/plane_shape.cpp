/*
 * Builds one aircraft from a PLANE_SHAPE's measurements and writes its object files, paint and
 * collision data. Model assembles a tree of PARTs in model axes: the left wing is built once and
 * mirrored for the right, and the painted parts get a pointer to a PAINT kept for the program's
 * life. WriteModel writes that tree with the keyed motions from Motions, which finds its parts by
 * name. Outline gives the coarse version for the "_LO" and "_SH" files. PaintPixels colours one
 * picture per camp in the same metres as the model, so paintMin and paintMax must fit both.
 */
#include "plane_shape.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <exception>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "camp_markings.h"
#include "core/text/path.h"
#include "scene/objects/scene_object.h"
#include "vfs/vfs.h"
#include "world/collision/collision_file_writer.h"

namespace VEXDATA {

namespace {

using SCENE_WRITER::CORPUS_NODE;
using SCENE_WRITER::OBJECT_FILE;

// Glass and disc have an opacity below 255 and so let what is behind them show. None of these
// colours serves as an under-side colour, so the parts wearing them stay unpainted.
constexpr COLOR kGlass{150, 180, 205, 150};
constexpr COLOR kFrame{52, 58, 48};
constexpr COLOR kBlade{38, 38, 36};
constexpr COLOR kDisc{70, 70, 66, 50};
constexpr COLOR kLeg{150, 150, 156};
constexpr COLOR kTyre{24, 24, 24};
constexpr COLOR kCowling{62, 64, 60};
constexpr COLOR kGun{30, 30, 30};
constexpr float kQuarter = 1.5707964f;
// The paint is square, and each of its two views gets 256 columns by 512 rows. PaintPixels relies
// on the side being even for the views to meet between two columns.
constexpr int kPaintSide = 512;
// The keyed motions' spans (seconds).
constexpr float kGearTravel = 3.0f, kDoorTravel = 1.0f;

// The opacity is not read: the pixel's alpha is always 0xFF. {200, 196, 170} becomes 0xFFC8C4AA.
std::uint32_t Argb(const COLOR& c) {
    return 0xFF000000u | static_cast<std::uint32_t>(c.r) << 16 | static_cast<std::uint32_t>(c.g) << 8 | c.b;
}

// The products are worked out as int, so 255 * 3 does not overflow, and the division rounds down:
// {200, 196, 170} gives {150, 147, 127}. The opacity is not carried over; the result is opaque.
COLOR Darker(const COLOR& c) {
    return {static_cast<unsigned char>(c.r * 3 / 4), static_cast<unsigned char>(c.g * 3 / 4),
            static_cast<unsigned char>(c.b * 3 / 4)};
}

// Parts name the type's list and not a camp's frame, so the model itself holds no camp.
// WritePlaneModels writes a list of the same name beside the models.
std::string PaintName(const PLANE_SHAPE& s) {
    return PaintListName(s.type);
}

// ---------------------------------------------------------------- geometry

float WingZAt(const WING_SHAPE& w, float out) {
    // out is the distance from the centre line, positive on either side, and the dihedral is in
    // radians. The height is w.z at the root, not at the centre: with root 1, z 0 and dihedral
    // 0.1, out 5 gives about 0.40, and out 0 about -0.10.
    return w.z + (out - w.root) * std::tan(w.dihedral);
}

// A left-hand panel of the wing from out0 to out1, its chord from the
// leading edges at y0 and y1 back to yTail.
SKIN WingPanel(const WING_SHAPE& w, float out0, float out1, float y0, float y1, float yTail,
               float thickness) {
    // The chords are leading edge minus yTail, positive because y points forward. Both ends share
    // yTail, so the rear edge stays straight however much the leading edge sweeps.
    return Panel({{-out0, y0, WingZAt(w, out0)},
                  {-out1, y1, WingZAt(w, out1)},
                  y0 - yTail,
                  y1 - yTail,
                  thickness,
                  {0, 0, 1},
                  {0, -1, 0}});
}

// A control surface on the wing's hinge line from out0 to out1.
PART Surface(const WING_SHAPE& w, const std::string& name, int id, float out0, float out1, const COLOR& color,
             const COLOR& under) {
    // The panel's leading edge lies on the hinge line at both ends and the origin sits on that
    // line at mid-span, so the node turns about its front edge. The thickness is a fraction of
    // this surface's own short chord: 0.12 on the wing and a chord of 0.5 make 0.096 * 0.5, about
    // 0.05 m.
    const float middle = 0.5f * (out0 + out1);
    return {name,
            id,
            {-middle, w.hinge, WingZAt(w, middle)},
            {},
            color,
            {},
            {WingPanel(w, out0, out1, w.hinge, w.hinge, w.trailing, w.thickness * 0.8f)},
            under};
}

// The names of a left part's mirror ("Left..." becomes "Right...").
std::string RightName(const std::string& left) {
    // Only a "Left" at the very start is replaced; other names get "Right" in front, so "Nacelle0"
    // becomes "RightNacelle0". Both halves go into one file, and the mirrored names must differ
    // from the left ones.
    return left.rfind("Left", 0) == 0 ? "Right" + left.substr(4) : "Right" + left;
}

// The mirror of a part and its children; each id from the map's answer.
template <typename IDS>
PART Mirrored(const PART& part, IDS rightId) {
    // The copy keeps the colours, and its children are then rebuilt one by one. Child origins are
    // in model axes, not relative to the parent, so negating x at each level is right and does not
    // add up.
    PART out = part;
    out.name = RightName(part.name);
    out.id = rightId(part.id);
    out.origin.x = -part.origin.x;
    for (SHAPE& shape : out.shapes) shape = Mirror(shape);
    for (SKIN& skin : out.skins) skin = Mirror(skin);
    out.children.clear();
    for (const PART& child : part.children) out.children.push_back(Mirrored(child, rightId));
    return out;
}

// The right-hand ids of the left-hand parts: aileron, flap, leg, wheel,
// blades and disc of engine 0 (engine 1 on the right).
int RightId(int id) {
    // Ids not listed come back unchanged, so an unnumbered part stays at -1. Of the engine ids
    // only those of engine 0 are mapped, so a new numbered part on the left wing needs its own
    // case here.
    switch (id) {
        case 50:
            return 51;
        case 70:
            return 80;
        case 100:
            return 110;
        case 109:
            return 119;
        case 10:
            return 11;
        case 15:
            return 16;
        default:
            return id;
    }
}

// Three or four blades about the hub in the propeller's plane.
std::vector<SKIN> Blades(const ENGINE_SHAPE& e, int count) {
    std::vector<SKIN> blades;
    for (int k = 0; k < count; ++k) {
        // The first blade points straight up: three blades stand at 90, 210 and 330 degrees.
        // across is out turned a further quarter in the same plane, the direction of the blade's
        // width.
        const float a = kQuarter + 6.2831853f * static_cast<float>(k) / static_cast<float>(count);
        const VECTOR3 out{std::cos(a), 0.0f, std::sin(a)}, across{-std::sin(a), 0.0f, std::cos(a)};
        // The leading edge lies half a chord to one side of the blade's radius line. With the
        // chord running back along -across, the blade is centred on that line.
        const auto lead = [&](float r, float chord) {
            return VECTOR3{e.x + out.x * r + across.x * 0.5f * chord, e.y,
                           e.z + out.z * r + across.z * 0.5f * chord};
        };
        // The propeller measure is a radius. At 1.5 the chord is 0.27 at the root, 0.2 from the
        // shaft, and 0.135 at the tip. The thickness is laid along y, the shaft, so the blades lie
        // flat in the propeller's plane.
        const float chord = 0.18f * e.propeller;
        blades.push_back(Panel({lead(0.2f, chord),
                                lead(e.propeller, 0.5f * chord),
                                chord,
                                0.5f * chord,
                                0.14f,
                                {0, 1, 0},
                                {-across.x, 0, -across.z}},
                               4));
    }
    return blades;
}

// The propeller's disc: a ring of segments between the radii.
std::vector<SHAPE> Disc(const ENGINE_SHAPE& e) {
    std::vector<SHAPE> ring;
    constexpr int kSegments = 16;
    for (int k = 0; k < kSegments; ++k) {
        const float a0 = 6.2831853f * static_cast<float>(k) / kSegments;
        const float a1 = 6.2831853f * static_cast<float>(k + 1) / kSegments;
        SHAPE s;
        // Bit 0 picks the angle, bit 2 the radius and bit 1 the y side, with the low side on the
        // set bit, the reverse of Box. Angle, y and radius taken in that order would otherwise be
        // left-handed, and the faces would turn inwards.
        for (int i = 0; i < 8; ++i) {
            const float a = (i & 1) ? a1 : a0;
            const float r = (i & 4) ? e.propeller : 0.3f;
            s[static_cast<std::size_t>(i)] = {e.x + r * std::cos(a), (i & 2) ? e.y - 0.01f : e.y + 0.01f,
                                              e.z + r * std::sin(a)};
        }
        ring.push_back(s);
    }
    return ring;
}

// An engine: the nacelle lofted from the hub back, with its spinner,
// blades (10 + k) and disc (15 + k).
PART Engine(const ENGINE_SHAPE& e, int k, const COLOR& color) {
    // The spinner, blades and disc have their origins on the shaft at the hub, so they spin in
    // place; the nacelle's is at half its length. The colour passed in is the spinner's alone, as
    // the nacelle is always kCowling.
    const float r = e.radius, y = e.y;
    const PART spinner{"Spinner" + std::to_string(k),
                       -1,
                       {e.x, y, e.z},
                       {},
                       color,
                       {},
                       {Loft({{y - 0.05f, e.x, e.z, 0.5f * r, 0.5f * r},
                              {y + 0.15f, e.x, e.z, 0.4f * r, 0.4f * r},
                              {y + 0.35f, e.x, e.z, 0.2f * r, 0.2f * r},
                              {y + 0.45f, e.x, e.z, 0.02f, 0.02f}},
                             12)}};
    const PART blades{"Blades" + std::to_string(k), 10 + k, {e.x, y, e.z}, {}, kBlade, {}, Blades(e, 3)};
    const PART disc{"Disc" + std::to_string(k), 15 + k, {e.x, y, e.z}, Disc(e), kDisc, {}};
    // The stations must run steadily backwards, so 0.6 of the length has to exceed 0.4 m: an
    // engine needs a length above about 0.67. A length of 2 puts them at 0.1, 0.4, 1.2 and 2
    // behind the hub.
    return {"Nacelle" + std::to_string(k),
            -1,
            {e.x, y - 0.5f * e.length, e.z},
            {},
            kCowling,
            {spinner, blades, disc},
            {Loft({{y - 0.1f, e.x, e.z, 0.8f * r, 0.8f * r, 2.1f},
                   {y - 0.4f, e.x, e.z, r, r, 2.1f},
                   {y - 0.6f * e.length, e.x, e.z - 0.1f * r, r, 1.05f * r, 2.2f},
                   {y - e.length, e.x, e.z - 0.1f * r, 0.35f * r, 0.45f * r, 2.0f}},
                  16)}};
}

// The left main leg: a strut down to the axle, the wheel and a door.
PART LeftLeg(const PLANE_SHAPE& s) {
    // mainLeg is the top of the strut and also the hinge the whole leg folds about. w is half the
    // tyre's width: a wheel of radius 0.4 is 0.28 wide.
    const VECTOR3 top = s.mainLeg;
    const float x = top.x, y = top.y, axle = top.z - s.mainDrop, r = s.mainWheel, w = 0.35f * r;
    // Lofted along x, a station reads x, y, z: its first number is the place across the aircraft
    // and the next two the axle's y and z.
    const PART wheel{"LeftWheel",
                     109,
                     {x, y, axle},
                     {},
                     kTyre,
                     {},
                     {LoftAlong(0,
                                {{x - w, y, axle, 0.6f * r, 0.6f * r},
                                 {x - 0.7f * w, y, axle, 0.9f * r, 0.9f * r},
                                 {x, y, axle, r, r},
                                 {x + 0.7f * w, y, axle, 0.9f * r, 0.9f * r},
                                 {x + w, y, axle, 0.6f * r, 0.6f * r}},
                                16)}};
    // The door stands 4 cm clear of the tyre's side at lower x and covers the upper four fifths of
    // the drop. As a child of the leg it folds along with it.
    const PART door{
        "LeftLegDoor",
        -1,
        {x, y, top.z},
        {Box({x - w - 0.06f, y - r, top.z - 0.8f * s.mainDrop}, {x - w - 0.04f, y + r, top.z - 0.05f})},
        s.under,
        {}};
    return {"LeftLeg",
            100,
            top,
            {},
            kLeg,
            {wheel, door},
            {LoftAlong(2, {{top.z + 0.05f, x, y, 0.07f, 0.07f}, {axle, x, y, 0.05f, 0.05f}}, 8)}};
}

PART TailLeg(const PLANE_SHAPE& s) {
    // tailWheel is the wheel's centre, while tailLegTop is only a height. The strut leans, its top
    // 5 cm ahead of the wheel, and the node's origin is at that top.
    const VECTOR3 t = s.tailWheel;
    const float r = s.tailWheelRadius, top = s.tailLegTop;
    const PART wheel{"TailWheel",
                     129,
                     t,
                     {},
                     kTyre,
                     {},
                     {LoftAlong(0,
                                {{t.x - 0.4f * r, t.y, t.z, 0.7f * r, 0.7f * r},
                                 {t.x, t.y, t.z, r, r},
                                 {t.x + 0.4f * r, t.y, t.z, 0.7f * r, 0.7f * r}},
                                12)}};
    return {"TailLeg",
            120,
            {t.x, t.y + 0.05f, top},
            {},
            kLeg,
            {wheel},
            {LoftAlong(2, {{top, t.x, t.y + 0.05f, 0.05f, 0.05f}, {t.z, t.x, t.y, 0.04f, 0.04f}}, 8)}};
}

// The left wing with its aileron, flap, leg and the left engine's nacelle.
PART LeftWing(const PLANE_SHAPE& s, const COLOR& color) {
    const WING_SHAPE& w = s.wing;
    // The fixed panel stops at the hinge line; the aileron and the flap carry the section on from
    // there to the trailing edge.
    PART wing{"LeftWing",
              -1,
              {-w.root, 0.0f, w.z},
              {},
              color,
              {Surface(w, "LeftAileron", 50, w.aileron[0], w.aileron[1], color, s.under),
               Surface(w, "LeftFlap", 70, w.flap[0], w.flap[1], color, s.under), LeftLeg(s)},
              {WingPanel(w, w.root, w.halfSpan, w.rootLeading, w.tipLeading, w.hinge, w.thickness)},
              s.under};
    // Only engines with x below 0 hang here, numbered from 0 among themselves. The right-hand ones
    // come from mirroring this wing, and Model adds those at x = 0.
    int k = 0;
    for (const ENGINE_SHAPE& e : s.engines)
        if (e.x < 0.0f)
            wing.children.push_back(Engine(e, k++, color));
    return wing;
}

PART Tail(const PLANE_SHAPE& s, const COLOR& color) {
    const WING_SHAPE& t = s.tailplane;
    // The tailplane is measured like a wing. RightId has no case for the elevator, so the right
    // one gets its id from its own small function.
    PART left = Surface(t, "LeftElevator", 31, t.root, t.halfSpan, color, s.under);
    PART right = Mirrored(left, [](int) { return 32; });
    // Each half starts at the centre line, where both have the same height even with dihedral, so
    // they meet without a step. The elevators start further out, at the root.
    return {"Tailplane",
            -1,
            {0.0f, t.hinge, t.z},
            {},
            color,
            {left, right},
            {WingPanel(t, 0.0f, t.halfSpan, t.rootLeading, t.tipLeading, t.hinge, t.thickness),
             Mirror(WingPanel(t, 0.0f, t.halfSpan, t.rootLeading, t.tipLeading, t.hinge, t.thickness))},
            s.under};
}

PART Fin(const PLANE_SHAPE& s, const COLOR& color) {
    const FIN_SHAPE& f = s.fin;
    // A panel standing upright: root and tip differ in z, and the thickness is laid along x. The
    // rudder uses it with both leading edges on the hinge, so its front edge is straight.
    const auto panel = [](float z0, float z1, float lead0, float lead1, float hinge, float thickness) {
        return Panel({{0, lead0, z0}, {0, lead1, z1}, lead0 - hinge, lead1 - hinge, thickness, {1, 0, 0}});
    };
    const PART rudder{"Rudder",
                      40,
                      {0.0f, f.hinge, 0.5f * (f.rootZ + f.tipZ)},
                      {},
                      color,
                      {},
                      {panel(f.rootZ - 0.1f, f.tipZ, f.hinge, f.hinge, f.trailing, 0.1f)},
                      s.under};
    return {"Fin",
            -1,
            {0.0f, f.rootLeading, f.rootZ},
            {},
            color,
            {rudder},
            {panel(f.rootZ, f.tipZ, f.rootLeading, f.tipLeading, f.hinge, 0.12f)},
            s.under};
}

// A turret: the ring turning in azimuth, the gun in elevation, the
// barrels' muzzles; its glazing turns with the ring.
PART Turret(const TURRET_SHAPE& t) {
    // rest multiplies the offsets along y and so chooses the way the turret faces: with rest -1, a
    // turret at y -2 and a barrel of 0.9, the muzzle is at -2.9. Ring and gun share this point as
    // origin, which lets azimuth and elevation turn about the same centre.
    const VECTOR3 a = t.at;
    std::vector<PART> muzzles;
    for (int k = 0; k < t.barrels; ++k) {
        // A single barrel lies on the middle line. A pair sits 9 cm to either side, the first at
        // lower x.
        const float x = a.x + (t.barrels > 1 ? (k == 0 ? -0.09f : 0.09f) : 0.0f);
        const float tip = a.y + t.rest * t.barrel;
        muzzles.push_back(
            {t.name + "Muzzle" + std::to_string(k),
             t.muzzleId + k,
             {x, tip, a.z},
             {},
             kGun,
             {},
             {LoftAlong(1, {{a.y + t.rest * 0.2f, x, a.z, 0.025f, 0.025f}, {tip, x, a.z, 0.02f, 0.02f}},
                        8)}});
    }
    PART gun{t.name + "Gun",
             t.elevatingId,
             a,
             {Box({a.x - 0.14f, a.y - 0.12f, a.z - 0.08f}, {a.x + 0.14f, a.y + 0.12f, a.z + 0.08f})},
             kGun,
             muzzles};
    // A traversing id of 0 means a gun that only elevates; it gets neither ring nor glazing.
    if (t.traversingId == 0)
        return gun;
    const float r = t.radius;
    return {t.name + "Ring",
            t.traversingId,
            a,
            {},
            kFrame,
            {gun,
             {t.name + "Glazing",
              -1,
              a,
              {},
              kGlass,
              {},
              {Loft({{a.y + t.rest * r, a.x, a.z, 0.1f * r, 0.1f * r},
                     {a.y + t.rest * 0.6f * r, a.x, a.z + 0.2f * r, 0.8f * r, 0.7f * r},
                     {a.y - t.rest * 0.2f * r, a.x, a.z + 0.1f * r, r, 0.75f * r},
                     {a.y - t.rest * 0.8f * r, a.x, a.z - 0.1f * r, 0.6f * r, 0.4f * r}},
                    16)}}},
            {LoftAlong(2, {{a.z - 0.25f, a.x, a.y, r, r}, {a.z - 0.1f, a.x, a.y, r, r}}, 16)}};
}

// The bomb bay's two doors (id 90), hinged along their outer edges.
std::vector<PART> BayDoors(const PLANE_SHAPE& s) {
    // Equal front and back mean there is no bay, so there are no doors and no bomb stations
    // either. Motions makes the same test before it names the doors.
    if (s.bayFront == s.bayBack)
        return {};
    const float w = s.bayHalfWidth, z = s.bayZ;
    // The origin lies on the outer edge, where the door hinges. Each door stops 1 cm short of the
    // centre line, so the closed pair does not overlap.
    const PART left{"LeftBayDoor",
                    90,
                    {-w, 0.5f * (s.bayFront + s.bayBack), z},
                    {Box({-w, s.bayBack, z - 0.03f}, {-0.01f, s.bayFront, z})},
                    s.under,
                    {}};
    PART right = left;
    right.name = "RightBayDoor";
    right.origin.x = w;
    right.shapes = {Mirror(left.shapes[0])};
    std::vector<PART> parts = {left, right};
    // The centre rack's six bomb stations inside the bay (ids 200 ..).
    for (int k = 0; k < 6; ++k) {
        // Each station takes the middle of a sixth of the bay, from back to front. With the bay
        // from -1 to 2, station 200 is at -0.75 and station 205 at 1.75.
        const float y = s.bayBack + (s.bayFront - s.bayBack) * (static_cast<float>(k) + 0.5f) / 6.0f;
        parts.push_back({"BayStation" + std::to_string(k),
                         200 + k,
                         {0.0f, y, z + 0.5f},
                         {Box({-0.03f, y - 0.2f, z + 0.5f}, {0.03f, y + 0.2f, z + 0.55f})},
                         kLeg,
                         {}});
    }
    return parts;
}

PART CargoDoor(const PLANE_SHAPE& s) {
    const float x = s.cargoSide;
    // The origin is on the front edge, so the turn about z that Motions gives this part swings the
    // door about that edge.
    return {"CargoDoor",
            299,
            {x, s.cargoFront, s.cargoBottom},
            {Box({x - 0.03f, s.cargoBack, s.cargoBottom}, {x + 0.01f, s.cargoFront, s.cargoTop})},
            Darker(s.camouflage[0]),
            {}};
}

// The paint's picture for the parts that wear it.
const PAINT& PaintOf(const PLANE_SHAPE& s) {
    // Parts keep a plain pointer to their PAINT, so it must outlive them and never move. The
    // vector may grow and shift its entries, but each PAINT stays where it was allocated. One is
    // kept for each picture name.
    static std::vector<std::unique_ptr<PAINT>> paints;
    for (const auto& p : paints)
        if (p->picture == PaintName(s))
            return *p;
    paints.push_back(std::make_unique<PAINT>(PAINT{PaintName(s), s.paintMin, s.paintMax}));
    return *paints.back();
}

void Paint(PART& part, const PAINT& paint) {
    // An opaque under-side colour marks the parts that wear the paint. Glass, guns, legs and tyres
    // leave it at its default opacity of 0 and keep their plain colour. Children are visited
    // either way, since a painted part can hang below an unpainted one.
    if (part.under.opacity == 255)
        part.paint = &paint;
    for (PART& child : part.children) Paint(child, paint);
}

PART Model(const PLANE_SHAPE& s) {
    const COLOR body = s.camouflage[0];
    const PART left = LeftWing(s, body);
    // The wing is finished, with its leg and engines, before it is mirrored, so whatever LeftWing
    // adds turns up on the right as well.
    PART fuselage{"Fuselage",
                  -1,
                  {0, 0, 0},
                  {},
                  body,
                  {left, Mirrored(left, RightId), Tail(s, body), Fin(s, body), TailLeg(s)},
                  {Loft(s.fuselage, 20)},
                  s.under};
    if (!s.canopy.empty())
        fuselage.children.push_back({"Canopy",
                                     -1,
                                     {0, s.canopy.front().y, s.canopy.front().z},
                                     {},
                                     kGlass,
                                     {},
                                     {Loft(s.canopy, 16)}});
    if (!s.nose.empty())
        fuselage.children.push_back(
            {"Nose", -1, {0, s.nose.front().y, s.nose.front().z}, {}, kGlass, {}, {Loft(s.nose, 16)}});
    for (const ENGINE_SHAPE& e : s.engines)
        if (e.x == 0.0f)
            fuselage.children.push_back(Engine(e, 0, body));
    for (const TURRET_SHAPE& t : s.turrets) fuselage.children.push_back(Turret(t));
    // The fixed guns' barrels out of the wings' leading edges, their nodes
    // at the muzzles.
    for (const MUZZLE_SHAPE& m : s.muzzles)
        fuselage.children.push_back(
            {"Muzzle" + std::to_string(m.id),
             m.id,
             m.at,
             {},
             kGun,
             {},
             {LoftAlong(
                 1, {{m.at.y - 0.4f, m.at.x, m.at.z, 0.03f, 0.03f}, {m.at.y, m.at.x, m.at.z, 0.02f, 0.02f}},
                 8)}});
    for (PART& door : BayDoors(s)) fuselage.children.push_back(door);
    // A door no higher than its own bottom edge means the type has none; a torpedo height of
    // exactly 0 likewise means no station.
    if (s.cargoTop > s.cargoBottom)
        fuselage.children.push_back(CargoDoor(s));
    if (s.torpedoZ != 0.0f)
        fuselage.children.push_back(
            {"TorpedoStation",
             171,
             {0.0f, s.torpedoY, s.torpedoZ},
             {Box({-0.05f, s.torpedoY - 0.8f, s.torpedoZ}, {0.05f, s.torpedoY + 0.8f, s.torpedoZ + 0.15f})},
             kLeg,
             {}});
    // This has to come after the last child is added, because Paint sets the pointer on the tree
    // as it stands.
    Paint(fuselage, PaintOf(s));
    return fuselage;
}

// The keyed motions: legs fold (back under twin-engine nacelles, else
// inwards) and the tail leg back as the gear goes up; the bay's doors swing
// down and out; the cargo door swings out about its front edge.
PART_MOTIONS Motions(const PLANE_SHAPE& s) {
    const std::array<float, 4> still = Turn(0, 0.0f);
    const VECTOR3 unit{1, 1, 1};
    // Two keys, rest and fully turned, with neither shift nor change of size. The times run from 0
    // to the span.
    const auto keyed = [&](float span, int axis, float angle) {
        return std::vector<PART_KEY>{{0.0f, {0, 0, 0}, still, unit},
                                     {span, {0, 0, 0}, Turn(axis, angle), unit}};
    };
    PART_MOTIONS motions = {{"TailLeg", keyed(kGearTravel, 0, -kQuarter)}};
    // Left and right take the same sign about x but opposite signs about y, because a mirror at x
    // = 0 keeps a turn about x and reverses one about y. The names must match those made by
    // LeftLeg and RightName, or the legs get no motion.
    if (s.legsFoldBack) {
        motions["LeftLeg"] = keyed(kGearTravel, 0, kQuarter);
        motions["RightLeg"] = keyed(kGearTravel, 0, kQuarter);
    } else {
        motions["LeftLeg"] = keyed(kGearTravel, 1, -kQuarter);
        motions["RightLeg"] = keyed(kGearTravel, 1, kQuarter);
    }
    if (s.bayFront != s.bayBack) {
        motions["LeftBayDoor"] = keyed(kDoorTravel, 1, kQuarter);
        motions["RightBayDoor"] = keyed(kDoorTravel, 1, -kQuarter);
    }
    if (s.cargoTop > s.cargoBottom)
        motions["CargoDoor"] = keyed(kDoorTravel, 2, 1.3f);
    return motions;
}

// The far level: the fuselage, the wing, the tailplane, the fin and the
// nacelles, coarse.
std::vector<SKIN> Outline(const PLANE_SHAPE& s) {
    std::vector<STATION> body;
    // Every second station is kept, and the last is added when the step missed it, so the tail
    // keeps its place. Of six stations 0, 2, 4 and then 5 remain; of five, 0, 2 and 4. The
    // fuselage must not be empty.
    for (std::size_t i = 0; i < s.fuselage.size(); i += 2) body.push_back(s.fuselage[i]);
    if (body.back().y != s.fuselage.back().y)
        body.push_back(s.fuselage.back());
    const WING_SHAPE& w = s.wing;
    const WING_SHAPE& t = s.tailplane;
    const FIN_SHAPE& f = s.fin;
    // With no separate control surfaces here, the chords run all the way to the trailing edge. The
    // wings start at the centre line rather than the root, and the tailplane is one flat panel
    // from tip to tip.
    std::vector<SKIN> skins = {Loft(body, 8),
                               Panel({{-w.halfSpan, w.tipLeading, WingZAt(w, w.halfSpan)},
                                      {0, w.rootLeading, w.z},
                                      w.tipLeading - w.trailing,
                                      w.rootLeading - w.trailing,
                                      w.thickness},
                                     3),
                               Panel({{0, w.rootLeading, w.z},
                                      {w.halfSpan, w.tipLeading, WingZAt(w, w.halfSpan)},
                                      w.rootLeading - w.trailing,
                                      w.tipLeading - w.trailing,
                                      w.thickness},
                                     3),
                               Panel({{-t.halfSpan, t.rootLeading, t.z},
                                      {t.halfSpan, t.rootLeading, t.z},
                                      t.rootLeading - t.trailing,
                                      t.rootLeading - t.trailing,
                                      t.thickness},
                                     3),
                               Panel({{0, f.rootLeading, f.rootZ},
                                      {0, f.tipLeading, f.tipZ},
                                      f.rootLeading - f.trailing,
                                      f.tipLeading - f.trailing,
                                      0.12f,
                                      {1, 0, 0}},
                                     3)};
    for (ENGINE_SHAPE e : s.engines) {
        // The shape lists left-hand engines once, so each is drawn on both sides. One at x = 0
        // would fall on itself and is drawn once.
        for (float side : {1.0f, -1.0f}) {
            if (e.x == 0.0f && side < 0.0f)
                continue;
            const float x = side * e.x;
            skins.push_back(Loft({{e.y, x, e.z, 0.8f * e.radius, 0.8f * e.radius},
                                  {e.y - e.length, x, e.z, 0.4f * e.radius, 0.4f * e.radius}},
                                 6));
        }
    }
    return skins;
}

std::string Path(const std::string& folder, const std::string& name) {
    return VFS::FromWin32Path((folder + "/" + name).c_str()).c_str();
}

// The same name serves the dummy object, the root node and the entry that ties the "Levels"
// controller to it; they have to agree.
constexpr char kRoot[] = "Plane";

void WriteModel(const PLANE_SHAPE& s, const std::string& folder) {
    OBJECT_FILE file(Path(folder, s.type));
    // The list starts with the root's link to its controller, and WriteMovingPart adds one for
    // each moving part. The tree must therefore be built before the list is handed to Intention
    // below.
    std::vector<SCENE_WRITER::INTENTION_ENTRY> intentions = {{kRoot, {"Levels"}}};
    CORPUS_NODE root =
        SCENE_WRITER::Node(kRoot, {WriteMovingPart(file, Model(s), {0, 0, 0}, Motions(s), intentions)});
    // The far level replaces the near one beyond 400 m.
    const std::string levels = "VisDist1 = 400\r\nName1 = \"" + s.type + "_LO\"\r\n";
    file.Dummy(kRoot)
        .Controller("Levels", "C_LOD", levels)
        .Corpus(10, root, OBJECT::RootName().c_str())
        .Intention(intentions, OBJECT::RootIntentionName().c_str());
}

void WriteOutline(const PLANE_SHAPE& s, const std::string& path, const char* mesh) {
    OBJECT_FILE file(path);
    // No paint is passed, so the outline shows only the first camouflage colour and the under-side
    // colour. It has no controller and no motions.
    SCENE_WRITER::AddMesh(file, mesh, Mesh(SkinGroups(Outline(s), {0, 0, 0}, s.camouflage[0], s.under)));
    file.Dummy(kRoot).Corpus(10, SCENE_WRITER::Node(kRoot, {SCENE_WRITER::Node(mesh)}),
                             OBJECT::RootName().c_str());
}

std::size_t Triangles(const PART& part) {
    // A shape has six four-cornered faces of two triangles each, drawn-in faces included.
    std::size_t n = 12 * part.shapes.size();
    for (const SKIN& skin : part.skins) n += skin.triangles.size();
    for (const PART& child : part.children) n += Triangles(child);
    return n;
}

// ---------------------------------------------------------------- paint

// The camouflage's two colours in blotches a metre or two across.
COLOR Camouflage(const PLANE_SHAPE& s, float a, float b) {
    // The sum lies between -2 and 2, and a threshold above 0 gives the first colour the larger
    // share. At (0, 0) it is sin(1.3), about 0.96, so the second colour. It depends on the place
    // alone, so all camps get the same blotches.
    const float n = std::sin(0.9f * a + 1.7f * std::sin(0.6f * b)) + std::sin(0.8f * b - 0.5f * a + 1.3f);
    return n > 0.35f ? s.camouflage[1] : s.camouflage[0];
}

bool OnLine(float q, float step, float width) {
    // The distance to the nearest multiple of step, 0 included. With step 0.9 and width 0.04, q =
    // 1.79 is 0.01 from 1.8 and counts, as the line reaches 0.02 to either side.
    const float f = std::fabs(q / step - std::round(q / step)) * step;
    return f < 0.5f * width;
}

float BodyHalfWidth(const PLANE_SHAPE& s) {
    float w = 0.0f;
    for (const STATION& st : s.fuselage) w = std::max(w, st.halfWidth);
    return w;
}

// From above: camouflage, the wings' roundels, the rear fuselage's band and
// panel lines along the wings' ribs and the fuselage's frames.
COLOR FromAbove(const PLANE_SHAPE& s, int camp, float x, float y) {
    COLOR c = Camouflage(s, x, y);
    // Using the distance from the centre line puts a roundel on both wings. A point inside it
    // returns at once, so neither band nor panel lines cut across it.
    const float out = std::fabs(x), body = BodyHalfWidth(s);
    if (CampRoundel(camp, out - s.wingRoundel, y - s.wingRoundelY, s.wingRoundelRadius, &c))
        return c;
    // The band is 0.4 m wide and lies behind the fuselage's roundel: with the roundel at -3 and
    // radius 0.4 it runs from -3.84 to -3.44. FromTheSide works it out the same way, so the band
    // meets where the two views join.
    const float band = s.bodyRoundel - 1.6f * s.bodyRoundelRadius;
    if (out < body && y < band + 0.2f && y > band - 0.2f)
        return {200, 196, 170};
    const bool lines = out > body ? OnLine(out, 1.2f, 0.04f) : OnLine(y, 0.9f, 0.04f);
    return lines ? Darker(c) : c;
}

// From the side: camouflage down to the wavy line along the fuselage's
// middle, light under it; the fuselage's roundel and band, the fin's stripe
// and the frames' lines.
COLOR FromTheSide(const PLANE_SHAPE& s, int camp, float y, float z) {
    // Below a line waving 6 cm about a quarter metre under the roundel's centre, the under-side
    // colour shows. PaintAt has one side view for both flanks, so left and right carry the same
    // pattern.
    COLOR c = z < s.bodyRoundelZ - 0.25f + 0.06f * std::sin(1.5f * y) ? s.under : Camouflage(s, z + 3.0f, y);
    if (CampRoundel(camp, y - s.bodyRoundel, z - s.bodyRoundelZ, s.bodyRoundelRadius, &c))
        return c;
    const float band = s.bodyRoundel - 1.6f * s.bodyRoundelRadius;
    if (y < band + 0.2f && y > band - 0.2f)
        return {200, 196, 170};
    const FIN_SHAPE& f = s.fin;
    // The stripe starts at 70 per cent of the fin's height: a fin from 0.5 to 2.0 has it from 1.55
    // to 1.75. The test on y keeps it behind the fin's leading edge at the root.
    const float stripe = f.rootZ + 0.7f * (f.tipZ - f.rootZ);
    if (y < f.rootLeading && z > stripe && z < stripe + 0.2f)
        return CampColors(camp).pale;
    return OnLine(y, 0.9f, 0.04f) ? Darker(c) : c;
}

std::vector<std::uint32_t> PaintPixels(const PLANE_SHAPE& s, int camp) {
    std::vector<std::uint32_t> pixels;
    const VECTOR3 lo = s.paintMin, hi = s.paintMax;
    for (int row = 0; row < kPaintSide; ++row) {
        // Row 0 is the nose end, and colours are taken at pixel centres: over y from -4 to 4 the
        // first row is at about 3.99.
        const float y = hi.y - (static_cast<float>(row) + 0.5f) / kPaintSide * (hi.y - lo.y);
        for (int column = 0; column < kPaintSide; ++column) {
            // u runs from 0 to 2, one unit for each view. Column 255 gives 0.998 and still looks
            // from above; column 256 gives 1.002 and starts the side view at its lowest z. This
            // layout has to match PaintAt.
            const float u = 2.0f * (static_cast<float>(column) + 0.5f) / kPaintSide;
            pixels.push_back(Argb(u < 1.0f ? FromAbove(s, camp, lo.x + u * (hi.x - lo.x), y)
                                           : FromTheSide(s, camp, y, lo.z + (u - 1.0f) * (hi.z - lo.z))));
        }
    }
    return pixels;
}

}  // namespace

bool WritePlaneModels(const PLANE_SHAPE& shape, const std::string& folder, std::string* message) {
    try {
        WriteModel(shape, folder);
        // A copy of the paint beside the models for whatever loads them from
        // this folder without the start-up data.
        WriteLowerCase(folder, PaintListName(shape.type), PaintList(shape.type));
        // One frame for each camp. The pixels come from PlanePaintFile, so these copies equal what
        // other callers of that function get.
        for (int camp = 0; camp < kCamps; ++camp)
            WriteLowerCase(folder, PaintFrameName(shape.type, camp), PlanePaintFile(shape, camp));
        // The "_LO" name must be the one WriteModel put into the controller's settings, or the far
        // level is not found.
        WriteOutline(shape, Path(folder, shape.type + "_LO"), "Body");
        WriteOutline(shape, Path(folder, shape.type + "_SH"), "Hull");
        VFS::FlushFolderCaches();
    } catch (const std::exception& error) {
        *message = shape.type + "'s models: " + error.what();
        // Files written before the failure stay in the folder. message is written to only here, so
        // the caller must pass a valid string.
        return false;
    }
    return true;
}

std::string PlanePaintFile(const PLANE_SHAPE& shape, int camp) {
    return PaintFrameFile(camp, kPaintSide, PaintPixels(shape, camp));
}

std::size_t PlaneTriangleCount(const PLANE_SHAPE& shape) {
    // The near model is built in memory and counted without writing anything; the outlines are not
    // included.
    return Triangles(Model(shape));
}

std::string PlaneCollisionFile(const PLANE_SHAPE& s) {
    using COLLISION_FILE::BOX;
    const float body = BodyHalfWidth(s);
    // Both limits start far outside, so the first station replaces them. The fuselage must have
    // stations, listed from nose to tail, because front() and back() are taken as its two ends.
    float top = -1e9f, bottom = 1e9f;
    for (const STATION& st : s.fuselage) {
        top = std::max(top, st.z + st.halfHeight);
        bottom = std::min(bottom, st.z - st.halfHeight);
    }
    // A first engine on the centre line adds 0.45 m, the reach of the spinner in Engine, on the
    // assumption that its hub is at the fuselage's front. A front station at 3.2 then gives a nose
    // at 3.65.
    const float nose = s.fuselage.front().y + (s.engines.empty() || s.engines[0].x != 0.0f ? 0.0f : 0.45f);
    const float tail = s.fuselage.back().y;
    const WING_SHAPE& w = s.wing;
    const WING_SHAPE& t = s.tailplane;
    const float tipZ = WingZAt(w, w.halfSpan);
    // Each box is its index, then the low and high limits in x, y and z. The wing boxes start at
    // the fuselage's sides and reach 0.3 above the higher of root and tip: with the root at height
    // 0 and the tip at 0.5, from -0.3 to 0.8.
    const std::vector<BOX> boxes = {
        {0, {-body, body, tail, nose, bottom, top}},
        {1, {-w.halfSpan, -body, w.trailing, w.rootLeading, w.z - 0.3f, std::max(tipZ, w.z) + 0.3f}},
        {2, {body, w.halfSpan, w.trailing, w.rootLeading, w.z - 0.3f, std::max(tipZ, w.z) + 0.3f}},
        {3, {-t.halfSpan, t.halfSpan, t.trailing, t.rootLeading, t.z - 0.1f, t.z + 0.1f}},
        {4, {-0.1f, 0.1f, s.fin.trailing, s.fin.rootLeading, s.fin.rootZ, s.fin.tipZ}},
    };
    const VECTOR3 m = s.mainLeg, tw = s.tailWheel;
    // Despite its name this is the bottom of the tyre, where the wheel meets the ground: a leg top
    // at -0.4, a drop of 1.1 and a radius of 0.35 give -1.85.
    const float axle = m.z - s.mainDrop - s.mainWheel;
    // The wheels' lowest points first, then the nose, the wing tips, the
    // fuselage's sides and top, the tailplane's tips, the fin's top and the
    // tail's end.
    const std::vector<COLLISION_FILE::POINT> points = {{{m.x, m.y, axle}, 0},
                                                       {{-m.x, m.y, axle}, 1},
                                                       {{tw.x, tw.y, tw.z - s.tailWheelRadius}, 2},
                                                       {{0.0f, nose, s.fuselage.front().z}, 3},
                                                       {{-w.halfSpan, w.tipLeading - 0.3f, tipZ}, 4},
                                                       {{w.halfSpan, w.tipLeading - 0.3f, tipZ}, 5},
                                                       {{-body, 0.0f, 0.0f}, 6},
                                                       {{body, 0.0f, 0.0f}, 7},
                                                       {{0.0f, 0.0f, top}, 8},
                                                       {{-t.halfSpan, t.hinge, t.z}, 9},
                                                       {{t.halfSpan, t.hinge, t.z}, 10},
                                                       {{0.0f, s.fin.hinge, s.fin.tipZ}, 11},
                                                       {{0.0f, tail, s.fuselage.back().z}, 12}};
    // The root is taken from the boxes alone, so contact points such as the wheels' may lie
    // outside it.
    return COLLISION_FILE::Write(COLLISION_FILE::RootAround(boxes), boxes, points);
}

}  // namespace VEXDATA
