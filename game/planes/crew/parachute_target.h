#pragma once

// PARACHUTE_TARGET: a parachutist as the world's objects see it. It owns
// the model the parachutist is drawn with (shown among the world's
// camera-dependent objects), shares the figure's collision description and
// takes the parachutist's place in the mission's plane cells, where shots
// find it; a shot's strike goes back to the parachutist
// (PARACHUTER::OnProjectileHit). The parachutist owns its target.

#include "world/objects/interface_object.h"

namespace PLANES {

class PARACHUTER;

class PARACHUTE_TARGET : public INTERFACE_OBJECT {
public:
    static constexpr const char* kCollisionName = "PLANES\\PARA\\PARATR.FAB";
    // Takes the model loaded from the file of the name.
    PARACHUTE_TARGET(PARACHUTER& owner, OBJECT* model, const char* modelName);
    ~PARACHUTE_TARGET() override;

    int IsParachuter() const override { return 1; }
    float GetAltitude() const override;
    PARACHUTER& Owner() const { return owner_; }

private:
    PARACHUTER& owner_;
};

}  // namespace PLANES
