#pragma once

// PLANE: one plane in a running mission, the player's, a computer's or the
// copy of another player's. It is at once a networked game object with the
// type's model, the plane's flight model (set up from the type's data), an
// AI unit and a regulable object driven by its pilots. Built by type id;
// planes of a type are named "Display(0)" .. "Display(99)", then from (1)
// again.

#include <memory>

#include "ai/regulable.h"
#include "ai/unit.h"
#include "core/runtime/controller.h"
#include "flight/plane_physics.h"
#include "world/game_object.h"

namespace PLANES {

class PLANE_TYPE_TABLE;
struct PLN_INFO;
struct PLANE_TYPE_RECORD;

class PLANE : public GAME_OBJECT, public PLN_PHYS, public AI::UNITI, public AI::REGULABLE<PLANE> {
public:
    static constexpr int kObjectFlags = 6;
    static constexpr int kNetworkClass = 1;

    // A plane of the loaded type (fatal for an unknown type id or flight-model
    // data the set-up refuses); country -1 takes the type's default.
    PLANE(PLANE_TYPE_TABLE& types, int typeId, bool human, bool remote, int country);
    ~PLANE() override;

    INTERFACE_OBJECT* AsPlane() override { return this; }

    // AI::UNITI
    const char* GetName() const override { return Name().c_str(); }
    int GetSide() const override { return Side(); }
    VECTOR3 GetPosition() const override;
    void SetPosition(const VECTOR3& position);

    const PLN_INFO& TypeInfo() const { return *typeInfo_; }
    const PLANE_TYPE_RECORD& TypeRecord() const;
    // The type's network code, also its index in the server's cost table.
    int GetTypeIndex() const;
    // 1 when neither a remote copy nor flown by a human.
    int IsFree() const { return !IsRemote() && !human_ ? 1 : 0; }
    bool IsHuman() const { return human_; }
    // The shadow controller on the model, null when the plane casts none.
    OBJECT_CONTROLLER* ShadowController() const { return shadow_; }
    float MinViewScale() const { return minViewScale_; }

private:
    const PLN_INFO* typeInfo_;
    bool human_;
    OBJECT_CONTROLLER* shadow_ = nullptr;
    float minViewScale_ = 0.0f;
};

}  // namespace PLANES
