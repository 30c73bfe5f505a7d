// A gun's trigger, its firing step and what firing gives back to the flight
// model: recoil, spent ammunition and the loss with its section.

#include <cmath>

#include "flight/bodies/simple_body.h"
#include "flight/data/phys_data.h"
#include "flight/model/fast_maths.h"
#include "flight/model/plane_physics.h"
#include "flight/model/random_draws.h"
#include "flight/stores/gun_element.h"

namespace {

// The flight model's states that silence its guns: out of control, pilot
// dead, burnt out, flight over.
constexpr std::uint32_t kSilencingFlags = 0x01u | 0x04u | 0x08u | 0x10u;
constexpr int kGroundCgHeight = 476;  // the type's centre-of-gravity height on the ground

// A gunner's scatter: the aim component (0 x, 1 y, 2 z) and the multiple of
// the spread it moves by, for draws 0..23 (24..31 leave the aim).
struct SCATTER {
    int axis;
    float factor;
};
// Each axis has the factors 0.2, 0.3, 0.4 and 0.5 with both signs, so the offsets balance around
// the aim.
constexpr SCATTER kGunnerScatter[24] = {
    {1, 0.4f}, {1, -0.4f}, {0, 0.4f}, {0, -0.4f}, {2, 0.4f}, {2, -0.4f}, {1, 0.2f},  {1, -0.2f},
    {0, 0.2f}, {0, -0.2f}, {2, 0.2f}, {2, -0.2f}, {0, 0.5f}, {2, -0.5f}, {0, -0.5f}, {2, 0.5f},
    {1, 0.5f}, {1, -0.5f}, {1, 0.3f}, {1, -0.3f}, {0, 0.3f}, {0, -0.3f}, {2, 0.3f},  {2, -0.3f},
};

VECTOR3 Times(const VECTOR3& v, float s) {
    return VECTOR3{v.x * s, v.y * s, v.z * s};
}

void AddScaled(VECTOR3& to, const VECTOR3& v, float s) {
    to.x += v.x * s;
    to.y += v.y * s;
    to.z += v.z * s;
}

}  // namespace

// Steps, not rounds, that must pass between presses; 0 when at least one round is due every step.
// Adding 0.45 before rounding to nearest mostly rounds up: 0.3 rounds per step gives 3.78 and so
// 4, while 0.2 gives 5.45 and so 5. PressTrigger has already ruled out a rate of 0.
int PLN_GUN::PressGap() const {
    if (roundsPerStep >= 1.0f)
        return 0;
    const float gap = 1.0f / roundsPerStep + 0.45f;
    return gap < 1e6f ? static_cast<int>(std::lrintf(gap)) : 1000000;
}

// Starts firing if the gun is able, loaded, past its press gap and cool enough. It launches
// nothing itself; it only sets firing and lastStep for the next FireStep.
bool PLN_GUN::PressTrigger() {
    if (knockedOut != 0 || disabled != 0 || hasGunRecord == 0 || owner == nullptr) {
        firing = 0;
        return false;
    }
    if (firing != 0)
        return true;
    // Written as a negated comparison so that a NaN rate is refused as well.
    if (Empty() || !(roundsPerStep > 0.0f))
        return false;
    const std::uint32_t now = owner->stepCount;
    // Unsigned subtraction stays right when the step counter wraps round.
    const std::uint32_t elapsed = now - lastStep;
    const int gap = PressGap();
    // Without this wait, quick taps on the trigger could fire faster than the gun's rate.
    if (elapsed < static_cast<std::uint32_t>(gap))
        return false;
    // Taken before the heat test, so that a refused press counts its elapsed steps as cooling only
    // once.
    lastStep = now;
    if (heatSteps > 0) {
        // Cooling: a hot gun refuses while its heat stays above the burst limit.
        if (elapsed < heatSteps) {
            // Heat falls by one for each step since lastStep: heat 250 after 40 steps is 210,
            // still refused with a limit of 200.
            heatSteps -= elapsed;
            if (heatSteps > burstLimitSteps)
                return false;
        } else {
            heatSteps = 0;
        }
    }
    overheated = 0;
    // The next firing step fires at once.
    lastStep = now - static_cast<std::uint32_t>(gap);
    firing = 1;
    return true;
}

bool PLN_GUN::ReleaseTrigger() {
    if (knockedOut != 0 || disabled != 0 || firing == 0 || owner == nullptr) {
        firing = 0;
        return false;
    }
    firing = 0;
    // The fraction of a round is dropped, so it cannot build up over separate bursts; lastStep
    // then starts both the press gap and the cooling time.
    roundCarry = 0.0f;
    lastStep = owner->stepCount;
    return true;
}

void PLN_GUN::Scatter(const VECTOR3& forward, const VECTOR3& up, const VECTOR3& right) {
    if (triggerGroup != 0) {
        float n = 0.0005f * std::fabs(position.x) + spread;
        const int convergence = triggerGroup == 1 ? owner->group1Convergence : owner->group2Convergence;
        if (position.x == 0.0f || convergence == 0)
            n *= 0.8f;
        else
            AddScaled(aim, right, -position.x / static_cast<float>(convergence));
        const float r1 = static_cast<float>(FLIGHT::Draw() & 0xFFFFu);
        const float r2 = static_cast<float>(FLIGHT::Draw() & 0xFFFFu);
        // The centred draws span about -32767.5 to 32767.5, so the aim moves by up to 0.66 n
        // vertically and 0.82 n sideways.
        AddScaled(aim, up, n * (r1 - 32767.5f) * 0.00002f);
        AddScaled(aim, right, n * (r2 - 32767.5f) * 0.000025f);
        // Drop by the round's speed and calibre, less for a gun mounted high.
        AddScaled(aim, up,
                  (1000.0f - muzzleVelocity) * 0.00001f + calibre * 0.05f + 0.0015f - muzzleUp * 0.006f);
        return;
    }
    (void)forward;
    // Gunners' guns move one component of aim along the world axes, not the plane's; a quarter of
    // the draws leave it unchanged.
    const std::uint32_t k = FLIGHT::Draw() & 31u;
    if (k >= 24)
        return;
    float* components[3] = {&aim.x, &aim.y, &aim.z};
    *components[kGunnerScatter[k].axis] += kGunnerScatter[k].factor * spread;
}

bool PLN_GUN::FireStep(PHYS_SIMPLE_BODY* slots, int* roundsOut, bool release, const VECTOR3* aimOverride) {
    // Cleared first, so that each early return reports no rounds.
    if (roundsOut != nullptr)
        *roundsOut = 0;
    if (owner == nullptr)
        return false;
    if ((owner->stateFlags & kSilencingFlags) != 0 || owner->flightState >= 3) {
        Disable();
        ResetRecoilAndMass();
        return false;
    }
    // Unlike the case above, this does not disable the gun, so it can be triggered again once the
    // ban or the lack of rounds ends.
    if (Empty() || knockedOut != 0 || disabled != 0 || hasGunRecord == 0 || owner->shootingBanned != 0) {
        firing = 0;
        ResetRecoilAndMass();
        return false;
    }
    // A press only arms the gun, so the first round leaves on a later call. Old recoil and fired
    // mass are dropped here, so Update does not apply them again.
    if (firing == 0) {
        ResetRecoilAndMass();
        if (!release)
            PressTrigger();
        return false;
    }
    invulnerableCopy = owner->invulnerable ? 1 : 0;
    const std::uint32_t now = owner->stepCount;
    const std::uint32_t elapsed = now - lastStep;
    lastStep = now;
    // Fractions carry over between steps: at 0.3 rounds per step the dues run 0.3, 0.6, 0.9, 1.2,
    // which fires one round and keeps 0.2.
    const float due = static_cast<float>(elapsed) * roundsPerStep + roundCarry;
    // A whole round short by single-precision noise counts as whole (a slow
    // gun's gap of 1 / roundsPerStep steps gives 0.99999998 rounds); a step
    // counter set back makes a huge gap: never more rounds than a 16-bit
    // count can hold.
    const float whole = std::floor(due + 0.0001f);
    int n = whole > 0.0f ? (whole < 32767.0f ? static_cast<int>(whole) : 32767) : 0;
    // The tolerance above can round due up to a whole round, which would leave a tiny negative
    // carry without the floor at 0.
    roundCarry = FLIGHT::MaxOf(due - static_cast<float>(n), 0.0f);
    heatSteps += elapsed;
    // Firing stops at twice the burst limit, but PressTrigger accepts the gun again at the limit
    // itself. With a limit of 200 it stops at 400 and needs about 200 steps of cooling. Rounds
    // already due in this step still leave.
    if (heatSteps >= 2 * burstLimitSteps) {
        overheated = 1;
        release = true;
        firing = 0;
        roundCarry = 0.0f;
    }
    if (n == 0) {
        if (release)
            ReleaseTrigger();
        return false;
    }
    // Read again at each firing step, so a change of the owner's settings takes effect during a
    // burst.
    recoilEnabled = owner->firingMoments > 0 ? 1 : 0;
    limitedAmmo = owner->fullLoad != 0 && fullAmmo > 0 ? 1 : 0;
    const FLIGHT::ATTITUDE& axes = owner->attitude;
    // The small body offset is worked out in single precision and added to the world position in
    // double, which keeps accuracy far from the origin.
    muzzle[0] =
        owner->worldPosition[0] + static_cast<double>(muzzleForward * axes.forward.x + muzzleUp * axes.up.x +
                                                      position.x * axes.right.x);
    muzzle[1] =
        owner->worldPosition[1] + static_cast<double>(muzzleForward * axes.forward.y + muzzleUp * axes.up.y +
                                                      position.x * axes.right.y);
    muzzle[2] =
        owner->worldPosition[2] + static_cast<double>(muzzleForward * axes.forward.z + muzzleUp * axes.up.z +
                                                      position.x * axes.right.z);
    carrierVelocity = owner->groundVelocity;
    aim = aimOverride != nullptr ? *aimOverride : axes.forward;
    Scatter(axes.forward, axes.up, axes.right);
    VectorNormalizeTo(aim, aim);
    if (limitedAmmo != 0) {
        const int left = ammo - n;
        // With 3 rounds left and 5 due, 3 are fired and the trigger is released.
        if (left < 0) {
            n = ammo > 0 ? ammo : 0;
            ammo = 0;
            release = true;
        } else {
            ammo = static_cast<std::int16_t>(left);
        }
    }
    // With null slots no bodies are launched and neither recoil nor firedMass grows, but the
    // rounds are still spent and counted.
    if (n > 0 && slots != nullptr) {
        // The caller guarantees only 32 slots, so launching more would write past them.
        n = FLIGHT::MinOf(n, kMaxRoundsPerStep);
        // The barrels' sideways and vertical offsets, across the aim.
        const float a = VectorDot(aim, axes.forward);
        const float c = VectorDot(aim, axes.right);
        const float across = std::sqrt(a * a + c * c);
        VECTOR3 side{0.0f, 0.0f, 0.0f};
        if (across > 0.00001f)
            side = Times(VECTOR3{a * axes.right.x - c * axes.forward.x, a * axes.right.y - c * axes.forward.y,
                                 a * axes.right.z - c * axes.forward.z},
                         1.0f / across);
        VECTOR3 lift;
        VectorCross(lift, aim, side);
        for (int k = 0; k < n; ++k) {
            const GUN_BELT_ENTRY& entry = GetBeltEntry(beltPosition);
            double start[3] = {muzzle[0] + static_cast<double>(7.0f * aim.x),
                               muzzle[1] + static_cast<double>(7.0f * aim.y),
                               muzzle[2] + static_cast<double>(7.0f * aim.z)};
            VECTOR3 velocity = Times(aim, muzzleVelocity);
            velocity.VectorAdd(carrierVelocity);
            VECTOR3 offset{0.0f, 0.0f, 0.0f};
            // The belt position also picks the barrel: with four barrels, position 2 starts at
            // -0.12 along side and -0.13 along lift, position 3 at +0.12 and -0.13.
            if (barrels >= 2)
                AddScaled(offset, side, (beltPosition & 1) != 0 ? 0.12f : -0.12f);
            if (barrels >= 3)
                AddScaled(offset, lift, beltPosition <= 1 ? 0.13f : -0.13f);
            start[0] += static_cast<double>(offset.x);
            start[1] += static_cast<double>(offset.y);
            start[2] += static_cast<double>(offset.z);
            PHYS_SIMPLE_BODY& round = slots[k];
            round.Launch(entry.kind, entry.mass, entry.charge, start, &aim, &velocity);
            // The rounds of one step leave spread over it.
            const float seconds = static_cast<float>(n - 1 - k) * stepTime / static_cast<float>(n) + 0.002f;
            round.Advance(round.Speed() * seconds);
            round.SetLifeSteps(roundLifeSteps);
            round.SetScale(gunRecord.projectileScale);
            // Negative, because recoil acts against the aim; it adds up over the step's rounds
            // until ApplyLoads clears it.
            if (recoilEnabled != 0)
                recoil -= muzzleVelocity * entry.mass * 40.0f;
            if (limitedAmmo != 0)
                firedMass += cartridgeMass;
            ++beltPosition;
            // Testing with >= also keeps the position at 0 when the belt length is 0.
            if (beltPosition >= beltLength)
                beltPosition = 0;
        }
    }
    if (roundsOut != nullptr)
        *roundsOut = n;
    if (release)
        ReleaseTrigger();
    if (n > 0) {
        if (limitedAmmo != 0)
            damaged = 1;  // the flight model refreshes its masses
        CountRoundsFired(n);
    }
    return n > 0;
}

bool PLN_GUN::LostWithSection() const {
    if (owner->flightState >= 3)
        return true;
    // Bit i of the mask goes with entry i of the section values: 0x1 and 0x2 with 0 and 1, 0x80
    // and 0x100 with 7 and 8.
    const std::uint32_t mask =
        static_cast<std::uint32_t>(owner->pendingSectionMask | owner->brokenSectionMask);
    const bool onWing = parent != nullptr && parent->type == kElemWing;
    // A wing gun more than 0.6 m outboard of the cut goes with the wing's end.
    if (onWing && (id & 0x1) != 0 && (mask & 0x1) != 0 && position.x + 0.6f < owner->pendingSectionValues[0])
        return true;
    // With the cut at 4, a gun at 5 is lost because 4.4 lies beyond it, while one at 4.5 stays.
    if (onWing && (id & 0x2) != 0 && (mask & 0x2) != 0 && position.x - 0.6f > owner->pendingSectionValues[1])
        return true;
    // The 0.1 margin also takes guns that sit just inside the fuselage cut.
    if (parent != nullptr && parent->type == kElemFuselage) {
        if ((mask & 0x100) != 0 && position.z > owner->sectionValues[8] - 0.1f)
            return true;
        if ((mask & 0x80) != 0 && position.z < owner->sectionValues[7] + 0.1f)
            return true;
    }
    return false;
}

void PLN_GUN::Update() {
    if (strength == 0.0f || owner == nullptr)
        return;
    if ((owner->stateFlags & 0x1u) != 0) {
        Disable();
        ResetRecoilAndMass();
    }
    if (LostWithSection()) {
        Destroy();
        ResetRecoilAndMass();
    }
    // The recoil is turned into the plane's right, up and forward axes and kept in recoilForceBody
    // for ApplyLoads. recoil itself must stay set, because ApplyLoads tests it.
    if (recoilEnabled != 0 && recoil != 0.0f) {
        const FLIGHT::ATTITUDE& axes = owner->attitude;
        const VECTOR3 r = Times(aim, recoil);
        recoilForceBody =
            VECTOR3{VectorDot(r, axes.right), VectorDot(r, axes.up), VectorDot(r, axes.forward)};
        owner->force.VectorAdd(recoilForceBody);
    }
    if (limitedAmmo != 0 && firedMass != 0.0f) {
        PLN_GUN_TOTALS& totals = owner->guns;
        // Clearing firedMass afterwards takes each round's mass out once; the floor keeps rounding
        // from driving the totals below 0.
        totals.ammoMass = FLIGHT::MaxOf(totals.ammoMass - firedMass, 0.0f);
        if (triggerGroup != 0)
            totals.groupAmmoMass = FLIGHT::MaxOf(totals.groupAmmoMass - firedMass, 0.0f);
        firedMass = 0.0f;
    }
}

// Must run after Update, which works out recoilForceBody; clearing recoil at the end lets each
// step's recoil act once.
void PLN_GUN::ApplyLoads() {
    if (owner == nullptr || recoilEnabled == 0 || recoil == 0.0f)
        return;
    const VECTOR3& f = recoilForceBody;
    if (owner->flightState != 0) {
        owner->moment.x -= position.y * f.z + f.y * position.z;
    } else {
        // In flight state 0 the lever arm is the height difference: h = 2 and position.y = 0.5
        // with f.z = -1000 on a level plane add 1500 to moment.x.
        const float h = data != nullptr ? data->Float(kGroundCgHeight) : 0.0f;
        owner->moment.x -= (h - position.y) * owner->attitude.cosPitch * f.z;
    }
    // Equal recoil from guns at x = 3 and x = -3 cancels in the position.x * f.z term.
    owner->moment.y -= f.x * position.z + position.x * f.z;
    recoil = 0.0f;
}
