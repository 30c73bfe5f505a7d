// The doors' parts on the plane model: a canopy torn off takes its parts
// (ids 1-5) on types whose canopy can be lost, a jammed cargo door its parts
// (299-301), the crew's jump the bail-out parts (8-9); the bomb bay shows its
// open parts (98) while open or moving and its closed parts (296) while shut.

#include "planes/plane_draw_controller.h"

namespace PLANES {
namespace {

constexpr int kClosed = 1, kLost = 4, kUndecided = 5;
constexpr std::uint32_t kAbandoned = 0x08;
constexpr int kCanopy = 1, kCanopyParts = 5, kBailOutParts = 8, kCargoDoor = 299, kCargoDoorParts = 3;
constexpr int kBayOpenParts = 98, kBayClosedParts = 296;

}  // namespace

void PLANE_DRAW_CNTRL::ShowDoors(const PLANE_DRAW_STATE& s) {
    if (s.canopyState != lastCanopy_) {
        if (s.canopyState == kLost && s.canopyCanBeLost)
            RemoveNodes(kCanopy, kCanopyParts);
        else if (lastCanopy_ == kLost && s.canopyCanBeLost)
            Show(kCanopy, true);
        lastCanopy_ = s.canopyState;
    }
    if ((s.stateFlags & kAbandoned) != 0 && (lastFlags_ & kAbandoned) == 0)
        RemoveNodes(kBailOutParts, 2);
    if (s.cargoDoorState == kLost)
        RemoveNodes(kCargoDoor, kCargoDoorParts);
    lastCargoDoor_ = s.cargoDoorState;
    // An undecided bay shows shut.
    const int bay = s.bombBayState == kUndecided ? kClosed : s.bombBayState;
    if (bay == lastBombBay_)
        return;
    const bool shut = bay == kClosed || bay == kLost;
    Show(kBayOpenParts, !shut);
    Show(kBayClosedParts, shut);
    lastBombBay_ = bay;
}

}  // namespace PLANES
