#pragma once

// What the Arenas tab shows of the selected arena's definition: the rule
// description made of numbered texts, and the camp panel (five camp names
// with their player counts and the signs between them).

#include <array>
#include <string>

class GAME_DEF;

namespace UI {

// Texts 1598, " ", the flight model's realism, then ammunition, fuel,
// black-outs, red-outs, air start, cockpit view only, password, and ".".
std::string ArenaDescription(const GAME_DEF& definition);

struct CAMP_PANEL {
    static constexpr int kPlaces = 5;
    // 0 clear, 1 "+" (camps of one side), 2 "|" (between sides).
    std::array<std::string, kPlaces> names;
    std::array<std::string, kPlaces> players;
    std::array<int, kPlaces - 1> campSigns = {};
    std::array<int, kPlaces - 1> playerSigns = {};
};

// Camps 0..4: the named ones in order when the definition has fewer than two
// sides, else side by side, camps of a side joined by "+" and sides parted
// by "|". counts (five, or null) fill the player texts.
CAMP_PANEL ArenaCampPanel(const GAME_DEF& definition, const int* counts);

}  // namespace UI
