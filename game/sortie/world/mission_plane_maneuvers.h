#pragma once

// The manoeuvres the "mission_plane" command asks of a computer plane: each
// word that is a manoeuvre's short name starts it through StartManeuver,
// the first at the plane's first step, each further one when the pilot is
// idle again; the answer codes go to the debug log. A word that needs a
// target takes the nearest hostile unit of its kind ("bship" and "tship" a
// unit on open water, "aiming" a plane, "dive2tgt" a unit on the ground).

#include <string>
#include <vector>

namespace PLANES {
class PLANE;
}

namespace SORTIE {

bool IsManeuverWord(const std::string& word);
void QueueManeuvers(PLANES::PLANE& plane, const std::vector<std::string>& shortNames);
// Before the plane's step: the next manoeuvre when its pilot is idle.
void StartQueuedManeuver(PLANES::PLANE& plane);
void ForgetManeuvers(const PLANES::PLANE* plane);
void ForgetAllManeuvers();

}  // namespace SORTIE
