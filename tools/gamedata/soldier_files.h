#pragma once

// A soldier type "AIUNITS\<name>.sdi": 152 bytes, texts as string-table
// ids, the gun's parameters at 48 (72 bytes), its sound, position and
// muzzle fire at 124..151; and its text source "AIUNITS\<name>.sdi.txt",
// one "key value..." a line ('#' starts a comment), the keys those of
// GAMEDATA::SOLDIER_TYPE_FILE. An unknown key or a missing, malformed or
// out-of-range value is refused with its line number.

#include <cstdint>
#include <string>

namespace GAMEDATA {

struct SOLDIER_GUN_FILE {
    float inverseMuzzleSpeed = 0.00133f;           // seconds a metre
    float pitchRate = 0.0015f, yawRate = 0.0015f;  // radians a millisecond
    float pitchLimitA[2] = {0.8660254f, 0.5f};     // sine, cosine: 60 degrees up
    float pitchLimitB[2] = {-0.5f, 0.8660254f};    // 30 degrees down
    float yawLimitA[2] = {0.8660254f, 0.5f};       // 60 degrees right
    float yawLimitB[2] = {-0.8660254f, 0.5f};      // 60 degrees left
    float minRange = 5, maxRange = 400;
    float penetration = 10;
    float barrelLength = 1;
    float roundSpacing = 50;
    std::int32_t fireInterval = 1500;  // ms
    float dispersion = 0.004f;
};

struct SOLDIER_TYPE_FILE {
    std::int32_t nameText = 0, modelText = 0, modelObjectText = 0;
    std::int32_t typeNumber = 0;
    std::int32_t armour = 0, value = 1, hitPoints = 20;
    std::int32_t side = -1;
    float forwardSpeed = 0.9f;  // m/s
    float turnRate = 1.5f;      // rad/s
    SOLDIER_GUN_FILE gun;
    std::int32_t gunSound = 0;
    float gunPosition[3] = {0, 0, 0};
    std::int32_t muzzleFireModel = 0, muzzleFireNodes = 0;
};

inline constexpr int kSoldierTypeBytes = 152;

std::string WriteSoldierType(const SOLDIER_TYPE_FILE& type);
bool ReadSoldierTypeSource(const std::string& text, SOLDIER_TYPE_FILE* type, std::string* error);

}  // namespace GAMEDATA
