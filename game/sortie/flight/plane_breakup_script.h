#pragma once

// The planes' broken-off parts in the program's ticks, and the scripted
// wing break of the "mission_plane" word "breakwing": at the plane's 50th
// step its left wing is hit through the plane's own damage routine until
// the flight model breaks it, so that the step's damage commit cuts the
// wing off the model and flings it; the pilot flies on under power. At the mission's end the parts' counts
// (also those the wrecks took over) and each broken plane's sections are
// noted in the debug log and the remaining parts deleted.

namespace PLANES {
class PLANE;
}

namespace SORTIE {

void ScheduleWingBreak(PLANES::PLANE& plane);
void ForgetWingBreak(PLANES::PLANE* plane);
// Before the planes' steps: the scheduled hits that are due.
void RunScheduledWingBreaks();
// After the planes' steps: one step of every broken-off part.
void StepBrokenOffParts();
// The broken plane's sections into the log (nothing for a whole plane).
void LogBrokenSections(const PLANES::PLANE& plane);
// The parts' counts into the log; the parts deleted.
void EndBrokenOffParts();

}  // namespace SORTIE
