#pragma once

// What CREATE checks before a definition may become an arena: its name
// trimmed of spaces, its camps against the chosen terrain, and offline its
// name against the lobby's and a key no entry has.

#include <cstdint>
#include <string>
#include <vector>

class GAME_DEF;

namespace UI::NEW_ARENA_CREATE {

inline constexpr int kNoName = 1516;

// The name without its trailing, then leading spaces.
std::string TrimmedArenaName(const std::string& name);

// The chosen arena type and free-for-all rows the main tab left.
struct REMEMBERED {
    int arenaType = 1;  // 0 free-for-all, 1 teams
    bool anyFreeForAllIn = true;
};
// True when the definition may be created; else error holds the lines to
// show. terrainMask: bit i for each camp 0..4 of the chosen terrain.
bool CheckDefinition(const GAME_DEF& definition, std::uint32_t terrainMask, const REMEMBERED& remembered,
                     std::string& error);
// CREATE without a terrain: 1631 with no camps, then 1632 and 1633.
std::string NoTerrainText();
// The terrain's camp mask, 0 outside terrains 1..40.
std::uint32_t TerrainCampMask(int terrain);

// Offline: whether a lobby name, trimmed the same way, equals name exactly.
bool NameTaken(const std::vector<std::string>& lobbyNames, const std::string& name);
// A key no entry has: the largest + 1 (1 for none).
int FreeKey(const std::vector<int>& keys);

}  // namespace UI::NEW_ARENA_CREATE
