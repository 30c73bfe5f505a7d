#pragma once

// The first plane type's cockpit models drawn in code: the detailed
// "PLANES\CBN\FIGHTER1_CBN" and the simple "PLANES\CBN\FIGHTER1_CBNS"
// (object files of the program's folder) that its cockpit description
// names. Under a "Scene Root Scale" of scale 1: a dark panel below the
// pilot's eye with the airspeed (needle 200, dial faces 201 and 202),
// altimeter (203, 204), climb (206), compass (207) and fuel (214) dials,
// the clock's hands (255, 256) and the gear lamps (240 .. 245); the stick
// (247, 248) with its roll part (249, 250), the throttle lever (251) and,
// in the detailed model, the canopy frame bars; the wing guns' muzzles
// (130 .. 133). Plane axes: x right,
// y forward, z up, metres; the eye at (0, 0.3, 0.9).

#include <string>
#include <vector>

#include "core/maths/vector.h"

namespace VEXDATA {

// The panel's colour (red, green, blue).
inline constexpr unsigned char kCockpitPanelColor[3] = {34, 36, 38};

// Writes both object files under folder/PLANES/CBN; false with a message.
// Needs the engine core started (ENGINE_SESSION).
bool WriteCockpitModels(const std::string& folder, std::string* message);

// Another type's cockpit models "PLANES\CBN\<type>_CBN" and "<type>_CBNS":
// the same panel, dials, stick, throttle and frame before the type's eye
// (the eye of its cockpit description), its fixed guns' muzzles and its
// wings seen from the seat.
struct COCKPIT_MUZZLE {
    int id;
    VECTOR3 at;
};
struct COCKPIT_LAYOUT {
    std::string type;
    VECTOR3 eye;
    // The wing's lateral limits, mid-plane height and chord's ends.
    float wingRoot = 0.6f, halfSpan = 5.0f, wingZ = -0.5f, leading = 1.0f, trailing = -1.0f;
    std::vector<COCKPIT_MUZZLE> muzzles;
};
bool WriteCockpitModels(const std::string& folder, const COCKPIT_LAYOUT& layout, std::string* message);

}  // namespace VEXDATA
