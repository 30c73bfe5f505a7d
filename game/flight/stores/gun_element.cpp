/*
 * Sets a gun up from its element record and the gun table, fills its belt, and keeps its
 * ammunition, damage and repair state. Build runs the base element's build first, then
 * SetupFromRecord, which reads the record, copies the table entry, draws the belt and loads the
 * rounds. The owner's gun totals mirror the rounds carried: set-up, rearming and topping up add to
 * them through AddToOwnerAmmo, and CountRoundsFired takes spent rounds out again. The firing code
 * works from the fields set here, above all roundsPerStep, burstLimitSteps and the belt.
 */
#include "flight/stores/gun_element.h"

#include <cmath>

#include "flight/data/phys_data.h"
#include "flight/elements/element_owner.h"
#include "flight/model/fast_maths.h"
#include "flight/model/random_draws.h"

namespace {

// The gun's tail of its element record.
namespace GUN_AT {
// Offsets count from the start of the element record, and each must be read at its own width: 0x80
// and 0x82 are 16-bit, 0x8C to 0x8F single bytes, the others four bytes.
constexpr int kGunClass = 0x68;
constexpr int kCalibre = 0x6C;
constexpr int kCartridgeMass = 0x70;
constexpr int kRateOfFire = 0x74;
constexpr int kBurstTime = 0x78;
constexpr int kMuzzleVelocity = 0x7C;
constexpr int kFullAmmo = 0x80;
constexpr int kRoundLifeSteps = 0x82;
constexpr int kSpread = 0x84;
constexpr int kGunWord = 0x88;
constexpr int kGunByte = 0x8C;
constexpr int kGunTableId = 0x8D;
constexpr int kBarrels = 0x8E;
constexpr int kTriggerGroup = 0x8F;
}  // namespace GUN_AT

// The damage level of the type: its plane class (bombers and transports
// above 1 take hits on their guns more lightly).
int DamageLevel(const PLN_PHYS_DATA* data) {
    return data != nullptr ? data->PlaneClass() : 0;
}

// Callers name T explicitly, because a uint8_t value with int limits would not deduce to one type.
template <typename T>
T Clamped(T value, T low, T high) {
    return value < low ? low : (value > high ? high : value);
}

// Round kinds of a belt.
constexpr std::int32_t kPlainRound = 0;
constexpr std::int32_t kExplosiveRound = 1;
constexpr std::int32_t kMarkedRound = 4;

// Mass factors of explosive and marked rounds and the marked rounds'
// charge factor, by gun kind 0..4.
constexpr float kExplosiveMass[5] = {0.8f, 0.9f, 0.9f, 0.9f, 0.9f};
constexpr float kMarkedMass[5] = {0.8f, 0.8f, 0.75f, 0.8f, 0.85f};
constexpr float kMarkedCharge[5] = {1.0f, 0.8f, 0.7f, 0.7f, 0.7f};

}  // namespace

PLN_GUN::PLN_GUN(PLN_ELEM* parentElement, PLN_ELEM_OWNER* ownerModel)
    : PLN_ELEM(parentElement, ownerModel, kElemGun) {
    damageWeight = DamageLevel(data) > 1 ? 5 : 10;
    CopyPosition();
}

// Copying PLN_GUN_FIELDS whole carries over the belt, the ammunition left and the randomised burst
// limit, so a clone draws no new random numbers here.
PLN_GUN::PLN_GUN(const PLN_GUN& source, PLN_ELEM* parentElement, PLN_ELEM_OWNER* ownerModel)
    : PLN_ELEM(source, parentElement, ownerModel), PLN_GUN_FIELDS(source) {}

PLN_ELEM* PLN_GUN::Clone(PLN_ELEM* parentElement, PLN_ELEM_OWNER* ownerModel) const {
    return new PLN_GUN(*this, parentElement, ownerModel);
}

// These are snapshots of position and must be taken again after position changes, as Build does;
// the sideways offset is read from position.x directly when firing.
void PLN_GUN::CopyPosition() {
    muzzleForward = position.z;
    muzzleUp = position.y;
}

bool PLN_GUN::Build(std::int32_t record) {
    if (!PLN_ELEM::Build(record))
        return false;
    damageWeight = Clamped<std::uint8_t>(damageWeight, 1, 20);
    hitPoints = Clamped<std::uint16_t>(hitPoints, 10, 350);
    hitChance = Clamped<std::uint8_t>(hitChance, 3, 40);
    SetupFromRecord(record);  // a gun without its table record stays, disabled
    CopyPosition();
    return true;
}

bool PLN_GUN::SetupFromRecord(std::int32_t record) {
    // The record's whole extent is checked before the first field is read. Leaving here on a new
    // gun keeps hasGunRecord at 0, which PressTrigger refuses.
    if (record <= 0 || owner == nullptr || data == nullptr ||
        !data->Holds(record, PHYS_FIELD::kGunRecordSize))
        return false;
    aim = VECTOR3{0.0f, 0.0f, 1.0f};
    stepTime = 0.02f;
    const PLN_PHYS_DATA& d = *data;
    gunClass = d.Int32(record + GUN_AT::kGunClass);
    calibre = d.Float(record + GUN_AT::kCalibre);
    cartridgeMass = d.Float(record + GUN_AT::kCartridgeMass);
    rateOfFire = d.Float(record + GUN_AT::kRateOfFire);
    burstTime = d.Float(record + GUN_AT::kBurstTime);
    muzzleVelocity = d.Float(record + GUN_AT::kMuzzleVelocity);
    fullAmmo = d.Int16(record + GUN_AT::kFullAmmo);
    roundLifeSteps = d.Uint16(record + GUN_AT::kRoundLifeSteps);
    spread = d.Float(record + GUN_AT::kSpread);
    gunWord = d.Uint32(record + GUN_AT::kGunWord);
    gunByte = d.Uint8(record + GUN_AT::kGunByte);
    gunTableId = d.Uint8(record + GUN_AT::kGunTableId);
    barrels = d.Uint8(record + GUN_AT::kBarrels);
    triggerGroup = d.Uint8(record + GUN_AT::kTriggerGroup);
    // The rate in use from the start: a gun that never needs a reload
    // (unlimited, empty record ammunition) still fires.
    currentRate = rateOfFire;
    // A step lasts 0.02 s, so 10 rounds a second become 0.2 rounds per step.
    roundsPerStep = rateOfFire * 0.02f;
    // Each gun's burst limit differs a little: x 0.7 .. 1.0932.
    const std::uint32_t r = FLIGHT::Draw() & 0x7FFFu;
    burstTime *= 1.0f + (static_cast<float>(r) - 25000.0f) * 0.000012f;
    // Seconds become steps at 50 a second: 4 s gives 200. A zero, negative, NaN or huge product
    // gives 0, which keeps lrintf and the cast within range.
    const float limit = burstTime * 50.0f;
    burstLimitSteps = limit > 0.0f && limit < 1e9f ? static_cast<std::uint32_t>(std::lrintf(limit)) : 0u;
    // Find falls back to the table's first record for an unknown id, so null means an id of 0 or
    // an empty table.
    const GUN_TABLE_RECORD* found = LoadedGunTable().Find(gunTableId);
    if (found == nullptr) {
        // No table to take the rounds from: the gun never fires. The build
        // goes on and succeeds, so the set-up's error state is left alone.
        hasGunRecord = 0;
        disabled = 1;
        firing = 0;
        return false;
    }
    gunRecord = *found;
    hasGunRecord = 1;
    // The belt depends on gunRecord, barrels, gunClass and triggerGroup, so it is built only after
    // all of them are set.
    BuildBelt();
    Reload();
    limitedAmmo = owner->fullLoad != 0 && fullAmmo > 0 ? 1 : 0;
    recoilEnabled = owner->firingMoments > 0 ? 1 : 0;
    const int m = owner->ammoMultiplier;
    // More rounds at the same total mass: 500 rounds of 0.1 times 4 become 2000 of 0.025, still
    // 50. The cap keeps the count within 16 bits.
    if (limitedAmmo != 0 && m >= 1 && m <= 15) {
        fullAmmo = static_cast<std::int16_t>(FLIGHT::MinOf(fullAmmo * m, 32767));
        ammo = fullAmmo;
        cartridgeMass /= static_cast<float>(m);
    }
    // Added after the multiplier, so that the totals get the final count and cartridge mass.
    if (fullAmmo > 0) {
        AddToOwnerAmmo(fullAmmo, true);
    }
    return true;
}

// Only set-up passes toFullMass; refills pass false, since they restore rounds already counted in
// the full mass. Group 0 guns add to the overall totals but not to the group masses, and the
// inverse is 0 rather than a division by zero.
void PLN_GUN::AddToOwnerAmmo(int rounds, bool toFullMass) {
    PLN_GUN_TOTALS& totals = owner->guns;
    const float mass = static_cast<float>(rounds) * cartridgeMass;
    if (toFullMass) {
        totals.fullAmmoMass += mass;
        totals.inverseFullAmmoMass = totals.fullAmmoMass > 0.0f ? 1.0f / totals.fullAmmoMass : 0.0f;
        if (triggerGroup != 0)
            totals.groupFullAmmoMass += mass;
    }
    totals.ammoMass += mass;
    if (triggerGroup != 0)
        totals.groupAmmoMass += mass;
    (gunClass <= 1 ? totals.machineGunRounds : totals.cannonRounds) += rounds;
    if (triggerGroup == 1 || triggerGroup == 2)
        totals.groupRounds[triggerGroup - 1] += rounds;
}

// Lowers the round counters only; the mass follows in Update through firedMass. The floor at 0
// matters because guns with unlimited ammunition are counted down too.
void PLN_GUN::CountRoundsFired(int rounds) {
    PLN_GUN_TOTALS& totals = owner->guns;
    std::int32_t& byClass = gunClass <= 1 ? totals.machineGunRounds : totals.cannonRounds;
    byClass = FLIGHT::MaxOf(byClass - rounds, 0);
    if (triggerGroup == 1 || triggerGroup == 2) {
        std::int32_t& byGroup = totals.groupRounds[triggerGroup - 1];
        byGroup = FLIGHT::MaxOf(byGroup - rounds, 0);
    }
}

// The longer of barrels and minBeltLength wins: 2 barrels with a minimum of 5 give 5 entries. A
// length under 4 or over 10 leaves the entries blank, as the patterns below place rounds at
// positions 0 to 3 and the array holds 10.
void PLN_GUN::BuildBelt() {
    const int n = FLIGHT::MaxOf<int>(barrels, gunRecord.minBeltLength);
    beltLength = static_cast<std::uint8_t>(n);
    for (GUN_BELT_ENTRY& entry : belt) entry = GUN_BELT_ENTRY{};
    if (n < 4 || n > kBeltEntries)
        return;
    // For each r, the positions r, 3 - r and kMarkedAt[r] differ. With r = 0 a class 1 belt starts
    // plain, marked, explosive, plain; its entries from 4 on are explosive.
    const int r = static_cast<int>(FLIGHT::Draw() & 3u);
    static constexpr int kMarkedAt[4] = {1, 0, 3, 2};
    for (int i = 0; i < n; ++i) {
        std::int32_t kind;
        if (triggerGroup == 0) {
            kind = gunClass > 1 && i == n - 1 ? kExplosiveRound : kMarkedRound;
        } else if (gunClass == 0) {
            kind = i == r ? kExplosiveRound : (i == 3 - r ? kMarkedRound : kPlainRound);
        } else if (gunClass == 1) {
            kind = i == r || i == 3 - r ? kPlainRound : (i == kMarkedAt[r] ? kMarkedRound : kExplosiveRound);
        } else {
            kind = i == r ? kMarkedRound : kExplosiveRound;
        }
        GUN_BELT_ENTRY& entry = belt[i];
        entry.kind = kind;
        entry.charge = gunRecord.roundEnergy;
        entry.mass = gunRecord.roundMass;
        const std::uint32_t g = gunRecord.gunKind;
        // A gunKind above 4 would index past the factor arrays, so such rounds keep the record's
        // plain mass and energy.
        if (g > 4 || kind == kPlainRound)
            continue;
        if (kind == kExplosiveRound) {
            entry.charge = gunRecord.specialCharge;
            entry.mass *= kExplosiveMass[g];
        } else {
            // Kind 0 takes the special charge; the others scale the plain energy, so 100 becomes
            // 70 for kind 2.
            entry.charge = g == 0 ? gunRecord.specialCharge : entry.charge * kMarkedCharge[g];
            entry.mass *= kMarkedMass[g];
        }
    }
}

// An index outside the usable belt answers entry 0, so the result is a valid reference even when
// beltLength is 0 or above 10.
const GUN_BELT_ENTRY& PLN_GUN::GetBeltEntry(int index) const {
    const int usable = FLIGHT::MinOf<int>(beltLength, kBeltEntries);
    return index >= 0 && index < usable ? belt[index] : belt[0];
}

bool PLN_GUN::ApplyHit(float damage, int kind, const VECTOR3* point) {
    const bool hit = PLN_ELEM::ApplyHit(damage, kind, point);
    // Tested after the base class has applied the hit, so a gun is knocked out below strength 5,
    // before it reaches 0.
    if (strength < 5.0f)
        Destroy();
    return hit;
}

void PLN_GUN::Destroy() {
    PLN_ELEM::Destroy();
    knockedOut = 1;
    disabled = 1;
    firing = 0;
    beltPosition = 0;
    heatSteps = lastStep = 0;
    roundCarry = firedMass = recoil = 0.0f;
}

bool PLN_GUN::IsHitAt(const VECTOR3* point) const {
    if (point == nullptr)
        return true;
    // Half the extent plus a margin, wider fore and aft: an extent.z of 1.0 accepts points up to
    // 0.8 from the centre.
    return std::fabs(point->x - position.x) <= extent.x * 0.5f + 0.1f &&
           std::fabs(point->y - position.y) <= extent.y * 0.5f + 0.1f &&
           std::fabs(point->z - position.z) <= extent.z * 0.5f + 0.3f;
}

void PLN_GUN::Repair(int full) {
    if (full != 0) {
        Rearm();
        return;
    }
    if (damaged != 0 || knockedOut != 0)
        PLN_ELEM::Repair(full);
    // A partial repair cools the gun and restores its rate but leaves ammo as it is.
    overheated = knockedOut = disabled = firing = 0;
    currentRate = rateOfFire;
    roundsPerStep = currentRate * 0.02f;
    heatSteps = lastStep = 0;
    roundCarry = 0.0f;
}

void PLN_GUN::Rearm() {
    if (damaged != 0 || knockedOut != 0)
        PLN_ELEM::Repair(1);
    overheated = knockedOut = disabled = 0;
    // The shortfall must be added before Reload sets ammo to fullAmmo: with 320 of 500 left, 180
    // go back to the totals.
    if (owner != nullptr && fullAmmo > 0 && ammo < fullAmmo)
        AddToOwnerAmmo(fullAmmo - ammo, false);
    Reload();
}

void PLN_GUN::Reload() {
    if (knockedOut != 0 || overheated != 0 || ammo != fullAmmo) {
        currentRate = rateOfFire;
        roundsPerStep = currentRate * 0.02f;
        ammo = fullAmmo;
        overheated = knockedOut = firing = 0;
        lastStep = heatSteps = 0;
        roundCarry = 0.0f;
    }
    // A gun without a table record still cannot fire after this, because PressTrigger and FireStep
    // also test hasGunRecord.
    disabled = 0;
}

void PLN_GUN::EnsureMinimumAmmo() {
    if (fullAmmo < 0)
        return;
    int least = calibre > 0.04f
                    ? 4
                    : (calibre > 0.031f ? 8 : (calibre > 0.019f ? 32 : (calibre > 0.011f ? 64 : 128)));
    // At most a quarter of the full load: calibre 0.02 asks for 32, but a full load of 100 limits
    // that to 25.
    least = FLIGHT::MinOf(least, fullAmmo / 4);
    if (ammo >= least)
        return;
    const int added = least - ammo;
    ammo = static_cast<std::int16_t>(least);
    if (owner != nullptr)
        AddToOwnerAmmo(added, false);
}

int PLN_GUN::SetAmmo(int count) {
    // Changes the gun's own count only; the owner's totals are not adjusted here.
    count = count < 0 ? 0 : (count > fullAmmo ? fullAmmo : count);
    ammo = static_cast<std::int16_t>(count);
    return count;
}
