/*
 * Carries tail damage through three steps: a hit marks a pending section break, UpdateDamageState
 * turns the section ends into limits on strength and area, and Update turns what is left into the
 * loss of the elevator or rudder. Areas, flags, section masks and condition live in the owner, so
 * the tail halves and the fins see each other's damage there. A break has to be in the pending
 * mask before UpdateDamageState is called. Strength and areas are lowered through minimums or set
 * to zero, so repeating a step does not restore them.
 */
#include "flight/elements/tail_elements.h"

#include <cmath>

#include "flight/data/phys_data.h"
#include "flight/elements/element_owner.h"
#include "flight/model/fast_maths.h"
#include "flight/model/random_draws.h"

namespace {

constexpr int kFuselageCount = 322;
constexpr int kTailKind = 323;
constexpr int kSpan = 356;
constexpr int kStabilizerArea = 420;
constexpr int kFinArea = 452;
constexpr std::uint32_t kLeftStabilizerLost = 0x1000000;
constexpr std::uint32_t kRightStabilizerLost = 0x2000000;
constexpr std::uint32_t kStabilizersLost = kLeftStabilizerLost | kRightStabilizerLost;
constexpr std::uint32_t kLeftTailUnit = 0x1000, kCentreFin = 0x2000, kRightTailUnit = 0x4000;
constexpr std::uint16_t kTailSection = 0x80;

// The condition after a loss of min(max(condition - keep, 0.25), most).
void Lose(PLN_ELEM_OWNER& m, float keep, float most) {
    // Lose(m, 6, 5) takes condition 100 to 95 and condition 8 to 6. At 3 the floor of 0.25 applies
    // and leaves 2.75, so a loss still counts on a plane already below the keep level.
    m.condition =
        FLIGHT::MaxOf(m.condition - FLIGHT::MinOf(FLIGHT::MaxOf(m.condition - keep, 0.25f), most), 0.0f);
}

float FinAreaSum(const PLN_ELEM_OWNER& m) {
    return m.finAreas[0] + m.finAreas[1] + m.finAreas[2];
}

}  // namespace

// A tail kind outside 1 to 3 has no bits here and gives 0, so LoseRudder then marks no fin as
// lost.
std::uint32_t FinLossBits(int tailKind) {
    switch (tailKind) {
        case 1:
            return kCentreFin;
        case 2:
            return kLeftTailUnit | kRightTailUnit;
        case 3:
            return kLeftTailUnit | kCentreFin | kRightTailUnit;
        default:
            return 0;
    }
}

// Horizontal tail.

PLN_HTAIL::PLN_HTAIL(PLN_ELEM* parentElement, PLN_ELEM_OWNER* ownerModel)
    : PLN_ELEM(parentElement, ownerModel, kElemHorizontalTail) {}

PLN_HTAIL::PLN_HTAIL(const PLN_HTAIL& source, PLN_ELEM* parentElement, PLN_ELEM_OWNER* ownerModel)
    : PLN_ELEM(source, parentElement, ownerModel) {}

PLN_ELEM* PLN_HTAIL::Clone(PLN_ELEM* parentElement, PLN_ELEM_OWNER* ownerModel) const {
    return new PLN_HTAIL(*this, parentElement, ownerModel);
}

bool PLN_HTAIL::Build(std::int32_t record) {
    if (!PLN_ELEM::Build(record))
        return false;
    KeepWithin({15, 80, 10, 650, 3, 30});
    return true;
}

// Unless the fuselage count is exactly 1, neither IsLeft nor IsRight holds, and ApplyHit spreads
// the damage over both areas without breaking a half.
bool PLN_HTAIL::IsLeft() const {
    return data != nullptr && data->Uint8(kFuselageCount) == 1 && (id & 0x1) != 0;
}

bool PLN_HTAIL::IsRight() const {
    return data != nullptr && data->Uint8(kFuselageCount) == 1 && (id & 0x2) != 0;
}

// The length that counts as 100 percent for a section end: an area of 6 gives sqrt(9) = 3, so an
// end at 1.5 is 50 percent. It reads data unchecked, so callers test it first.
float PLN_HTAIL::BreakScale() const {
    return std::sqrt(1.5f * data->Float(kStabilizerArea));
}

// This takes the whole plane's condition to 0, not just the strength of this element. The jam bit
// is cleared so that the elevator is not jammed and lost at once.
void PLN_HTAIL::LoseElevator() {
    PLN_ELEM_OWNER& m = *owner;
    strength = 0.0f;
    m.stateFlags = (m.stateFlags & ~PLN_STATE::kElevatorJammed) | PLN_STATE::kElevatorLost | kStabilizersLost;
    m.leftStabilizerArea = m.rightStabilizerArea = 0.0f;
    m.condition = 0.0f;
}

void PLN_HTAIL::BreakHalf(bool left) {
    PLN_ELEM_OWNER& m = *owner;
    const float span = data->Float(kSpan);
    const int section = left ? 2 : 3;
    float u =
        100.0f * (left ? -m.pendingSectionValues[section] : m.pendingSectionValues[section]) / BreakScale();
    strength = FLIGHT::MinOf(strength, u);
    const float s = strength;
    // A weak half whose end still lies near full length is cut further in: an end of 100 with
    // strength 40 gives (200 + 40) / 3 = 80. Strength itself is not changed again.
    if (s < 50.0f && u > 98.0f)
        u = (2.0f * u + s) / 3.0f;
    if (u < 10.0f || s < 5.0f)
        u = 10.0f;
    m.pendingSectionValues[section] = (left ? -u : u) * span * 0.005f;
    m.pendingSectionMask = static_cast<std::uint16_t>(m.pendingSectionMask | (left ? 0x4u : 0x8u));
    m.stateFlags |= left ? kLeftStabilizerLost : kRightStabilizerLost;
    // The bit of this half was just set, so this holds when the other half was lost before it.
    if ((m.stateFlags & kStabilizersLost) == kStabilizersLost)
        m.stateFlags |= PLN_STATE::kElevatorLost;
    // With two or three fins, the outer fin on this side goes with the half. The rudder is lost
    // once the opposite fin is gone as well, and with three fins the centre one too.
    const int tailKind = data->Uint8(kTailKind);
    if (tailKind >= 2) {
        m.lostPartsMask |= left ? kLeftTailUnit : kRightTailUnit;
        const std::uint32_t other = left ? kRightTailUnit : kLeftTailUnit;
        const bool finsGone = tailKind == 2
                                  ? (m.lostPartsMask & other) != 0
                                  : (m.lostPartsMask & (other | kCentreFin)) == (other | kCentreFin);
        if (finsGone)
            m.stateFlags |= PLN_STATE::kRudderLost;
    }
}

bool PLN_HTAIL::ApplyHit(float damage, int kind, const VECTOR3* point) {
    if (owner == nullptr || data == nullptr || OwnerInvulnerable())
        return false;
    damaged = 1;
    if (strength <= 0.0f) {
        strength = 0.0f;
        return false;
    }
    if (!PLN_ELEM::ApplyHit(damage, kind, point))
        return false;
    PLN_ELEM_OWNER& m = *owner;
    bool left = IsLeft(), right = IsRight();
    // An element with no side bit on a single fuselage gets a side by coin toss. The choice holds
    // for this hit only, since IsLeft and IsRight still return false in Update.
    if (data->Uint8(kFuselageCount) == 1 && !left && !right) {
        left = (FLIGHT::Draw() & 1u) == 1u;
        right = !left;
    }
    const float pc = static_cast<float>(OwnerPlaneClass());
    const float s = strength;
    // For plane class 2, strength under 20 breaks on damage above 14 and a 1 in 8 draw, and
    // strength under 40 on damage above 35 and 1 in 16. Under 0.5 no draw is needed.
    const bool breaks =
        (left || right) &&
        (s < 0.5f || (s < 20.0f && damage > 2.0f * pc + 10.0f && (FLIGHT::Draw() & 7u) == 0) ||
         (s < 40.0f && damage > 5.0f * (pc + 5.0f) && (FLIGHT::Draw() & 15u) == 0));
    if (breaks) {
        // The flags are kept so that Lose runs only if this break changed them. BreakHalf has to
        // come first, as UpdateDamageState reads the pending bit and end it writes.
        const std::uint32_t before = m.stateFlags;
        BreakHalf(left);
        UpdateDamageState();
        Update();
        if (m.stateFlags != before) {
            if ((m.stateFlags & PLN_STATE::kElevatorLost) != 0)
                Lose(m, 6.0f, 5.0f);
            else
                Lose(m, 3.0f, 2.0f);
        }
    } else if (strength < 50.0f && (FLIGHT::Draw() & 15u) == 0 &&
               (m.stateFlags & (PLN_STATE::kElevatorJammed | PLN_STATE::kElevatorLost)) == 0) {
        m.stateFlags |= PLN_STATE::kElevatorJammed;
        Lose(m, 6.0f, 5.0f);
    }
    if (strength < 90.0f) {
        // Strength 50 with an area of 6 allows 50.35 * 6 * 0.004, about 1.21, for the half hit.
        // With no side, both halves get the lower of their mean and this limit.
        const float v = (strength + 0.35f) * data->Float(kStabilizerArea) * 0.004f;
        if (left)
            m.leftStabilizerArea = FLIGHT::MinOf(m.leftStabilizerArea, v);
        else if (right)
            m.rightStabilizerArea = FLIGHT::MinOf(m.rightStabilizerArea, v);
        else
            m.leftStabilizerArea = m.rightStabilizerArea =
                FLIGHT::MinOf(0.5f * (m.leftStabilizerArea + m.rightStabilizerArea), v);
    }
    return true;
}

void PLN_HTAIL::UpdateDamageState() {
    if (owner == nullptr || data == nullptr)
        return;
    PLN_ELEM_OWNER& m = *owner;
    if ((m.brokenSectionMask & kTailSection) != 0)
        LoseElevator();
    if (!(data->Uint8(kTailKind) == 2 && data->Uint8(kFuselageCount) == 3)) {
        // The side is read straight from the id here, not through IsLeft, so halves on more than
        // one fuselage are cut back too.
        const bool left = (id & 0x1) != 0;
        if (left || (id & 0x2) != 0) {
            const int section = left ? 2 : 3;
            const std::uint16_t bit = left ? 0x4 : 0x8;
            const float end = left ? -m.pendingSectionValues[section] : m.pendingSectionValues[section];
            const float g = FLIGHT::MaxOf(100.0f * end / BreakScale(), 0.0f);
            // A pending break is applied whatever the strength. A section already broken is
            // applied again only while the strength is above what its end allows.
            if ((m.pendingSectionMask & bit) != 0 || ((m.brokenSectionMask & bit) != 0 && strength > g)) {
                strength = FLIGHT::MinOf(strength, g);
                float& area = left ? m.leftStabilizerArea : m.rightStabilizerArea;
                // Full strength would allow one half of the stabiliser area; strength 40 with an
                // area of 6 allows 1.2.
                area = FLIGHT::MinOf(area, strength * data->Float(kStabilizerArea) * 0.005f);
                if (strength < 25.0f)
                    m.stateFlags |= left ? kLeftStabilizerLost : kRightStabilizerLost;
            }
        }
    }
    PLN_ELEM::UpdateDamageState();
}

void PLN_HTAIL::Update() {
    if (owner == nullptr || data == nullptr)
        return;
    PLN_ELEM_OWNER& m = *owner;
    const bool left = IsLeft(), right = IsRight();
    if (strength < 0.5f && (left || right))
        m.stateFlags |= left ? kLeftStabilizerLost : kRightStabilizerLost;
    // The flag may come from a section break while strength is still above zero, so both are
    // brought into line here. The 25 is taken on each Update that finds the flag set.
    if (left && (m.stateFlags & kLeftStabilizerLost) != 0) {
        m.leftStabilizerArea = strength = 0.0f;
        m.condition = FLIGHT::MaxOf(m.condition - 25.0f, 0.0f);
    }
    if (right && (m.stateFlags & kRightStabilizerLost) != 0) {
        m.rightStabilizerArea = strength = 0.0f;
        m.condition = FLIGHT::MaxOf(m.condition - 25.0f, 0.0f);
    }
    // The elevator also goes when too little surface is left: with an area of 6, the halves must
    // keep 1.2 between them.
    if ((m.pendingSectionMask & kTailSection) != 0 || (m.stateFlags & PLN_STATE::kElevatorLost) != 0 ||
        (m.stateFlags & kStabilizersLost) == kStabilizersLost ||
        m.leftStabilizerArea + m.rightStabilizerArea < 0.2f * data->Float(kStabilizerArea)) {
        LoseElevator();
    } else if ((m.stateFlags & PLN_STATE::kElevatorJammed) != 0) {
        // The jam wears the condition down to 20, never back up to it.
        strength = FLIGHT::MinOf(strength, 20.0f);
        // Condition 50 with pitch input 0.5 falls to 40 in one call. With no input the jam costs
        // nothing.
        m.condition =
            FLIGHT::MinOf(m.condition, FLIGHT::MaxOf(m.condition - 20.0f * std::fabs(m.pitchInput), 20.0f));
    }
    PLN_ELEM::Update();
}

// Fins.

PLN_VTAIL::PLN_VTAIL(PLN_ELEM* parentElement, PLN_ELEM_OWNER* ownerModel)
    : PLN_ELEM(parentElement, ownerModel, kElemVerticalTail) {}

PLN_VTAIL::PLN_VTAIL(const PLN_VTAIL& source, PLN_ELEM* parentElement, PLN_ELEM_OWNER* ownerModel)
    : PLN_ELEM(source, parentElement, ownerModel) {}

PLN_ELEM* PLN_VTAIL::Clone(PLN_ELEM* parentElement, PLN_ELEM_OWNER* ownerModel) const {
    return new PLN_VTAIL(*this, parentElement, ownerModel);
}

bool PLN_VTAIL::Build(std::int32_t record) {
    if (!PLN_ELEM::Build(record))
        return false;
    KeepWithin({5, 50, 10, 550, 3, 50});
    return true;
}

// The result indexes the fin areas, the section bits and the lost bits alike, so their orders must
// agree. With fewer than two fins the id bits are ignored and the fin is the centre one.
int PLN_VTAIL::Side() const {
    if (data == nullptr || data->Uint8(kTailKind) < 2)
        return 0;
    return (id & 0x1) != 0 ? 1 : ((id & 0x2) != 0 ? 2 : 0);
}

void PLN_VTAIL::LoseRudder() {
    PLN_ELEM_OWNER& m = *owner;
    strength = 0.0f;
    m.stateFlags = (m.stateFlags & ~PLN_STATE::kRudderJammed) | PLN_STATE::kRudderLost;
    m.lostPartsMask |= FinLossBits(data->Uint8(kTailKind));
}

bool PLN_VTAIL::ApplyHit(float damage, int kind, const VECTOR3* point) {
    if (owner == nullptr || data == nullptr || OwnerInvulnerable())
        return false;
    damaged = 1;
    if (strength <= 0.0f) {
        strength = 0.0f;
        return false;
    }
    if (!PLN_ELEM::ApplyHit(damage, kind, point))
        return false;
    PLN_ELEM_OWNER& m = *owner;
    const float pc = static_cast<float>(OwnerPlaneClass());
    const float s = strength;
    // Kept at 1 or more because it divides the condition losses below.
    const float tailKind = FLIGHT::MaxOf(static_cast<float>(data->Uint8(kTailKind)), 1.0f);
    // For plane class 2 the damage must exceed 12, 29 or 46 as the strength limit rises from 20 to
    // 40 to 60. Each test reached takes a new draw.
    const bool breaks = s < 0.5f || (s < 20.0f && damage > pc + 10.0f && (FLIGHT::Draw() & 3u) == 0) ||
                        (s < 40.0f && damage > 2.0f * pc + 25.0f && (FLIGHT::Draw() & 3u) == 0) ||
                        (s < 60.0f && damage > 3.0f * pc + 40.0f && (FLIGHT::Draw() & 7u) == 0);
    if (breaks) {
        static constexpr std::uint16_t kSectionBits[3] = {0x10, 0x20, 0x40};
        m.pendingSectionMask = static_cast<std::uint16_t>(m.pendingSectionMask | kSectionBits[Side()]);
        // Comes after the pending bit is set, which it reads, and before the loss, which is
        // weighed by the fin area still left.
        UpdateDamageState();
        if (m.condition > 16.0f) {
            // With two fins and half the fin area left this gives 0.5 * 40 / 2 + 3 = 13. At
            // condition 17 the next line limits the loss to 7.
            const float t =
                FLIGHT::MaxOf(3.0f, FinAreaSum(m) / data->Float(kFinArea) * 40.0f / tailKind + 3.0f);
            const float k = FLIGHT::MinOf(FLIGHT::MaxOf(m.condition - 10.0f, 5.0f), 30.0f);
            m.condition -= FLIGHT::MinOf(t, k);
        } else {
            m.condition -= 0.5f;
        }
        m.condition = FLIGHT::MaxOf(m.condition, 0.0f);
    } else if (s < 50.0f && (FLIGHT::Draw() & 0x1Fu) == 0 &&
               (m.stateFlags & (PLN_STATE::kRudderJammed | PLN_STATE::kRudderLost)) == 0) {
        m.stateFlags |= PLN_STATE::kRudderJammed;
        // Full yaw input with two fins gives 55 * 0.25 / 2, about 6.9. A centred rudder on one fin
        // gives 25, which the next line cuts to 10.
        const float a = FLIGHT::MaxOf((100.0f - 45.0f * std::fabs(m.yawInput)) * 0.25f / tailKind, 3.0f);
        const float loss = FLIGHT::MinOf(FLIGHT::MinOf(a, FLIGHT::MaxOf(m.condition - 10.0f, 5.0f)), 10.0f);
        m.condition = FLIGHT::MaxOf(m.condition - loss, 0.0f);
    }
    return true;
}

void PLN_VTAIL::UpdateDamageState() {
    if (owner == nullptr || data == nullptr)
        return;
    PLN_ELEM_OWNER& m = *owner;
    const float finArea = data->Float(kFinArea);
    const int side = Side();
    static constexpr std::uint16_t kSectionBits[3] = {0x10, 0x20, 0x40};
    static constexpr std::uint32_t kLostBits[3] = {kCentreFin, kLeftTailUnit, kRightTailUnit};
    if ((m.pendingSectionMask & kSectionBits[side]) != 0) {
        // Plane class 3 and a fin area of 1.2 give 0.8 + 1.2 = 2, so an end at 0.5 becomes 25
        // percent. The result is held within 5 to 50, so a broken fin keeps at most 50 strength.
        const float a = 0.2f * static_cast<float>(OwnerPlaneClass() + 1) + std::sqrt(1.2f * finArea);
        const float g =
            FLIGHT::MinOf(FLIGHT::MaxOf(m.pendingSectionValues[4 + side] / a, 0.05f) * 100.0f, 50.0f);
        strength = FLIGHT::MinOf(strength, g);
        m.finAreas[side] = FLIGHT::MinOf(m.finAreas[side], strength * finArea * 0.01f);
        m.lostPartsMask |= kLostBits[side];
    }
    // Below a fifth of the fin area the rudder is lost, even if one fin is not broken.
    if (FinAreaSum(m) < 0.2f * finArea)
        LoseRudder();
    PLN_ELEM::UpdateDamageState();
}

void PLN_VTAIL::Update() {
    if (owner == nullptr || data == nullptr)
        return;
    PLN_ELEM_OWNER& m = *owner;
    // A pending tail section break takes the rudder whatever the fins' own strength. The flag test
    // keeps a rudder already lost from being handled again.
    if ((m.stateFlags & PLN_STATE::kRudderLost) == 0 &&
        ((m.pendingSectionMask & kTailSection) != 0 || FinAreaSum(m) < 0.2f * data->Float(kFinArea) ||
         strength < 0.1f)) {
        LoseRudder();
        m.finAreas[0] = m.finAreas[1] = m.finAreas[2] = 0.0f;
    }
    PLN_ELEM::Update();
}
