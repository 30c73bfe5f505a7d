#pragma once

// A van type's definition file "AIUNITS\*.vni", read into a copy of its own: an 84-byte
// head (texts as string-table ids, cargo kind and capacity, armour, hit
// points, the side of a locomotive or -1 for a wagon, the car's lengths
// along the line, a locomotive's top speed and acceleration, the gun count at
// 80) and that many 148-byte gun records. A file shorter than its head and
// guns, or of a cargo kind outside 0..2, is refused.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace AI {

// One 148-byte gun record: the gun parameters at 0, the mount point at 84,
// the starting yaw and pitch at 96 and 100, the ammunition at 104.
class VAN_GUN_RECORD {
public:
    static constexpr std::size_t kBytes = 148;
    explicit VAN_GUN_RECORD(const std::uint8_t* bytes) : bytes_(bytes) {}
    const std::uint8_t* Bytes() const { return bytes_; }
    float ElevationRate() const { return Float(4); }
    float TraverseRate() const { return Float(8); }
    float FireRange() const { return Float(48); }
    float MountX() const { return Float(84); }
    float MountY() const { return Float(88); }
    float MountZ() const { return Float(92); }
    float StartYaw() const { return Float(96); }
    float StartPitch() const { return Float(100); }
    const std::uint8_t* Ammunition() const { return bytes_ + 104; }  // 28 bytes

private:
    float Float(std::size_t at) const;
    const std::uint8_t* bytes_;
};

class VAN_TYPE_RECORD {
public:
    static constexpr std::size_t kHeadBytes = 84;
    static constexpr int kCargoKinds = 3;

    // False, with the reason, for a file too short for its head or guns, a
    // negative gun count or a cargo kind outside 0..2.
    bool Read(const std::uint8_t* data, std::size_t size, std::string* error);

    std::int32_t NameText() const { return Int(0); }
    std::int32_t ModelText() const { return Int(4); }
    std::int32_t CollisionText() const { return Int(8); }
    std::int32_t WreckModelText() const { return Int(12); }
    int CargoKind() const { return Int(16); }
    std::int32_t ObjectNumber() const { return Int(20); }
    float Armour() const { return Float(24); }
    std::int32_t Capacity() const { return Int(36); }
    std::int32_t Cost() const { return Int(40); }
    std::int32_t HitPoints() const { return Int(44); }
    // -1 a wagon; 0..4 a locomotive of that side.
    std::int32_t Side() const { return Int(52); }
    bool IsLocomotive() const { return Side() != -1; }
    float AimHeight() const { return Float(56); }
    float FrontLength() const { return Float(60); }
    float RearLength() const { return Float(64); }
    float MaxSpeed() const { return Float(68); }
    float Acceleration() const { return Float(72); }
    float InverseAcceleration() const { return Float(76); }
    int GunCount() const { return gunCount_; }
    VAN_GUN_RECORD Gun(int i) const {
        return VAN_GUN_RECORD(bytes_.data() + kHeadBytes +
                              VAN_GUN_RECORD::kBytes * static_cast<std::size_t>(i));
    }

private:
    std::int32_t Int(std::size_t at) const;
    float Float(std::size_t at) const;
    // The record's own copy of its checked bytes: a type may outlive the
    // archive it was read from.
    std::vector<std::uint8_t> bytes_;
    int gunCount_ = 0;
};

}  // namespace AI

namespace AI {

// A van type: its name (the file's stem) and its checked record, whose bytes
// the type's source keeps.
struct VAN_TYPE {
    std::string name;
    VAN_TYPE_RECORD record;
};

}  // namespace AI
