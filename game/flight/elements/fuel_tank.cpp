/*
 * Turns hits and broken sections into leaks, fires and lost fuel for one tank. The owner's
 * fuelGroupContent holds the amount that counts: Update reads it into contents first, and Drain
 * writes the reduced value back. ApplyHit picks a leak, a fire or an explosion, and SetLeaking and
 * SetBurning keep the tank's own flags in step with the owner's stateFlags and effectPositions. A
 * tank leaks or burns but not both, so a change from one to the other has to end the first state.
 */
#include "flight/elements/fuel_tank.h"

#include <cmath>

#include "flight/elements/effect_sources.h"
#include "flight/elements/element_owner.h"
#include "flight/model/fast_maths.h"
#include "flight/model/random_draws.h"

// The tests run in order and the first match wins, so an id of 0x803 gives group A although the
// bits of B and C are set too.
FUEL_GROUP FuelGroupOfId(std::uint16_t tankId) {
    if ((tankId & 0x1) != 0)
        return kFuelGroupA;
    if ((tankId & 0x2) != 0)
        return kFuelGroupB;
    if ((tankId & 0x800) != 0)
        return kFuelGroupC;
    return kFuelGroupD;
}

PLN_FUEL::PLN_FUEL(PLN_ELEM* parentElement, PLN_ELEM_OWNER* ownerModel)
    : PLN_ELEM(parentElement, ownerModel, kElemPlaceholder) {
    type = kElemFuelTank;
}

PLN_FUEL::PLN_FUEL(const PLN_FUEL& source, PLN_ELEM* parentElement, PLN_ELEM_OWNER* ownerModel)
    : PLN_ELEM(source, parentElement, ownerModel), group(source.group), mainGroup(source.mainGroup) {
    // A copy starts full and, since burning and leaking are not copied, with neither leak nor
    // fire; this constructor doesn't register it with the new owner.
    contents = Capacity();
}

PLN_ELEM* PLN_FUEL::Clone(PLN_ELEM* parentElement, PLN_ELEM_OWNER* ownerModel) const {
    return new PLN_FUEL(*this, parentElement, ownerModel);
}

bool PLN_FUEL::Build(std::int32_t record) {
    if (!PLN_ELEM::Build(record))
        return false;
    // The group has to be known before RegisterFuelTank, which enters the capacity under it.
    group = FuelGroupOfId(id);
    KeepWithin({5, 60, 5, 500, 3, 50});
    burning = leaking = false;
    contents = Capacity();
    if (owner != nullptr)
        owner->RegisterFuelTank(this);
    return true;
}

namespace {
constexpr std::uint16_t kLeftWingSection = 0x1, kRightWingSection = 0x2;
constexpr std::uint16_t kTailSection = 0x80, kNoseSection = 0x100;
constexpr int kLeftEnd = 0, kRightEnd = 1, kTailEnd = 7, kNoseEnd = 8;

float DistanceOf(const VECTOR3& a, const VECTOR3& b) {
    const float x = a.x - b.x, y = a.y - b.y, z = a.z - b.z;
    return std::sqrt(x * x + y * y + z * z);
}
}  // namespace

void PLN_FUEL::Repair(int refuel) {
    PLN_ELEM::Repair(refuel);
    if (refuel != 0) {
        contents = Capacity();
        if (owner != nullptr)
            owner->fuelGroupContent[group] = contents;
    }
    // Clears the tank's flags directly; the owner's stateFlags are changed by SetLeaking and
    // SetBurning, not here.
    burning = leaking = false;
}

bool PLN_FUEL::InnerTankLayout() const {
    return owner != nullptr && owner->fuelTankCount == 4 && owner->fuelLayout == 4;
}

bool PLN_FUEL::LeftTank() const {
    return group == kFuelGroupA || (group == kFuelGroupD && InnerTankLayout());
}

bool PLN_FUEL::RightTank() const {
    return group == kFuelGroupB || (group == kFuelGroupC && InnerTankLayout());
}

// Also true for the inner tanks of a four-tank layout, which count as left or right as well;
// callers that must pick one place test the wing side first.
bool PLN_FUEL::FuselageTank() const {
    return group == kFuelGroupD || group == kFuelGroupC;
}

bool PLN_FUEL::IsHitAt(const VECTOR3* point) const {
    if (point == nullptr)
        return true;
    // The box reaches a little past the tank: an extent.x of 2 gives 0.6 * 2 + 0.3 = 1.5 to each
    // side of the centre instead of 1.
    return std::fabs(point->y - position.y) <= 0.6f * extent.y + 0.4f &&
           std::fabs(point->x - position.x) <= 0.6f * extent.x + 0.3f &&
           std::fabs(point->z - position.z) <= 0.6f * (extent.z + 1.0f);
}

bool PLN_FUEL::ApplyHit(float damage, int kind, const VECTOR3* point) {
    if (owner == nullptr || OwnerInvulnerable())
        return false;
    // Kept from before the base call lowers strength, because the explosion test below asks how
    // sound the tank was when it was struck.
    const float before = strength;
    damaged = 1;
    if (!PLN_ELEM::ApplyHit(damage, kind, point))
        return false;
    if (contents < 0.1f)
        return true;
    PLN_ELEM_OWNER& m = *owner;
    const float s = strength;
    // Masks for the low bits of a draw: more hit points mean more bits that must be clear and so
    // rarer bad outcomes. With 150 hit points M is 7 and H is 3, so a kind with bit 0x1 penetrates
    // one time in four and one with 0x4 one time in eight, once strength is below 65.
    const std::uint32_t M = hitPoints > 200 ? 15u : (hitPoints > 100 ? 7u : (hitPoints > 40 ? 3u : 1u));
    const std::uint32_t H = FLIGHT::MaxOf(M / 2u, 1u);
    const std::uint32_t r1 = FLIGHT::Draw();
    const bool penetrated =
        s < 65.0f && (((kind & 0x1) != 0 && (r1 & H) == 0) || ((kind & 0x4) != 0 && (r1 & M) == 0));
    if (!penetrated) {
        if (s < 80.0f || (r1 & H) == 0)
            SetLeaking(true);
        return true;
    }
    const std::uint32_t r2 = FLIGHT::Draw();
    const std::uint32_t r3 = FLIGHT::Draw();
    const bool weak = leaking || burning || s < 10.0f;
    // An explosion needs a tank already below 80 before this hit, so a first hit on a sound tank
    // can't cause one. A leaking, burning or nearly destroyed tank also passes on the shorter mask
    // H, which roughly doubles its chance.
    if (((r2 & M) == 0 || (weak && (r2 & H) == 0)) && before < 80.0f && (r3 & 1u) == 0) {
        m.stateFlags |= PLN_STATE::kFlightOver;
        m.crewAlive = 0;
        if ((m.stateFlags & PLN_STATE::kBurnOutSparesPilot) == 0)
            m.stateFlags |= PLN_STATE::kPilotDead;
        strength = 0.0f;
        m.condition = 0.0f;
        return true;
    }
    if (!burning && ((r2 & H) == 0 || (leaking && ((r3 & 1u) == 0 || hitPoints < 40))))
        SetBurning(true);
    return true;
}

void PLN_FUEL::Light(std::uint32_t bit, bool fuselageSource) {
    PLN_ELEM_OWNER& m = *owner;
    m.stateFlags |= bit;
    // SetLeaking adds the same 0.25 or 0.2 back to find out whether a source belongs to this tank,
    // so the offsets must match in both places.
    m.effectPositions[FLIGHT::EffectIndex(bit)] =
        VECTOR3{position.x, position.y - (fuselageSource ? 0.25f : 0.2f), position.z};
}

void PLN_FUEL::SetBurning(bool on) {
    if (owner == nullptr)
        return;
    PLN_ELEM_OWNER& m = *owner;
    if (!on) {
        if (!burning)
            return;
        burning = false;
        // One fire out puts every fire out, whoever lit it.
        m.stateFlags &= ~PLN_STATE::kFires;
        if ((m.stateFlags & PLN_STATE::kFires) == 0)
            m.fireSteps = 0;
        return;
    }
    if (burning)
        return;
    burning = true;
    damaged = 1;
    m.MarkDamaged();
    // Ends a leak and puts out its smoke source; burning is already set, so no new leak can start
    // meanwhile.
    SetLeaking(false);
    const auto lightFirstFree = [&](std::uint32_t first, std::uint32_t second, bool fuselageSource) {
        if ((m.stateFlags & first) == 0)
            Light(first, fuselageSource);
        else if (second != 0 && (m.stateFlags & second) == 0)
            Light(second, fuselageSource);
    };
    if (LeftTank())
        lightFirstFree(FLIGHT::kLeftFire1, FLIGHT::kLeftFire2, false);
    else if (RightTank())
        lightFirstFree(FLIGHT::kRightFire1, FLIGHT::kRightFire2, false);
    else if (group == kFuelGroupD)
        lightFirstFree(FLIGHT::kFuselageFire, 0, true);
}

void PLN_FUEL::SetLeaking(bool on) {
    if (owner == nullptr)
        return;
    PLN_ELEM_OWNER& m = *owner;
    struct SOURCE {
        bool fits;
        std::uint32_t bit;
        bool fuselage;
    };
    // Order matters for inner tanks, which fit a wing source and the fuselage source: the wing
    // source is tried first and the fuselage one is used when that is taken.
    const SOURCE sources[3] = {{LeftTank(), FLIGHT::kLeftLeak, false},
                               {RightTank(), FLIGHT::kRightLeak, false},
                               {FuselageTank(), FLIGHT::kFuselageLeak, true}};
    if (on) {
        if (leaking || burning)
            return;
        leaking = true;
        damaged = 1;
        m.MarkDamaged();
        for (const SOURCE& source : sources)
            if (source.fits && (m.stateFlags & source.bit) == 0) {
                Light(source.bit, source.fuselage);
                break;
            }
        return;
    }
    if (!leaking)
        return;
    leaking = false;
    for (const SOURCE& source : sources) {
        if (!source.fits || (m.stateFlags & source.bit) == 0)
            continue;
        VECTOR3 point = m.effectPositions[FLIGHT::EffectIndex(source.bit)];
        point.y += source.fuselage ? 0.25f : 0.2f;
        // Another tank may have lit this source, so the bit is cleared only when the source lies
        // at this tank.
        if (DistanceOf(point, position) < 0.2f)
            m.stateFlags &= ~source.bit;
        break;
    }
}

bool PLN_FUEL::Drain() {
    PLN_ELEM_OWNER& m = *owner;
    // The loss grows with damage and content, up to 0.1 a call: strength 90 with 100 kg loses
    // 0.01. The floor of 0.001, or the whole rest if less remains, makes the content reach exactly
    // zero, which the return value tests.
    const float loss = FLIGHT::MaxOf(FLIGHT::MinOf((100.0f - strength) * contents * 0.00001f, 0.1f),
                                     FLIGHT::MinOf(contents, 0.001f));
    contents = FLIGHT::MaxOf(contents - loss, 0.0f);
    m.fuelGroupContent[group] = contents;
    damaged = 1;
    return contents == 0.0f;
}

bool PLN_FUEL::FireBlownOut() const {
    const PLN_ELEM_OWNER& m = *owner;
    return (m.flightState == 1 || m.flightState == 2) && m.indicatedAirspeed > 100.0f;
}

bool PLN_FUEL::LostWithWing() const {
    const PLN_ELEM_OWNER& m = *owner;
    // Pending breaks count as well as committed ones. A left tank goes when its outer edge lies
    // beyond the break: at x -3 with extent 2 the edge is -4.02, so a break at -3.5 takes it.
    const std::uint16_t broken = static_cast<std::uint16_t>(m.pendingSectionMask | m.brokenSectionMask);
    if (LeftTank() && (broken & kLeftWingSection) != 0 &&
        position.x - 0.51f * extent.x < m.pendingSectionValues[kLeftEnd])
        return true;
    return RightTank() && (broken & kRightWingSection) != 0 &&
           position.x + 0.51f * extent.x > m.pendingSectionValues[kRightEnd];
}

bool PLN_FUEL::LostWithFuselage() const {
    const PLN_ELEM_OWNER& m = *owner;
    if (!FuselageTank())
        return false;
    const std::uint16_t broken = static_cast<std::uint16_t>(m.pendingSectionMask | m.brokenSectionMask);
    if ((broken & kNoseSection) != 0 && position.z > 0.2f &&
        position.z + 0.5f * extent.z > m.pendingSectionValues[kNoseEnd])
        return true;
    return (broken & kTailSection) != 0 && position.z < -0.1f &&
           position.z - 0.5f * extent.z < m.pendingSectionValues[kTailEnd];
}

void PLN_FUEL::Update() {
    if (owner == nullptr)
        return;
    PLN_ELEM_OWNER& m = *owner;
    contents = m.fuelGroupContent[group];
    if ((leaking || burning) && Drain()) {
        strength = 0.0f;
        if (leaking) {
            // An empty leaking tank just stops leaking. An empty burning tank keeps its fire until
            // the plane stands nearly still or is fast enough in flight, and a wing tank also
            // needs sideslip of more than 5 towards its own sign; Drain returns true again on
            // later steps, so the test repeats.
            SetLeaking(false);
        } else if (m.fireSteps < 3000 && ((m.flightState == 0 && m.surfaceSpeed < 0.05f) || FireBlownOut()) &&
                   (FuselageTank() || (group == kFuelGroupA && m.bodyVelocity.x > 5.0f) ||
                    (group == kFuelGroupB && m.bodyVelocity.x < -5.0f))) {
            SetBurning(false);
        }
    }
    const bool wing = LostWithWing();
    const bool fuselage = !wing && LostWithFuselage();
    if (wing || fuselage) {
        damaged = 1;
        strength = 0.0f;
        contents = 0.0f;
        if (leaking) {
            m.fuelGroupContent[group] = 0.0f;
            SetLeaking(false);
        } else if (burning && m.fireSteps < 3000 && FireBlownOut() &&
                   (!fuselage || (FLIGHT::Draw() & 1u) == 0)) {
            SetBurning(false);
        }
    }
    // At speed a fire turns into a leak about once in 256 steps. The fire must be put out first,
    // since SetLeaking refuses a burning tank.
    if (burning && m.indicatedAirspeed > 150.0f && (FLIGHT::Draw() & 0xFFu) == 0) {
        SetBurning(false);
        SetLeaking(true);
    }
    PLN_ELEM::Update();
}

void PLN_FUEL::ApplyLoads() {
    if (owner == nullptr || owner->payloadWeight == 0)
        return;
    PLN_ELEM_OWNER& m = *owner;
    const FLIGHT::ATTITUDE& a = m.attitude;
    // Weight times arm: 100 kg at x -2 in level flight adds -1962 to the roll moment. The pitch
    // part is left out unless realisticModel is set.
    m.moment.z += a.cosBank * a.cosPitch * position.x * contents * 9.81f;
    if (m.realisticModel != 0)
        m.moment.x -= a.cosPitch * position.z * contents * 9.81f;
}
