#pragma once

// The status report of the player's plane (message 39's record) from the
// plane and its flight model: the realism options it flies under, its mode
// and engine kind, the values of its engines, fuselage and tail, its guns,
// its loads looked up in the program's store tables and its load words.

#include <cstdint>

namespace PLANES {
class PLANE;
}

namespace PLANES {

inline constexpr int kPlaneStatusRecordSize = 224;

void FillPlaneStatus(const PLANES::PLANE& plane, std::uint8_t record[kPlaneStatusRecordSize]);

}  // namespace PLANES
