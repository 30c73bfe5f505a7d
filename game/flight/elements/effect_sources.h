#pragma once

// The fire and smoke sources of the flight model: bits of its state flags,
// each with its body-frame point in effectPositions, which the plane shows.

#include <cstdint>

namespace FLIGHT {

constexpr std::uint32_t kFuselageFire = 0x100;
constexpr std::uint32_t kLeftFire1 = 0x200;
constexpr std::uint32_t kLeftFire2 = 0x400;
constexpr std::uint32_t kRightFire1 = 0x800;
constexpr std::uint32_t kRightFire2 = 0x1000;
constexpr std::uint32_t kFuselageLeak = 0x2000;
constexpr std::uint32_t kLeftLeak = 0x4000;
constexpr std::uint32_t kRightLeak = 0x8000;

// The index of a source's point in effectPositions: the left fires, the
// right fires, the left and right leaks, then the fuselage fire and leak.
inline int EffectIndex(std::uint32_t bit) {
    switch (bit) {
        case kLeftFire1:
            return 0;
        case kLeftFire2:
            return 1;
        case kRightFire1:
            return 2;
        case kRightFire2:
            return 3;
        case kLeftLeak:
            return 4;
        case kRightLeak:
            return 5;
        case kFuselageLeak:
            return 7;
        default:
            return 6;
    }
}

}  // namespace FLIGHT
