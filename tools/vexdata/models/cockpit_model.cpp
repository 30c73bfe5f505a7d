#include "cockpit_model.h"

#include <cmath>
#include <exception>
#include <filesystem>
#include <vector>

#include "core/text/path.h"
#include "model_parts.h"
#include "scene/objects/scene_object.h"
#include "vfs/vfs.h"

namespace VEXDATA {

namespace {

using SCENE_WRITER::CORPUS_NODE;
using SCENE_WRITER::OBJECT_FILE;

constexpr COLOR kPanel{kCockpitPanelColor[0], kCockpitPanelColor[1], kCockpitPanelColor[2]};
constexpr COLOR kDialFace{12, 12, 12};
constexpr COLOR kNeedle{235, 235, 220};
constexpr COLOR kFrame{60, 70, 50};
constexpr COLOR kStick{40, 40, 40};
constexpr COLOR kGrip{90, 60, 40};
constexpr COLOR kLever{150, 30, 30};
constexpr COLOR kLamp{40, 170, 40};
constexpr COLOR kWing{96, 116, 64};

// The panel's face towards the pilot; dials and needles stand just before it.
constexpr float kPanelFace = 0.85f;
constexpr float kDialRadius = 0.06f;
// The fighter's eye, before which the panel is laid out.
constexpr VECTOR3 kFighterEye{0.0f, 0.3f, 0.9f};

// A round dial face of 12 segments about (x, z), or a square one.
std::vector<SHAPE> DialFace(float x, float z, float radius, bool round) {
    const float y0 = kPanelFace - 0.004f, y1 = kPanelFace;
    if (!round)
        return {Box({x - radius, y0, z - radius}, {x + radius, y1, z + radius})};
    return RoundFace(x, z, radius, 0.004f, y0, y1, 12);
}

// A needle turning about the dial's centre, pointing up, of the length. The
// controller sets a moving part's whole local matrix to its turn, so every
// moving part sits at its parent's origin: a needle at its dial's centre.
PART Needle(const std::string& name, int id, float x, float z, float length) {
    const float y0 = kPanelFace - 0.008f, y1 = kPanelFace - 0.005f;
    return {name,    id, {x, kPanelFace, z}, {Box({x - 0.004f, y0, z - 0.01f}, {x + 0.004f, y1, z + length})},
            kNeedle, {}};
}

// A part without a shape at the moving part's origin, for it to turn in.
PART Pivot(const std::string& name, PART moving) {
    return {name + "Pivot", -1, moving.origin, {}, moving.color, {std::move(moving)}};
}

// A dial face (id -1 unless given) with its needles.
PART Dial(const std::string& name, int id, float x, float z, bool round, std::vector<PART> needles) {
    return {name, id, {x, kPanelFace, z}, DialFace(x, z, kDialRadius, round), kDialFace, std::move(needles)};
}

std::vector<PART> Dials(bool round) {
    constexpr float z = 0.68f;
    constexpr float l = kDialRadius * 0.85f;
    // The airspeed: its needle over the metric face 201 or the imperial face
    // 202 (the controller shows the one of the units chosen, so the two are
    // siblings).
    PART inner = Dial("AirspeedInner", 202, -0.26f, z, round, {});
    for (SHAPE& s : inner.shapes)
        for (VECTOR3& p : s) p.y -= 0.002f;
    PART airspeed = Dial("AirspeedDial", 201, -0.26f, z, round, {});
    PART airspeedNeedle = Needle("AirspeedNeedle", 200, -0.26f, z, l);
    return {
        airspeed,
        inner,
        Pivot("AirspeedNeedle", airspeedNeedle),
        Dial(
            "AltimeterDial", -1, -0.12f, z, round,
            {Needle("AltimeterLong", 203, -0.12f, z, l), Needle("AltimeterShort", 204, -0.12f, z, l * 0.6f)}),
        Dial("CompassDial", -1, 0.40f, z, round, {Needle("CompassNeedle", 207, 0.40f, z, l)}),
        Dial("ClimbDial", -1, 0.12f, z, round, {Needle("ClimbNeedle", 206, 0.12f, z, l)}),
        Dial("FuelDial", -1, 0.26f, z, round, {Needle("FuelNeedle", 214, 0.26f, z, l)}),
        Dial("ClockDial", -1, -0.40f, z, round,
             {Needle("ClockMinutes", 255, -0.40f, z, l), Needle("ClockHours", 256, -0.40f, z, l * 0.6f)})};
}

// Six lamps in a row on the panel's right, the gear's state.
std::vector<PART> GearLamps() {
    std::vector<PART> lamps;
    for (int k = 0; k < 6; ++k) {
        const float x = 0.16f + 0.04f * static_cast<float>(k);
        lamps.push_back({"GearLamp" + std::to_string(k),
                         240 + k,
                         {x, kPanelFace, 0.5f},
                         {Box({x - 0.012f, kPanelFace - 0.01f, 0.488f}, {x + 0.012f, kPanelFace, 0.512f})},
                         kLamp,
                         {}});
    }
    return lamps;
}

// The stick, low between the knees: the pitch part 247 with its boot 248,
// the roll part 249 with its grip 250.
PART Stick() {
    const PART grip{
        "StickGrip", 250, {0.0f, 0.45f, 0.5f}, {Box({-0.02f, 0.43f, 0.5f}, {0.02f, 0.47f, 0.58f})},
        kGrip,       {}};
    const PART roll{
        "StickRoll", 249,   {0.0f, 0.45f, 0.25f}, {Box({-0.012f, 0.438f, 0.25f}, {0.012f, 0.462f, 0.5f})},
        kStick,      {grip}};
    const PART boot{
        "StickBoot", 248, {0.0f, 0.45f, 0.1f}, {Taper({-0.05f, 0.4f, 0.1f}, {0.05f, 0.5f, 0.18f}, 1, 1)},
        kStick,      {}};
    return Pivot("StickPitch", {"StickPitch",
                                247,
                                {0.0f, 0.45f, 0.1f},
                                {Box({-0.015f, 0.435f, 0.15f}, {0.015f, 0.465f, 0.25f})},
                                kStick,
                                {boot, Pivot("StickRoll", roll)}});
}

// The throttle lever at the pilot's left, turning about its foot.
PART Throttle() {
    return Pivot("Throttle", {"Throttle",
                              251,
                              {-0.38f, 0.4f, 0.45f},
                              {Box({-0.395f, 0.39f, 0.45f}, {-0.365f, 0.41f, 0.62f})},
                              kLever,
                              {}});
}

// The windscreen's posts and bow, the bar above the head and the sills.
PART Frame() {
    return {
        "CanopyFrame",
        -1,
        {0.0f, 0.9f, 0.8f},
        {Box({-0.44f, 0.88f, 0.78f}, {-0.4f, 0.92f, 1.25f}), Box({0.4f, 0.88f, 0.78f}, {0.44f, 0.92f, 1.25f}),
         Box({-0.44f, 0.2f, 1.3f}, {0.44f, 0.25f, 1.34f}), Box({-0.46f, -0.2f, 0.76f}, {-0.42f, 0.9f, 0.8f}),
         Box({0.42f, -0.2f, 0.76f}, {0.46f, 0.9f, 0.8f})},
        kFrame,
        {}};
}

// The fighter's layout: the four wing guns' muzzles (gun numbers 1 .. 4:
// 130 .. 133) far out and low on the wings, where their fire shows from the
// seat, and the wings where the plane model has them (the cockpit model
// shares the plane's axes): the break-up cuts them off at the type record's
// cockpit levels as it cuts the plane's.
COCKPIT_LAYOUT FighterLayout() {
    COCKPIT_LAYOUT layout;
    layout.type = "FIGHTER1";
    layout.eye = kFighterEye;
    layout.wingRoot = 0.6f, layout.halfSpan = 5.0f, layout.wingZ = -0.5f;
    layout.leading = 0.9f, layout.trailing = -0.7f;
    constexpr float kX[4] = {-1.8f, -2.4f, 1.8f, 2.4f};
    constexpr float kZ[4] = {-0.4f, -0.5f, -0.4f, -0.5f};
    for (int k = 0; k < 4; ++k) layout.muzzles.push_back({130 + k, {kX[k], 1.6f, kZ[k]}});
    return layout;
}

std::vector<PART> Muzzles(const COCKPIT_LAYOUT& layout) {
    std::vector<PART> muzzles;
    for (const COCKPIT_MUZZLE& m : layout.muzzles) {
        const VECTOR3 a = m.at;
        muzzles.push_back({"Muzzle" + std::to_string(m.id),
                           m.id,
                           a,
                           {Box({a.x - 0.01f, a.y - 0.1f, a.z - 0.01f}, {a.x + 0.01f, a.y, a.z + 0.01f})},
                           kStick,
                           {}});
    }
    return muzzles;
}

std::vector<PART> Wings(const COCKPIT_LAYOUT& l) {
    const SHAPE left = Taper({-l.halfSpan, l.trailing, l.wingZ - 0.12f},
                             {-l.wingRoot, l.leading, l.wingZ + 0.12f}, 1.0f, 1.0f);
    return {{"CockpitLeftWing", -1, {-l.wingRoot, 0.0f, l.wingZ}, {left}, kWing, {}},
            {"CockpitRightWing", -1, {l.wingRoot, 0.0f, l.wingZ}, {Mirror(left)}, kWing, {}}};
}

// The part and its children moved by the offset.
void Move(PART& part, const VECTOR3& by) {
    const auto move = [&by](VECTOR3& p) { p = {p.x + by.x, p.y + by.y, p.z + by.z}; };
    move(part.origin);
    for (SHAPE& shape : part.shapes)
        for (VECTOR3& p : shape) move(p);
    for (SKIN& skin : part.skins)
        for (VECTOR3& p : skin.points) move(p);
    for (PART& child : part.children) Move(child, by);
}

PART Model(bool detailed, const COCKPIT_LAYOUT& layout) {
    PART panel{"Panel",
               -1,
               {0.0f, 0.875f, 0.5f},
               {Box({-0.5f, kPanelFace, 0.25f}, {0.5f, 0.9f, 0.78f})},
               kPanel,
               Dials(detailed)};
    for (PART& lamp : GearLamps()) panel.children.push_back(lamp);
    // The panel, stick, levers and frame stand before this type's eye where
    // they stand before the fighter's.
    const VECTOR3 shift{layout.eye.x - kFighterEye.x, layout.eye.y - kFighterEye.y,
                        layout.eye.z - kFighterEye.z};
    PART cockpit{"Cockpit", -1, {0, 0, 0}, {}, kPanel, {panel, Stick(), Throttle()}};
    for (PART& part : cockpit.children) Move(part, shift);
    for (PART& muzzle : Muzzles(layout)) cockpit.children.push_back(muzzle);
    for (PART& wing : Wings(layout)) cockpit.children.push_back(wing);
    if (detailed) {
        cockpit.children.push_back(Frame());
        Move(cockpit.children.back(), shift);
    }
    return cockpit;
}

constexpr char kRoot[] = "Scene Root Scale";

void WriteModel(const std::string& folder, const std::string& name, bool detailed,
                const COCKPIT_LAYOUT& layout) {
    OBJECT_FILE file(VFS::FromWin32Path((folder + "/PLANES/CBN/" + name).c_str()).c_str());
    PART model = Model(detailed, layout);
    std::vector<CORPUS_NODE> parts;
    for (const PART& part : model.children) parts.push_back(WritePart(file, part, {0, 0, 0}));
    file.Dummy(kRoot).Corpus(10, SCENE_WRITER::Node(kRoot, std::move(parts)), OBJECT::RootName().c_str());
}

}  // namespace

bool WriteCockpitModels(const std::string& folder, std::string* message) {
    return WriteCockpitModels(folder, FighterLayout(), message);
}

bool WriteCockpitModels(const std::string& folder, const COCKPIT_LAYOUT& layout, std::string* message) {
    try {
        std::filesystem::create_directories(std::filesystem::path(folder) / "PLANES" / "CBN");
        WriteModel(folder, layout.type + "_CBN", true, layout);
        WriteModel(folder, layout.type + "_CBNS", false, layout);
        VFS::FlushFolderCaches();
    } catch (const std::exception& error) {
        *message = layout.type + "'s cockpit models: " + error.what();
        return false;
    }
    return true;
}

}  // namespace VEXDATA
