#pragma once

// A unit for the pilot tests whose gun target is a settable fake (scene
// frame: third component up).

#include "ai/framework/unit.h"
#include "ai/testing/fake_guns.h"

namespace PILOTS_TESTING {

struct TARGET_UNIT final : AI::UNITI {
    AI_TESTING::FAKE_TARGET target;
    const char* GetName() const override { return "target"; }
    int GetSide() const override { return 1; }
    VECTOR3 GetPosition() const override { return target.position; }
    AI::GUNTARGET* GetGunTarget() override { return &target; }
};

}  // namespace PILOTS_TESTING
