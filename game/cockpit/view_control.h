#pragma once

// The view operations: switching the view mode, the cockpit's look-back
// panel, rotation and zoom of the current view within its limits, and
// writing view changes into the pilot's record and the film being recorded.
// They work on the program's view state (view_state.h) and reach the
// program through VIEW_HOST.

class INTERFACE_OBJECT;

namespace COCKPIT {

// 1 when the mode was set; 0 when refused or nothing changed (the same mode
// without force, mode 2 in a mission without a cockpit model, modes 3 to 6
// without a target, modes 9, 10 and 15 without any object).
int SetViewMode(int mode, INTERFACE_OBJECT* object, bool force);
void ShowCockpitPanel(bool hidden);
void RotateViewHorizontal(float delta);
void RotateViewVertical(float delta);
void SetViewZoom(float delta);
// Normalises the angles, stores the settings in the pilot's record and
// writes the changed values into the film.
void RecordViewToFilm();
// The second object is gone: back to the fallback mode, 1; else 0.
int CheckViewSecondObject();
// The velocity the sound listener follows (zero without one).
void GetViewVelocity(float out[3]);

// The zoom limit of the chase and external views: 200.0 metric, 213.36 imperial.
float ViewDistanceLimit();

}  // namespace COCKPIT
