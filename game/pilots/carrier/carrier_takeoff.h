#pragma once

// "ctakeoff" (carrier takeoff): engines started and run up on a carrier's
// deck, the run along the deck's direction, rotation, lift-off, the climb
// straight ahead and the level-off. On a land airfield the plane goes to
// "taxi2r" instead.

#include <cstdint>
#include <memory>

#include "core/maths/vector.h"
#include "pilots/maneuver.h"

namespace PILOTS {

class PM_CARRIER_TAKEOFF : public PLNMNVR {
public:
    // taxiToRunway: the hand-over on a land airfield; null for the registry's "taxi2r".
    explicit PM_CARRIER_TAKEOFF(const MNVRFACTORY* taxiToRunway) : taxi2r_(taxiToRunway) {}
    void Begin(PILOT_PLANE& plane) override;
    void Tick(PILOT_PLANE& plane) override;
    bool IsInterruptible() const override { return false; }
    const char* GetManeuverName() const override { return "carrier takeoff"; }

    VECTOR3 deckDir{0.0f, 0.0f, 1.0f};
    float deckHeading = 0.0f;
    float rotPitch = 0.0f;
    float deckY = 0.0f;
    std::uint32_t startFrame = 0;

private:
    bool StartPhase(PILOT_PLANE& plane);
    void Climb(PILOT_PLANE& plane);
    const MNVRFACTORY* taxi2r_;
};

// The program's factory (its land hand-over the registry's "taxi2r"), and
// one handing over to the given factory.
const MNVRFACTORY& CarrierTakeoffFactory();
std::unique_ptr<MNVRFACTORY> MakeCarrierTakeoffFactory(const MNVRFACTORY& taxiToRunway);

}  // namespace PILOTS
