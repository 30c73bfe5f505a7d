#pragma once

// What the gun part controllers read of a gun and of the filmed unit that
// carries it. A gun of the AI units (anti-aircraft sites, tanks, ships,
// road cars, soldiers, the gunner positions of planes) holds only numbers:
// its state bits and its current direction. It runs its regulators on each
// tick of its regulation. The AI and film parts sit above this module and
// derive their guns and filmed objects from these bases.

#include <cstdint>

#include "core/containers/array.h"
#include "core/maths/vector.h"

template <class T>
class REGULATOR {
public:
    virtual ~REGULATOR() = default;
    // The first call, when the gun takes the regulator.
    virtual void Attach(T& owner) = 0;
    // The gun lets go of the regulator: it deletes itself.
    virtual void Release() = 0;
    // Each tick of the gun's regulation.
    virtual void Update(T& owner) = 0;
};

namespace AI {

class GUNBASE {
public:
    static constexpr std::int32_t kFiring = 1;
    static constexpr std::int32_t kHeld = 4;

    GUNBASE() = default;
    GUNBASE(const GUNBASE&) = delete;
    GUNBASE& operator=(const GUNBASE&) = delete;
    // Releases the regulators left.
    virtual ~GUNBASE();

    // Bit 0 set and bit 2 clear.
    bool Fires() const { return (state & kFiring) != 0 && (state & kHeld) == 0; }
    // A point of the gun's own space in the world (the zero point: the muzzle).
    virtual VECTOR3 LocalPointToWorld(const VECTOR3& point) const = 0;
    // The velocity of the gun's carrier, from its movement link.
    virtual VECTOR3 GetCarrierVelocity() const = 0;

    // Takes the regulator (Attach is called at once).
    // The global REGULATOR above, named so: AI::REGULATOR of the units, seen
    // first, would otherwise change what a file takes this class to be.
    void AddRegulator(::REGULATOR<GUNBASE>* regulator);
    // Runs every regulator's Update, in the order they were added.
    void UpdateRegulators();
    // Releases every regulator.
    void ReleaseRegulators();
    int RegulatorCount() const { return regulators_.Count(); }

    std::int32_t state = 0;
    // Horizontal direction (a, b), a unit vector in the horizontal plane.
    float horizontal[2] = {0.0f, 1.0f};
    // Vertical direction (s, c): sine and cosine of the elevation.
    float vertical[2] = {0.0f, 1.0f};

private:
    CORE::ARRAY<::REGULATOR<GUNBASE>*> regulators_;
};

}  // namespace AI

// The filmed part of a unit: its film number (negative: not filmed), its
// film kind and the count of its guns (raised by each gun sound controller).
class FILMED_OBJECT {
public:
    static constexpr int kTank = 0;
    static constexpr int kShip = 1;
    static constexpr int kSoldier = 3;
    static constexpr int kRoadCar = 4;
    static constexpr int kAntiAircraftSite = 5;
    static constexpr int kPlane = 6;

    virtual ~FILMED_OBJECT() = default;
    virtual int GetFilmNumber() const = 0;

    std::int32_t filmKind = 0;
    std::int32_t gunCount = 0;
};
