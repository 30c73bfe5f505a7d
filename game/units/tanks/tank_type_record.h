#pragma once

// A tank type's definition file "AIUNITS\*.tki", read into a copy of its own: a 284-byte
// head (texts as string-table ids, armour by zone, speeds, the turret's own
// gun record at 128, the gun count at 280) and that many 152-byte gun
// records. A file shorter than its head and guns, or a gun whose number is
// neither 0..3 nor 666, is refused.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace AI {

// One 152-byte gun record.
class TANK_GUN_RECORD {
public:
    static constexpr std::size_t kBytes = 152;
    static constexpr std::int32_t kNoGunNumber = 666;
    enum MOUNT_KIND { kTurretGun = 0, kHullGun = 1, kAaGun = 2, kAaGun2 = 3 };

    explicit TANK_GUN_RECORD(const std::uint8_t* bytes) : bytes_(bytes) {}
    const std::uint8_t* Bytes() const { return bytes_; }

    float ElevationRate() const { return Float(4); }
    float TraverseRate() const { return Float(8); }
    float FireRange() const { return Float(48); }
    std::int32_t TargetClassMask() const { return Int(52); }
    std::int32_t SoundNumber() const { return Int(76); }
    std::int32_t MountWord() const { return Int(80); }
    int MountKind() const { return MountWord() & 3; }
    // The gun is fitted to every (k + 1)-th tank of the type.
    std::uint32_t FitEvery() const { return (static_cast<std::uint32_t>(MountWord()) >> 2) + 1; }
    float PositionX() const { return Float(84); }
    float PositionY() const { return Float(88); }
    float PositionZ() const { return Float(92); }
    float RestYaw() const { return Float(96); }
    float RestPitch() const { return Float(100); }
    const std::uint8_t* Ammunition() const { return bytes_ + 104; }  // 28 bytes
    std::int32_t MuzzleFireModel() const { return Int(132); }
    std::int32_t MuzzleFireNodes() const { return Int(136); }
    std::int32_t ElevationNodes() const { return Int(140); }
    std::int32_t TraverseNodes() const { return Int(144); }
    std::int32_t GunNumber() const { return Int(148); }

private:
    std::int32_t Int(std::size_t at) const;
    float Float(std::size_t at) const;
    const std::uint8_t* bytes_;
};

// The head and guns of a checked definition file, copied.
class TANK_TYPE_RECORD {
public:
    static constexpr std::size_t kHeadBytes = 284;
    static constexpr int kArmourZones = 7;  // base, front, left, right, rear, top, bottom

    // False, with the reason in error, for a file too short for its head or
    // guns, a negative gun count or a gun number outside 0..3 and 666.
    bool Read(const std::uint8_t* data, std::size_t size, std::string* error);

    std::int32_t NameText() const { return Int(0); }
    std::int32_t ModelText() const { return Int(4); }
    std::int32_t ModelObjectText() const { return Int(8); }
    std::int32_t WreckModelText() const { return Int(12); }
    std::int32_t TypeNumber() const { return Int(16); }
    // Zone 0 base, 1 front (+y), 2 left (x <= 0), 3 right, 4 rear, 5 top, 6 bottom.
    std::int32_t Armour(int zone) const { return Int(20 + 4 * static_cast<std::size_t>(zone)); }
    float ZoneScaleX() const { return Float(72); }
    float ZoneScaleZ() const { return Float(76); }
    std::int32_t Resource(int n) const { return Int(88 + 4 * static_cast<std::size_t>(n)); }
    std::int32_t Value() const { return Int(96); }
    std::int32_t HitPoints() const { return Int(100); }
    std::int32_t Country() const { return Int(104); }
    float ReverseSpeed() const { return Float(108); }
    float ForwardSpeed() const { return Float(112); }
    float TurnStep() const { return Float(120); }
    float SpeedStep() const { return Float(124); }
    TANK_GUN_RECORD TurretGun() const { return TANK_GUN_RECORD(bytes_.data() + 128); }
    int GunCount() const { return gunCount_; }
    TANK_GUN_RECORD Gun(int i) const {
        return TANK_GUN_RECORD(bytes_.data() + kHeadBytes +
                               TANK_GUN_RECORD::kBytes * static_cast<std::size_t>(i));
    }

private:
    std::int32_t Int(std::size_t at) const;
    float Float(std::size_t at) const;
    // The record's own copy of its checked bytes: a type may outlive the
    // archive it was read from.
    std::vector<std::uint8_t> bytes_;
    int gunCount_ = 0;
};

// Whether a gun of this mount word goes on the tank built after builtSoFar
// others of its type (the 1st tank has builtSoFar 0).
bool GunFittedTo(std::int32_t mountWord, std::uint32_t builtSoFar);

// The country a requested unit name gives ("*-us" 0, "*-su" 2, "*-gb" 1,
// "*-ge" 3, "*-jp" 4), the type's default for none.
int TankCountry(const char* name, int typeDefault);

// Groups hold at most 15 tanks.
inline constexpr int kMaxGroupTanks = 15;
inline int ClampGroupCount(int count) {
    return count > kMaxGroupTanks ? kMaxGroupTanks : count;
}

// Where a group drawn from a supplier's stock starts: a place farther from
// the supplier's centre than its radius moves onto the line towards it, at
// radius + 50.
void PlaceNearSupplier(float centreX, float centreY, float radius, float& x, float& y);

// A unit type's row of the server's cost table.
std::string CostTableRow(int typeNumber, int kindCode, int value, int nameWidth, const char* name,
                         const char* sideName);
// A unit type's row of the server's object file.
std::string ObjectFileRow(int typeNumber, const char* name);

}  // namespace AI
