/*
 * Reads the scene's balance once, then lets its sign for each visitor kind choose between
 * unloading, loading and leaving the kind alone at zero.
 */
#include "world/arena/station_exchange.h"

#include <algorithm>

#include "world/arena/production.h"

namespace PRODUCTION {

void ExchangeWithVisitor(PRODUCTION_SCENE& scene, const std::int32_t cargo[kVisitorKinds],
                         const std::int32_t freeCapacity[kVisitorKinds], std::int32_t balance[kVisitorKinds],
                         std::uint32_t now) {
    AMOUNTS wanted{};
    AMOUNTS limits;
    limits.fill(kStationWant);
    scene.GetResourceBalance(wanted, limits, now);
    for (int kind = 0; kind < kVisitorKinds; ++kind) {
        const std::int32_t w = wanted[static_cast<std::size_t>(kind)];
        // Negative cargo or room counts as zero, so that kind moves nothing.
        const std::int32_t onBoard = std::max(cargo[kind], 0);
        const std::int32_t room = std::max(freeCapacity[kind], 0);
        // The scene operations answer what they could not move.
        if (w < 0) {
            // With w at -300 and 200 on board, 200 are offered; if 50 find no place, the balance
            // falls by 150.
            const std::int32_t asked = std::min(onBoard, -w);
            if (asked > 0)
                balance[kind] -= asked - scene.AddResource(kind, asked, false, now);
        } else if (w > 0) {
            // Room caps the request: room 80 against w 500 asks for 80.
            const std::int32_t asked = std::min(room, w);
            if (asked > 0)
                balance[kind] += asked - scene.TakeResources(kind, asked, false);
        }
    }
}

}  // namespace PRODUCTION
