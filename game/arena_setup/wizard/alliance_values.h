#pragma once

// The main tab's camp rows as a "Camps" value and as the text shown under
// them. Team rows hold an alliance 0..4 or 5 (out) per camp, free-for-all
// rows 0 (in) or 1 (out). With no camp taking part the value is "01234"
// and the text every name followed by a blank.

#include <string>

namespace UI::ALLIANCE_VALUES {

inline constexpr int kTeamOut = 5;
inline constexpr int kFreeForAllIn = 0;

// "01-23": each alliance's camps in order, groups joined by '-'.
std::string TeamDigits(const int (&choices)[5]);
// "n0+n1 | n2+n3".
std::string TeamNames(const int (&choices)[5], const std::string (&names)[5]);
// "024": the camps in.
std::string FreeForAllDigits(const int (&choices)[5]);
// "n0 n2 n4".
std::string FreeForAllNames(const int (&choices)[5], const std::string (&names)[5]);

}  // namespace UI::ALLIANCE_VALUES
