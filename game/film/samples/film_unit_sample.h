#pragma once

// What the film writer records of a tank, soldier or road car: plain values
// the units fill in, so the film needs nothing of the units themselves, and
// the three kinds recorded by one scheme with their own opcodes.

#include <array>
#include <cstdint>

namespace FILM {

enum class UNIT_KIND : int { TANK = 0, SOLDIER = 1, ROAD_CAR = 2 };
inline constexpr int kUnitKinds = 3;
// Film numbers 0-254 per kind.
inline constexpr int kUnitNumbers = 255;

struct UNIT_SAMPLE {
    int typeId = 0;  // the id of the unit's definition, 0-255
    bool objectFlag = false;
    int camp = 0;  // 0-15
    // Distance per 20 ms step.
    float speed = 0.0f;
    std::array<float, 3> position{};
    std::array<float, 3> forward{1.0f, 0.0f, 0.0f};
    // The game's frame time, ms.
    std::int32_t frameTime = 0;
};

// The opcodes of one kind by role.
struct UNIT_OPCODES {
    std::uint8_t birth, turnStart, delta8, delta16, turnEnd, speed, periodic;
    std::int32_t period;  // ms between periodic poses while not turning
};
inline constexpr std::array<UNIT_OPCODES, kUnitKinds> kUnitOpcodes{{
    {65, 66, 67, 68, 69, 70, 181, 15000},
    {156, 157, 158, 159, 160, 161, 179, 30000},
    {184, 187, 188, 189, 190, 191, 186, 30000},
}};
inline const UNIT_OPCODES& UnitOpcodes(UNIT_KIND kind) {
    return kUnitOpcodes[static_cast<int>(kind)];
}

}  // namespace FILM
