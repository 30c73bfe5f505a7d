#pragma once

// The state probe: the program's state as a player would judge it, one
// JSON object a line, each with the frame and its kind:
//   "plane"   every plane in the world: name, side, human and player,
//             position, velocity, attitude (pitch, heading, bank), speeds,
//             height above the ground, health (condition, pilot, injury,
//             crew), engine (running, throttle, average rpm, thrust), the
//             fuel's share of the tanks, gear (position, motion), flap stage,
//             flight state, state flags, broken sections, attackers and the last
//             hit's damage, steps;
//   "view"    the view mode, the screen mode (with the map scale while the
//             in-flight map is shown), the camera's position and forward axis, the
//             field of view (degrees), the far plane, and whether the view
//             follows the player's plane or a parachutist;
//   "gauge"   each cockpit gauge the last frame set: id, name, gauge record,
//             value given, needle angle and the value the needle reads
//             through the record;
//   "sky"     while a world has its weather: the clouds' kind, the view
//             range factor, the camera's immersion in a layered deck and
//             the layers shown, the particle clouds shown and the cloud
//             layers drawn the frame before, the sun's direction and whether it is up,
//             the stars drawn and whether the player's plane is in a cloud;
//   "unit"    every computer unit the flight displays list: its class,
//             name, side and health, its object's position and the z of
//             its up axis;
//   "mission" the mission's running clock and frame counter, the player's
//             flight end record (its code, whether the result is settled,
//             the exit and leave countdowns, the crash reason, the ghost),
//             and what its conditions read: planes, tanks and buildings
//             destroyed, carrier hits, and the player's plane as the
//             conditions see it;
//   "filmShots" while a played film has bullets or shells: their count,
//             the tracer models and streaks the last frame drew, and the
//             nearest to the camera with its distance;
//   "filmStores" while a played film has rockets, bombs, drop tanks or
//             torpedoes: how many of each, and the lowest one's place;
//   "keys"    once the key store has started: each context's scheme
//             name and number of bindings, and whether the store is clean;
//   "screen"  while a dialog is open: the dialog stack by name, top first,
//             and the top dialog's focused control.
// Lines for what is missing (no mission, no cockpit model) are left out.

#include <string>
#include <vector>

namespace PLANES {
class PLANE;
}

namespace TESTBED {

std::vector<std::string> ProbeLines(int frame);
std::string PlaneLine(int frame, const PLANES::PLANE& plane);

// The name a cockpit gauge channel is probed under ("" for an unknown id).
const char* GaugeName(int id);

}  // namespace TESTBED
