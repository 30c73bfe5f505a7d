/*
 * Turns the five camps' choices into texts, as digits or as names, for team play and for
 * free-for-all. The team functions first gather camps by alliance and then join the groups, while
 * the free-for-all ones walk the camps directly. When no camp is chosen, each function answers
 * with all five.
 */
#include "arena_setup/wizard/alliance_values.h"

#include <vector>

namespace UI::ALLIANCE_VALUES {

namespace {

// The camps of each alliance in order (empty alliances left out).
std::vector<std::vector<int>> TeamGroups(const int (&choices)[5]) {
    std::vector<std::vector<int>> groups;
    // Groups follow the alliance number, not the camp: camp 1 in alliance 0 and camp 0 in alliance
    // 1 give "1-0". A choice of kTeamOut or above joins no group.
    for (int alliance = 0; alliance < kTeamOut; ++alliance) {
        std::vector<int> group;
        for (int camp = 0; camp < 5; ++camp)
            if (choices[camp] == alliance)
                group.push_back(camp);
        if (!group.empty())
            groups.push_back(group);
    }
    return groups;
}

// With camps 0 and 1 allied, 2 and 3 allied and 4 out, digits give "01-23" and names "A+B | C+D".
std::string Joined(const std::vector<std::vector<int>>& groups, const std::string (&names)[5], bool digits) {
    std::string text;
    for (const std::vector<int>& group : groups) {
        if (!text.empty())
            text += digits ? "-" : " | ";
        for (std::size_t i = 0; i < group.size(); ++i) {
            if (digits)
                text += static_cast<char>('0' + group[i]);
            else
                text += (i > 0 ? "+" : "") + names[group[i]];
        }
    }
    return text;
}

// Leaves a space after the last name too, unlike the lists of chosen names.
std::string EveryName(const std::string (&names)[5]) {
    std::string text;
    for (const std::string& name : names) text += name + " ";
    return text;
}

// Fills the names parameter when Joined writes digits and does not read it.
const std::string kNoNames[5];

}  // namespace

std::string TeamDigits(const int (&choices)[5]) {
    const auto groups = TeamGroups(choices);
    // The fallback reads the same as all five camps in one alliance.
    return groups.empty() ? "01234" : Joined(groups, kNoNames, true);
}

std::string TeamNames(const int (&choices)[5], const std::string (&names)[5]) {
    const auto groups = TeamGroups(choices);
    return groups.empty() ? EveryName(names) : Joined(groups, names, false);
}

std::string FreeForAllDigits(const int (&choices)[5]) {
    std::string text;
    for (int camp = 0; camp < 5; ++camp)
        if (choices[camp] == kFreeForAllIn)
            text += static_cast<char>('0' + camp);
    return text.empty() ? "01234" : text;
}

std::string FreeForAllNames(const int (&choices)[5], const std::string (&names)[5]) {
    std::string text;
    for (int camp = 0; camp < 5; ++camp)
        if (choices[camp] == kFreeForAllIn)
            text += (text.empty() ? "" : " ") + names[camp];
    return text.empty() ? EveryName(names) : text;
}

}  // namespace UI::ALLIANCE_VALUES
