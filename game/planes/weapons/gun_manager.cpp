/*
 * Walks the plane's element tree and its engines' trees for guns, then drives the listed ones
 * through their triggers. Pressing and releasing set the trigger and position flags; FireStep
 * reads them, steps the guns, hands their rounds to the round maker and rebuilds the flags from
 * what the guns then report. Build must run first, since everything for the fixed guns goes
 * through the list it fills. A gun's index in that list is also its bit in the damage masks, so
 * the list order matters to both sides that exchange them.
 */
#include "planes/weapons/gun_manager.h"

#include <cmath>

#include "base/interfaces.h"
#include "base/small_utilities.h"
#include "flight/stores/gun_element.h"
#include "planes/core/plane.h"
#include "planes/core/plane_world.h"
#include "planes/damage/plane_parts.h"
#include "planes/weapons/plane_gunners.h"
#include "planes/weapons/plane_rounds.h"
#include "scene/objects/scene_object.h"

namespace PLANES {

namespace {

// The gun's position 0..4 (outside it none) and its sound number 1..32.
int PositionOf(const PLN_GUN& gun) {
    return static_cast<int>(gun.gunWord);
}
int SoundOf(const PLN_GUN& gun) {
    return gun.gunByte;
}
bool ValidPosition(int pos) {
    return pos >= 0 && pos < GUN_MANAGER::kPositions;
}
bool Disabled(const PLN_GUN& gun) {
    return gun.disabled != 0 || gun.IsDestroyed();
}
// The ammo count matters only where limitedAmmo is set; other guns never count as empty.
bool OutOfRounds(const PLN_GUN& gun) {
    return gun.limitedAmmo != 0 && gun.ammo <= 0;
}
}  // namespace

PLANE_ROUNDS::~PLANE_ROUNDS() = default;

// Null when no round maker is installed; FireRounds then makes no projectile or case but still
// counts the rounds.
PLANE_ROUNDS* PlaneRounds() {
    return GAME::IsInstalled<PLANE_ROUNDS>() ? &GAME::Use<PLANE_ROUNDS>() : nullptr;
}

GUN_MANAGER::GUN_MANAGER(PLANE& plane) : plane_(plane) {
    filmKind = kPlane;
}

GUN_MANAGER::~GUN_MANAGER() = default;

int GUN_MANAGER::GetFilmNumber() const {
    return plane_.Number();
}

void GUN_MANAGER::Clear() {
    fixedGuns_.Clear();
    fixedWanted_ = gunnerCount_ = usableCount_ = roundsMade_ = 0;
    disabledMask_ = 0;
    anyFiring_ = trigger1_ = trigger2_ = hasTrigger1_ = hasTrigger2_ = handFiring_ = false;
    for (int p = 0; p < kPositions; ++p) positionFiring_[p] = positionPresent_[p] = false;
    firedGunMask = gunSoundBits = 0;
}

// Depth first in child order; a gun counts before its own children.
void GUN_MANAGER::Count(PLN_ELEM& element) {
    for (int c = 0; c < element.childCount; ++c) {
        PLN_ELEM* child = element.children[c];
        if (child == nullptr)
            continue;
        if (child->type == kElemGun) {
            const auto& gun = static_cast<const PLN_GUN&>(*child);
            if (gun.triggerGroup == 0) {
                ++gunnerCount_;
            } else {
                ++fixedWanted_;
                const int pos = PositionOf(gun);
                // Positions 1 to 4 have their own slot and every other value falls to slot 0, so 7
                // marks slot 0. The firing flags differ: they ignore a position outside 0 to 4.
                positionPresent_[pos >= 1 && pos <= 4 ? pos : 0] = true;
                (gun.triggerGroup == 1 ? hasTrigger1_ : hasTrigger2_) = true;
            }
        }
        Count(*child);
    }
}

// The same walk; the walk of a child list stops once the fixed list is full.
void GUN_MANAGER::Collect(PLN_ELEM& element, bool& full) {
    for (int c = 0; c < element.childCount; ++c) {
        PLN_ELEM* child = element.children[c];
        if (child == nullptr)
            continue;
        if (child->type == kElemGun) {
            auto& gun = static_cast<PLN_GUN&>(*child);
            if (gun.triggerGroup != 0) {
                // Tested before adding, so full is raised only when one more trigger gun turns up:
                // with fixedWanted_ at 16, the 17th ends the walk.
                if (fixedGuns_.Count() >= fixedWanted_) {
                    full = true;
                    return;
                }
                fixedGuns_.Add(&gun);
            }
        }
        Collect(*child, full);
        if (full)
            return;
    }
}

bool GUN_MANAGER::Build() {
    Clear();
    Count(plane_);
    for (PLN_ELEM* engine : plane_.engines)
        if (engine != nullptr)
            Count(*engine);
    // Gunner guns alone are enough to succeed; the fixed list then stays empty and usableCount_ is
    // 0.
    if (fixedWanted_ + gunnerCount_ < 1)
        return false;
    // Capped after counting and before collecting, so 20 trigger guns give a list of 16. Each
    // listed gun thus has a bit in the 16-bit masks.
    if (fixedWanted_ > kMaxFixedGuns)
        fixedWanted_ = kMaxFixedGuns;
    fixedGuns_.Reserve(fixedWanted_);
    bool full = false;
    Collect(plane_, full);
    for (PLN_ELEM* engine : plane_.engines) {
        full = false;
        if (engine != nullptr && fixedGuns_.Count() < fixedWanted_)
            Collect(*engine, full);
    }
    // Every listed gun counts as usable here, whatever its damage; RecountFiring later corrects
    // the number.
    usableCount_ = fixedGuns_.Count();
    return true;
}

void GUN_MANAGER::ClearFiring() {
    trigger1_ = trigger2_ = anyFiring_ = false;
    for (bool& firing : positionFiring_) firing = false;
}

bool GUN_MANAGER::OrPositions() {
    anyFiring_ = false;
    for (bool firing : positionFiring_) anyFiring_ = anyFiring_ || firing;
    return anyFiring_;
}

bool GUN_MANAGER::PressTrigger(int group, int value) {
    if (group == 3) {
        // Hand-firing a gunner position: its gun fires each step until a release.
        PLANE_GUNNERS& gunners = plane_.Gunners();
        // The range test comes first, so Gun is never asked for a bad index. A disabled gun or bad
        // value also ends any hand-firing already under way.
        handFiring_ = value >= 0 && value < gunners.Count() && !Disabled(gunners.Gun(value).Element());
        handGun_ = handFiring_ ? value : 0;
        handTime_ = PlaneWorld().GameTime();
        return handFiring_;
    }
    if (usableCount_ == 0) {
        ClearFiring();
        return false;
    }
    // Group 0 selects only the first trigger and 1 only the second; another value such as 2
    // selects both. Guns store these triggers as triggerGroup 1 and 2, one higher than the
    // argument.
    const bool one = group != 1;
    const bool two = group != 0;
    bool started1 = false, started2 = false;
    for (PLN_GUN* gun : fixedGuns_) {
        const bool matches = (gun->triggerGroup == 1 && one) || (gun->triggerGroup == 2 && two);
        // The order matters: PressTrigger reaches only guns of the selected triggers, and one that
        // refuses leaves the flags alone.
        if (!matches || !gun->PressTrigger())
            continue;
        const int pos = PositionOf(*gun);
        if (ValidPosition(pos))
            positionFiring_[pos] = true;
        (gun->triggerGroup == 1 ? started1 : started2) = true;
    }
    // Only a selected trigger's flag is rewritten, and it ends false when none of its guns
    // started. The other trigger keeps its state.
    if (one)
        trigger1_ = started1;
    if (two)
        trigger2_ = started2;
    return OrPositions();
}

bool GUN_MANAGER::ReleaseTrigger(int group) {
    // A hand-fired gun stops whatever group is released. Its index is checked again because the
    // gunner list is read afresh here.
    if (handFiring_ && handGun_ < plane_.Gunners().Count()) {
        PLNGUN& gun = plane_.Gunners().Gun(handGun_);
        if (gun.Element().firing != 0)
            gun.StopFire();
    }
    handFiring_ = false;
    if (!anyFiring_)
        return false;
    // Both triggers can have guns at one position, so the flags are cleared and rebuilt from the
    // guns still firing. Releasing group 0 while a second-trigger gun fires at position 3 leaves
    // only flag 3 set and answers true.
    for (bool& firing : positionFiring_) firing = false;
    anyFiring_ = false;
    if (usableCount_ == 0)
        return false;
    const bool one = group != 1;
    const bool two = group != 0;
    if (one)
        trigger1_ = false;
    if (two)
        trigger2_ = false;
    for (PLN_GUN* gun : fixedGuns_) {
        const bool released = (gun->triggerGroup == 1 && one) || (gun->triggerGroup == 2 && two);
        if (released) {
            gun->ReleaseTrigger();
            gun->firing = 0;
        } else if (gun->firing != 0 && ValidPosition(PositionOf(*gun))) {
            positionFiring_[PositionOf(*gun)] = true;
        }
    }
    return OrPositions();
}

namespace {

// The case size of a calibre (m): 0 for rifle calibres up to 4 for cannon.
int CaseSize(float calibre) {
    // Largest limit first, each comparison strict: 0.0127 gives 1, 0.02 gives 2 and 0.037 gives 3.
    if (calibre > 0.04f)
        return 4;
    if (calibre > 0.031f)
        return 3;
    if (calibre > 0.019f)
        return 2;
    return calibre > 0.011f ? 1 : 0;
}

// Swaps the last two components, so a row (1, 2, 3) becomes (1, 3, 2), to match the axes of the
// muzzle and velocity vectors.
VECTOR3 FlightAxes(const float* worldRow) {
    return VECTOR3{worldRow[0], worldRow[2], worldRow[1]};
}

VECTOR3 Minus(const VECTOR3& a, float scale, const VECTOR3& axis) {
    return VECTOR3{a.x - scale * axis.x, a.y - scale * axis.y, a.z - scale * axis.z};
}

// Round k's case leaves behind and below the muzzle and falls away from the
// plane; the smallest cases come out every second round only.
void ThrowSpentCase(PLANE& plane, const PLN_GUN& gun, int k, PLANE_ROUNDS& maker) {
    const int size = CaseSize(gun.calibre);
    if (size == 0 && (gun.ammo & 1) == 0)
        return;
    const OBJECT* model = plane.Model();
    if (model == nullptr)
        return;
    const VECTOR3 forward = FlightAxes(model->localMatrix.m[1]);
    const VECTOR3 up = FlightAxes(model->localMatrix.m[2]);
    // Guns within 0.9 of the centre line start the case lower, by their own height plus 0.5. At
    // position.y 0.2, round 0 starts 0.7 below and 0.7 behind the muzzle, round 2 0.9 and 0.9, so
    // cases of one step do not coincide.
    const float base = std::fabs(gun.position.x) < 0.9f ? gun.position.y + 0.5f : 0.25f;
    const float s = base + 0.1f * static_cast<float>(k);
    const float t = 0.7f + 0.1f * static_cast<float>(k);
    SPENT_CASE spent;
    const VECTOR3 muzzle{static_cast<float>(gun.muzzle[0]), static_cast<float>(gun.muzzle[1]),
                         static_cast<float>(gun.muzzle[2])};
    spent.start = Minus(Minus(muzzle, t, forward), s, up);
    // The mask leaves 0 to 3, so r is 1 to 4 and the case drops away at 0.2 to 0.8 relative to the
    // carrier.
    const int r = static_cast<int>(GAME::TABLE_RANDOM::Next() & 3u) + 1;
    spent.velocity = Minus(gun.carrierVelocity, 0.2f * static_cast<float>(r), up);
    spent.velocity.y -= up.y < 0.0f ? -0.1f : (up.y > 0.0f ? 0.1f : 0.0f);
    // Guns further out get an extra downward push that grows with speed and flaps: speed 100 with
    // flapFraction 0.5 adds 0.04 * 100 * 0.5 = 2. With flaps up it adds nothing.
    if (std::fabs(gun.position.x) > 1.0f) {
        const VECTOR3& v = gun.carrierVelocity;
        const float speed = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
        spent.velocity = Minus(spent.velocity, 0.04f * speed * plane.flapFraction, up);
    }
    spent.direction = gun.aim;
    spent.size = size;
    spent.calibre = gun.calibre;
    const VECTOR3 at = plane.GetPosition();
    spent.groundHeight = PlaneWorld().GroundHeight(at.x, at.y);
    maker.ThrowCase(plane, spent);
}

}  // namespace

void GUN_MANAGER::FireRounds(PLN_GUN& gun, int rounds) {
    // Being remote outranks being free: 2 for a remote plane, 1 for a free one, 0 otherwise.
    const int shooter = plane_.IsRemote() ? 2 : (plane_.IsFree() != 0 ? 1 : 0);
    PLANE_ROUNDS* maker = PlaneRounds();
    // The second bound keeps k inside the round buffer even if a gun reports more than
    // kRoundSlots.
    for (int k = 0; k < rounds && k < kRoundSlots; ++k) {
        // A network copy shows only the marked rounds; the owner's state
        // carries the hits of the others.
        if (plane_.IsRemote() && (rounds_[k].KindFlags() & kBodyMarked) == 0)
            continue;
        if (maker != nullptr) {
            maker->MakeRound(plane_, rounds_[k], shooter, 0);
            if (gun.triggerGroup == 1 || gun.triggerGroup == 2)
                ThrowSpentCase(plane_, gun, k, *maker);
        }
        ++roundsMade_;
    }
}

bool GUN_MANAGER::HandFireStep() {
    PLANE_GUNNERS& gunners = plane_.Gunners();
    if (handGun_ >= gunners.Count()) {
        handFiring_ = false;
        return false;
    }
    PLNGUN& gun = gunners.Gun(handGun_);
    // A gun lost while firing is stopped and hand mode ends, so firing resumes only after another
    // PressTrigger with group 3.
    if (Disabled(gun.Element())) {
        if (gun.Element().firing != 0)
            gun.StopFire();
        handFiring_ = false;
        return false;
    }
    const std::uint32_t now = PlaneWorld().GameTime();
    gun.Fire(now, true);
    handTime_ = now;
    return true;
}

bool GUN_MANAGER::FireStep() {
    // Hand-firing takes the whole step: the fixed guns are not stepped, and the answer is true
    // whenever the hand gun was worked.
    if (handFiring_)
        return HandFireStep();
    if (!anyFiring_)
        return false;
    if (usableCount_ == 0) {
        ClearFiring();
        return false;
    }
    bool result = false;
    bool recount = false;
    for (int i = 0; i < fixedGuns_.Count(); ++i) {
        PLN_GUN& gun = *fixedGuns_[i];
        if (Disabled(gun)) {
            // A newly disabled gun asks for a recount, which enters its bit once it is no longer
            // firing; after that it is passed over without another.
            if ((disabledMask_ & (1u << i)) == 0)
                recount = true;
            continue;
        }
        const int pos = PositionOf(gun);
        const bool wasFiring = gun.firing != 0;
        const bool stop =
            (wasFiring && gun.triggerGroup == 1 && !trigger1_) || (gun.triggerGroup == 2 && !trigger2_);
        const bool held = (gun.triggerGroup == 1 && trigger1_) || (gun.triggerGroup == 2 && trigger2_);
        if (!stop && !held)
            continue;
        int rounds = 0;
        recount = true;
        // Number 1 gives bit 0 and 32 the top bit. Anything else gives no bit, which also avoids a
        // shift outside the word.
        const std::uint32_t soundBit =
            SoundOf(gun) >= 1 && SoundOf(gun) <= 32 ? 1u << (SoundOf(gun) - 1) : 0u;
        // Allocated once and shared by all fixed guns, so FireRounds must use up one gun's rounds
        // before the next gun steps.
        if (rounds_ == nullptr)
            rounds_ = std::make_unique<PHYS_SIMPLE_BODY[]>(kRoundSlots);
        if (gun.FireStep(rounds_.get(), &rounds, stop, nullptr)) {
            // A stopping step that yields no rounds leaves no mark and does not count as fired.
            if (!stop || rounds > 0) {
                firedGunMask |= soundBit;
                result = true;
            }
            FireRounds(gun, rounds);
            if (pos == 4)
                gunSoundBits |= 16u;
        } else if (!stop && (gun.firing != 0 || wasFiring) && pos != 4) {
            firedGunMask |= soundBit;
        }
        if (gun.overheated == 0 && !Disabled(gun) && !OutOfRounds(gun) && wasFiring && pos != 4)
            gunSoundBits |= pos >= 0 && pos <= 3 ? 1u << pos : (pos == 0 ? 1u : 0u);
    }
    // Left until the loop is over, because the recount clears the trigger flags that the loop
    // tests for each gun.
    if (recount)
        RecountFiring();
    return result;
}

bool GUN_MANAGER::RecountFiring() {
    // The flags are derived again from the guns, so a trigger stays held only while one of its
    // guns fires. With gun 0 firing, gun 1 disabled and gun 2 idle, usableCount_ becomes 2 and
    // disabledMask_ 2.
    ClearFiring();
    usableCount_ = 0;
    disabledMask_ = 0;
    for (int i = 0; i < fixedGuns_.Count(); ++i) {
        const PLN_GUN& gun = *fixedGuns_[i];
        if (gun.firing != 0) {
            ++usableCount_;
            const int pos = PositionOf(gun);
            if (ValidPosition(pos))
                positionFiring_[pos] = true;
            (gun.triggerGroup == 1 ? trigger1_ : trigger2_) = true;
        } else if (Disabled(gun)) {
            disabledMask_ = static_cast<std::uint16_t>(disabledMask_ | (1u << i));
        } else {
            ++usableCount_;
        }
    }
    return OrPositions();
}

std::uint16_t GUN_MANAGER::GetGunStateMask() const {
    std::uint16_t mask = 0;
    // Read fresh from the guns and including empty ones, unlike disabledMask_: guns 0 and 2 lost
    // or empty give 5.
    for (int i = 0; i < fixedGuns_.Count() && i < 16; ++i)
        if (Disabled(*fixedGuns_[i]) || OutOfRounds(*fixedGuns_[i]))
            mask = static_cast<std::uint16_t>(mask | (1u << i));
    return mask;
}

void GUN_MANAGER::ApplyGunStateMask(std::uint16_t mask) {
    for (int i = 0; i < fixedGuns_.Count() && i < 16; ++i) {
        PLN_GUN& gun = *fixedGuns_[i];
        const bool lost = (mask & (1u << i)) != 0;
        const bool known = (disabledMask_ & (1u << i)) != 0;
        // Only a difference from the last recount acts: mask 5 against disabledMask_ 1 destroys
        // gun 2 and leaves gun 0 alone.
        if (lost != known) {
            if (lost)
                gun.Destroy();
            else
                gun.Repair(1);
        } else if (!known) {
            // A clear bit also says that the gun is not empty at the sender, so the local one must
            // not be without rounds.
            gun.EnsureMinimumAmmo();
        }
    }
    // Brings disabledMask_ up to date, as the next mask is compared with it.
    RecountFiring();
}

}  // namespace PLANES
