#pragma once

// What travels of soldiers between the server, the owner and the copies:
// the 24-byte state record (coarse position, facing, flags, throttle and
// steering bytes, hit points, speed, turn rate, gun direction), the 4-byte
// creation record (side and kind, type number, legion group) and the
// server's reinforcement message (side, the dispatch key, 7-byte packed
// points). Packing clamps each field to its range, never wrapping it;
// reading refuses a record of the wrong size, a side above 4 or a facing
// that is no direction, and clamps what it takes.

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/maths/vector.h"

namespace AI {

struct SOLDIER_STATE {
    VECTOR3 position{0, 0, 0};
    VECTOR3 forward{0, 1, 0};
    bool leader = false;
    bool gunBit0 = false;  // the gun's state bit 0
    bool firing = false;   // the gun's state bit 6
    float throttle = 0, steering = 0;
    int hitPoints = 0;
    float speed = 0, turnRate = 0;
    VECTOR3 gunDirection{0, 1, 0};
};

inline constexpr std::size_t kSoldierStateBytes = 24;
inline constexpr std::size_t kSoldierCreateBytes = 4;
inline constexpr int kSoldierRecordKind = 7;
inline constexpr float kSoldierSpeedScale = 32760.0f;
inline constexpr float kSoldierTurnScale = 3276.0f;
inline constexpr float kSoldierGunScale = 18770.09765625f;

std::array<std::uint8_t, kSoldierStateBytes> PackSoldierState(const SOLDIER_STATE& state);
// False for a record of another size or a facing that unpacks to no direction.
bool UnpackSoldierState(const std::uint8_t* bytes, std::size_t size, SOLDIER_STATE* state);

struct SOLDIER_CREATION {
    int side = 0;
    int typeNumber = 0;
    int group = -1;  // the owner's legion group number, -1 for none
};
std::array<std::uint8_t, kSoldierCreateBytes> PackSoldierCreation(const SOLDIER_CREATION& creation);
// False for a record of another size, another kind or a side above 4.
bool UnpackSoldierCreation(const std::uint8_t* bytes, std::size_t size, SOLDIER_CREATION* creation);

struct SOLDIER_REINFORCEMENT {
    int side = 0;
    int value1 = -1, value2 = -1;  // the dispatch key
    std::vector<VECTOR3> points;
};
// The server's message: side byte, value1 byte, value2 16-bit, then 7-byte
// coarse positions. False when the bytes after the head are not whole points.
bool ReadSoldierReinforcement(const std::uint8_t* bytes, std::size_t size, SOLDIER_REINFORCEMENT* out);
std::vector<std::uint8_t> WriteSoldierReinforcement(const SOLDIER_REINFORCEMENT& message);

}  // namespace AI
