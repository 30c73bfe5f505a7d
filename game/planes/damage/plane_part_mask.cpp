// The parts' alive flags of a plane's collision boxes, from the sections
// the flight model has broken off.

#include <algorithm>
#include <cstdint>

#include "planes/core/plane.h"

namespace PLANES {

namespace {

constexpr int kLeftWingPart = 1, kRightWingPart = 2, kTailplanePart = 3, kFinPart = 4;
constexpr std::uint16_t kLeftWingEnd = 1u << 0, kRightWingEnd = 1u << 1, kRearFuselage = 1u << 7;

constexpr int kMaxParts = 256;

// Every box's part has a byte, the lost parts' ones too; 0 when a box names
// a part outside 0..255 (such a definition is tested without a mask).
int PartCount(const COLLISION_OBJECT::OBJECT_DEF* definition) {
    int count = kFinPart + 1;
    if (definition != nullptr)
        for (const COLLISION_BOX& box : definition->boxes) {
            if (box.part < 0 || box.part >= kMaxParts)
                return 0;
            count = std::max(count, box.part + 1);
        }
    return count;
}

}  // namespace

const COLLISION_PART_MASK* PLANE::PartMask() {
    const int count = PartCount(ActiveDef());
    if (count == 0)
        return nullptr;
    partAlive_.assign(static_cast<std::size_t>(count), 1);
    const auto lose = [this](std::uint16_t sections, int part) {
        if ((brokenSectionMask & sections) != 0)
            partAlive_[static_cast<std::size_t>(part)] = 0;
    };
    lose(kLeftWingEnd, kLeftWingPart);
    lose(kRightWingEnd, kRightWingPart);
    lose(kRearFuselage, kTailplanePart);
    lose(kRearFuselage, kFinPart);
    partMask_ = COLLISION_PART_MASK{partAlive_.data(), static_cast<int>(partAlive_.size())};
    return &partMask_;
}

}  // namespace PLANES
