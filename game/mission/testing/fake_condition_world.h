#pragma once

// Test support: the world the mission's conditions read, with plain fields
// a test sets; it counts the airfield look-ups and notes the camp asked for.

#include <cstdint>
#include <optional>

#include "mission/core/mission_conditions.h"

namespace GAME_TESTING {

struct FAKE_CONDITION_WORLD : CONDITION_WORLD {
    CONDITION_PLANE plane;
    bool isPlane = true;
    bool trueAirspeed = false;
    std::uint32_t time = 0;
    std::int32_t planes = 0, tanks = 0, buildings = 0, carrierHits = 0;
    std::optional<CONDITION_AIRFIELD> airfield;
    std::optional<CONDITION_VECTOR> ship;
    int airfieldLookups = 0;
    int shipCamp = -2;

    const CONDITION_PLANE* PlayerPlane() override { return isPlane ? &plane : nullptr; }
    bool ShowsTrueAirspeed() override { return trueAirspeed; }
    std::uint32_t GameTime() override { return time; }
    std::int32_t PlanesDestroyed() override { return planes; }
    std::int32_t TanksDestroyed() override { return tanks; }
    std::int32_t BuildingsDestroyed() override { return buildings; }
    std::int32_t CarrierHits() override { return carrierHits; }
    std::optional<CONDITION_AIRFIELD> NearestAirfield(const CONDITION_VECTOR&) override {
        ++airfieldLookups;
        return airfield;
    }
    std::optional<CONDITION_VECTOR> NearestFloatAirfield(const CONDITION_VECTOR&, int camp) override {
        shipCamp = camp;
        return ship;
    }
};

}  // namespace GAME_TESTING
