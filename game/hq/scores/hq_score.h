#pragma once

// The headquarters' scores page: the log of the in-flight messages
// (oldest first, opened scrolled to the newest) and, online, the player's
// statistics in the arena from the own client record: each counter and
// its change since the record's first statistics. Read once when built.

#include <cstdint>

#include "dialogs/static_text.h"
#include "hq/frames/art_hq_dialog.h"
#include "ui/widgets/hq_controls.h"

namespace NET {
class GAMER_CLIENT;
}

namespace HQ {

// The counters' words in the client record's statistics block; the
// baseline of word w is w + kBaselineOffset.
enum SCORE_WORD : int {
    kRankWord = 1,
    kDeathsWord = 2,
    kFighterKillsWord = 3,
    kBomberKillsWord = 4,
    kPlanesLostWord = 5,
    kKillsInARowWord = 8,
    kAcesWord = 9,
    kFighterScoreWord = 10,
    kBomberScoreWord = 11,
    kAiFightersWord = 12,
    kAiBombersWord = 13,
    kShipsWord = 17,
    kTanksWord = 18,
    kGroundUnitsWord = 19,
    kBuildingsWord = 20,
};
inline constexpr int kBaselineOffset = 20;

// The rank's long name: text 770 + 2 min(r, 12), empty for a negative rank.
const char* RankName(std::int32_t rank);
// A float score word shown as its integer part ("%d" of the truncation).
std::int32_t ScoreWordValue(std::int32_t word);

}  // namespace HQ

// Named as the HQ frame's SCORES tab makes it.
class hq_score : public UI::ART_HQ_DIALOG {
public:
    // entering as the frame's (the SCORES tab makes it with 0).
    explicit hq_score(int entering = 0);

    UI::HQ_LIST_BOX_FORMATTED list{"List"};
    UI::STATIC_TEXT totalKills{"TOTAL_KILLS_VALUE"};
    UI::STATIC_TEXT fighterKills{"FIGHTERS_KILLS_VALUE"};
    UI::STATIC_TEXT bomberKills{"BOMBERS_KILLS_VALUE"};
    UI::STATIC_TEXT killsInARow{"KILLS_IN_A_ROW_VALUE"};
    UI::STATIC_TEXT aces{"ACES_VALUE"};
    UI::STATIC_TEXT aiFighters{"AI_FIGHTERS_KILLS_VALUE"};
    UI::STATIC_TEXT aiBombers{"AI_BOMBERS_KILLS_VALUE"};
    UI::STATIC_TEXT aiTanks{"AI_TANKS_KILLS_VALUE"};
    UI::STATIC_TEXT aiShips{"AI_SHIPS_KILLS_VALUE"};
    UI::STATIC_TEXT aiGroundUnits{"AI_GROUND_UNITS_KILLS_VALUE"};
    UI::STATIC_TEXT aiBuildings{"AI_BUILDINGS_KILLS_VALUE"};
    UI::STATIC_TEXT rank{"RANK_VALUE"};
    UI::STATIC_TEXT fighterScore{"FIGHTER_SCORE_VALUE"};
    UI::STATIC_TEXT bomberScore{"BOMBER_SCORE_VALUE"};
    UI::STATIC_TEXT deaths{"DEATHS_VALUE"};
    UI::STATIC_TEXT planesLost{"PLANES_LOST_VALUE"};
    UI::STATIC_TEXT totalKillsLatest{"TOTAL_KILLS_LATEST_VALUE"};
    UI::STATIC_TEXT fighterKillsLatest{"FIGHTERS_KILLS_LATEST_VALUE"};
    UI::STATIC_TEXT bomberKillsLatest{"BOMBERS_KILLS_LATEST_VALUE"};
    UI::STATIC_TEXT killsInARowLatest{"KILLS_IN_A_ROW_LATEST_VALUE"};
    UI::STATIC_TEXT acesLatest{"ACES_LATEST_VALUE"};
    UI::STATIC_TEXT aiFightersLatest{"AI_FIGHTERS_KILLS_LATEST_VALUE"};
    UI::STATIC_TEXT aiBombersLatest{"AI_BOMBERS_KILLS_LATEST_VALUE"};
    UI::STATIC_TEXT aiTanksLatest{"AI_TANKS_KILLS_LATEST_VALUE"};
    UI::STATIC_TEXT aiShipsLatest{"AI_SHIPS_KILLS_LATEST_VALUE"};
    UI::STATIC_TEXT aiGroundUnitsLatest{"AI_GROUND_UNITS_KILLS_LATEST_VALUE"};
    UI::STATIC_TEXT aiBuildingsLatest{"AI_BUILDINGS_KILLS_LATEST_VALUE"};

    // The client record's counters into the value texts (built online).
    void ShowStatistics(const NET::GAMER_CLIENT& own);

private:
    void FillMessages();
};
