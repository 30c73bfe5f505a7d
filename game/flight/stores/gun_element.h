#pragma once

// A plane's gun: an element of type 5 on a wing or the fuselage, set up from
// its element record and its gun table record. It keeps its ammunition and
// belt, decides each step how many rounds leave the muzzle, launches them as
// simple bodies into the gun manager's slots (spread along their paths and
// scattered), heats up under long bursts, gives the flight model recoil and
// the mass of spent rounds, and is knocked out by hits and by the loss of the
// section it sits on. A gun without a gun table record is disabled and never
// fires.

#include <cstdint>

#include "flight/elements/element.h"
#include "flight/stores/gun_table.h"

class PHYS_SIMPLE_BODY;

// One entry of a gun's belt: round kind 0 plain, 1 explosive, 4 marked.
struct GUN_BELT_ENTRY {
    std::int32_t kind = 0;
    float charge = 0.0f;
    float mass = 0.0f;
};

// The gun's own plain fields (copied whole with the gun).
struct PLN_GUN_FIELDS {
    static constexpr int kBeltEntries = 10;

    // From the element record.
    std::int32_t gunClass = 0;  // 1 or less machine gun, above 1 cannon
    float calibre = 0.0f;
    float cartridgeMass = 0.0f;
    float rateOfFire = 0.0f;
    float burstTime = 0.0f;
    float muzzleVelocity = 0.0f;
    std::int16_t fullAmmo = 0;
    std::uint16_t roundLifeSteps = 0;
    float spread = 0.0f;
    std::uint32_t gunWord = 0;
    std::uint8_t gunByte = 0;
    std::uint8_t gunTableId = 0;
    std::uint8_t barrels = 0;
    std::uint8_t triggerGroup = 0;  // 0 a gunner's gun, 1 or 2 a trigger
    // The gun's state.
    GUN_TABLE_RECORD gunRecord;  // a copy: the guns outlive a reloaded table
    std::uint8_t hasGunRecord = 0;
    float muzzleForward = 0.0f, muzzleUp = 0.0f;
    std::uint8_t firing = 0;
    std::uint8_t knockedOut = 0;
    std::uint8_t invulnerableCopy = 0;
    std::uint8_t overheated = 0;
    std::int16_t ammo = 0;
    std::uint16_t beltPosition = 0;
    float currentRate = 0.0f;
    float stepTime = 0.02f;
    std::uint32_t burstLimitSteps = 0;
    float roundsPerStep = 0.0f;
    std::uint32_t lastStep = 0;
    std::uint32_t heatSteps = 0;
    float roundCarry = 0.0f;
    // What every step's update and loads read, kept on one cache line.
    float recoil = 0.0f;
    float firedMass = 0.0f;
    VECTOR3 aim{0.0f, 0.0f, 1.0f};
    std::uint8_t recoilEnabled = 0;
    std::uint8_t limitedAmmo = 0;
    std::uint8_t disabled = 0;
    VECTOR3 recoilForceBody{0.0f, 0.0f, 0.0f};
    double muzzle[3] = {};
    VECTOR3 carrierVelocity{0.0f, 0.0f, 0.0f};
    GUN_BELT_ENTRY belt[kBeltEntries];
    std::uint8_t beltLength = 0;
};

class PLN_GUN : public PLN_ELEM, public PLN_GUN_FIELDS {
public:
    static constexpr int kMaxRoundsPerStep = 32;

    PLN_GUN(PLN_ELEM* parent, PLN_ELEM_OWNER* owner);
    PLN_GUN(const PLN_GUN& source, PLN_ELEM* parent, PLN_ELEM_OWNER* owner);

    PLN_ELEM* Clone(PLN_ELEM* parent, PLN_ELEM_OWNER* owner) const override;
    // The element, the record's gun values within their limits, then the
    // set-up from the gun table (whose failure leaves the build standing).
    bool Build(std::int32_t record) override;
    bool ApplyHit(float damage, int kind, const VECTOR3* point) override;
    void Destroy() override;
    bool IsHitAt(const VECTOR3* point) const override;
    void Repair(int full) override;
    bool IsDestroyed() const override { return knockedOut != 0; }
    // After firing: lost with its section, recoil into the body force and
    // the fired mass out of the ammunition mass.
    void Update() override;
    // The recoil's pitch and yaw moments.
    void ApplyLoads() override;

    // The record's values and the gun table record; false without one.
    bool SetupFromRecord(std::int32_t record);
    void BuildBelt();
    const GUN_BELT_ENTRY& GetBeltEntry(int index) const;
    void Rearm();
    void Reload();
    void EnsureMinimumAmmo();
    void Disable() { disabled = 1, firing = 0; }
    void Enable() { disabled = 0; }
    // The count within 0..fullAmmo; answers it.
    int SetAmmo(int count);

    bool PressTrigger();
    bool ReleaseTrigger();
    // One step of firing into slots (at least 32 bodies; may be null);
    // roundsOut receives the rounds launched; true when any left.
    bool FireStep(PHYS_SIMPLE_BODY* slots, int* roundsOut, bool release, const VECTOR3* aimOverride);

private:
    void CopyPosition();
    void ResetRecoilAndMass() { recoil = firedMass = 0.0f; }
    // Adds rounds to the flight model's ammunition masses and counters.
    void AddToOwnerAmmo(int rounds, bool toFullMass);
    void CountRoundsFired(int rounds);
    bool Empty() const { return limitedAmmo != 0 && fullAmmo > 0 && ammo <= 0; }
    // The whole rounds due between presses, at least one step apart.
    int PressGap() const;
    void Scatter(const VECTOR3& forward, const VECTOR3& up, const VECTOR3& right);
    bool LostWithSection() const;
};
