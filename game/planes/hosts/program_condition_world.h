#pragma once

// The mission's conditions and the scripts' player hosts over the real
// player's plane: its controls, flaps, engines, airspeeds and flow angles,
// height above the ground, flight state and world axes as its flight model
// has them, the game clock, and the nearest airfields of the loaded world.
// No plane while the player hangs on the parachute (or before a plane is
// made). The kill counters are the running mission's tally of the player's
// kills (0 outside a mission).

#include "mission/core/mission_conditions.h"

namespace PLANES {

class PLANE;

// The condition values of a plane (taken each time they are asked).
CONDITION_PLANE ConditionPlaneOf(const PLANE& plane);

class PROGRAM_CONDITION_WORLD : public CONDITION_WORLD {
public:
    const CONDITION_PLANE* PlayerPlane() override;
    // The current pilot's airspeed choice (the in-flight menu's data page
    // keeps it in the pilot's record); indicated without a record.
    bool ShowsTrueAirspeed() override;
    std::uint32_t GameTime() override;
    std::int32_t PlanesDestroyed() override;
    std::int32_t TanksDestroyed() override;
    std::int32_t BuildingsDestroyed() override;
    std::int32_t CarrierHits() override;
    std::optional<CONDITION_AIRFIELD> NearestAirfield(const CONDITION_VECTOR& at) override;
    std::optional<CONDITION_VECTOR> NearestFloatAirfield(const CONDITION_VECTOR& at, int camp) override;

private:
    CONDITION_PLANE plane_;
};

}  // namespace PLANES
