#pragma once

// The player plane status report (message 39): a 224-byte record of the
// plane's packed realism options, its quantised flight and engine values,
// up to eight guns, its bomb, rocket and torpedo loads from the weapon
// tables and its packed load words. The plane's side fills the input with
// the flight model's quantities; the record's offsets and scales are fixed
// here.

#include <array>
#include <cstdint>
#include <vector>

namespace NET {

struct STATUS_GUN {
    std::uint8_t type = 0;
    float rate = 0;  // rounds per second
    float value = 0;
    std::uint16_t count = 0;
    float first = 0, second = 0, third = 0;  // the gun record's three values
    std::uint8_t kind = 0, country = 0;
    std::uint16_t ammunition = 0;
};

// An element of the plane's damage tree.
struct STATUS_ELEMENT {
    int kind = 0;
    int subId = 0;
    float value = 0;
    const STATUS_GUN* gun = nullptr;  // kind 5: its gun record
    std::vector<STATUS_ELEMENT> children;
};

// A weapon table record: its kind and country bytes and its third word.
struct STATUS_WEAPON {
    std::uint8_t kind = 0, country = 0;
    std::uint32_t value = 0;
};

class STATUS_WEAPON_TABLES {
public:
    virtual ~STATUS_WEAPON_TABLES() = default;
    virtual bool FindBomb(int kind, int country, STATUS_WEAPON& record) = 0;
    virtual bool FindRocket(int kind, int country, STATUS_WEAPON& record) = 0;
    virtual bool FindTorpedo(int kind, int country, STATUS_WEAPON& record) = 0;
};

struct PLANE_STATUS_INPUT {
    std::array<std::uint8_t, 16> options{};  // PLN_PHYS_OPTIONS packed
    // The value each flight-block byte carries, record byte 16 + index
    // (bytes 16-18, 32, 47 and 70 take the fields below instead).
    std::array<float, 55> flight{};
    int mode = 0, flag = 0, engineKind = 0, twoBits = 0;  // byte 16
    std::int32_t value32 = 0;                             // byte 17
    std::uint16_t value16 = 0;                            // byte 18
    int value32Byte = 0, states[3] = {1, 1, 1};           // byte 32
    int value47 = 0, flags47 = 0;                         // byte 47
    int flags70 = 0;                                      // byte 70
    STATUS_ELEMENT root;
    std::array<std::uint32_t, 6> loads{};  // three pairs of packed load words
    int bombCountry = 0, rocketCountry = 0, torpedoCountry = 0;
    std::uint8_t status = 0;
};

inline constexpr int kPlaneStatusSize = 224;

struct PLAYER_PLANE_STATUS {
    std::array<std::uint8_t, kPlaneStatusSize> bytes{};

    void Fill(const PLANE_STATUS_INPUT& plane, STATUS_WEAPON_TABLES& tables);
    // Fills a record and copies it out; length becomes 224.
    static void Build(const PLANE_STATUS_INPUT& plane, STATUS_WEAPON_TABLES& tables, std::uint8_t* out,
                      int& length);
};

namespace PLANE_STATUS {
// Out of play: any of the state bits 0x35, or in mode 1 or 2 any of
// 0x800080, or a negative damage byte.
bool IsOutOfPlay(std::uint32_t state, int mode, std::int8_t damage0, std::int8_t damage1);
}  // namespace PLANE_STATUS

}  // namespace NET
