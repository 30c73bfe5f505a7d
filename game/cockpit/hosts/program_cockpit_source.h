#pragma once

// What the cockpit model's draw controller reads in the program: the
// player's plane and its flight model, the cockpit description, the view
// mode, the units preference, the world clock, the plane's guns and
// stores with the preloaded weapon models. The altimeter shows the
// height above the plane's start place, the airspeed needle the indicated
// airspeed and the propeller discs are drawn (the settings that choose
// otherwise are still to come).

#include "cockpit/cockpit_draw_controller.h"

namespace PLANES {
class PLANE;
}

namespace COCKPIT {

class PROGRAM_COCKPIT_SOURCE : public COCKPIT::CBN_DRAW_SOURCE {
public:
    PROGRAM_COCKPIT_SOURCE(const PLANES::PLANE& plane, const COCKPIT::COCKPIT_DESCR& header)
        : plane_(plane), header_(header) {}
    const COCKPIT::COCKPIT_DESCR& Header() const override { return header_; }
    void ReadCockpitState(COCKPIT::CBN_DRAW_STATE& state) const override;
    int FixedGuns(COCKPIT::CBN_FIXED_GUN* guns, int max) const override;
    int Turrets(COCKPIT::CBN_TURRET* turrets, int max) const override;
    const OBJECT* FireModel(int size) const override;
    const OBJECT* StoreModel(PLANES::PLOAD::KIND kind, int storeClass, int country) const override;
    OBJECT* LoadModel(const char* fileName) const override;
    OBJECT* CreateLight(float size, int kind) const override;

private:
    const PLANES::PLANE& plane_;
    const COCKPIT::COCKPIT_DESCR& header_;
};

}  // namespace COCKPIT
