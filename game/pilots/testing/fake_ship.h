#pragma once

// A ship as the plane tasks meet it: a unit of class "SHIP" with a fake
// gun target, and a ship finder answering one ship (or none).

#include <cstdint>

#include "ai/framework/ship_finder.h"
#include "ai/framework/unit.h"
#include "ai/testing/fake_guns.h"

namespace PILOTS_TESTING {

struct SHIP_UNIT final : AI::UNITI {
    AI_TESTING::FAKE_TARGET target;
    int side = 1;
    const char* GetName() const override { return "cargo1"; }
    const char* GetClassName() const override { return "SHIP"; }
    int GetSide() const override { return side; }
    VECTOR3 GetPosition() const override { return target.position; }
    AI::GUNTARGET* GetGunTarget() override { return &target; }
};

struct ONE_SHIP_FINDER final : AI::SHIP_FINDER {
    AI::UNITI* FindNearestShipUnit(const VECTOR3&, std::uint32_t, const AI::UNITI*) override { return ship; }
    AI::UNITI* ship = nullptr;
};

}  // namespace PILOTS_TESTING
