#pragma once

// The player's choices for an offline mission, shaped by the "ExtraParams"
// of the game definition: the camp to fly for, two object groups with type
// and count, a difficulty, a loadout and the restart flag. One record for
// the program; the arena's strategic map fills it on entry, the missions
// screen changes it, and the world loader (camp translation), the mission
// start and the plane-arming screen read it.

#include <cstdint>
#include <vector>

#include "core/text/strings.h"

class GAME_DEF;

namespace UI {

struct MISSION_EXTRA_PARAMS {
    CORE::STRING Camp;
    CORE::STRING ObjectName1;
    CORE::STRING ObjectValue1;
    std::int32_t ObjectCount1 = -1;
    CORE::STRING ObjectName2;
    CORE::STRING ObjectValue2;
    std::int32_t ObjectCount2 = -1;
    std::int32_t Difficulty = -1;
    CORE::STRING Loadout;
    std::int32_t RestartOnPlayerDead = 0;

    void Reset();
    // Reset, then the defaults the definition's ExtraParams give. True when
    // "Camp" is present: the caller then loads the world again so that the
    // camp translation takes effect.
    bool Fill(const GAME_DEF* definition);
};

MISSION_EXTRA_PARAMS& MissionExtraParams();

// A named item of an object-type list: "name" or "name:value".
struct EXTRA_NAMED_ITEM {
    CORE::STRING name;
    CORE::STRING value;
};

// The most rows a count range gives (a definition from a server could ask
// for billions).
constexpr int kMaxExtraCountRows = 1000;

// The value of an ExtraParams key as text (a number in decimal); false when
// the key is missing.
bool ExtraParamText(const GAME_DEF* definition, const char* key, CORE::STRING& text);
// The non-empty pieces between commas.
std::vector<CORE::STRING> SplitExtraList(const CORE::STRING& text);
// The pieces with a non-empty name, split at their first ':' (a piece
// without one is both name and value).
std::vector<EXTRA_NAMED_ITEM> SplitExtraNamedItems(const CORE::STRING& text);
// The decimal number at the start of the text with its sign (0: none).
int LeadingExtraNumber(const CORE::STRING& text);
// The numbers of "a" or "a-b" (b raised to a, at most kMaxExtraCountRows
// rows); empty when a is negative.
std::vector<int> ExtraCountRows(const CORE::STRING& text);

// The camps the chosen camp swaps with under "PerformCampTranslation":
// both names found among the five camps (short names "US", "GB", "SU",
// "GE", "JP", then the camp-name table's long names, case ignored) and
// different. False when nothing swaps.
bool ExtraCampSwap(const GAME_DEF* definition, const MISSION_EXTRA_PARAMS& params, int& campA, int& campB);
// The camp index of a camp name as above (-1: none).
int ExtraCampIndex(const char* name);

}  // namespace UI
