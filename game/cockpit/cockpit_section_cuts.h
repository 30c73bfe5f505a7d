#pragma once

// Cutting a broken section off the cockpit model: the plane's break, at the
// level the break-up chose, is mapped from the plane's break range onto the
// cockpit's own range of the type record and the cockpit model is clipped
// there (the cut-away piece is deleted: nothing falls from the cockpit);
// the attached cockpit draw controller then drops the nodes of the section
// and of what it carried.

class OBJECT;

namespace PLANES {
struct PLN_BREAK_TABLE;
}

namespace COCKPIT {

class CBN_DRAW_CNTRL;

// What the cut reads of the plane.
struct COCKPIT_CUT_PLANE {
    float position = 0.0f;  // the section's stored break position
    int tailBooms = 1;
    float boomOffset = 0.0f;
    int engineCount = 1;
    float enginePosition = 0.0f;  // lateral
    unsigned flags = 0;           // the flight model's damage flags
    unsigned secondFlags = 0;     // its second flag word (0x1000, 0x2000, 0x4000: the fins)
    // The wing racks (0 left, 1 right) as loaded for the sortie: the cut
    // runs after the plane's own, which has already dropped their stores.
    struct WING_RACK {
        bool present = false;
        int rockets = 0;
        bool torpedo = false;
        bool dropTank = false;
    };
    WING_RACK racks[2];
    // The flight-model data's store places, lateral distances from the centre line.
    float storesPosition = 0.0f, rocketPosition = 0.0f, torpedoPosition = 0.0f, dropTankPosition = 0.0f;
};

// Section 0..8 at the level index. The model's "C_VEX_PS" controllers go
// first; the cut is left out when the cockpit's level count for the group
// differs from the plane's or the cockpit range is empty. Answers whether
// the model was cut.
bool CutCockpitSection(OBJECT& model, const PLANES::PLN_BREAK_TABLE& table, int section, int level,
                       const COCKPIT_CUT_PLANE& plane);

// The controller's part of a section's cut (ids of the cockpit model).
void CutCockpitNodes(CBN_DRAW_CNTRL& draw, int section, const COCKPIT_CUT_PLANE& plane);

// Every cockpit draw controller of the model removed.
void RemoveCockpitControllers(OBJECT& model);

}  // namespace COCKPIT
