#pragma once

// A soldier type's definition file "AIUNITS\*.sdi", read in place: texts as
// string-table ids, the type number, armour, value, hit points, default
// side (-1 keeps the type out of the server's tables), forward speed and
// turn rate, the gun's parameters (72 bytes at 48: the gun record without
// its minimum fuse range, which is 0 for soldiers), the gun's sound and
// position and the muzzle fire's model and nodes. A file shorter than 152
// bytes or of a side outside -1..4 is refused.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "ai/guns/gun_base.h"
#include "core/maths/vector.h"

namespace AI {

class SOLDIER_TYPE_RECORD {
public:
    static constexpr std::size_t kBytes = 152;
    static constexpr std::size_t kGunParamsAt = 48;
    static constexpr std::size_t kGunParamsBytes = 72;
    static constexpr int kSides = 5;  // United States, Great Britain, Soviet Union, Germany, Japan

    // False, with the reason in error, for a file too short or of a side
    // outside -1..4. The record keeps its own copy of the bytes: a type may
    // outlive the archive it was read from.
    bool Read(const std::uint8_t* data, std::size_t size, std::string* error);

    std::int32_t NameText() const { return Int(0); }
    std::int32_t ModelText() const { return Int(4); }
    std::int32_t ModelObjectText() const { return Int(8); }
    std::int32_t TypeNumber() const { return Int(20); }
    std::int32_t Armour() const { return Int(24); }
    std::int32_t Value() const { return Int(28); }
    std::int32_t HitPoints() const { return Int(32); }
    std::int32_t DefaultSide() const { return Int(36); }
    // Metres a second at full throttle (backwards a quarter of it).
    float ForwardSpeed() const { return Float(40); }
    // Radians a second at full steering.
    float TurnRate() const { return Float(44); }
    // The gun's parameters, read once by Read.
    const GUN_PARAMS& GunParams() const { return gun_; }
    std::int32_t GunSound() const { return Int(124); }
    VECTOR3 GunPosition() const { return VECTOR3{Float(128), Float(132), Float(136)}; }
    std::int32_t MuzzleFireModel() const { return Int(144); }
    std::int32_t MuzzleFireNodes() const { return Int(148); }
    const std::uint8_t* Data() const { return read_ ? bytes_.data() : nullptr; }

private:
    std::int32_t Int(std::size_t at) const;
    float Float(std::size_t at) const;
    std::array<std::uint8_t, kBytes> bytes_{};
    bool read_ = false;
    GUN_PARAMS gun_;
};

// The gun record's first 72 bytes (its fields in order up to the
// dispersion); the minimum fuse range 0.
GUN_PARAMS SoldierGunParams(const std::uint8_t* bytes);

}  // namespace AI
