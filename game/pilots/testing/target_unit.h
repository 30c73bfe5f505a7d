#pragma once

// Units for the pilot tests: one whose gun target is a settable fake, and
// a place on the ground of side 1 (scene frame: third component up).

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

struct GROUND_POINT final : AI::UNITI {
    VECTOR3 at{0.0f, 0.0f, 0.0f};
    const char* GetName() const override { return "town"; }
    int GetSide() const override { return 1; }
    VECTOR3 GetPosition() const override { return at; }
    int GetAIKind() const override { return AI::kAiKindGround; }
};

}  // namespace PILOTS_TESTING
