#pragma once

// The loadout rules' view of a plane of the game (the plane-arming screen's
// display-only plane): its flight model's chosen words, mass terms and
// cargo, and the plane's own loadout steps.

#include "hq/arming/loadout_plane.h"

namespace PLANES {
class PLANE;
}

namespace HQ {

class PLANE_LOADOUT_VIEW : public LOADOUT_PLANE {
public:
    explicit PLANE_LOADOUT_VIEW(PLANES::PLANE& plane) : plane_(plane) {}

    int PlaneClass() const override;
    LOADOUT_CHOICE Chosen() const override;
    void SetChosen(const LOADOUT_CHOICE& words) override;
    LOADOUT_MASSES Masses() const override;
    void ClearLoadout() override;
    void ApplyLoadout() override;
    void SetCargoKind(int kind) override;
    void UnloadCargo() override;
    void LoadCargo() override;

private:
    PLANES::PLANE& plane_;
};

}  // namespace HQ
