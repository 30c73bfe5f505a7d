#pragma once

// The mission's console commands: "mission_fire" fires a bullet into the
// running mission, or into the next one made ("x y z dx dy dz [speed]" in
// world axes, speed in m/s, 800 when left out), "mission_fire_rocket" a
// rocket the same way; their ends go to the debug log.

void RegisterMissionConsoleItems();
void UnregisterMissionConsoleItems();
