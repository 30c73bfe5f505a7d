#pragma once

// Writer of the road vehicles' type files "AIUNITS\<name>.cri": a 68-byte
// head (texts as string-table ids), the 24-byte engine block of a
// self-propelled type, then the gun description (the 76-byte gun
// parameters, sound, mount point, starting angles, ammunition, node texts,
// barrel count) and 8 bytes a barrel. And its text source
// "<name>.cri.txt": one "key numbers" line a field, '#' starting a note.

#include <cstdint>
#include <string>
#include <vector>

namespace GAMEDATA {

struct CAR_GUN_FILE {
    // The gun parameter record, in its order.
    float inverseMuzzleSpeed = 0.00125f;
    float pitchRate = 0.0008f, yawRate = 0.0012f;     // radians a millisecond
    float pitchLimitA[2] = {0.9961947f, 0.0871557f};  // sine, cosine: up to 85 degrees
    float pitchLimitB[2] = {-0.0871557f, 0.9961947f};
    float yawLimitA[2] = {1.0f, 0.0f};
    float yawLimitB[2] = {-1.0f, 0.0f};
    float minRange = 10, maxRange = 1200, penetration = 15, barrelLength = 2, roundSpacing = 60;
    std::int32_t fireInterval = 150;
    float dispersion = 0.002f, minFuseRange = 200;
    std::int32_t soundNumber = 0;
    float mount[3] = {0, 0, 0};
    float startYaw = 0, startPitch = 0;
    std::uint8_t ammunition[28] = {};
    std::int32_t flashText = 0, fireNodeText = 0, raiseNodeText = 0, turnNodeText = 0;
    std::vector<float> barrels;  // right, up offsets in pairs
};

struct CAR_TYPE_FILE {
    std::int32_t nameText = 0, modelText = 0, collisionText = 0, wreckText = 0, wreckCollisionText = 0;
    std::int32_t gunCount = 0;  // 0 to 3
    bool engine = true;         // a road car; without, a trailer
    std::int32_t objectNumber = 0;
    float armour = 0;
    std::int32_t cost = 0, hitPoints = 100;
    float frontLength = 2, rearLength = 2, aimHeight = 1;
    float reverseSpeed = 3, forwardSpeed = 15;  // metres a second
    CAR_GUN_FILE gun;
};

inline constexpr int kCarTypeHeadBytes = 68;
inline constexpr int kCarEngineBytes = 24;
inline constexpr int kCarGunBytes = 152;

std::string WriteCarType(const CAR_TYPE_FILE& type);

// False, with the line's reason, for an unknown key or numbers that do not
// fit their field.
bool ReadCarTypeSource(const std::string& text, CAR_TYPE_FILE* type, std::string* error);

}  // namespace GAMEDATA
