#pragma once

// The world's settings script "TXT\WorldSet.txt". It comes with the game data,
// which an update may replace, so it runs restricted: a line may only set a
// registered console variable ("name value" or "name = value"); commands,
// "exec", bindings and anything else are skipped with a console line. Lines
// whose first non-blank characters are "//" are remarks.

namespace GAME_SETTINGS {

inline constexpr const char* kWorldSettingsFile = "TXT\\WorldSet.txt";

// Answers 1 when the line set a variable.
int RunWorldSettingLine(const char* line);
// Runs every line of the prepared file; answers the count of variables set.
int RunWorldSettings(const char* path = kWorldSettingsFile);

}  // namespace GAME_SETTINGS
