#pragma once

// A visiting train's or ship's goods exchanged with a scene's production:
// the scene's balance per resource kind (what its unit producers reach
// against a want of 1000 of each, open shortfalls counted) decides which
// kinds it takes from the visitor and which it hands over.

#include <cstdint>

namespace PRODUCTION {

class PRODUCTION_SCENE;

inline constexpr int kVisitorKinds = 3;
inline constexpr std::int32_t kStationWant = 1000;

// cargo: what the visitor carries per kind; freeCapacity: its room per kind;
// balance: running per kind, lowered by what the scene took and raised by
// what it handed over. Amounts are moved in the production at once.
void ExchangeWithVisitor(PRODUCTION_SCENE& scene, const std::int32_t cargo[kVisitorKinds],
                         const std::int32_t freeCapacity[kVisitorKinds], std::int32_t balance[kVisitorKinds],
                         std::uint32_t now);

}  // namespace PRODUCTION
