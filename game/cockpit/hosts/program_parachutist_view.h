#pragma once

// The view of the player's parachutist: once he has bailed out the outside
// view follows him (through the view along him first when it was the
// outside view already, so that the change is filmed); landed alive, a
// camera circles him from 4 times his size; the view forgets him when his
// figure goes.

namespace PLANES {
class PARACHUTER;
}

namespace COCKPIT {

void ViewPlayersParachutist(PLANES::PARACHUTER& parachutist);
void ViewLandedParachutist(PLANES::PARACHUTER& parachutist);
void ForgetParachutistView(PLANES::PARACHUTER& parachutist);

}  // namespace COCKPIT
