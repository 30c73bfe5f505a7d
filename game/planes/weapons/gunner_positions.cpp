/*
 * Decodes a plane type's gunner table from raw bytes. ReadGunnerPositions checks the length and
 * the count once; the helpers then read at fixed offsets without checks of their own, so they
 * depend on it having run first.
 */
#include "planes/weapons/gunner_positions.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/base/byte_order.h"

namespace PLANES {

namespace {

float LoadFloat(const unsigned char* p) {
    const std::uint32_t bits = CORE::LoadLE32(p);
    float value = 0.0f;
    std::memcpy(&value, &bits, sizeof value);
    // Infinities and NaN become 0, so limits and vectors hold finite numbers.
    return std::isfinite(value) ? value : 0.0f;
}

void LoadLimits(const unsigned char* p, float out[2]) {
    const float second = LoadFloat(p), first = LoadFloat(p + 4);
    out[0] = std::min(first, second);
    out[1] = std::max(first, second);
}

GUNNER_POSITION ReadPosition(const unsigned char* r) {
    GUNNER_POSITION g;
    g.elevationLimited = r[4] != 0;
    g.traverseLimited = r[5] != 0;
    g.skill = std::min<int>(r[6], 4);
    g.count = r[7];
    // Without its flag a limit pair is not read and keeps the struct's full default range.
    if (g.elevationLimited)
        LoadLimits(r + 8, g.elevation);
    if (g.traverseLimited)
        LoadLimits(r + 16, g.traverse);
    for (int i = 0; i < 3; ++i) g.rest[i] = LoadFloat(r + 24 + 4 * i);
    g.data = CORE::LoadLEInt32(r + 36);
    for (int i = 0; i < 3; ++i) g.eye[i] = LoadFloat(r + 40 + 4 * i);
    return g;
}

}  // namespace

bool ReadGunnerPositions(const unsigned char* record, int size, std::vector<GUNNER_POSITION>& out,
                         std::string& error) {
    out.clear();
    // The count byte at 1104 needs a size of at least 1105. That also covers the full table, since
    // 544 + 10 x 56 = 1104.
    if (record == nullptr || size <= kGunnerCountOffset) {
        error = "gunner positions: record too short";
        return false;
    }
    const int count = record[kGunnerCountOffset];
    if (count > kMaxGunnerPositions) {
        error = "gunner positions: " + std::to_string(count) + " listed, at most 10";
        return false;
    }
    out.reserve(static_cast<std::size_t>(count));
    for (int n = 0; n < count; ++n)
        out.push_back(ReadPosition(record + kGunnerRecordsOffset + kGunnerRecordSize * n));
    return true;
}

}  // namespace PLANES
