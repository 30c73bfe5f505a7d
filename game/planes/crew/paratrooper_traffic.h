#pragma once

// What a player's program tells the server of its paratroopers online (a
// client of a server, not the AI host; nothing otherwise): paratroopers of
// a side spent (a paratrooper who jumped and landed or died, or those lost
// with their transport), counted in the batch of message 115, and the spot
// where a paratrooper landed alive, for the AI host to raise or reinforce
// the side's legion there (message 112), and the goods a dropped cargo
// container brought.

#include <cstdint>

#include "core/maths/vector.h"

namespace PLANES {

void SendParatroopersSpent(int side, int count);
// True when the point went to the server, which then makes the soldier.
bool SendParatrooperPoint(int side, const VECTOR3& position);
// Dropped cargo, amounts per resource kind 0 to 2 (message 105, kinds 2,
// 1, 0 in bytes: a larger amount goes in several records at the point).
// True when sent, the AI host then storing it in the scenes around.
bool SendCargoPoint(const VECTOR3& position, const std::int32_t amounts[3]);

}  // namespace PLANES
