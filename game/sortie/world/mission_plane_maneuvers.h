#pragma once

// The manoeuvres the "mission_plane" command asks of a computer plane: each
// word that is a manoeuvre's short name starts it through StartManeuver,
// the first at the plane's first step, each further one when the pilot is
// idle again; the answer codes go to the debug log. A word that needs a
// target takes the nearest hostile unit of its kind ("bship" and "tship" a
// unit on open water, "aiming" a plane, "dive2tgt" a unit on the ground).
// A word may carry the manoeuvre's parameters after a colon, separated by
// commas: "classic" sets the classic form, a number 0 to 255 the
// revolutions of the spin, "H=" and whole metres (or -1) the height
// parameter ("spin:2", "bootl:classic", "dive:H=-1").

#include <string>
#include <vector>

namespace PLANES {
class PLANE;
}

namespace PILOTS {
struct MNVR_PARAMS;
}

namespace SORTIE {

bool IsManeuverWord(const std::string& word);
// The short name of a word, and its parameters (false for one not known).
std::string ManeuverWordName(const std::string& word);
bool ReadManeuverWordParams(const std::string& word, PILOTS::MNVR_PARAMS& params);
void QueueManeuvers(PLANES::PLANE& plane, const std::vector<std::string>& shortNames);
// Before the plane's step: the next manoeuvre when its pilot is idle.
void StartQueuedManeuver(PLANES::PLANE& plane);
void ForgetManeuvers(const PLANES::PLANE* plane);
void ForgetAllManeuvers();

}  // namespace SORTIE
