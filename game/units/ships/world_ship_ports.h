#pragma once

// The loaded world's scenes as the harbours ship groups call at: every
// scene, its camp the country, its centre the place. A calling ship leaves
// half of each cargo at an airbase (scene kind 0) and fills its free
// capacity elsewhere, as trains do at their stations.

#include "units/ships/ship_strategies.h"

namespace AI {

class WORLD_SHIP_PORTS final : public SHIP_PORTS {
public:
    int Count() const override;
    int Country(int scene) const override;
    VECTOR3 Position(int scene) const override;
    void Exchange(int scene, const std::int32_t cargo[3], const std::int32_t free[3],
                  std::int32_t transfer[3]) override;
};

}  // namespace AI
