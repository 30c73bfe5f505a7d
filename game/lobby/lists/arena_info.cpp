/*
 * Turns a game definition into what can be drawn: one sentence built from numbered texts, and a
 * panel with five fixed places. Both functions only read the definition and return a new value, so
 * nothing is kept between calls.
 */
#include "lobby/lists/arena_info.h"

#include "defs/game_def.h"
#include "files/game_texts.h"

namespace UI {
namespace {

void Append(std::string& out, int text) {
    out += GAME::GameText(text);
}

int RealismText(int level) {
    // Level 0 and level 1 have texts of their own; every other value, negative ones included,
    // shares text 1601.
    if (level == 0)
        return 1599;
    return level == 1 ? 1600 : 1601;
}

}  // namespace

std::string ArenaDescription(const GAME_DEF& d) {
    std::string out;
    Append(out, 1598);
    out += ' ';
    Append(out, RealismText(d.RealismLevel()));
    Append(out, 1602);
    Append(out, d.limitedAmmo != 0 ? 1603 : 1604);
    Append(out, d.limitedFuel != 0 ? 1605 : 1606);
    Append(out, d.blackout != 0 ? 1607 : 1608);
    Append(out, d.redout != 0 ? 1609 : 1610);
    if (d.start == 1)
        Append(out, 1611);
    if (d.onlyCockpitView != 0)
        Append(out, 1612);
    if (!d.password.IsEmpty())
        Append(out, 1613);
    out += '.';
    return out;
}

CAMP_PANEL ArenaCampPanel(const GAME_DEF& d, const int* counts) {
    CAMP_PANEL panel;
    if (d.camps == nullptr)
        return panel;
    const CAMP_ALLIANCES& camps = *d.camps;
    const auto name = [&](int camp) {
        const char* text = camps.CampName(camp);
        return std::string(text != nullptr ? text : "");
    };
    int j = 0;
    const auto place = [&](int camp) {
        panel.names[j] = name(camp);
        if (counts != nullptr)
            panel.players[j] = std::to_string(counts[camp]);
        ++j;
    };
    if (camps.fewerThanTwoGroups != 0) {
        // Bit k of the mask stands for camp k, and places fill from the left without gaps: mask
        // 10110 (binary) puts camps 1, 2 and 4 in places 0, 1 and 2. The signs stay 0.
        for (int k = 0; k < CAMP_PANEL::kPlaces; ++k)
            if ((camps.presentMask >> k) & 1u)
                place(k);
        return panel;
    }
    // Groups {0, 1, 0, 1, 2} give the order 0, 2, 1, 3, 4 with camp signs 1, 2, 1, 2 and player
    // signs 0, 2, 0, 2. A camp whose group lies outside 0..4 matches no side and is left out.
    for (int side = 0; side < CAMP_PANEL::kPlaces; ++side) {
        bool first = true;
        for (int k = 0; k < CAMP_PANEL::kPlaces; ++k) {
            if (camps.groups[k] != side)
                continue;
            if (first && j > 0) {
                panel.campSigns[j - 1] = 2;
                panel.playerSigns[j - 1] = 2;
            } else if (!first) {
                panel.campSigns[j - 1] = 1;
            }
            first = false;
            place(k);
        }
    }
    return panel;
}

}  // namespace UI
