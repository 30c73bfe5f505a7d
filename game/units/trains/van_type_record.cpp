/*
 * Checks a van type's bytes in full before keeping a private copy, from which the accessors read
 * little-endian values at fixed offsets. They do no bounds check of their own, so nothing may be
 * read until Read has returned true; a failed Read leaves the record empty.
 */
#include "units/trains/van_type_record.h"

#include <cstdio>
#include <cstring>

#include "core/base/byte_order.h"

namespace AI {

namespace {

float LoadVanFloat(const std::uint8_t* p) {
    const std::uint32_t bits = CORE::LoadLE32(p);
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

}  // namespace

float VAN_GUN_RECORD::Float(std::size_t at) const {
    return LoadVanFloat(bytes_ + at);
}
std::int32_t VAN_TYPE_RECORD::Int(std::size_t at) const {
    return CORE::LoadLEInt32(bytes_.data() + at);
}
float VAN_TYPE_RECORD::Float(std::size_t at) const {
    return LoadVanFloat(bytes_.data() + at);
}

bool VAN_TYPE_RECORD::Read(const std::uint8_t* data, std::size_t size, std::string* error) {
    bytes_.clear();
    gunCount_ = 0;
    char text[160];
    if (data == nullptr || size < kHeadBytes) {
        std::snprintf(text, sizeof text, "%zu bytes, shorter than the %zu of a van type's head", size,
                      kHeadBytes);
        *error = text;
        return false;
    }
    const std::int32_t count = CORE::LoadLEInt32(data + 80);
    // The sum is done in 64 bits so that a huge gun count cannot wrap to a small size. Two guns
    // need 84 + 2 * 148 = 380 bytes.
    const std::uint64_t needed =
        kHeadBytes + VAN_GUN_RECORD::kBytes * static_cast<std::uint64_t>(count < 0 ? 0 : count);
    if (count < 0 || size < needed) {
        std::snprintf(text, sizeof text, "%zu bytes for %d guns, %llu needed", size, static_cast<int>(count),
                      static_cast<unsigned long long>(needed));
        *error = text;
        return false;
    }
    const std::int32_t kind = CORE::LoadLEInt32(data + 16);
    if (kind < 0 || kind >= kCargoKinds) {
        std::snprintf(text, sizeof text, "cargo kind %d, not 0, 1 or 2", static_cast<int>(kind));
        *error = text;
        return false;
    }
    // Bytes beyond the last gun are not kept.
    bytes_.assign(data, data + needed);
    gunCount_ = count;
    return true;
}

}  // namespace AI
