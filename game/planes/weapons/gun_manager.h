#pragma once

// GUN_MANAGER: the guns of one plane. Built from the flight model's element
// tree (the plane's own, then each engine's), it keeps the guns fired by the
// two triggers (the fixed guns, at most 16) and counts the guns worked by
// gunners. It holds the triggers' state, steps the fixed guns once per
// simulation step (each round becomes a projectile through PLANE_ROUNDS),
// sets the plane's fired-gun and gun-sound marks, and packs the per-gun
// damage state of the network state.

#include <cstdint>
#include <memory>

#include "core/containers/array.h"
#include "flight/bodies/simple_body.h"
#include "flight/elements/element_arena.h"
#include "planes/weapons/gun_base.h"

class PLN_ELEM;
class PLN_GUN;

namespace PLANES {

class PLANE;

// Made in its plane's element arena, beside the tree it walks.
class GUN_MANAGER : public FILMED_OBJECT, public FLIGHT::IN_ARENA {
public:
    static constexpr int kMaxFixedGuns = 16;
    static constexpr int kPositions = 5;
    static constexpr int kRoundSlots = 32;

    explicit GUN_MANAGER(PLANE& plane);
    GUN_MANAGER(const GUN_MANAGER&) = delete;
    GUN_MANAGER& operator=(const GUN_MANAGER&) = delete;
    ~GUN_MANAGER() override;

    int GetFilmNumber() const override;

    // Fills the gun lists from the plane's element trees; false when the
    // plane has no gun at all.
    bool Build();
    // Group 0 the first trigger, 1 the second, 3 hand-firing gunner gun
    // `value` (true when it may fire), any other both; answers the
    // any-firing flag.
    bool PressTrigger(int group, int value = 0);
    // Group 0 the first, 1 the second, any other both.
    bool ReleaseTrigger(int group);
    // One step of the fixed guns; true when a round was fired.
    bool FireStep();
    // The firing flags and counters anew from the gun elements.
    bool RecountFiring();
    // Bit per gun (fixed guns, then gunner guns, below bit 16): disabled or empty.
    std::uint16_t GetGunStateMask() const;
    void ApplyGunStateMask(std::uint16_t mask);

    int FixedCount() const { return fixedGuns_.Count(); }
    PLN_GUN& FixedGun(int i) const { return *fixedGuns_[i]; }
    int GunnerCount() const { return gunnerCount_; }
    int UsableCount() const { return usableCount_; }
    bool AnyFiring() const { return anyFiring_; }
    bool TriggerHeld(int trigger) const { return trigger == 0 ? trigger1_ : trigger2_; }
    bool HasTriggerGuns(int trigger) const { return trigger == 0 ? hasTrigger1_ : hasTrigger2_; }
    bool PositionFiring(int pos) const { return positionFiring_[pos]; }
    bool PositionPresent(int pos) const { return positionPresent_[pos]; }
    std::uint16_t DisabledMask() const { return disabledMask_; }
    // The rounds made projectiles since the plane was built.
    int RoundsMade() const { return roundsMade_; }

    // The plane's marks: bit n - 1 for a gun of sound number n that fired
    // this step; gun-sound bits 1, 2, 4, 8, 16 for positions 0 .. 4.
    std::uint32_t firedGunMask = 0;
    std::uint32_t gunSoundBits = 0;

private:
    void Clear();
    void Count(PLN_ELEM& element);
    void Collect(PLN_ELEM& element, bool& full);
    void ClearFiring();
    bool OrPositions();
    void FireRounds(PLN_GUN& gun, int rounds);

    PLANE& plane_;
    CORE::ARRAY<PLN_GUN*> fixedGuns_;
    // The step's rounds, made at the first fire: the step reads the
    // manager's own fields only, and they stay in a few cache lines.
    std::unique_ptr<PHYS_SIMPLE_BODY[]> rounds_;
    int fixedWanted_ = 0;
    int gunnerCount_ = 0;
    int usableCount_ = 0;
    int roundsMade_ = 0;
    std::uint16_t disabledMask_ = 0;
    bool anyFiring_ = false;
    bool trigger1_ = false, trigger2_ = false;
    bool hasTrigger1_ = false, hasTrigger2_ = false;
    bool positionFiring_[kPositions] = {};
    bool positionPresent_[kPositions] = {};
    bool handFiring_ = false;

    // ---- hand-firing a gunner position (plane_gunners.h) ----
public:
    bool HandFiring() const { return handFiring_; }
    int HandFiredGun() const { return handGun_; }

private:
    bool HandFireStep();
    int handGun_ = 0;
    std::uint32_t handTime_ = 0;
    // ---- end hand-firing ----
};

}  // namespace PLANES
