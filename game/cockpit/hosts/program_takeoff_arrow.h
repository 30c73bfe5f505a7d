#pragma once

// The take-off arrow in the program: on a ground start (the game
// definition's start value 1, not from a carrier deck) the player's plane
// gets the arrow once a placement (its flight's start, or placed again on
// the ground by a relocation or restart while no arrow is left), loaded from the model entry 6 of the
// objects' name table names and kept in the world's main scene among the camera-dependent objects; each
// flying frame checks the take-off, and lifting off posts text 971 with the time of day to the game's event
// log and takes the arrow away. It also goes with the player's cockpit.

class OBJECT;

namespace COCKPIT {

void UpdateTakeOffArrow();
void RemoveTakeOffArrow();
// The arrow's object, or null.
const OBJECT* TakeOffArrow();

}  // namespace COCKPIT
