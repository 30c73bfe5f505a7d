#pragma once

// The cockpit view (mode 2): the camera at the pilot's eye inside the plane,
// turned by the head angles or by the padlock on the second object, within
// the arena's head limits, the eye leaning as the head turns; the cockpit
// camera placed in the same pose; and the saved view that temporary views
// return to.

class OBJECT;

namespace COCKPIT {

struct COCKPIT_DESCR;

// The cockpit built for the player's plane gives the view its eye, its
// look-back eye and whether looking back is allowed.
void TakeCockpitEye(const COCKPIT_DESCR& descr);

// Mode 2 of the view camera; false (the tail does not run) without a
// cockpit or a target, after asking for mode 8.
bool PlaceCockpitView(OBJECT& camera);
// The world's cockpit camera, only in mode 2.
void UpdateCockpitCamera(OBJECT& camera);
// The head angles of the view state within the limits.
void ApplyHeadLimits();
// The padlock's head angles toward the second object (dead zone of 6.75
// degrees around the nose); ends the padlock without a second object.
void ApplyPadlock();
void SaveView();
void RestoreView();

}  // namespace COCKPIT
