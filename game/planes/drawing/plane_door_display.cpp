// The doors on the plane model. The canopy (ids 1 and 6) and the cargo door
// (299) pose their keyed animations at the door's counter and run them while
// the door moves; an undecided door shows closed while an engine runs, the
// plane flies or it is not slow, else open. A canopy torn off takes its
// parts (ids 1-5) on types whose canopy can be lost, a jammed cargo door its
// parts (299-301), the crew's jump the bail-out parts (8-9). The bomb bay
// (90) shows its open parts (98) while open or moving and its closed parts
// (296) while shut.

#include "planes/drawing/plane_draw_controller.h"

namespace PLANES {
namespace {

constexpr int kOpen = 0, kClosed = 1, kOpening = 2, kClosing = 3, kLost = 4, kUndecided = 5;
constexpr std::uint32_t kAbandoned = 0x08;
constexpr int kCanopy = 1, kCanopyFrame = 6, kCanopyParts = 5, kBailOutParts = 8;
constexpr int kCargoDoor = 299, kCargoDoorParts = 3;
constexpr int kBayDoors = 90, kBayOpenParts = 98, kBayClosedParts = 296;
constexpr float kCanopyStep = 0.02f, kCargoDoorStep = 0.05f, kBombBayStep = 0.025f;

bool Moving(int state) {
    return state == kOpening || state == kClosing;
}
float Rate(int state) {
    return state == kOpening ? 1.0f : -1.0f;
}

}  // namespace

// A wreck's parts stand still: the canopy where it is, the propellers as a
// dead plane's.
void PLANE_DRAW_CNTRL::StopAnimatedParts() {
    RunAnimations(Animations(kCanopy), 0.0f);
    RunAnimations(Animations(kCanopyFrame), 0.0f);
    const float none[PROPELLER_INPUT::kEngines] = {};
    PROPELLER_INPUT in;
    in.engines = engines_;
    in.dead = true;
    in.power = none;
    in.direction = none;
    AnimatePropellers(*this, in, props_);
}

void PLANE_DRAW_CNTRL::ShowDoors(const PLANE_DRAW_STATE& s) {
    AnimateCanopy(s);
    AnimateCargoDoor(s);
}

void PLANE_DRAW_CNTRL::AnimateCanopy(const PLANE_DRAW_STATE& s) {
    if ((s.stateFlags & kAbandoned) != 0 && (lastFlags_ & kAbandoned) == 0 && !Nodes(kBailOutParts).IsEmpty())
        RemoveNodes(kBailOutParts, 2);
    if (Nodes(kCanopy).IsEmpty())
        return;
    const auto pose = [this](float fraction, float rate) {
        DriveId(kCanopy, fraction, rate);
        DriveId(kCanopyFrame, fraction, rate);
    };
    int state = s.canopyState;
    if (state == lastCanopy_) {
        if (Moving(state))
            pose(static_cast<float>(s.canopyCounter) * kCanopyStep, Rate(state));
        if (state != kUndecided || !s.doorAutomation)
            return;
    }
    if (state == kLost) {
        if (s.canopyCanBeLost) {
            pose(1.0f, 0.0f);
            RemoveNodes(kCanopy, kCanopyParts);
            lastCanopy_ = kLost;
            return;
        }
        // A canopy that cannot go shows as the automation would leave it.
        if (s.doorAutomation)
            state = kUndecided;
    } else if (lastCanopy_ == kLost && s.canopyCanBeLost) {
        Show(kCanopy, true);
    }
    if (state == kUndecided && s.doorAutomation)
        state = s.doorsResolveClosed ? kClosed : kOpen;
    if (state == kOpen)
        pose(1.0f, 0.0f);
    else if (state == kClosed)
        pose(0.0f, 0.0f);
    lastCanopy_ = s.canopyState;
}

void PLANE_DRAW_CNTRL::AnimateCargoDoor(const PLANE_DRAW_STATE& s) {
    if (Nodes(kCargoDoor).IsEmpty())
        return;
    int state = s.cargoDoorState;
    if (state == lastCargoDoor_ && state != kUndecided && !Moving(state))
        return;
    if (state == kLost) {
        RemoveNodes(kCargoDoor, kCargoDoorParts);
        return;
    }
    if (state == kUndecided)
        state = s.doorsResolveClosed || s.armingPreview ? kClosed : kOpen;
    if (state == kOpen)
        DriveId(kCargoDoor, 1.0f, 0.0f);
    else if (state == kClosed)
        DriveId(kCargoDoor, 0.0f, 0.0f);
    else
        DriveId(kCargoDoor, static_cast<float>(s.cargoDoorCounter) * kCargoDoorStep, Rate(state));
    lastCargoDoor_ = s.cargoDoorState;
}

void PLANE_DRAW_CNTRL::AnimateBombBay(const PLANE_DRAW_STATE& s) {
    // An undecided bay shows shut.
    const int bay = s.bombBayState == kUndecided ? kClosed : s.bombBayState;
    const float fraction = static_cast<float>(s.bombBayCounter) * kBombBayStep;
    if (bay == lastBombBay_) {
        if (Moving(bay))
            DriveId(kBayDoors, fraction, Rate(bay));
        return;
    }
    const bool shut = bay == kClosed || bay == kLost;
    Show(kBayOpenParts, !shut);
    Show(kBayClosedParts, shut);
    if (bay == kOpen)
        DriveId(kBayDoors, 1.0f, 0.0f);
    else if (bay == kClosed)
        DriveId(kBayDoors, 0.0f, 0.0f);
    else if (Moving(bay))
        DriveId(kBayDoors, fraction, Rate(bay));
    lastBombBay_ = bay;
}

}  // namespace PLANES
