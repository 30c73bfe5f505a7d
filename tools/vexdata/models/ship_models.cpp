#include "ship_models.h"

#include <cmath>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <system_error>
#include <vector>

#include "core/text/path.h"
#include "model_parts.h"
#include "scene/objects/scene_object.h"
#include "vfs/vfs.h"

namespace VEXDATA {

namespace {

constexpr COLOR kHullGrey{112, 118, 124};
constexpr COLOR kDarkGrey{78, 82, 88};
constexpr COLOR kBelowWater{120, 40, 34};
constexpr COLOR kBlackHull{40, 42, 46};
constexpr COLOR kDeck{130, 112, 84};
constexpr COLOR kWhite{210, 210, 204};
constexpr COLOR kSteel{60, 62, 66};

// A length of hull from y0 to y1 between the heights z0 and z1, its half
// widths at the back and the front end, each at the bottom and the top.
SHAPE HullBlock(float y0, float y1, float z0, float z1, float backLow, float backHigh, float frontLow,
                float frontHigh) {
    SHAPE shape{};
    for (int i = 0; i < 8; ++i) {
        const bool front = (i & 2) != 0, high = (i & 4) != 0;
        const float half = front ? (high ? frontHigh : frontLow) : (high ? backHigh : backLow);
        shape[static_cast<std::size_t>(i)] = {(i & 1) != 0 ? half : -half, front ? y1 : y0, high ? z1 : z0};
    }
    return shape;
}

struct HULL {
    float length, deck, draught, top, keel;  // the deck's height above the waterline
};

// The hull in two colours split at the waterline: a square stern, the
// middle body and a bow drawn in to a stem over its last fifth; the bottom
// narrows to the keel's half width.
std::vector<PART> Hull(const HULL& h, const COLOR& side) {
    const float stern = -h.length / 2.0f, bowStart = h.length * 0.3f, stem = h.length / 2.0f;
    // The half width at the waterline between keel and top.
    const float water = h.keel + (h.top - h.keel) * h.draught / (h.draught + h.deck);
    const std::vector<SHAPE> below{
        HullBlock(stern, bowStart, -h.draught, 0.0f, h.keel * 0.8f, water, h.keel, water),
        HullBlock(bowStart, stem - 2.0f, -h.draught, 0.0f, h.keel, water, 0.1f, 0.2f)};
    const std::vector<SHAPE> above{HullBlock(stern, bowStart, 0.0f, h.deck, water, h.top, water, h.top),
                                   HullBlock(bowStart, stem, 0.0f, h.deck, water, h.top, 0.2f, 0.3f)};
    return {PART{"HullBelow", -1, {0, 0, 0}, below, kBelowWater, {}},
            PART{"Hull", -1, {0, 0, 0}, above, side, {}}};
}

// A point of a mount's frame (a across, b along the line of fire, c up)
// in model axes, the mount at p turned by yaw (0 fires ahead, pi/2 to the
// right).
VECTOR3 AtMount(const VECTOR3& p, float yaw, float a, float b, float c) {
    const float s = std::sin(yaw), k = std::cos(yaw);
    return {p.x + a * k + b * s, p.y - a * s + b * k, p.z + c};
}

// A box of the mount's frame, its corners turned with the mount.
SHAPE MountBox(const VECTOR3& p, float yaw, VECTOR3 lo, VECTOR3 hi) {
    SHAPE shape = Box(lo, hi);
    for (VECTOR3& corner : shape) corner = AtMount(p, yaw, corner.x, corner.y, corner.z);
    return shape;
}

struct MOUNT {
    const char* prefix;  // "aa" or "gun"
    int number;
    VECTOR3 at;
    float yaw;
};

std::string NodeName(const MOUNT& m, const char* what) {
    char name[32];
    std::snprintf(name, sizeof name, "%s%02d_%s", m.prefix, m.number, what);
    return name;
}

// A mount: the turret turning about z at the mount's point, the barrels
// (two, their spacing across) raised from trunnions, the muzzle point at
// their ends. A cannon turret is a closed house standing from the mount
// point below the deck, an anti-aircraft mount a low shield.
PART Mount(const MOUNT& m, bool cannon) {
    const float spacing = cannon ? 0.8f : 0.3f, length = cannon ? 6.0f : 3.0f;
    const float radius = cannon ? 0.12f : 0.06f, trunnion = cannon ? 3.6f : 0.9f;
    const VECTOR3 pivot = AtMount(m.at, m.yaw, 0.0f, cannon ? 1.2f : 0.2f, trunnion);
    std::vector<SHAPE> barrels;
    for (float across : {-spacing, spacing})
        barrels.push_back(
            MountBox(pivot, m.yaw, {across - radius, 0.0f, -radius}, {across + radius, length, radius}));
    const VECTOR3 muzzle = AtMount(pivot, m.yaw, 0.0f, length, 0.0f);
    PART flash{NodeName(m, "flash"),
               -1,
               muzzle,
               {MountBox(muzzle, m.yaw, {-0.05f, 0.0f, -0.05f}, {0.05f, 0.1f, 0.05f})},
               kSteel,
               {}};
    PART barrel{NodeName(m, "barrel"), -1, pivot, barrels, kSteel, {flash}};
    const std::vector<SHAPE> house =
        cannon ? std::vector<SHAPE>{MountBox(m.at, m.yaw, {-2.0f, -2.5f, 0.0f}, {2.0f, 2.0f, 4.4f})}
               : std::vector<SHAPE>{MountBox(m.at, m.yaw, {-1.0f, -0.8f, 0.0f}, {1.0f, 0.6f, 0.5f}),
                                    MountBox(m.at, m.yaw, {-0.9f, 0.6f, 0.0f}, {0.9f, 0.7f, 1.1f})};
    return {NodeName(m, "turret"), -1, m.at, house, kDarkGrey, {barrel}};
}

PART Cargo1() {
    std::vector<PART> parts = Hull({120.0f, 7.0f, 7.0f, 8.0f, 6.0f}, kBlackHull);
    // The bridge house aft, its funnel, the holds' hatches and the masts.
    parts.push_back(
        {"Superstructure",
         -1,
         {0, 0, 0},
         {Box({-7.0f, -48.0f, 7.0f}, {7.0f, -32.0f, 14.0f}),
          Box({-5.0f, -44.0f, 14.0f}, {5.0f, -36.0f, 17.0f}),
          Box({-4.0f, -26.0f, 7.0f}, {4.0f, -14.0f, 8.2f}), Box({-4.0f, 0.0f, 7.0f}, {4.0f, 12.0f, 8.2f}),
          Box({-4.0f, 24.0f, 7.0f}, {4.0f, 36.0f, 8.2f})},
         kWhite,
         {}});
    parts.push_back(
        {"Masts",
         -1,
         {0, 0, 0},
         {Box({-1.6f, -52.0f, 14.0f}, {1.6f, -48.5f, 22.0f}), Box({-0.3f, -7.0f, 7.0f}, {0.3f, -6.4f, 24.0f}),
          Box({-0.3f, 18.0f, 7.0f}, {0.3f, 18.6f, 24.0f})},
         kSteel,
         {}});
    return {"Cargo1", -1, {0, 0, 0}, {}, kBlackHull, parts};
}

PART Destroyer() {
    std::vector<PART> parts = Hull({110.0f, 6.0f, 4.0f, 5.5f, 4.0f}, kHullGrey);
    // The bridge forward of the funnels, the two funnels, the mast and the
    // after deckhouse.
    parts.push_back(
        {"Superstructure",
         -1,
         {0, 0, 0},
         {Box({-3.5f, 12.0f, 6.0f}, {3.5f, 22.0f, 11.0f}), Box({-2.5f, 14.0f, 11.0f}, {2.5f, 20.0f, 13.5f}),
          Box({-1.8f, 2.0f, 6.0f}, {1.8f, 7.0f, 14.0f}), Box({-1.8f, -10.0f, 6.0f}, {1.8f, -5.0f, 13.5f}),
          Box({-3.0f, -24.0f, 6.0f}, {3.0f, -16.0f, 9.0f})},
         kHullGrey,
         {}});
    parts.push_back({"Mast", -1, {0, 0, 0}, {Box({-0.3f, 10.0f, 11.0f}, {0.3f, 10.6f, 24.0f})}, kSteel, {}});
    parts.push_back(Mount({"aa", 1, {0.0f, 25.0f, 6.0f}, 0.0f}, false));
    parts.push_back(Mount({"aa", 2, {0.0f, -30.0f, 6.0f}, 3.1416f}, false));
    parts.push_back(Mount({"gun", 1, {0.0f, 35.0f, 4.0f}, 0.0f}, true));
    parts.push_back(Mount({"gun", 2, {0.0f, -40.0f, 4.0f}, 3.1416f}, true));
    return {"Destroyer", -1, {0, 0, 0}, {}, kHullGrey, parts};
}

PART Carrier() {
    std::vector<PART> parts = Hull({150.0f, 14.0f, 6.0f, 12.0f, 8.0f}, kHullGrey);
    // The flight deck over the whole length, wider than the hull, and the
    // island on the starboard side with its funnel.
    parts.push_back(
        {"FlightDeck", -1, {0, 0, 0}, {Box({-14.0f, -78.0f, 14.0f}, {14.0f, 72.0f, 15.0f})}, kDeck, {}});
    parts.push_back({"Island",
                     -1,
                     {0, 0, 0},
                     {Box({14.0f, -10.0f, 15.0f}, {17.0f, 14.0f, 23.0f}),
                      Box({14.5f, -6.0f, 23.0f}, {16.5f, 2.0f, 28.0f})},
                     kHullGrey,
                     {}});
    parts.push_back({"Mast", -1, {0, 0, 0}, {Box({15.2f, 6.0f, 23.0f}, {15.8f, 6.6f, 34.0f})}, kSteel, {}});
    parts.push_back(Mount({"aa", 1, {12.0f, 40.0f, 14.0f}, 1.5708f}, false));
    parts.push_back(Mount({"aa", 2, {-12.0f, -40.0f, 14.0f}, -1.5708f}, false));
    return {"Carrier", -1, {0, 0, 0}, {}, kHullGrey, parts};
}

}  // namespace

bool WriteShipModels(const std::string& folder, std::string* message) {
    try {
        WriteModel(folder, kShipModels[0], Cargo1());
        WriteModel(folder, kShipModels[1], Destroyer());
        WriteModel(folder, kShipModels[2], Carrier());
        VFS::FlushFolderCaches();
    } catch (const std::exception& error) {
        *message = std::string("the ships' models: ") + error.what();
        return false;
    }
    return true;
}

}  // namespace VEXDATA
