#pragma once

// The marker units tasks use as targets and goals: DUMMYUNIT holds a place
// (radius, position, direction, a tag), DUMMYUNIT2 follows a unit at an
// offset. Made on a caller's stack and passed as a push's parameter; the
// new task copies what it needs.

#include "ai/framework/unit.h"
#include "ai/framework/unit_factory.h"

namespace AI {

// The type of marker units: never registered, it makes and destroys none.
class DUMMYUNITFACTORY final : public UNITFACTORYI {
public:
    void DestroyUnit(UNITI*) override {}
    UNITI* CreateUnit(UNITI*, int, const char*) override { return nullptr; }
    const char* GetName() const override { return "dummyfactory"; }
};
DUMMYUNITFACTORY& DummyUnitFactory();

class DUMMYUNIT : public UNITI {
public:
    const char* GetName() const override { return "DUMMY1"; }
    const char* GetClassName() const override { return "DUMMY"; }
    int GetSide() const override { return -1; }
    VECTOR3 GetPosition() const override { return position; }
    VECTOR3 GetDirection() const override { return direction; }
    std::uint32_t GetEnemyMask() const override { return 0; }
    float GetRadius() const override { return radius; }
    UNITFACTORYI* GetInfo() const override { return &DummyUnitFactory(); }
    UNITI* GetLeader() override { return nullptr; }
    int GetUnitCount() const override { return 0; }
    int GetAIKind() const override { return kAiKindMarker; }

    float radius = 1.0f;
    VECTOR3 position{0, 0, 0};
    VECTOR3 direction{0, 1, 0};
    int tag = -1;
};

class DUMMYUNIT2 : public UNITI {
public:
    const char* GetName() const override { return "DUMMY2"; }
    const char* GetClassName() const override { return "DUMMY"; }
    int GetSide() const override { return -1; }
    // The followed unit's position plus the offset (the offset alone
    // without one).
    VECTOR3 GetPosition() const override;
    VECTOR3 GetDirection() const override;
    std::uint32_t GetEnemyMask() const override { return 0; }
    float GetRadius() const override { return radius; }
    UNITFACTORYI* GetInfo() const override { return &DummyUnitFactory(); }
    UNITI* GetLeader() override { return nullptr; }
    int GetUnitCount() const override { return 0; }
    int GetAIKind() const override { return kAiKindMarker; }

    UNITI* followed = nullptr;
    float radius = 0.0f;
    VECTOR3 offset{0, 0, 0};
};

// The unit when it is a marker of that kind (by its name), else null.
UNITI* IsDummyUnit(UNITI* unit);
UNITI* IsDummyUnit2(UNITI* unit);

}  // namespace AI
