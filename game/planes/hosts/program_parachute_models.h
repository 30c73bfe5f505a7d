#pragma once

// The parachutists' models in the program: each parachutist made gets the
// model of its kind (a person, or the cargo container) with the parachute's
// draw controller attached, shown among the world's camera-dependent
// objects, and its target joins the mission's plane cells where shots find
// it; the parachutist owns both from then on. Without a world or a model
// file it flies undrawn and unhit.

class OBJECT;

namespace PLANES {
class PARACHUTER;
class PARA_DRAW_CNTRL;
}  // namespace PLANES

namespace PLANES {

// The model file of a parachutist of the kind.
const char* ParachuteModelName(int kind);
// Loads and attaches the model; false (logged) when none could be loaded.
bool GiveParachutistModel(PLANES::PARACHUTER& parachutist);
// The parachutist's target leaves the mission's lists (before it is deleted).
void ForgetParachutistTarget(PLANES::PARACHUTER& parachutist);
// The draw controller on a parachutist's model, or null.
const PLANES::PARA_DRAW_CNTRL* ParachuteDrawOf(const OBJECT* model);

}  // namespace PLANES
