/*
 * Turns the text and number parameters of a game definition into the player's mission choices.
 * ExtraParamText is where the definition is read; the list, number and count helpers take apart
 * the text it gives. Fill resets the record and then lays the keys it finds over the defaults, and
 * ExtraCampSwap combines the record's chosen camp with the definition to get two camp indexes.
 */
#include "defs/mission_extra_params.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "base/checksums.h"
#include "defs/camp_alliances.h"
#include "defs/game_def.h"
#include "defs/named_values.h"

namespace UI {

namespace {

// One piece of a named list split at its first ':'.
EXTRA_NAMED_ITEM SplitNamedPiece(const CORE::STRING& piece) {
    // Later colons stay in the value: "A:1:2" gives name "A" and value "1:2", while ":5" gives an
    // empty name.
    const int colon = piece.Find(':');
    if (colon < 0)
        return {piece, piece};
    return {piece.Left(colon), piece.MidToEnd(colon + 1)};
}

// Reads through 64 bits so that a number too large for int is clamped instead of wrapped:
// "3000000000" gives INT_MAX. Text without a leading number gives 0, so the result alone does not
// tell it from a real "0".
int ParseInt(const char* text, const char** end) {
    errno = 0;
    char* stop = nullptr;
    const long long number = std::strtoll(text, &stop, 10);
    if (end != nullptr)
        *end = stop;
    if (stop == text)
        return 0;
    if (number > INT_MAX)
        return INT_MAX;
    if (number < INT_MIN)
        return INT_MIN;
    return static_cast<int>(number);
}

// Group 1 or 2 of Fill: both keys needed.
void FillGroup(const GAME_DEF* definition, int group, CORE::STRING& name, CORE::STRING& value,
               std::int32_t& count) {
    CORE::STRING types;
    CORE::STRING counts;
    const CORE::STRING typeKey = CORE::STRING().Format("ObjectType%d", group);
    if (!ExtraParamText(definition, typeKey.c_str(), types) ||
        !ExtraParamText(definition, CORE::STRING().Format("Objects%d", group).c_str(), counts))
        return;
    bool found = false;
    CORE::STRING defaultName;
    // The default counts only if it names an item of the list, since the value comes from that
    // item. Otherwise the first piece replaces both name and value.
    if (ExtraParamText(definition, (typeKey + "Default").c_str(), defaultName)) {
        name = defaultName;
        for (const EXTRA_NAMED_ITEM& item : SplitExtraNamedItems(types)) {
            if (item.name == defaultName.c_str()) {
                value = item.value;
                found = true;
                break;
            }
        }
    }
    if (!found) {
        const int comma = types.Find(',');
        const EXTRA_NAMED_ITEM first = SplitNamedPiece(comma < 0 ? types : types.Left(comma));
        name = first.name;
        value = first.value;
    }
    const int number = LeadingExtraNumber(counts);
    // A negative count switches the group off: name and value are emptied again and the count
    // keeps its -1 from Reset. Text without a number reads as 0 and keeps the group.
    if (number < 0) {
        name.Empty();
        value.Empty();
        return;
    }
    count = number;
}

}  // namespace

void MISSION_EXTRA_PARAMS::Reset() {
    *this = MISSION_EXTRA_PARAMS();
}

bool MISSION_EXTRA_PARAMS::Fill(const GAME_DEF* definition) {
    // Without this, keys the new definition lacks would keep the choices made for the previous
    // one.
    Reset();
    CORE::STRING text;
    const bool hasCamp = ExtraParamText(definition, "Camp", text);
    if (hasCamp) {
        CORE::STRING chosen;
        if (ExtraParamText(definition, "CampDefault", chosen)) {
            Camp = chosen;
        } else {
            const int comma = text.Find(',');
            Camp = comma < 0 ? text : text.Left(comma);
        }
    }
    if (ExtraParamText(definition, "RestartOnPlayerDead", text))
        RestartOnPlayerDead = LeadingExtraNumber(text);
    if (ExtraParamText(definition, "Loadout", text))
        Loadout = text;
    FillGroup(definition, 1, ObjectName1, ObjectValue1, ObjectCount1);
    FillGroup(definition, 2, ObjectName2, ObjectValue2, ObjectCount2);
    // Only the key's presence matters here: 0 when it exists, whatever its value, and -1 when it
    // does not.
    Difficulty = ExtraParamText(definition, "Difficulty", text) ? 0 : -1;
    return hasCamp;
}

MISSION_EXTRA_PARAMS& MissionExtraParams() {
    static MISSION_EXTRA_PARAMS params;
    return params;
}

// A text value wins over a number under the same key. On false the output is left untouched, so a
// caller that reuses one variable must look at the result before reading it.
bool ExtraParamText(const GAME_DEF* definition, const char* key, CORE::STRING& text) {
    if (definition == nullptr)
        return false;
    if (const CORE::STRING* value = definition->ExtraText(key)) {
        text = *value;
        return true;
    }
    if (const int* number = definition->ExtraInt(key)) {
        text = CORE::STRING().Format("%d", *number);
        return true;
    }
    return false;
}

std::vector<CORE::STRING> SplitExtraList(const CORE::STRING& text) {
    std::vector<CORE::STRING> pieces;
    int start = 0;
    const int length = text.Length();
    while (start <= length) {
        int comma = text.Find(',', start);
        if (comma < 0)
            comma = length;
        if (comma > start)
            pieces.push_back(text.Mid(start, comma - start));
        // Stepping past the comma, or past the end after the last piece, moves the loop on each
        // time, so "a,,b" gives "a" and "b" and an empty text gives no pieces.
        start = comma + 1;
    }
    return pieces;
}

std::vector<EXTRA_NAMED_ITEM> SplitExtraNamedItems(const CORE::STRING& text) {
    std::vector<EXTRA_NAMED_ITEM> items;
    for (const CORE::STRING& piece : SplitExtraList(text)) {
        EXTRA_NAMED_ITEM item = SplitNamedPiece(piece);
        if (!item.name.IsEmpty())
            items.push_back(item);
    }
    return items;
}

int LeadingExtraNumber(const CORE::STRING& text) {
    return ParseInt(text.c_str(), nullptr);
}

// "3-6" gives 3, 4, 5, 6; "5-2" gives just 5; "0-5000" stops at 999. A negative first number has
// already returned, so its sign is not taken for the range dash.
std::vector<int> ExtraCountRows(const CORE::STRING& text) {
    std::vector<int> rows;
    const char* end = nullptr;
    const int first = ParseInt(text.c_str(), &end);
    if (first < 0)
        return rows;
    int last = first;
    const int dash = text.Find('-');
    if (dash >= 0) {
        last = ParseInt(text.c_str() + dash + 1, nullptr);
        if (last < first)
            last = first;
    }
    // The sum and the loop counter are 64-bit because a first number near INT_MAX would overflow
    // an int.
    const long long cap = static_cast<long long>(first) + kMaxExtraCountRows - 1;
    const long long end64 = last < cap ? last : cap;
    for (long long number = first; number <= end64; ++number) rows.push_back(static_cast<int>(number));
    return rows;
}

// The order of the short names sets the indexes, "US" 0 to "JP" 4. They are tried before the
// table's names, so a short name wins if both match.
int ExtraCampIndex(const char* name) {
    static const char* const kShortNames[5] = {"US", "GB", "SU", "GE", "JP"};
    if (name == nullptr || *name == '\0')
        return -1;
    for (int camp = 0; camp < 5; ++camp)
        if (GAME::EqualNoCase(kShortNames[camp], name) != 0)
            return camp;
    if (const CAMP_ALLIANCES* table = CampNameTable()) {
        for (int camp = 0; camp < 5; ++camp) {
            for (const bool second : {false, true}) {
                const char* own = table->CampName(camp, second);
                if (own != nullptr && *own != '\0' && GAME::EqualNoCase(own, name) != 0)
                    return camp;
            }
        }
    }
    return -1;
}

// With "US" in the definition and "GE" chosen the result is 0 and 3. The two outputs may be
// written, even with -1, when the result is false, so use them only on true.
bool ExtraCampSwap(const GAME_DEF* definition, const MISSION_EXTRA_PARAMS& params, int& campA, int& campB) {
    CORE::STRING translated;
    if (params.Camp.IsEmpty() || !ExtraParamText(definition, "PerformCampTranslation", translated))
        return false;
    campA = ExtraCampIndex(translated.c_str());
    campB = ExtraCampIndex(params.Camp.c_str());
    return campA >= 0 && campB >= 0 && campA != campB;
}

}  // namespace UI
