/*
 * Turns hits and broken sections into a jammed or lost leg, kept as one jam bit and one lost bit
 * per leg in the owner. ApplyHit draws the outcome from the strength left after the base hit,
 * while UpdateDamageState tears the leg off when the structure carrying it is pending as broken.
 * Update then carries the bits over to the leg's motion and strength, so it has to run after they
 * change. Where both could apply, lost goes before jammed.
 */
#include "flight/elements/gear_leg.h"

#include <cmath>

#include "flight/data/phys_data.h"
#include "flight/elements/element_owner.h"
#include "flight/model/fast_maths.h"
#include "flight/model/random_draws.h"

namespace {
constexpr int kDataFlags = 324;
constexpr int kWheelLever = 472;
constexpr std::uint16_t kLeftWingSection = 0x1, kRightWingSection = 0x2;
constexpr std::uint16_t kTailSection = 0x80, kNoseSection = 0x100;
}  // namespace

PLN_GEAR::PLN_GEAR(PLN_ELEM* parentElement, PLN_ELEM_OWNER* ownerModel)
    : PLN_ELEM(parentElement, ownerModel, kElemGearLeg) {}

PLN_GEAR::PLN_GEAR(const PLN_GEAR& source, PLN_ELEM* parentElement, PLN_ELEM_OWNER* ownerModel)
    : PLN_ELEM(source, parentElement, ownerModel) {}

PLN_ELEM* PLN_GEAR::Clone(PLN_ELEM* parentElement, PLN_ELEM_OWNER* ownerModel) const {
    return new PLN_GEAR(*this, parentElement, ownerModel);
}

int PLN_GEAR::Leg() const {
    return (id & 0x1) != 0 ? 0 : ((id & 0x2) != 0 ? 1 : 2);
}

// The shift needs the three jam flags to be consecutive bits in Leg() order, and LostBit needs the
// same of the lost flags.
std::uint32_t PLN_GEAR::JammedBit() const {
    return PLN_STATE::kGearLeg1Jammed << Leg();
}

std::uint32_t PLN_GEAR::LostBit() const {
    return PLN_STATE::kGearLeg1Lost << Leg();
}

// Clearing the jam here keeps a torn-off leg from being marked jammed and lost at once.
void PLN_GEAR::MarkLost() {
    owner->stateFlags = (owner->stateFlags & ~JammedBit()) | LostBit();
}

bool PLN_GEAR::FixedUndercarriage() const {
    return data != nullptr && (data->Int8(kDataFlags) & 0x2) != 0;
}

bool PLN_GEAR::IsHitAt(const VECTOR3* point) const {
    if (owner == nullptr || owner->OwnerMounting() == nullptr)
        return false;
    // Without a point the leg counts as reachable. With one, only x and z are compared and height
    // is ignored.
    if (point == nullptr)
        return true;
    return std::fabs(point->x - position.x) <= 0.6f * extent.x + 0.2f &&
           std::fabs(point->z - position.z) <= 0.8f * extent.z + 0.6f;
}

bool PLN_GEAR::ApplyHit(float damage, int kind, const VECTOR3* point) {
    if (owner == nullptr || OwnerInvulnerable())
        return false;
    damaged = 1;
    PLN_ELEM_OWNER& m = *owner;
    if (strength <= 0.0f) {
        strength = 0.0f;
        MarkLost();
        return false;
    }
    if ((m.stateFlags & LostBit()) != 0) {
        strength = 0.0f;
        return false;
    }
    const float before = strength;
    if (!PLN_ELEM::ApplyHit(damage, kind, point))
        return false;
    const float s = strength;
    // Each test reached takes its own draw: at strength 10 the leg goes on 1 in 16, then on 1 in 8
    // of the rest, about 18 percent together.
    if ((s < 40.0f && (FLIGHT::Draw() & 0xFu) == 0) || (s < 20.0f && (FLIGHT::Draw() & 0x7u) == 0)) {
        MarkLost();
        strength = 0.0f;
        Update();
    } else if ((s < 65.0f && (FLIGHT::Draw() & 0xFu) == 0) || (s < 40.0f && (FLIGHT::Draw() & 0x7u) == 0)) {
        if (!FixedUndercarriage()) {
            // A jam on a leg that is fully up tears it off.
            if (m.GetGearLegExtension(Leg()) < 1e-7f)
                MarkLost();
            else
                m.stateFlags |= JammedBit();
            Update();
        }
    }
    if (before > strength) {
        const float w = static_cast<float>(damageWeight);
        // A fall from 80 to 50 with weight 20 costs 30 * 20 * 0.01 = 6. The last term stops the
        // loss near condition 20, below which a hit costs 0.25 at most.
        const float loss =
            FLIGHT::MinOf(FLIGHT::MinOf(FLIGHT::MaxOf((before - strength) * w * 0.01f, 0.25f), w),
                          FLIGHT::MaxOf(m.condition - 20.0f, 0.25f));
        m.condition = FLIGHT::MaxOf(m.condition - loss, 0.0f);
    }
    return true;
}

void PLN_GEAR::Update() {
    if (owner == nullptr)
        return;
    PLN_ELEM_OWNER& m = *owner;
    const int leg = Leg();
    if ((m.stateFlags & LostBit()) != 0) {
        m.gearLegMotion[leg] = 0;
        strength = 0.0f;
    } else if ((m.stateFlags & JammedBit()) != 0) {
        m.gearLegMotion[leg] = 0;
        // The third leg is a tail leg unless data flag 0x1 makes it a nose leg. A jammed tail leg
        // may keep 40 strength, the others 20.
        const bool tailLeg = leg == 2 && (data == nullptr || (data->Int8(kDataFlags) & 0x1) == 0);
        strength =
            FLIGHT::MinOf(strength, FLIGHT::MinOf(m.GetGearLegExtension(leg), tailLeg ? 40.0f : 20.0f));
    }
}

void PLN_GEAR::UpdateDamageState() {
    if (owner == nullptr)
        return;
    PLN_ELEM_OWNER& m = *owner;
    if ((m.stateFlags & LostBit()) == 0) {
        const std::uint16_t pending = m.pendingSectionMask;
        const float lever = data != nullptr ? data->Float(kWheelLever) : 0.0f;
        bool torn = false;
        switch (Leg()) {
            case 0:
                // Left positions are negative: with a lever of 2, a wing end at -1.5 lies inside
                // -2.03 and takes the leg, while one at -3 leaves it.
                torn = (pending & kLeftWingSection) != 0 && m.pendingSectionValues[0] > -lever - 0.03f;
                break;
            case 1:
                torn = (pending & kRightWingSection) != 0 && m.pendingSectionValues[1] < lever + 0.03f;
                break;
            default: {
                const bool noseLeg = data != nullptr && (data->Int8(kDataFlags) & 0x1) != 0;
                torn = (pending & (noseLeg ? kNoseSection : kTailSection)) != 0;
            }
        }
        if (torn)
            MarkLost();
    }
    Update();
}
