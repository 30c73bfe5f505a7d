/*
 * Turns hits and wing breaks into damaged, jammed or lost ailerons and flaps. Each surface has its
 * own strength, and the effects are shared through the owner: state flags, lost-part bits, aileron
 * areas, condition, force and moment. ApplyHit handles a hit, UpdateDamageState handles the
 * owner's pending wing sections, and Update brings strength and flags into agreement. A flap's
 * Update also computes the lift loss that its ApplyLoads turns into moments, so Update has to come
 * first in a step.
 */
#include "flight/elements/control_surfaces.h"

#include <cmath>

#include "flight/data/phys_data.h"
#include "flight/elements/element_owner.h"
#include "flight/model/fast_maths.h"
#include "flight/model/random_draws.h"

namespace {

// These are passed to the Float accessor of the type data to name the value wanted.
constexpr int kSpan = 356;
constexpr int kWingArea = 376;
constexpr int kAileronEffect = 412;
constexpr int kWingArm = 416;
constexpr int kLiftSlope = 668;
// The flap bits belong to the owner's lostPartsMask, while the aileron bits below belong to
// stateFlags. The two masks must not be mixed.
constexpr std::uint32_t kLeftFlapLost = 0x8000, kCentreFlapLost = 0x10000, kRightFlapLost = 0x20000;
constexpr std::uint32_t kLeftFlapDamaged = 0x40000, kRightFlapDamaged = 0x80000;
constexpr std::uint32_t kAileronsLost = PLN_STATE::kAileron1Lost | PLN_STATE::kAileron2Lost;

// Lowers the owner's condition and stops at 0, so callers need not check how much is left.
void LoseCondition(PLN_ELEM_OWNER& m, float loss) {
    m.condition = FLIGHT::MaxOf(m.condition - loss, 0.0f);
}

}  // namespace

// Ailerons.

PLN_AILERON::PLN_AILERON(PLN_ELEM* parentElement, PLN_ELEM_OWNER* ownerModel)
    : PLN_ELEM(parentElement, ownerModel, kElemAileron) {}

PLN_AILERON::PLN_AILERON(const PLN_AILERON& source, PLN_ELEM* parentElement, PLN_ELEM_OWNER* ownerModel)
    : PLN_ELEM(source, parentElement, ownerModel) {}

PLN_ELEM* PLN_AILERON::Clone(PLN_ELEM* parentElement, PLN_ELEM_OWNER* ownerModel) const {
    return new PLN_AILERON(*this, parentElement, ownerModel);
}

bool PLN_AILERON::Build(std::int32_t record) {
    if (!PLN_ELEM::Build(record))
        return false;
    // Limits the damage values just read from the record, so it must follow the base Build, which
    // overwrites them.
    KeepWithin({10, 60, 5, 350, 3, 50});
    return true;
}

// An id with neither side bit gives 0, which the damage methods take as "no aileron" and return
// early. With both bits set the left side wins.
std::uint32_t PLN_AILERON::OwnLostBit() const {
    return Left() ? PLN_STATE::kAileron1Lost : ((id & 0x2) != 0 ? PLN_STATE::kAileron2Lost : 0u);
}

std::uint32_t PLN_AILERON::OtherLostBit() const {
    return Left() ? PLN_STATE::kAileron2Lost : PLN_STATE::kAileron1Lost;
}

// Returns a reference into the owner, so assigning to it changes the model. The owner must not be
// null.
float& PLN_AILERON::OwnArea() const {
    return Left() ? owner->leftAileronArea : owner->rightAileronArea;
}

float PLN_AILERON::AileronEffect() const {
    return data != nullptr ? data->Float(kAileronEffect) : 0.0f;
}

bool PLN_AILERON::IsHitAt(const VECTOR3* point) const {
    // Without a point the place cannot be tested, and one draw in four hits.
    if (point == nullptr)
        return (FLIGHT::Draw() & 3u) == 0;
    // The point must lie near the aileron in x and far enough back in z: for plane class 2 that is
    // z at or below -0.2. The negated comparisons also turn away a NaN coordinate. No draw is used
    // up when this test fails.
    if (!(std::fabs(point->x - position.x) <= 0.45f * extent.x + 0.05f) ||
        !(point->z <= -0.1f - 0.05f * static_cast<float>(OwnerPlaneClass())))
        return false;
    return (FLIGHT::Draw() & 3u) == 0;
}

bool PLN_AILERON::ApplyHit(float damage, int kind, const VECTOR3* point) {
    if (owner == nullptr || OwnerInvulnerable())
        return false;
    // Set before the other tests, so even a hit that is turned away below marks the aileron as
    // damaged.
    damaged = 1;
    PLN_ELEM_OWNER& m = *owner;
    if (OwnLostBit() == 0)
        return false;
    // A lost aileron takes no more hits; its strength is brought to 0 in case only the flag was
    // set.
    if (strength <= 0.0f || (m.stateFlags & OwnLostBit()) != 0) {
        strength = 0.0f;
        return false;
    }
    if (!PLN_ELEM::ApplyHit(damage, kind, point))
        return false;
    const float s = strength;
    // The base hit has used up the strength. The flag goes up first, because whether this was the
    // last aileron is decided from the flags.
    if (s <= 0.0f) {
        m.stateFlags |= OwnLostBit();
        if ((m.stateFlags & OtherLostBit()) != 0) {
            // Losing the second aileron costs 5 points of condition unless a jam was already in
            // force. The jam is then cleared, as nothing is left to be stuck.
            if ((m.stateFlags & PLN_STATE::kAileronsJammed) == 0)
                LoseCondition(m, 5.0f);
            m.stateFlags &= ~PLN_STATE::kAileronsJammed;
        }
        OwnArea() = strength = 0.0f;
        return true;
    }
    // The area follows the strength but can only shrink: with an effect of 2.0 and a strength of
    // 60 it is at most 1.2.
    OwnArea() = FLIGHT::MinOf(OwnArea(), AileronEffect() * s * 0.01f);
    // The chances add up as the strength falls. Below 50 there is one draw of 1 in 64, below 25
    // another of 1 in 32 and below 5 a third of 1 in 8, together about 1 in 6. Draws are made only
    // for the bands that apply and stop at the first success.
    const bool jams = (s < 5.0f && (FLIGHT::Draw() & 7u) == 0) ||
                      (s < 25.0f && (FLIGHT::Draw() & 0x1Fu) == 0) ||
                      (s < 50.0f && (FLIGHT::Draw() & 0x3Fu) == 0);
    if (jams && (m.stateFlags & PLN_STATE::kAileronsJammed) == 0) {
        m.stateFlags |= PLN_STATE::kAileronsJammed;
        strength = FLIGHT::MinOf(strength, 10.0f);
        // The loss is smaller the further the stick is over: at condition 80 and a roll input of
        // 0.5 it is the lesser of 75 and 15, so 15. The first term keeps about 5 points for a
        // model that had more than that.
        LoseCondition(m, FLIGHT::MinOf(FLIGHT::MaxOf(m.condition - 5.0f, 0.25f),
                                       (1.0f - std::fabs(m.rollInput)) * 30.0f));
    }
    return true;
}

void PLN_AILERON::UpdateDamageState() {
    if (owner == nullptr || data == nullptr || OwnLostBit() == 0)
        return;
    PLN_ELEM_OWNER& m = *owner;
    const std::uint16_t wingBit = Left() ? 0x1 : 0x2;
    if ((m.pendingSectionMask & wingBit) != 0 && (m.stateFlags & OwnLostBit()) == 0) {
        const float s = 0.5f * data->Float(kSpan), w = data->Float(kWingArm);
        // How far out the broken wing still reaches.
        const float reach = Left() ? -m.pendingSectionValues[0] : m.pendingSectionValues[1];
        // With a span of 10 and an arm of 4, s is 5 and the limit is 3.2. A wing reaching 3.0
        // loses the aileron, one reaching 3.5 jams it in 1 draw of 64, and one reaching 4 or more
        // leaves it alone.
        if (reach < w - 0.8f * (s - w)) {
            strength = 0.0f;
            m.stateFlags |= OwnLostBit();
            if ((m.stateFlags & kAileronsLost) == kAileronsLost)
                m.stateFlags &= ~PLN_STATE::kAileronsJammed;
        } else if (reach < w && (m.stateFlags & PLN_STATE::kAileronsJammed) == 0 &&
                   (FLIGHT::Draw() & 0x3Fu) == 0) {
            m.stateFlags |= PLN_STATE::kAileronsJammed;
        }
    }
    // Runs even without a pending break, so a strength lowered elsewhere, as by a jam, also
    // reaches the area.
    OwnArea() = FLIGHT::MinOf(OwnArea(), AileronEffect() * strength * 0.01f);
    Update();
}

void PLN_AILERON::Update() {
    if (owner == nullptr || OwnLostBit() == 0)
        return;
    PLN_ELEM_OWNER& m = *owner;
    // Used at both ends of the method: first so that the sum of areas below leaves out a lost
    // aileron, and again because the tests between may have set the flag.
    const auto clearLost = [&] {
        if ((m.stateFlags & OwnLostBit()) != 0)
            OwnArea() = strength = 0.0f;
    };
    clearLost();
    const float effect = AileronEffect();
    // With less than 1 percent of the effect left on both sides together, both ailerons count as
    // lost and the condition is held to 30 at most.
    if (m.leftAileronArea + m.rightAileronArea < 0.01f * effect) {
        m.stateFlags = (m.stateFlags & ~PLN_STATE::kAileronsJammed) | kAileronsLost;
        strength = 0.0f;
        m.condition = FLIGHT::MinOf(m.condition, 30.0f);
    } else if (strength < 0.1f || OwnArea() < 0.005f * effect) {
        m.stateFlags |= OwnLostBit();
    }
    if ((m.stateFlags & kAileronsLost) == kAileronsLost)
        m.stateFlags &= ~PLN_STATE::kAileronsJammed;
    if ((m.stateFlags & PLN_STATE::kAileronsJammed) != 0 && m.rollInput > 0.75f) {
        m.stateFlags |= PLN_STATE::kOutOfControl;
        strength = FLIGHT::MinOf(strength, 10.0f);
    }
    clearLost();
}

// Flaps.

PLN_FLAP::PLN_FLAP(PLN_ELEM* parentElement, PLN_ELEM_OWNER* ownerModel)
    : PLN_ELEM(parentElement, ownerModel, kElemFlap) {}

// The lift loss is not taken from the source; the copy starts at 0 and gets its own in Update.
PLN_FLAP::PLN_FLAP(const PLN_FLAP& source, PLN_ELEM* parentElement, PLN_ELEM_OWNER* ownerModel)
    : PLN_ELEM(source, parentElement, ownerModel) {}

PLN_ELEM* PLN_FLAP::Clone(PLN_ELEM* parentElement, PLN_ELEM_OWNER* ownerModel) const {
    return new PLN_FLAP(*this, parentElement, ownerModel);
}

bool PLN_FLAP::Build(std::int32_t record) {
    if (!PLN_ELEM::Build(record)) {
        liftLoss = 0.0f;
        return false;
    }
    KeepWithin({1, 25, 5, 400, 3, 50});
    if (owner != nullptr)
        owner->flapMotion = 0;
    return true;
}

int PLN_FLAP::Side() const {
    return (id & 0x1) != 0 ? -1 : ((id & 0x2) != 0 ? 1 : 0);
}

// Side has three results, and the centre flap has a bit of its own, so it can be lost without a
// side flap.
std::uint32_t PLN_FLAP::LostBit() const {
    const int side = Side();
    return side < 0 ? kLeftFlapLost : (side > 0 ? kRightFlapLost : kCentreFlapLost);
}

bool PLN_FLAP::IsHitAt(const VECTOR3* point) const {
    if (point == nullptr)
        return true;
    // A box around the flap in x and y, with a fixed margin of 0.4 so that thin flaps can still be
    // hit; z is not looked at.
    return std::fabs(point->y - position.y) <= 1.2f * extent.y + 0.4f &&
           std::fabs(point->x - position.x) <= 0.6f * extent.x + 0.4f;
}

bool PLN_FLAP::ApplyHit(float damage, int kind, const VECTOR3* point) {
    if (owner == nullptr || OwnerInvulnerable())
        return false;
    damaged = 1;
    if (strength <= 0.0f) {
        strength = 0.0f;
        return false;
    }
    if (!PLN_ELEM::ApplyHit(damage, kind, point))
        return false;
    PLN_ELEM_OWNER& m = *owner;
    // Written from this flap alone, so with several flaps the one hit last decides the value.
    m.flapEffectiveness = strength * 0.01f;
    // The draw comes before the test of the jam flag, so it is used up even when the flaps are
    // already jammed.
    if (strength < 30.0f && (FLIGHT::Draw() & 7u) == 0 && (m.stateFlags & PLN_STATE::kFlapsJammed) == 0) {
        m.flapMotion = 0;
        m.stateFlags |= PLN_STATE::kFlapsJammed;
        // Costs 5 points at most; at condition 8 it costs 2, which leaves 6.
        LoseCondition(m, FLIGHT::MinOf(FLIGHT::MaxOf(m.condition - 6.0f, 0.25f), 5.0f));
    }
    return true;
}

void PLN_FLAP::UpdateDamageState() {
    if (owner == nullptr || data == nullptr)
        return;
    PLN_ELEM_OWNER& m = *owner;
    const int side = Side();
    const std::uint16_t wingBit = side < 0 ? 0x1 : 0x2;
    // The centre flap is on neither wing and is not touched by a wing break.
    if (side == 0 || (m.pendingSectionMask & wingBit) == 0)
        return;
    const float span = data->Float(kSpan);
    const float x = std::fabs(position.x);
    const float inner = FLIGHT::MaxOf(x - 0.4f * extent.x, 0.1f * span);
    const float outer = FLIGHT::MaxOf(x + 0.5f * extent.x, 0.25f * span);
    const float reach = side < 0 ? -m.pendingSectionValues[0] : m.pendingSectionValues[1];
    // With a span of 10, the flap at x 2 and an extent of 2, inner is 1.2 and outer is 3. A wing
    // ending at 1.0 takes the flap along, one ending at 2.0 only damages it.
    if (reach < inner) {
        m.lostPartsMask |= LostBit();
    } else if (reach < outer) {
        // Strength drops by 10 and to 50 at most, so a whole flap goes from 100 to 50. A further
        // call with the bit still set takes 10 more.
        strength = FLIGHT::MinOf(FLIGHT::MaxOf(strength - 10.0f, 0.0f), 50.0f);
        if ((m.stateFlags & PLN_STATE::kFlapsJammed) == 0 && (FLIGHT::Draw() & 3u) == 0) {
            m.stateFlags |= PLN_STATE::kFlapsJammed;
            m.flapMotion = 0;
            strength = FLIGHT::MinOf(strength, 30.0f);
        }
    }
    if ((m.lostPartsMask & LostBit()) != 0)
        strength = 0.0f;
    // The jam flag is common to all flaps, so it is lifted only when both side flaps are gone.
    if ((m.lostPartsMask & (kLeftFlapLost | kRightFlapLost)) == (kLeftFlapLost | kRightFlapLost))
        m.stateFlags &= ~PLN_STATE::kFlapsJammed;
}

void PLN_FLAP::Update() {
    if (owner == nullptr || data == nullptr)
        return;
    PLN_ELEM_OWNER& m = *owner;
    if ((m.stateFlags & PLN_STATE::kFlapsJammed) != 0) {
        // A jam holds the strength to 30 and charges the owner for the difference once, since the
        // next step finds it at 30. From 40 that is 5 points, and the condition is left with at
        // least 1.
        if (strength > 30.0f) {
            if (m.condition > 2.0f)
                LoseCondition(
                    m, FLIGHT::MinOf(FLIGHT::MinOf((strength - 30.0f) * 0.5f, 5.0f), m.condition - 1.0f));
            strength = 30.0f;
        }
        m.flapMotion = 0;
    }
    // Cleared on every step before the early return, so ApplyLoads does not reuse an old loss
    // after a repair.
    liftLoss = 0.0f;
    if (strength > 65.0f)
        return;
    if (strength < 0.5f)
        m.lostPartsMask |= LostBit();
    if ((m.lostPartsMask & LostBit()) != 0)
        strength = 0.0f;
    // The loss grows with the missing strength: at 40 it takes 0.6 of the full amount. It is zero
    // when flapLift or the dynamic pressure is zero.
    const float c = m.flapLift * (100.0f - strength) * data->Float(kLiftSlope) * m.dynamicPressure * 0.01f;
    const float wingArea = data->Float(kWingArea);
    const int side = Side();
    if (side < 0) {
        liftLoss = c * (wingArea + m.leftWingArea) * 0.25f;
        m.lostPartsMask |= kLeftFlapDamaged;
    } else if (side > 0) {
        liftLoss = c * (wingArea + m.rightWingArea) * 0.25f;
        m.lostPartsMask |= kRightFlapDamaged;
    } else {
        liftLoss = c * (wingArea + m.leftWingArea) * 0.16f;
    }
    m.force.y -= liftLoss;
}

void PLN_FLAP::ApplyLoads() {
    if (owner == nullptr || data == nullptr)
        return;
    const int side = Side();
    if (side == 0 || strength > 65.0f || liftLoss == 0.0f)
        return;
    // The side gives the sign. For a left flap with a span of 10 and a loss of 400, c is -4000,
    // which adds -1000 to moment.z and 400 to moment.y.
    const float c = static_cast<float>(side) * data->Float(kSpan) * liftLoss;
    owner->moment.z += 0.25f * c;
    owner->moment.y -= 0.1f * c;
}
