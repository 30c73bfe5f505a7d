#pragma once

// A ship type's definition files, read in place (the bytes stay the
// caller's): the 56-byte type record "AIUNITS\*.spd", the hull record (a
// 60-byte header, the gun groups, the cannon groups, an optional floating
// airfield block), the 44-byte damage-box parameters and the 76-byte hull
// sections description. Every reader checks sizes, counts and offsets
// before anything is used and refuses, with the reason, what does not hold.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace AI {

// Little-endian fields of a record in place.
class SHIP_BYTES {
public:
    SHIP_BYTES() = default;
    explicit SHIP_BYTES(const std::uint8_t* bytes) : bytes_(bytes) {}
    const std::uint8_t* Bytes() const { return bytes_; }
    std::int32_t Int(std::size_t at) const;
    float Float(std::size_t at) const;

private:
    const std::uint8_t* bytes_ = nullptr;
};

// The type record ("*.spd").
class SHIP_TYPE_RECORD : public SHIP_BYTES {
public:
    static constexpr std::size_t kBytes = 56;
    bool Read(const std::uint8_t* data, std::size_t size, std::string* error);

    std::int32_t NameText() const { return Int(0); }
    std::int32_t NetTypeCode() const { return Int(4); }
    std::int32_t HullText() const { return Int(8); }
    std::int32_t BoxText() const { return Int(12); }
    std::int32_t SectionsText() const { return Int(16); }
    std::uint32_t RadarFactor() const { return static_cast<std::uint32_t>(Int(20)); }
    float Armour() const { return Float(24); }
    std::int32_t Country() const { return Int(28); }
    std::int32_t Cost() const { return Int(32); }
    std::int32_t Resource(int n) const { return Int(36 + 4 * static_cast<std::size_t>(n & 1)); }
    std::int32_t Capacity(int kind) const { return Int(44 + 4 * static_cast<std::size_t>(kind)); }
};

// A mount record (32 bytes) of a gun or cannon group.
class SHIP_MOUNT : public SHIP_BYTES {
public:
    static constexpr std::size_t kBytes = 32;
    using SHIP_BYTES::SHIP_BYTES;
    float X() const { return Float(0); }
    float Y() const { return Float(4); }
    float Z() const { return Float(8); }
    float Yaw() const { return Float(12); }
    float Pitch() const { return Float(16); }
    float LimitA() const { return Float(20); }
    float LimitB() const { return Float(24); }
    std::int32_t Number() const { return Int(28); }
};

// A gun group (184-byte header) or cannon group (160-byte header) and its mounts.
class SHIP_GUN_GROUP : public SHIP_BYTES {
public:
    static constexpr std::size_t kGunHeader = 184;
    static constexpr std::size_t kCannonHeader = 160;
    static constexpr int kMaxBarrels = 4;

    SHIP_GUN_GROUP(const std::uint8_t* bytes, bool cannon) : SHIP_BYTES(bytes), cannon_(cannon) {}
    bool IsCannon() const { return cannon_; }
    std::size_t HeaderBytes() const { return cannon_ ? kCannonHeader : kGunHeader; }
    std::size_t Bytes() const {
        return HeaderBytes() + SHIP_MOUNT::kBytes * static_cast<std::size_t>(MountCount());
    }

    float HeightTerm() const { return Float(44); }
    float Range() const { return Float(48); }
    const std::uint8_t* RoundRecord() const { return SHIP_BYTES::Bytes() + 76; }  // 28 bytes
    float Elevation() const { return Float(96); }
    const std::uint8_t* TracerRecord() const { return SHIP_BYTES::Bytes() + 104; }  // guns only
    std::int32_t FlashModelText() const { return Int(cannon_ ? 104 : 136); }
    std::int32_t FlashPatternText() const { return Int(cannon_ ? 108 : 140); }
    std::int32_t BarrelPatternText() const { return Int(cannon_ ? 112 : 144); }
    std::int32_t TurretPatternText() const { return Int(cannon_ ? 116 : 148); }
    std::int32_t SoundParameter() const { return Int(cannon_ ? 120 : 156); }
    std::int32_t TracerInterval() const { return cannon_ ? 0 : Int(160); }
    std::int32_t MountCount() const { return Int(cannon_ ? 128 : 164); }
    // Cannons: barrels fired a salvo (held to 0..4) and their lateral offsets.
    int Barrels() const;
    float BarrelOffset(int i) const { return Float(144 + 4 * static_cast<std::size_t>(i)); }
    float TwinSpacing() const { return cannon_ ? 0.0f : Float(180); }
    SHIP_MOUNT Mount(int i) const {
        return SHIP_MOUNT(SHIP_BYTES::Bytes() + HeaderBytes() +
                          SHIP_MOUNT::kBytes * static_cast<std::size_t>(i));
    }

private:
    bool cannon_;
};

// The hull record.
class SHIP_HULL_RECORD : public SHIP_BYTES {
public:
    static constexpr std::size_t kHeaderBytes = 60;
    static constexpr int kMaxGroups = 64;

    // False, with the reason, for a file shorter than its header, negative or
    // too many group counts, a group or its mounts reaching past the file, or
    // an airfield block starting past it.
    bool Read(const std::uint8_t* data, std::size_t size, std::string* error);

    std::int32_t ModelText() const { return Int(0); }
    std::int32_t ShadowText() const { return Int(4); }
    std::int32_t CollisionText() const { return Int(8); }
    std::int32_t WakeText() const { return Int(32); }
    float MaxSpeed() const { return Float(36); }
    float AsternSpeed() const { return Float(40); }
    float MaxTurnRate() const { return Float(44); }
    float TurnAcceleration() const { return Float(48); }
    float Acceleration() const { return Float(52); }
    float TurnRateFactor() const { return Float(56); }

    const std::vector<SHIP_GUN_GROUP>& GunGroups() const { return guns_; }
    const std::vector<SHIP_GUN_GROUP>& CannonGroups() const { return cannons_; }
    // The floating airfield block and its bytes (null, 0: none).
    const std::uint8_t* AirfieldBlock() const { return airfield_; }
    std::size_t AirfieldBytes() const { return airfieldBytes_; }

private:
    std::vector<SHIP_GUN_GROUP> guns_;
    std::vector<SHIP_GUN_GROUP> cannons_;
    const std::uint8_t* airfield_ = nullptr;
    std::size_t airfieldBytes_ = 0;
};

// The damage boxes' parameters (44 bytes).
class SHIP_BOX_PARAMS : public SHIP_BYTES {
public:
    static constexpr std::size_t kBytes = 44;
    // Refused when cut short or when the strength is not above 0.
    bool Read(const std::uint8_t* data, std::size_t size, std::string* error);

    std::int32_t ScaleChance() const { return Int(0); }
    float ScaleLow() const { return Float(4); }
    float ScaleHigh() const { return Float(8); }
    std::int32_t Strength() const { return Int(12); }
    std::int32_t Threshold() const { return Int(16); }
    std::int32_t RepairPerTick() const { return Int(20); }
    std::int32_t Limit(int i) const { return Int(24 + 4 * static_cast<std::size_t>(i)); }
};

// The hull sections description (76 bytes).
class SHIP_SECTIONS_DESC : public SHIP_BYTES {
public:
    static constexpr std::size_t kBytes = 76;
    static constexpr int kMaxSlices = 64;
    static constexpr int kMaxLayers = 16;
    // Refused when cut short, for S outside 1..64, L outside 2..16, a
    // length, height, mass or hole divisor not above 0, a height not above
    // the draught (each divides) or any number not finite.
    bool Read(const std::uint8_t* data, std::size_t size, std::string* error);

    std::int32_t Slices() const { return Int(0); }
    std::int32_t Layers() const { return Int(4); }
    std::int32_t WatertightLayers() const { return Int(8); }
    float Length() const { return Float(12); }
    float Height() const { return Float(16); }
    float TopHalfWidth() const { return Float(20); }
    float KeelHalfWidth() const { return Float(24); }
    float Mass() const { return Float(28); }
    float Draught() const { return Float(32); }
    float CapsizeLimit() const { return Float(36); }
    float WeakRadius() const { return Float(40); }
    float WeakTrigger() const { return Float(44); }
    float LinkStrength() const { return Float(48); }
    float BreakStrength() const { return Float(52); }
    float MinHitPower() const { return Float(56); }
    float HoleDivisor() const { return Float(60); }
    float PumpRate() const { return Float(64); }
    std::int32_t SmallHoleRepairMs() const { return Int(68); }
    std::int32_t LargeHoleCloseMs() const { return Int(72); }
};

// A 28-byte round record of a gun group (ordinary or tracer).
struct SHIP_ROUND {
    static constexpr std::size_t kBytes = 28;
    static constexpr std::int32_t kTimeFused = 0x2;
    std::int32_t shooterType = 0;
    std::int32_t flags = 0;
    float charge = 0;
    float muzzleSpeed = 0;
    float fuseDistance = 0;
    float sizeA = 0;
    float sizeB = 0;
    static SHIP_ROUND From(const std::uint8_t* bytes);
};

}  // namespace AI
