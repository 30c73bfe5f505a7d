/*
 * Decides whether a definition can become an arena and builds the text that explains a refusal.
 * CheckDefinition compares the camps taking part with the mask from TerrainCampMask; the name and
 * key helpers work on lists the caller collects.
 */
#include "arena_setup/wizard/create_check.h"

#include <algorithm>
#include <bit>
#include <climits>

#include "defs/camp_alliances.h"
#include "defs/game_def.h"
#include "files/game_texts.h"
#include "world/terrain_world/world_files.h"

namespace UI::NEW_ARENA_CREATE {

namespace {

constexpr std::uint32_t kFiveCamps = 0x1Fu;

void AddLine(std::string& error, const CORE::STRING& line) {
    if (!error.empty())
        error += '\n';
    error += line.c_str();
}

}  // namespace

std::string TrimmedArenaName(const std::string& name) {
    const std::size_t last = name.find_last_not_of(' ');
    if (last == std::string::npos)
        return {};
    // Cutting the end first keeps the start position valid: "  a b " becomes "  a b", then "a b".
    // A name of blanks alone has returned empty above.
    return name.substr(0, last + 1).substr(name.find_first_not_of(' '));
}

bool CheckDefinition(const GAME_DEF& definition, std::uint32_t terrainMask, const REMEMBERED& remembered,
                     std::string& error) {
    // The text doubles as the result: still empty after the checks means success, so leftovers
    // from the caller must go.
    error.clear();
    const CAMP_ALLIANCES* camps = definition.camps.get();
    // The main tab reads this flag as free-for-all. It is an error here if the remembered type is
    // teams, or if no free-for-all row is in.
    if (camps != nullptr && camps->fewerThanTwoGroups != 0) {
        if (remembered.arenaType != 0)
            AddLine(error, GAME::FillGameText(1634, {}));
        else if (!remembered.anyFreeForAllIn)
            AddLine(error, GAME::FillGameText(1636, {}));
    } else {
        const std::uint32_t present = camps != nullptr ? camps->presentMask & kFiveCamps : 0;
        const int count = std::popcount(present);
        if (count < 2) {
            error = GAME::GameText(1626);
            return false;
        }
        const int terrainCount = std::popcount(terrainMask & kFiveCamps);
        // Four camps on a terrain with three give 1630 with 4 and 1631 with 3. The translation is
        // then not examined.
        if (count > terrainCount) {
            error = GAME::FillGameText(1630, {count}).c_str();
            error += '\n';
            error += GAME::FillGameText(1631, {terrainCount}).c_str();
        } else {
            for (int k = 0; k < 5; ++k) {
                if ((present & (1u << k)) == 0)
                    continue;
                // A camp is reached when some camp of the terrain translates to it. Enough terrain
                // camps alone don't ensure that: with terrain camps 0 and 1 both translated to 2,
                // camp 3 is left out and named.
                bool reached = false;
                for (int l = 0; l < 5; ++l)
                    reached = reached || ((terrainMask & (1u << l)) != 0 && definition.translation[l] == k);
                if (!reached)
                    AddLine(error, GAME::FillGameText(1627, {camps->CampName(k, true)}));
            }
        }
    }
    if (error.empty())
        return true;
    error += '\n';
    error += GAME::GameText(1632);
    error += '\n';
    error += GAME::GameText(1633);
    return false;
}

std::string NoTerrainText() {
    std::string text = GAME::FillGameText(1631, {0}).c_str();
    text += '\n';
    text += GAME::GameText(1632);
    text += '\n';
    text += GAME::GameText(1633);
    return text;
}

std::uint32_t TerrainCampMask(int terrain) {
    if (terrain < 1 || terrain > 40)
        return 0;
    return static_cast<std::uint32_t>(TERRAIN_WORLD::GetTerrainCampMask(terrain));
}

bool NameTaken(const std::vector<std::string>& lobbyNames, const std::string& name) {
    return std::any_of(lobbyNames.begin(), lobbyNames.end(),
                       [&](const std::string& other) { return TrimmedArenaName(other) == name; });
}

int FreeKey(const std::vector<int>& keys) {
    if (keys.empty())
        return 1;
    const int largest = *std::max_element(keys.begin(), keys.end());
    // Adding 1 to INT_MAX would overflow. Normally 3 and 7 give 8; with 1, 2 and INT_MAX the
    // search below gives 3.
    if (largest < INT_MAX)
        return largest + 1;
    // The largest key taken: the smallest positive one no entry has.
    int key = 1;
    while (std::find(keys.begin(), keys.end(), key) != keys.end()) ++key;
    return key;
}

}  // namespace UI::NEW_ARENA_CREATE
