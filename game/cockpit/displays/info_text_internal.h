#pragma once

// What the information text's drawing files share: the status and stale
// colours and a game text with its placeholders filled (`GAME::FillGameText`).

#include <initializer_list>
#include <string>

#include "files/game_texts.h"

namespace COCKPIT::INFO_TEXT {

inline constexpr int kStaleColour = 7;
inline constexpr int kStatusColour = 10;

inline std::string Text(int n, std::initializer_list<GAME::TEXT_ARG> args = {}) {
    return GAME::FillGameText(n, args).c_str();
}

}  // namespace COCKPIT::INFO_TEXT
