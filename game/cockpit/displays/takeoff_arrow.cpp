/*
 * Decides when a guiding arrow is wanted, where it stands, when it blinks and when it goes, from
 * arguments alone; acting on the answers is left to the caller.
 */
#include "cockpit/displays/takeoff_arrow.h"

namespace COCKPIT {

bool ArrowWanted(int startValue, int airfieldKind) {
    return startValue == 1 && airfieldKind != kCarrierAirfield;
}

MATRIX4 ArrowMatrix(const MATRIX4& camera, const VECTOR3& takeOffDirection) {
    MATRIX4 m = MATRIX4::Identity;
    BuildMatrixFromDirectionUp(m, VECTOR3{0.0f, 0.0f, 1.0f}, takeOffDirection);
    const float(*c)[4] = camera.m;
    // The arrow's own row 2 is read here, so its rotation must be built first.
    for (int i = 0; i < 3; ++i) m.m[3][i] = c[3][i] + 10.0f * c[2][i] - 2.0f * c[1][i] + 3.0f * m.m[2][i];
    m.m[3][3] = 1.0f;
    return m;
}

// Shown for frame times 0 to 199, hidden for 200 to 399, and so on.
bool ArrowShown(bool pilotEyeView, unsigned frameTime) {
    return pilotEyeView && (frameTime / 200) % 2 == 0;
}

ARROW_ACTION CheckArrowTakeOff(const ARROW_CHECK& check) {
    if (!check.plane)
        return ARROW_ACTION::kRemove;
    if (!check.cameraOnPlayer || !check.flying)
        return ARROW_ACTION::kKeep;
    if (check.airfieldKind < 0 || check.airfieldKind == kCarrierAirfield)
        return ARROW_ACTION::kRemove;
    if (check.motionState == 0 || check.trueAirspeed <= kTakeOffSpeed)
        return ARROW_ACTION::kKeep;
    return ARROW_ACTION::kTakenOff;
}

}  // namespace COCKPIT
