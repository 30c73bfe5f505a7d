#pragma once

// The input script's walks of an offline start: into the arena, the chooser
// makes and plays "Ace", the lobby's Arenas button, the list's second row
// (Channel, under its header) and PLAY (the arena frame is up by frame 235);
// into a flight, then the arena frame's FLY and the HQ frame's FLY, both at
// the bottom right (the flight starts a few frames after frame 262). And
// online into the arena: Bob (the chooser's second row) played, the Arenas
// button, Channel and PLAY (the arena frame is up by frame 290).

#include <string>

namespace APP_TEST {

inline constexpr const char* kOfflineArenaWalk =
    "# frame event\n"
    "160 move 290 195\n161 press 0\n162 release 0\n"
    "165 char 65\n166 char 99\n167 char 101\n170 char 13\n"
    "175 move 580 490\n176 press 0\n177 release 0\n"
    "195 move 538 27\n196 press 0\n197 release 0\n"
    "210 move 200 97\n211 press 0\n212 release 0\n"
    "215 move 678 530\n216 press 0\n217 release 0\n";

inline constexpr const char* kOnlineArenaWalk =
    "# frame event\n"
    "160 move 290 276\n161 press 0\n162 release 0\n"
    "165 move 580 490\n166 press 0\n167 release 0\n"
    "200 move 538 27\n201 press 0\n202 release 0\n"
    "230 move 200 97\n231 press 0\n232 release 0\n"
    "260 move 678 530\n261 press 0\n262 release 0\n";

inline const std::string kOfflineFlightWalk = std::string(kOfflineArenaWalk) +
                                              "240 move 718 571\n241 press 0\n242 release 0\n"
                                              "260 move 678 571\n261 press 0\n262 release 0\n";

}  // namespace APP_TEST
