#pragma once

// A car type's definition file "AIUNITS\*.cri", read in place: a 68-byte
// head (texts as string-table ids, flags with the gun count and the engine
// block's presence, object number, armour, cost, hit points, lengths, aim
// height), the 24-byte engine block of a self-propelled type, then the one
// gun description every gun of the vehicle shares: the 76-byte gun
// parameter record, sound, mount point, starting angles, ammunition, the
// model-node texts and the barrel table of 8 bytes a barrel. A file shorter
// than its head, engine block, gun description and barrels is refused.

#include <cstddef>
#include <cstdint>
#include <string>

#include "ai/guns/gun_base.h"

namespace AI {

// The gun description shared by a vehicle's guns.
class CAR_GUN_DESCRIPTION {
public:
    static constexpr std::size_t kBytes = 152;  // before the barrel table
    static constexpr std::size_t kBarrelBytes = 8;

    explicit CAR_GUN_DESCRIPTION(const std::uint8_t* bytes = nullptr) : bytes_(bytes) {}

    // The gun parameter record at 0..75.
    GUN_PARAMS Params() const;
    std::int32_t SoundNumber() const { return Int(80); }
    VECTOR3 MountPoint() const { return VECTOR3{Float(84), Float(88), Float(92)}; }
    float StartYaw() const { return Float(96); }
    float StartPitch() const { return Float(100); }
    const std::uint8_t* Ammunition() const { return bytes_ + 104; }  // 28 bytes
    std::int32_t FlashText() const { return Int(132); }
    std::int32_t FireNodeText() const { return Int(136); }
    std::int32_t RaiseNodeText() const { return Int(140); }
    std::int32_t TurnNodeText() const { return Int(144); }
    std::int32_t BarrelCount() const { return Int(148); }
    // Barrel i's muzzle offset along the gun's right and up vectors.
    float BarrelRight(int i) const { return Float(152 + kBarrelBytes * static_cast<std::size_t>(i)); }
    float BarrelUp(int i) const { return Float(156 + kBarrelBytes * static_cast<std::size_t>(i)); }

private:
    std::int32_t Int(std::size_t at) const;
    float Float(std::size_t at) const;
    const std::uint8_t* bytes_;
};

class CAR_TYPE_RECORD {
public:
    static constexpr std::size_t kHeadBytes = 68;
    static constexpr std::size_t kEngineBytes = 24;
    static constexpr std::uint32_t kEngineFlag = 0x4;
    static constexpr int kMaxBarrels = 1 << 16;

    // False, with the reason in error, for a file shorter than its fields
    // or a barrel count below 0 or beyond what any gun carries.
    bool Read(const std::uint8_t* data, std::size_t size, std::string* error);
    const std::uint8_t* Bytes() const { return data_; }
    std::size_t Size() const { return size_; }

    std::int32_t NameText() const { return Int(0); }
    std::int32_t ModelText() const { return Int(4); }
    std::int32_t CollisionText() const { return Int(8); }
    std::int32_t WreckModelText() const { return Int(12); }
    std::int32_t WreckCollisionText() const { return Int(16); }
    std::uint32_t Flags() const { return static_cast<std::uint32_t>(Int(20)); }
    int GunCount() const { return static_cast<int>(Flags() & 3u); }
    bool HasEngine() const { return (Flags() & kEngineFlag) != 0; }
    std::int32_t ObjectNumber() const { return Int(24); }
    float Armour() const { return Float(28); }
    std::int32_t Cost() const { return Int(44); }
    std::int32_t HitPoints() const { return Int(48); }
    float FrontLength() const { return Float(52); }
    float RearLength() const { return Float(56); }
    float AimHeight() const { return Float(60); }
    // Units a second; 0 for a trailer.
    float MaxReverseSpeed() const { return HasEngine() ? Float(kHeadBytes + 8) : 0.0f; }
    float MaxForwardSpeed() const { return HasEngine() ? Float(kHeadBytes + 12) : 0.0f; }
    CAR_GUN_DESCRIPTION Gun() const { return CAR_GUN_DESCRIPTION(data_ + GunOffset()); }
    std::size_t GunOffset() const { return HasEngine() ? kHeadBytes + kEngineBytes : kHeadBytes; }

private:
    std::int32_t Int(std::size_t at) const;
    float Float(std::size_t at) const;
    const std::uint8_t* data_ = nullptr;
    std::size_t size_ = 0;
};

}  // namespace AI
