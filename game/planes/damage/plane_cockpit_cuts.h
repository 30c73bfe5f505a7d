#pragma once

// What a plane's break-up asks of the player's cockpit model: when the
// current cockpit model is the plane's, a section cut off the plane is cut
// off the cockpit model too (at the chosen break level), and a whole
// break-up takes the cockpit model's draw controllers. The shell installs
// it over the player's cockpit; without it nothing happens.

namespace PLANES {

class PLANE;

struct PLANE_COCKPIT_CUTS {
    static constexpr const char* kInterfaceName = "PLANE_COCKPIT_CUTS";
    static constexpr int kInterfaceVersion = 1;
    virtual ~PLANE_COCKPIT_CUTS() = default;

    // Section 0..8 as the plane's, cut at the level index chosen for it.
    virtual void CutCockpitSection(PLANE& plane, int section, int level) = 0;
    virtual void RemoveCockpitControllers(PLANE& plane) = 0;
};

}  // namespace PLANES
