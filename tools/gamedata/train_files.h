#pragma once

// Writers of the trains' data files. A van type "AIUNITS\<name>.vni": an
// 84-byte head (texts as string-table ids, cargo kind and capacity, object
// number, armour, cost, hit points, the side of a locomotive or -1 for a
// wagon, aim height, front and rear lengths, a locomotive's top speed,
// acceleration and its inverse, the gun count) and 148-byte gun records
// (gun parameters, mount point, starting yaw and pitch, ammunition). Its
// text source "AIUNITS\<name>.vni.txt" holds one "key value..." a line ('#'
// starts a comment), each "[gun]" opening a gun; an unknown key or a bad
// value is refused with its line number.

#include <cstdint>
#include <string>
#include <vector>

namespace GAMEDATA {

struct VAN_GUN_FILE {
    float elevationRate = 0.8f, traverseRate = 0.8f;  // rad/s
    float fireRange = 1200;
    float mount[3] = {0, 0, 2};
    float startYaw = 0, startPitch = 0.5f;
    std::uint8_t ammunition[28] = {};
};

struct VAN_TYPE_FILE {
    std::int32_t nameText = 0, modelText = 0, collisionText = 0, wreckText = 0;
    std::int32_t cargoKind = 0;
    std::int32_t objectNumber = 0;
    float armour = 0;
    std::int32_t capacity = 0;
    std::int32_t cost = 0;
    std::int32_t hitPoints = 100;
    std::int32_t side = -1;  // a wagon
    float aimHeight = 2;
    float frontLength = 5, rearLength = 5;
    float maxSpeed = 0, acceleration = 0;  // a locomotive's, per second
    std::vector<VAN_GUN_FILE> guns;
};

inline constexpr int kVanTypeHeadBytes = 84;
inline constexpr int kVanGunRecordBytes = 148;

// The file's bytes: 84 + 148 x the guns given; the inverse acceleration is
// written from the acceleration (0 for none).
std::string WriteVanType(const VAN_TYPE_FILE& type);

bool ReadVanTypeSource(const std::string& text, VAN_TYPE_FILE* type, std::string* error);

}  // namespace GAMEDATA
