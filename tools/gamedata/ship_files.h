#pragma once

// Writers of the ship types' data files, all little-endian: the 56-byte
// type record "AIUNITS\<name>.spd" (texts as string-table ids), the hull
// record (60-byte header, gun groups of a 184-byte header, cannon groups of
// a 160-byte header, each followed by its 32-byte mount records, then an
// optional floating-airfield block), the 44-byte damage-box parameters, the
// 76-byte sections description and the wake parameters; and their text
// sources "AIUNITS\<file>.txt" (one "key value..." a line, '#' a comment,
// "[gun]" and "[cannon]" open a group of the hull, "mount" lines add its
// mounts, "airfield" the block's bytes as numbers), refused with the line
// number for an unknown key or a malformed value.

#include <cstdint>
#include <string>
#include <vector>

namespace GAMEDATA {

struct SHIP_TYPE_FILE {
    std::int32_t nameText = 0, netTypeCode = 0, hullText = 0, boxText = 0, sectionsText = 0;
    std::uint32_t radarFactor = 0;
    float armour = 0;
    std::int32_t country = 0, cost = 0;
    std::int32_t resources[2] = {};
    std::int32_t capacity[3] = {};
};

struct SHIP_MOUNT_FILE {
    float position[3] = {};
    float yaw = 0, pitch = 0;
    float limitA = -0.1f, limitB = 1.4f;
    std::int32_t number = 0;
};

// A 28-byte round record.
struct SHIP_ROUND_FILE {
    std::int32_t shooterType = 0, flags = 0;
    float charge = 0, muzzleSpeed = 800, fuseDistance = 0, sizeA = 0.1f, sizeB = 1.6f;
};

struct SHIP_GUN_GROUP_FILE {
    bool cannon = false;
    float heightTerm = 0, range = 1000;
    SHIP_ROUND_FILE round, tracer;
    float elevation = 0;
    std::int32_t flashModelText = 0, flashPatternText = 0, barrelPatternText = 0, turretPatternText = 0;
    std::int32_t soundParameter = 0;
    std::int32_t tracerInterval = 0;  // guns
    std::int32_t barrels = 1;         // cannons, at most 4
    float barrelOffsets[4] = {};      // cannons
    float twinSpacing = 0;            // guns
    std::vector<SHIP_MOUNT_FILE> mounts;
    // The mount count written; -1: that of the mounts given.
    std::int32_t countWritten = -1;
};

struct SHIP_HULL_FILE {
    std::int32_t modelText = 0, shadowText = 0, collisionText = 0, wakeText = 0;
    float maxSpeed = 10, asternSpeed = 3, maxTurnRate = 0.1f, turnAcceleration = 0.05f, acceleration = 0.5f,
          turnRateFactor = 0.01f;
    std::vector<SHIP_GUN_GROUP_FILE> groups;  // guns and cannons, written guns first
    std::vector<std::uint8_t> airfield;       // empty: none
};

struct SHIP_BOX_FILE {
    std::int32_t scaleChance = 0;
    float scaleLow = 1, scaleHigh = 1;
    std::int32_t strength = 1000, threshold = 50, repairPerTick = 10;
    std::int32_t limits[5] = {20, 40, 60, 80, 95};
};

struct SHIP_SECTIONS_FILE {
    std::int32_t slices = 4, layers = 3, watertightLayers = 1;
    float length = 100, height = 12, topHalfWidth = 6, keelHalfWidth = 4, mass = 2.0e6f, draught = 4;
    float capsizeLimit = 0.3f, weakRadius = 5, weakTrigger = 1000, linkStrength = 2000, breakStrength = 5000;
    float minHitPower = 50, holeDivisor = 1000, pumpRate = 0.05f;
    std::int32_t smallHoleRepairMs = 60000, largeHoleCloseMs = 300000;
};

// The wake: width, life and fade (ms), stern offset, spread (half widths
// over a point's life at the reference speed), reference speed (km/h);
// stored as the 28-byte record with an unused word after the width.
struct SHIP_WAKE_FILE {
    float width = 6.0f;
    std::int32_t life = 30000, fade = 30000;
    float sternOffset = 50.0f, spread = 3.0f, referenceSpeed = 20.0f;
};

std::string WriteShipType(const SHIP_TYPE_FILE& type);
std::string WriteShipHull(const SHIP_HULL_FILE& hull);
std::string WriteShipBoxes(const SHIP_BOX_FILE& boxes);
std::string WriteShipSections(const SHIP_SECTIONS_FILE& sections);
std::string WriteShipWake(const SHIP_WAKE_FILE& wake);

// Whether a source name is a ship file's ("*.spd.txt", "*.hul.txt",
// "*.box.txt", "*.sec.txt", "*.wak.txt").
bool IsShipSource(const std::string& name);
// The stored file's name and bytes of a ship source.
bool PrepareShipSource(const std::string& name, const std::string& text, std::string* storedName,
                       std::string* stored, std::string* error);

}  // namespace GAMEDATA
