#pragma once

// The player's take-off from terrain 1's runway that the program tests run:
// the fighter asked for on the runway's start, and the input script of its
// pilot. Ctrl+E starts the engine, Shift + keypad plus gives full throttle
// (the brakes are off: F is never pressed), a touch of left rudder (Z) at
// 12 m/s holds it on the centre line against the propeller's swing, and the
// stick pulled back (the down arrow) for 0.6 s at 50 m/s lifts it off. On
// fixed frames of 40 ms it leaves the ground at frame 710.

namespace APP_TEST {

inline constexpr const char* kRunwayTakeOffScript = "mission_plane \"Fighter_One ground player runway\"\r\n";
inline constexpr const char* kRunwayTakeOffInput =
    "20 key 224\n21 key 8\n22 keyup 8\n23 keyup 224\n"
    "100 key 225\n101 key 87\n102 keyup 87\n103 keyup 225\n"
    "300 key 29\n302 keyup 29\n"
    "690 key 81\n705 keyup 81\n";
inline constexpr int kRunwayLiftOffFrame = 710;

}  // namespace APP_TEST
