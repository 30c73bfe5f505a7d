#pragma once

// A bomb bay or an external rack (type 13) at one of the three payload
// stations: 0 under the left wing, 1 under or inside the fuselage, 2 under
// the right wing. It is built from the flight model's chosen load words and
// the type's station data, holds counts and masses (bombs of up to six
// kinds, rockets of one kind, one torpedo, one drop tank), writes what it
// carries into the carried load words, adds its mass, drag and moments to
// the model, takes hits that can set off its ordnance or hole its tank, and
// loses its contents when jettisoned, scraped off on the ground or when the
// wing end or fuselage section above it breaks away.

#include <cstdint>

#include "flight/elements/element.h"

class PHYS_ROUND_BODY;
class PHYS_CYLINDRICAL_BODY;

// The load words (A, B) of a station; counts are unsigned bit fields.
namespace RACK_LOAD {
constexpr std::uint32_t kTankFuel = 0xfff;             // A: drop-tank fuel (kg)
constexpr std::uint32_t kRockets = 0x07fff000;         // A: rocket counts of kinds 1 to 4
constexpr std::uint32_t kStationCopy = 0x40000000;     // A: copied from the station word
constexpr std::uint32_t kExternal = 0x80000000;        // A: an external rack
constexpr std::uint32_t kBombs = 0x0fffffff;           // B: bomb counts of kinds 1 to 6
constexpr std::uint32_t kDelayFuse = 0x10000000;       // B
constexpr std::uint32_t kTorpedo1 = 0x20000000;        // B
constexpr std::uint32_t kTorpedo2 = 0x40000000;        // B
constexpr std::uint32_t kTorpedoOutside = 0x80000000;  // B: a torpedo hangs outside a bay

// The count of rocket kind 1..4 in word A and of bomb kind 1..6 in word B.
unsigned RocketCount(std::uint32_t wordA, int kind);
unsigned BombCount(std::uint32_t wordB, int kind);
std::uint32_t WithRocketCount(std::uint32_t wordA, int kind, unsigned count);
std::uint32_t WithBombCount(std::uint32_t wordB, int kind, unsigned count);
}  // namespace RACK_LOAD

class PLN_BAY_OR_RACK : public PLN_ELEM {
public:
    // Builds the rack of a station (an index above 2 is the fuselage's)
    // from the owner's chosen load and enters it in the owner's free rack
    // slot; the caller adds it to the parent.
    PLN_BAY_OR_RACK(PLN_ELEM* parentElement, PLN_ELEM_OWNER* ownerModel, int index);
    // Leaves the owner's bookkeeping as if the rack had never been built.
    ~PLN_BAY_OR_RACK() override;

    PLN_ELEM* Clone(PLN_ELEM*, PLN_ELEM_OWNER*) const override { return nullptr; }
    bool Build(std::int32_t) override { return false; }
    bool CopyFrom(const PLN_ELEM*) override { return false; }
    void UpdateDamageState() override {}

    bool IsHitAt(const VECTOR3* point) const override;
    bool ApplyHit(float damage, int kind, const VECTOR3* point) override;
    void SetLeaking(bool on) override;
    void SetBurning(bool on) override;
    bool IsBurning() const override { return burning != 0; }
    bool IsLeaking() const override { return leaking != 0; }
    // The drag of the step, the tank's fuel, leak and fire, and the losses
    // on the ground or with the fuselage section.
    void Update() override;
    // The moments of the load's drag and of an off-centre torpedo.
    void ApplyLoads() override;

    // The drop tank's empty mass with its fuel (kg), 0 without one.
    float GetDropTankMass() const;
    float GetDropTankFuel() const;

    // All of one kind gone without bodies; false when there was none.
    bool JettisonRockets();
    bool JettisonBombs();
    bool JettisonTorpedo();
    bool JettisonDropTank();

    // Releases: the next item of a kind leaves as the caller's body, placed
    // in its slot on the rack with a little scatter and spin; false (and
    // no change) without a body, an item or its table record. The At forms
    // take the world position to start from (a rocket also a time offset
    // along its path, s); the others start from the rack's own point.
    bool ReleaseRocketAt(PHYS_ROUND_BODY* body, const double* at, float seconds);
    bool ReleaseRocket(PHYS_ROUND_BODY* body);
    bool ReleaseBombAt(PHYS_CYLINDRICAL_BODY* body, const double* at);
    bool ReleaseBomb(PHYS_CYLINDRICAL_BODY* body);
    // Up to min(wanted, available, bombs, a bay's layer) bombs, stacked
    // 0.1 m apart below the plane; released counts the bodies started.
    bool ReleaseBombSalvo(int available, int wanted, PHYS_CYLINDRICAL_BODY* const* bodies, int& released);
    bool ReleaseTorpedoAt(PHYS_CYLINDRICAL_BODY* body, const double* at);
    bool ReleaseTorpedo(PHYS_CYLINDRICAL_BODY* body);
    bool ReleaseDropTankAt(PHYS_CYLINDRICAL_BODY* body, const double* at);
    bool ReleaseDropTank(PHYS_CYLINDRICAL_BODY* body);
    // The rack holds items of the sort: built, not empty, not shot away.
    bool HoldsRockets() const { return rocketCount != 0 && strength > 0.1f; }
    bool HoldsBombs() const { return bombCount != 0 && strength > 0.1f; }
    bool HoldsTorpedo() const { return torpedoCount != 0 && strength > 0.1f; }
    bool HoldsDropTank() const { return dropTankMass != 0 && strength > 0.1f; }

    std::uint8_t external = 0;
    std::uint8_t burning = 0;
    std::uint8_t leaking = 0;
    std::uint8_t bayLengthSlots = 1, bayWidthSlots = 1, bayLayerSize = 1;
    std::uint8_t rackIndex = 1;
    std::uint8_t rocketCount = 0, initialRocketCount = 0;
    std::uint16_t bombCount = 0, initialBombCount = 0;
    std::uint8_t torpedoCount = 0, initialTorpedoCount = 0;
    std::uint16_t dropTankMass = 0;
    std::uint32_t bombMass = 0;  // kg; 32 bits: a 16-bit sum wraps for heavy loads
    std::uint16_t rocketMass = 0, torpedoMass = 0;
    std::int16_t bombHitShare = 0, dropTankHitShare = 0, rocketHitShare = 0, torpedoHitShare = 0;
    float tankFuel = 0.0f;
    float releaseZ = 0.0f, releaseY = 0.0f, releaseX = 0.0f;
    float rocketDrag = 0.0f, bombDrag = 0.0f, dropTankDrag = 0.0f, torpedoDrag = 0.0f;
    float totalDrag = 0.0f;
    float leakRate = 0.0f;

private:
    void PlaceOnStation();
    void LoadBombs(std::uint32_t wordB);
    void LoadDropTank(std::uint32_t wordA);
    void LoadRockets(std::uint32_t wordA);
    void LoadTorpedo(std::uint32_t wordB);
    void LoseWithSection();
    void LoseAtBrokenWingEnd();
    void EnterTotals();
    void SetStrengthByKinds();
    // The release's bookkeeping of one item of a sort and its mark.
    void TakeOrdnanceMass(unsigned mass);
    void MarkReleased();
    void ApplyWindDrift(PHYS_ROUND_BODY& body) const;
    VECTOR3 BombOffset(unsigned mass, float calibre) const;
    VECTOR3 BaySlotOffset(unsigned mass, float calibre) const;
    VECTOR3 ExternalSlotOffset(unsigned mass, float calibre) const;
    std::uint32_t StationWordA() const;
    bool TiltedBayRelease() const;

    float& OwnerTankFuel() const;
    std::uint32_t& Carried(int word) const;
    void BlowUp(bool pilotDies) const;
    float CurrentLeakRate() const;
    void TankHit(int strengthLimit, std::uint32_t leakMask, int kind);
    bool ExternalHit(const VECTOR3& point, float damage, int kind);
    bool BayHit(float damage, int kind, const VECTOR3* point);
    VECTOR3 EmitterPoint() const;
    bool TouchesGround() const;
};
