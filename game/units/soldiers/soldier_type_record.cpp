/*
 * Checks a soldier type's raw bytes, keeps a copy and decodes the gun block from it. Int and Float
 * then read single fields from that copy by byte offset.
 */
#include "units/soldiers/soldier_type_record.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "core/base/byte_order.h"

namespace AI {

namespace {

float LoadFloat(const std::uint8_t* p) {
    const std::uint32_t bits = CORE::LoadLE32(p);
    float value;
    // Copying the bits avoids the undefined behaviour of reading an integer through a float
    // pointer.
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

}  // namespace

GUN_PARAMS SoldierGunParams(const std::uint8_t* b) {
    GUN_PARAMS p;
    // The order of this table is the order in the record. Sixteen floats fill 64 bytes, then come
    // the interval at 64 and the dispersion at 68, so the caller must supply 72 bytes.
    float* const floats[] = {&p.inverseMuzzleSpeed, &p.pitchRate,      &p.yawRate,        &p.pitchLimitA[0],
                             &p.pitchLimitA[1],     &p.pitchLimitB[0], &p.pitchLimitB[1], &p.yawLimitA[0],
                             &p.yawLimitA[1],       &p.yawLimitB[0],   &p.yawLimitB[1],   &p.minRange,
                             &p.maxRange,           &p.penetration,    &p.barrelLength,   &p.roundSpacing};
    std::size_t at = 0;
    for (float* field : floats) {
        *field = LoadFloat(b + at);
        at += 4;
    }
    p.fireInterval = CORE::LoadLEInt32(b + at);
    p.dispersion = LoadFloat(b + at + 4);
    p.minFuseRange = 0.0f;
    return p;
}

std::int32_t SOLDIER_TYPE_RECORD::Int(std::size_t at) const {
    // The offset is not checked; four bytes from it must lie within the record.
    return CORE::LoadLEInt32(bytes_.data() + at);
}
float SOLDIER_TYPE_RECORD::Float(std::size_t at) const {
    return LoadFloat(bytes_.data() + at);
}

bool SOLDIER_TYPE_RECORD::Read(const std::uint8_t* data, std::size_t size, std::string* error) {
    // Cleared first, so a failed read leaves the record marked unread even if an earlier one
    // succeeded.
    read_ = false;
    char text[160];
    if (data == nullptr || size < kBytes) {
        std::snprintf(text, sizeof text, "%zu bytes, shorter than the %zu of a soldier type", size, kBytes);
        *error = text;
        return false;
    }
    const std::int32_t side = CORE::LoadLEInt32(data + 36);
    if (side < -1 || side >= kSides) {
        std::snprintf(text, sizeof text, "side %d, not -1..4", static_cast<int>(side));
        *error = text;
        return false;
    }
    std::copy(data, data + kBytes, bytes_.begin());
    read_ = true;
    gun_ = SoldierGunParams(bytes_.data() + kGunParamsAt);
    return true;
}

}  // namespace AI
