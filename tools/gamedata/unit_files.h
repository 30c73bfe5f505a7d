#pragma once

// Writers of the computer units' data files. A road or railway line
// "Trn%02i\ROADS\<name>.rdd": an 8-byte header (reserved A, kind: 0 railway,
// other road; closed; reserved B; the little-endian 32-bit point count), then
// per point a zero-ended label, the forward lane x, y, the backward lane x,
// y, the height (little-endian floats) and a 32-bit flags word (bit 0: a
// bridge from this point to the next). A tank type "AIUNITS\<name>.tki": a
// 284-byte head and 152-byte gun records, texts as string-table ids.

#include <cstdint>
#include <string>
#include <vector>

namespace GAMEDATA {

struct ROAD_FILE_POINT {
    std::string label;
    float forwardX = 0, forwardY = 0;
    float backwardX = 0, backwardY = 0;
    float height = 0;
    std::uint32_t flags = 0;
};

struct ROAD_FILE {
    std::int8_t reservedA = 0;
    std::int8_t kind = 1;  // a road
    std::uint8_t closed = 0;
    std::int8_t reservedB = 0;
    std::vector<ROAD_FILE_POINT> points;
};

// The file's bytes; the point count written is that of the points given.
std::string WriteRoadFile(const ROAD_FILE& road);

// A point whose two lanes lie halfWidth either side of (x, y) across the
// direction (dx, dy) of travel (forward lane on the right).
ROAD_FILE_POINT RoadPointAt(float x, float y, float dx, float dy, float halfWidth, float height,
                            std::uint32_t flags = 0);

// A gun record's fields the units read; the rest stays 0.
struct TANK_GUN_FILE {
    float elevationRate = 0.5f, traverseRate = 0.5f;  // rad/s
    float fireRange = 1000;
    std::int32_t targetClassMask = -1;
    std::int32_t soundNumber = 0;
    std::int32_t mountWord = 0;  // bits 0-1 kind, bits 2+ k: every (k + 1)-th tank
    float position[3] = {0, 0, 0};
    float restYaw = 0, restPitch = 0;
    std::uint8_t ammunition[28] = {};
    std::int32_t muzzleFireModel = 0, muzzleFireNodes = 0, elevationNodes = 0, traverseNodes = 0;
    std::int32_t gunNumber = 666;
};

// The gun's round in its ammunition bytes: shooter type, flags (1
// explosive, 2 time fused, 4 tracer), charge, muzzle speed (m/s), fuse
// distance (0: none) and its two sizes, each a little-endian 32-bit field.
void SetTankGunRound(TANK_GUN_FILE& gun, std::int32_t shooterType, std::int32_t flags, const float values[5]);

struct TANK_TYPE_FILE {
    std::int32_t nameText = 0, modelText = 0, modelObjectText = 0, wreckModelText = 0;
    std::int32_t typeNumber = 0;
    std::int32_t armour[7] = {};  // base, front, left, right, rear, top, bottom
    float zoneScaleX = 1, zoneScaleZ = 1;
    std::int32_t resources[2] = {};
    std::int32_t value = 0;
    std::int32_t hitPoints = 100;
    std::int32_t country = 0;
    float reverseSpeed = 0.05f;  // metres a 0.02 s step
    float forwardSpeed = 0.1f;
    float turnStep = 0.001f, speedStep = 0.002f;
    TANK_GUN_FILE turret;
    std::vector<TANK_GUN_FILE> guns;
};

inline constexpr int kTankTypeHeadBytes = 284;
inline constexpr int kTankGunRecordBytes = 152;

// The file's bytes: 284 + 152 x the guns given.
std::string WriteTankType(const TANK_TYPE_FILE& type);

// The game's two tank types (texts given as ids): a medium tank whose turret
// carries its main gun and a coaxial machine gun, with a hull machine gun;
// an anti-aircraft tank with twin cannon on its turret. The guns name the
// nodes of the models "vexdata models" draws ("Gun", "HullGun", "Muzzle",
// "HullMuzzle") and the muzzle-fire model by the game's text numbers.
TANK_TYPE_FILE MediumTankType(std::int32_t nameText, std::int32_t modelText, std::int32_t wreckText);
TANK_TYPE_FILE AntiAircraftTankType(std::int32_t nameText, std::int32_t modelText, std::int32_t wreckText);

}  // namespace GAMEDATA
