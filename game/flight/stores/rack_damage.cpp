// The damage of a bay or rack: hit tests, hits that set off the ordnance or
// hole the drop tank, the tank's leak and fire with their smoke and fire
// sources, and the per-step drag, drain and losses.

#include <cmath>

#include "flight/data/phys_data.h"
#include "flight/elements/effect_sources.h"
#include "flight/model/fast_maths.h"
#include "flight/model/plane_physics.h"
#include "flight/model/random_draws.h"
#include "flight/stores/bay_or_rack.h"

namespace {

constexpr int kWingArea = 376;
constexpr int kRocketRailX = 564;

// True when all masked bits of a fresh draw are zero, so for evenly spread bits a mask of 1 means
// one in 2, 3 one in 4, 15 one in 16 and 63 one in 64. Each call uses up a draw, so reordering the
// tests changes the random sequence.
bool Clear(std::uint32_t bits) {
    return (FLIGHT::Draw() & bits) == 0;
}

// The distance in the body's cross plane with the vertical difference halved.
float CrossDistance(float x, float y, const VECTOR3& point) {
    const float dx = point.x - x;
    const float dy = 0.5f * (point.y - y);
    return FLIGHT::FastSqrt(dx * dx + dy * dy);
}

// Used to tell whether an effect source sits at this rack's own emitter.
bool Near(const VECTOR3& a, const VECTOR3& b) {
    const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz) <= 0.1f;
}

}  // namespace

// Decides whether a shot meets the rack. Without a point it is chance alone: an internal rack gets
// two draws, about 56 percent together, an external one only the one in 8.
bool PLN_BAY_OR_RACK::IsHitAt(const VECTOR3* point) const {
    if (point == nullptr) {
        if (external == 0 && Clear(1))
            return true;
        return Clear(7);
    }
    // For wing racks the point's position isn't used, only a chance of one in 4.
    if (rackIndex != 1)
        return Clear(3);
    const float d = static_cast<float>(OwnerPlaneClass());
    // The box around the fuselage rack grows with the plane class: for class 2 it reaches 0.6 up,
    // 0.8 to each side and 2.4 fore and aft. Downwards it has no limit.
    if (point->y > 0.3f + 0.15f * d || std::fabs(point->x) > 0.5f + 0.15f * d ||
        std::fabs(point->z) > 1.0f + 0.7f * d)
        return false;
    return external == 0 || Clear(1);
}

// Ends the flight through the owner's flags; the stores on the rack are left as they are. The
// pilot dies only if asked for and if the sparing flag isn't set.
void PLN_BAY_OR_RACK::BlowUp(bool pilotDies) const {
    owner->stateFlags |= PLN_STATE::kFlightOver;
    owner->crewAlive = 0;
    if (pilotDies && (owner->stateFlags & PLN_STATE::kBurnOutSparesPilot) == 0)
        owner->stateFlags |= PLN_STATE::kPilotDead;
}

float PLN_BAY_OR_RACK::CurrentLeakRate() const {
    // The rate grows with damage and contents up to 0.08, and doesn't fall below 0.001 or the
    // little that is left. Strength 51 with 1 unit of fuel gives 0.05, with 300 units the cap. An
    // empty tank gives 0, which Update takes as the end of the leak.
    return std::fmax(std::fmin(tankFuel, 0.001f), std::fmin((101.0f - strength) * tankFuel * 0.001f, 0.08f));
}

// A hit on the drop tank: below the strength limit it may ignite, else (or
// when it does not) it may start to leak by a draw clear in leakMask.
void PLN_BAY_OR_RACK::TankHit(int strengthLimit, std::uint32_t leakMask, int kind) {
    leakRate = CurrentLeakRate();
    bool ignite = false;
    // A weakened tank ignites in one of 16 hits; if it already leaks, a second draw raises that to
    // about 30 percent.
    if (strength < static_cast<float>(strengthLimit)) {
        if (Clear(15))
            ignite = true;
        else if (leaking != 0)
            ignite = Clear(3);
    }
    if (ignite) {
        // Only hit kinds with bit 0 or bit 2 can set the fuel alight. For other kinds the hit ends
        // here, without a new leak.
        if ((kind & 0x5) == 0)
            return;
        // One ignition in 8 destroys the plane. Otherwise a fire starts only at a tank that is
        // already leaking.
        if (Clear(7))
            BlowUp(true);
        else if (leaking != 0 && burning == 0)
            SetBurning(true);
        return;
    }
    if (Clear(leakMask) && leaking == 0 && burning == 0)
        SetLeaking(true);
}

// Tests the point against the stores hanging there before any damage is applied; false means a
// miss. A rack that is completely empty answers true but takes no damage.
bool PLN_BAY_OR_RACK::ExternalHit(const VECTOR3& point, float damage, int kind) {
    const float cls = static_cast<float>(OwnerPlaneClass());
    if (bombCount + torpedoCount == 0 && tankFuel == 0.0f) {
        if (rocketCount == 0)
            return true;
        // Rockets hang on rails to the left or right of the centre, not at the rack's own
        // position; the fuselage rack uses the centre line.
        const float rail =
            rackIndex == 1 ? 0.0f : (rackIndex == 0 ? -1.0f : 1.0f) * data->Float(kRocketRailX);
        // As the height difference counts half, the reach is twice as far vertically: 0.9 sideways
        // and 1.8 up or down for class 2.
        if (CrossDistance(rail, position.y, point) > 0.5f + 0.2f * cls)
            return false;
        if (!PLN_ELEM::ApplyHit(damage, kind, &point))
            return false;
        if (Clear(15))
            BlowUp(true);
        return true;
    }
    if (CrossDistance(position.x, position.y, point) > 0.4f + 0.2f * cls)
        return false;
    if (!PLN_ELEM::ApplyHit(damage, kind, &point))
        return false;
    if (tankFuel != 0.0f && OwnerTankFuel() != 0.0f)
        TankHit(60, 3, kind);
    // One draw for the whole bomb load, however many bombs hang there.
    if (bombCount > 0 && Clear(15))
        BlowUp(true);
    if (torpedoCount > 0 && Clear(31))
        BlowUp(true);
    return true;
}

// Hits without usable geometry: one roll from 0 to 99 is laid over the shares of tank, bombs,
// torpedoes and rockets in turn, so it reaches at most one of them. With shares of 30 and 50, a
// roll of 40 passes the tank, leaves 10 and falls to the bombs. A share whose store is gone simply
// absorbs the roll.
bool PLN_BAY_OR_RACK::BayHit(float damage, int kind, const VECTOR3* point) {
    if (!PLN_ELEM::ApplyHit(damage, kind, point))
        return false;
    int f = static_cast<int>(FLIGHT::Draw() % 100u);
    if (tankFuel != 0.0f && f <= dropTankHitShare && OwnerTankFuel() != 0.0f)
        TankHit(50, 7, kind);
    f -= dropTankHitShare;
    if (bombCount > 0 && f > 0 && f <= bombHitShare && Clear(3))
        BlowUp(true);
    f -= bombHitShare;
    if (torpedoCount > 0 && f > 0 && f <= torpedoHitShare && Clear(7))
        BlowUp(true);
    f -= torpedoHitShare;
    if (rocketCount > 0 && f > 0 && f <= rocketHitShare && Clear(15))
        BlowUp(true);
    return true;
}

bool PLN_BAY_OR_RACK::ApplyHit(float damage, int kind, const VECTOR3* point) {
    // An external rack hit without a point also goes by shares.
    if (external != 0 && point != nullptr)
        return ExternalHit(*point, damage, kind);
    return BayHit(damage, kind, point);
}

VECTOR3 PLN_BAY_OR_RACK::EmitterPoint() const {
    return {position.x, position.y - 0.15f, position.z};
}

// Switches the leak and its smoke source on the owner. A leak needs fuel and never runs beside a
// fire.
void PLN_BAY_OR_RACK::SetLeaking(bool on) {
    const std::uint32_t source = rackIndex == 0   ? FLIGHT::kLeftLeak
                                 : rackIndex == 1 ? FLIGHT::kFuselageLeak
                                                  : FLIGHT::kRightLeak;
    VECTOR3& place = owner->effectPositions[FLIGHT::EffectIndex(source)];
    if (on) {
        if (leaking != 0 || burning != 0 || tankFuel == 0.0f)
            return;
        leaking = 1;
        // If the source is already in use, it keeps its place and the leak shares it.
        if ((owner->stateFlags & source) == 0) {
            owner->stateFlags |= source;
            place = EmitterPoint();
        }
        return;
    }
    if (leaking == 0)
        return;
    leaking = 0;
    // The source is put out only if it sits at this rack, so that smoke placed elsewhere goes on.
    if ((owner->stateFlags & source) != 0 && Near(place, EmitterPoint()))
        owner->stateFlags &= ~source;
}

// Switches the tank fire. A wing has two fire sources and the fuselage one; with none free, no
// fire starts.
void PLN_BAY_OR_RACK::SetBurning(bool on) {
    std::uint32_t first = FLIGHT::kFuselageFire, second = 0;
    if (rackIndex == 0) {
        first = FLIGHT::kLeftFire1;
        second = FLIGHT::kLeftFire2;
    } else if (rackIndex == 2) {
        first = FLIGHT::kRightFire1;
        second = FLIGHT::kRightFire2;
    }
    std::uint32_t& flags = owner->stateFlags;
    if (on) {
        if (burning != 0 || tankFuel == 0.0f)
            return;
        const std::uint32_t source = (flags & first) == 0                     ? first
                                     : (second != 0 && (flags & second) == 0) ? second
                                                                              : 0;
        if (source == 0)
            return;
        flags |= source;
        owner->effectPositions[FLIGHT::EffectIndex(source)] = EmitterPoint();
        burning = 1;
        // A fire replaces the leak and removes its smoke source.
        SetLeaking(false);
        return;
    }
    if (burning == 0)
        return;
    leaking = 0;
    burning = 0;
    const std::uint32_t tested = (flags & first) != 0 || second == 0 ? first : second;
    if ((flags & tested) != 0 && Near(owner->effectPositions[FLIGHT::EffectIndex(tested)], EmitterPoint()))
        flags &= ~tested;
    // The owner's fire counter restarts only when no fire at all is left on the plane.
    if ((flags & PLN_STATE::kFires) == 0)
        owner->fireSteps = 0;
}

// A wing rack touches on the side the plane leans to; at a bank of exactly 0 neither does. The
// fuselage rack does when it hangs outside.
bool PLN_BAY_OR_RACK::TouchesGround() const {
    if (rackIndex == 1)
        return external != 0;
    return rackIndex == 0 ? owner->attitude.bank < 0.0f : owner->attitude.bank > 0.0f;
}

// The step of the rack: drag first, then the tank's drain, then the losses on the ground or by
// breakage.
void PLN_BAY_OR_RACK::Update() {
    if (owner == nullptr || data == nullptr)
        return;
    PLN_ELEM_OWNER& m = *owner;
    // The initial counts are used, so the mounts keep their small drag after the stores are gone.
    const float count = static_cast<float>(initialBombCount + initialTorpedoCount + initialRocketCount);
    totalDrag = (static_cast<float>(rocketCount) * rocketDrag + static_cast<float>(bombCount) * bombDrag +
                 static_cast<float>(torpedoCount) * torpedoDrag + dropTankDrag + 0.0001f * count) *
                data->Float(kWingArea) * m.dynamicPressure;
    if (external != 0 && m.payloadDrag != 0)
        m.drag += totalDrag;
    // A reference into the owner, so the drain below lowers the plane's tank fuel together with
    // the rack's; the rack never holds more than the owner has.
    float& fuel = OwnerTankFuel();
    if (tankFuel > fuel)
        tankFuel = fuel;
    if (leaking != 0 || burning != 0) {
        const int kinds = (initialBombCount != 0) + (initialRocketCount != 0) + (initialTorpedoCount != 0);
        // The strength left to an empty tank's rack: with bombs and rockets at the start it is
        // 0.3, with only a tank 0.
        const float g = kinds == 0 ? 0.0f : 0.1f * static_cast<float>(1 + kinds);
        leakRate = CurrentLeakRate();
        if (leakRate > 0.0f) {
            leakRate = std::fmin(leakRate, fuel);
            tankFuel -= leakRate;
            fuel -= leakRate;
            // Strength follows the fuel left and never rises: 30 of 300 units allow 10 plus g. The
            // lower bound of 1 avoids a division by zero.
            strength = std::fmin(strength,
                                 g + 100.0f * tankFuel / std::fmax(m.initialDropTankFuel[rackIndex], 1.0f));
        } else {
            // Once dry, a leak stops at once, but a fire goes out only by a draw of one in 32 per
            // step, and only above an airspeed of 100.
            if (leaking != 0)
                SetLeaking(false);
            else if (Clear(31) && m.indicatedAirspeed > 100.0f)
                SetBurning(false);
            strength = std::fmin(strength, g);
        }
    }
    const bool ordnance = (bombMass != 0 && bombCount != 0) || (torpedoMass != 0 && torpedoCount != 0);
    if (m.flightState >= 3 && ordnance && TouchesGround() && m.simulatedLocally != 0) {
        // Bombs or torpedoes touching the ground explode in one of 64 draws and are otherwise torn
        // off. Rockets and the tank go in both cases.
        if (Clear(63)) {
            BlowUp(false);
        } else {
            JettisonBombs();
            JettisonTorpedo();
        }
        JettisonRockets();
        JettisonDropTank();
    }
    // A section break, done or pending, also costs the fuselage rack its bombs and torpedoes.
    if (rackIndex == 1 && ((m.brokenSectionMask | m.pendingSectionMask) & 0x80) != 0) {
        JettisonBombs();
        JettisonTorpedo();
    }
}
