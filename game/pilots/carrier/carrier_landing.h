#pragma once

// "clanding" (carrier landing): the final approach to a moving carrier down
// a glide path through two points behind the deck to a touchdown point led
// by the ship's movement, touchdown, roll-out, braking and shut-down; a
// wave-off climbs away and flies the pattern again through "cfly2". A land
// airfield goes to "land".

#include <cstdint>

#include "core/maths/vector.h"
#include "pilots/maneuver.h"

namespace PILOTS {

class PM_CARRIER_LANDING : public PLNMNVR {
public:
    explicit PM_CARRIER_LANDING(bool rightSide) : right(rightSide) {}
    void Begin(PILOT_PLANE& plane) override;
    void Tick(PILOT_PLANE& plane) override;
    bool IsInterruptible() const override { return false; }
    const char* GetManeuverName() const override { return "carrier landing"; }

    VECTOR3 touchPt{}, nearPt{}, farPt{}, rel{};
    VECTOR3 deckDir{0.0f, 0.0f, 1.0f}, carrierVel{};
    float deckHeading = 0.0f, glide = 0.0f, vStall = 0.0f, vApp = 0.0f, iVs = 0.0f;
    std::uint32_t geomFrame = 0;
    std::uint32_t stopFrames = 0;
    bool right = false;
    // The sideways move of the touchdown and near points, kept over the
    // rebuilds until the phase changes.
    VECTOR3 sideShift{};
    int sideShiftPhase = -100;

private:
    bool Build(PILOT_PLANE& plane);
    void Approach(PILOT_PLANE& plane, float d, float elev, float hdg, float elevT, float side, float lat,
                  float tb);
    void Deck(PILOT_PLANE& plane, float d, float side, float lat, float tb);
    void PitchOnDeck(PILOT_PLANE& plane, float pitch) const;
    void WaveOff(PILOT_PLANE& plane);
};

const MNVRFACTORY& CarrierLandingFactory();

// The short final's wanted sink per unit of glide ratio at a closing speed on
// the deck (m/s).
float SinkScale(float closing);

}  // namespace PILOTS
