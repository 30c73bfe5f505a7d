/*
 * Reads and checks tank type definitions, and holds the small rules for fitting guns, choosing a
 * country, placing a group and printing table rows. Read checks the whole file before it copies
 * anything, and the accessors then decode fields from that copy at fixed offsets without checks of
 * their own. They may therefore be used only after a successful Read.
 */
#include "units/tanks/tank_type_record.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "ai/framework/unit_factory.h"
#include "core/base/byte_order.h"

namespace AI {

namespace {

// The bits are put together as little-endian and copied into the float, which works at any
// alignment and on any byte order.
float LoadTankFloat(const std::uint8_t* p) {
    const std::uint32_t bits = CORE::LoadLE32(p);
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

bool ValidGunNumber(std::int32_t n) {
    return (n >= 0 && n <= 3) || n == TANK_GUN_RECORD::kNoGunNumber;
}

}  // namespace

std::int32_t TANK_GUN_RECORD::Int(std::size_t at) const {
    return CORE::LoadLEInt32(bytes_ + at);
}
float TANK_GUN_RECORD::Float(std::size_t at) const {
    return LoadTankFloat(bytes_ + at);
}
std::int32_t TANK_TYPE_RECORD::Int(std::size_t at) const {
    return CORE::LoadLEInt32(bytes_.data() + at);
}
float TANK_TYPE_RECORD::Float(std::size_t at) const {
    return LoadTankFloat(bytes_.data() + at);
}

bool TANK_TYPE_RECORD::Read(const std::uint8_t* data, std::size_t size, std::string* error) {
    // The old contents go first, so a refused file leaves the record empty. The error pointer must
    // not be null, since each refusal writes to it.
    bytes_.clear();
    gunCount_ = 0;
    char text[160];
    if (data == nullptr || size < kHeadBytes) {
        std::snprintf(text, sizeof text, "%zu bytes, shorter than the %zu of a tank type's head", size,
                      kHeadBytes);
        *error = text;
        return false;
    }
    const std::int32_t count = CORE::LoadLEInt32(data + 280);
    // Worked out in 64 bits so that a huge count cannot wrap to a small size. Two guns need 284 +
    // 2 * 152 = 588 bytes.
    const std::uint64_t needed =
        kHeadBytes + TANK_GUN_RECORD::kBytes * static_cast<std::uint64_t>(count < 0 ? 0 : count);
    if (count < 0 || size < needed) {
        std::snprintf(text, sizeof text, "%zu bytes for %d guns, %llu needed", size, static_cast<int>(count),
                      static_cast<unsigned long long>(needed));
        *error = text;
        return false;
    }
    for (std::int32_t i = 0; i < count; ++i) {
        const TANK_GUN_RECORD gun(data + kHeadBytes + TANK_GUN_RECORD::kBytes * static_cast<std::size_t>(i));
        if (!ValidGunNumber(gun.GunNumber())) {
            std::snprintf(text, sizeof text, "gun %d has number %d, not 0..3 or 666", static_cast<int>(i),
                          static_cast<int>(gun.GunNumber()));
            *error = text;
            return false;
        }
    }
    // Bytes after the last gun are accepted but not kept.
    bytes_.assign(data, data + needed);
    gunCount_ = count;
    return true;
}

bool GunFittedTo(std::int32_t mountWord, std::uint32_t builtSoFar) {
    // The bits above the lowest two give the spacing. Mount word 5 gives every = 2, so the tanks
    // with 0, 2 and 4 built before them get the gun; words 0 to 3 fit it to each tank.
    const std::uint32_t every = (static_cast<std::uint32_t>(mountWord) >> 2) + 1;
    return builtSoFar % every == 0;
}

int TankCountry(const char* name, int typeDefault) {
    const int country = CountryFromUnitName(name);
    return country < 0 ? typeDefault : country;
}

void PlaceNearSupplier(float centreX, float centreY, float radius, float& x, float& y) {
    const float dx = x - centreX;
    const float dy = y - centreY;
    const float distance = std::sqrt(dx * dx + dy * dy);
    // Written as a negation so that a NaN distance also leaves the place alone. With centre (0, 0)
    // and radius 100, (300, 400) is 500 away and moves to (90, 120), at 150.
    if (!(distance > radius))
        return;
    const float reach = radius + 50.0f;
    x = centreX + dx / distance * reach;
    y = centreY + dy / distance * reach;
}

namespace {

template <class... ARGS>
std::string Printed(const char* format, ARGS... args) {
    // The first call only measures. The extra byte is for the terminating zero of the second call
    // and is cut off again; a format failure gives an empty string.
    const int length = std::snprintf(nullptr, 0, format, args...);
    if (length <= 0)
        return {};
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    std::snprintf(text.data(), text.size(), format, args...);
    text.resize(static_cast<std::size_t>(length));
    return text;
}

}  // namespace

std::string CostTableRow(int typeNumber, int kindCode, int value, int nameWidth, const char* name,
                         const char* sideName) {
    // The value fills two columns, and the third as well from kind 2 on: kind 1 with value 300
    // prints 300, 300, 0.
    return Printed(" %3i  %3i  %5i %5i %5i  %-*s  %s\n", typeNumber, kindCode, value, value,
                   kindCode < 2 ? 0 : value, nameWidth, name != nullptr ? name : "",
                   sideName != nullptr ? sideName : "");
}

std::string ObjectFileRow(int typeNumber, const char* name) {
    return Printed("%3i:%s\n", typeNumber, name != nullptr ? name : "");
}

}  // namespace AI
