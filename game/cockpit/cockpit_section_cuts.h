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
