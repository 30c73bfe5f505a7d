// The damage a plane's state record carries to its network copies: the
// sections cut off (their places as codes scaled by the type's ranges) and
// the fuel tanks' fires and leaks.

#include <algorithm>
#include <bit>
#include <cmath>

#include "core/base/byte_order.h"
#include "flight/elements/fuel_tank.h"
#include "planes/core/plane.h"
#include "planes/core/plane_type_list.h"
#include "planes/replication/plane_replication.h"

namespace PLANES {

namespace {

// The type record's range block.
constexpr int kWingRange = 32, kFinRange = 36, kStabiliserRange = 40;
constexpr int kRearFrom = 44, kRearTo = 48, kFrontFrom = 52, kFrontTo = 56;
constexpr int kFrontSection = 8;

float RecordFloat(const std::vector<unsigned char>& bytes, int offset) {
    if (bytes.size() < static_cast<std::size_t>(offset) + 4)
        return 0.0f;
    return std::bit_cast<float>(CORE::LoadLE32(bytes.data() + offset));
}

// One transmitted section: its flight-model section, the record's code
// slot, the code's scale (negative for the left side and the rear, whose
// places are negative) and its field's largest code.
struct NET_CUT {
    int section;
    int code;
    float scale;
    int largest;
};

constexpr NET_CUT kNetCuts[] = {
    {0, 0, -127.0f, 127}, {1, 1, 127.0f, 127}, {2, 3, -63.0f, 63}, {3, 4, 63.0f, 63},
    {4, 5, 63.0f, 63},    {5, 6, 31.0f, 31},   {6, 7, 31.0f, 31},  {7, 2, -127.0f, 127},
};

// The section's range in the type record (0: no code travels).
float SectionRange(const std::vector<unsigned char>& bytes, int section) {
    if (section <= 1)
        return RecordFloat(bytes, kWingRange);
    if (section <= 3)
        return RecordFloat(bytes, kStabiliserRange);
    if (section <= 6)
        return RecordFloat(bytes, kFinRange);
    return RecordFloat(bytes, kRearFrom) - RecordFloat(bytes, kRearTo);
}

// Whether a place lies at least 0.02 further inboard than the limit: the
// left side and the rear count up, the right side and the fins down.
bool FurtherInboard(int section, float place, float limit) {
    const bool negativeSide = section == 0 || section == 2 || section == 7;
    return negativeSide ? place - limit >= 0.02f : limit - place >= 0.02f;
}

// The tank kind bit of a fuel tank by its id's group bits.
int TankKind(std::uint16_t id) {
    if ((id & 0x1) != 0)
        return 0x10;
    if ((id & 0x2) != 0)
        return 0x80;
    if ((id & 0x800) != 0)
        return 0x40;
    return 0x20;
}

}  // namespace

void PLANE::PackNetCuts(PLANE_STATE_RECORD& record) const {
    const std::vector<unsigned char>& bytes = TypeInfo().bytes;
    const std::uint16_t cut = pendingSectionMask | brokenSectionMask;
    record.cutMask = cut & 0x1FF;
    for (const NET_CUT& c : kNetCuts) {
        const std::uint16_t bit = static_cast<std::uint16_t>(1u << c.section);
        const float range = SectionRange(bytes, c.section);
        const bool hasRange = c.section == 7 ? range > 0.0f : range != 0.0f;
        if ((cut & bit) == 0 || !hasRange)
            continue;
        // A pending cut falls where it is pending, a made one where it was made.
        const float place =
            (pendingSectionMask & bit) != 0 ? pendingSectionValues[c.section] : sectionValues[c.section];
        const float code = std::nearbyint(c.scale * place / range);
        record.cutCodes[c.code] = std::clamp(static_cast<int>(code), 0, c.largest);
    }
}

void PLANE::ApplyNetCuts(const PLANE_STATE_RECORD& record, bool fresh) {
    const std::vector<unsigned char>& bytes = TypeInfo().bytes;
    const std::uint16_t m = static_cast<std::uint16_t>(record.cutMask & 0x1FF);
    pendingSectionMask =
        fresh ? m : static_cast<std::uint16_t>(m & ~(pendingSectionMask | brokenSectionMask) & 0x1FF);
    for (const NET_CUT& c : kNetCuts) {
        const std::uint16_t bit = static_cast<std::uint16_t>(1u << c.section);
        const float range = SectionRange(bytes, c.section);
        if ((m & bit) == 0 || range == 0.0f)
            continue;
        const float place = static_cast<float>(record.cutCodes[c.code]) * range / c.scale;
        pendingSectionValues[c.section] = place;
        if (FurtherInboard(c.section, place, sectionValues[c.section]))
            pendingSectionMask |= bit;
    }
    // The front fuselage has no code: it goes at half its range.
    const float front = RecordFloat(bytes, kFrontFrom) - RecordFloat(bytes, kFrontTo);
    if ((m & (1u << kFrontSection)) != 0 && front > 0.0f) {
        pendingSectionValues[kFrontSection] = 0.5f * front;
        if (sectionValues[kFrontSection] - pendingSectionValues[kFrontSection] >= 0.02f)
            pendingSectionMask |= 1u << kFrontSection;
    }
}

int PLANE::NetFuelTankBits() const {
    int bits = 0;
    for (int i = 0; i < fuelTankCount; ++i) {
        const PLN_FUEL* tank = fuelTanks[i];
        if (tank == nullptr)
            continue;
        const int kind = TankKind(tank->id);
        if (tank->IsBurning())
            bits |= kind;
        if (tank->IsLeaking())
            bits |= kind << 4;
    }
    return bits;
}

void PLANE::ApplyNetFuelTankBits(int bits) {
    for (int i = 0; i < fuelTankCount; ++i) {
        PLN_FUEL* tank = fuelTanks[i];
        if (tank == nullptr)
            continue;
        const int kind = TankKind(tank->id);
        const bool burning = (bits & kind) != 0, leaking = (bits & (kind << 4)) != 0;
        if (burning != tank->IsBurning() && (burning || tank->IsBurning()))
            tank->SetBurning(burning);
        if (leaking != tank->IsLeaking())
            tank->SetLeaking(leaking);
    }
}

}  // namespace PLANES
