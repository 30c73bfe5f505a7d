/*
 * Fills the scores page in one pass while it is built: the message log goes into the list, then
 * the statistics words of the player's own client record go into the value texts. Without a
 * network client or an own record the second step is skipped and the value texts are not touched.
 */
#include "hq/scores/hq_score.h"

#include <bit>
#include <cstdio>

#include "files/game_texts.h"
#include "hq/frames/own_tab.h"
#include "hq/scores/score_messages.h"
#include "net/client/game_client.h"
#include "net/client/gamer_client.h"

namespace HQ {

// The word holds a float's bit pattern, so it is reinterpreted before the cast, which cuts toward
// zero: 0x42F70000 is 123.5 and gives 123.
std::int32_t ScoreWordValue(std::int32_t word) {
    return static_cast<std::int32_t>(std::bit_cast<float>(word));
}

}  // namespace HQ

namespace {

// Sixteen characters are enough for any 32-bit value: the longest, -2147483648, takes 11 and the
// terminator.
void ShowNumber(UI::STATIC_TEXT& text, std::int32_t value) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%d", value);
    text.SetText(buffer);
}

}  // namespace

hq_score::hq_score(int entering) : ART_HQ_DIALOG(entering) {
    name = "HQ_SCORE";
    LoadFromFile("Score.txt");
    UI::ShowOwnTab(scoresButton);
    FillMessages();
    if (NET::VNET* client = NET::VNET::Instance())
        if (const NET::GAMER_CLIENT* own = client->OwnGamerClient())
            ShowStatistics(*own);
}

void hq_score::FillMessages() {
    HQ::FillScoreList(list, HQ::ScoreMessages());
}

void hq_score::ShowStatistics(const NET::GAMER_CLIENT& own) {
    using namespace HQ;
    const auto word = [&own](int w) { return own.statistics[static_cast<std::size_t>(w)]; };
    // The change is the current word less its baseline 20 words further on: with 12 in word 3 and
    // 9 in word 23, the latest fighter kills are 3.
    const auto latest = [&word](int w) { return word(w) - word(w + kBaselineOffset); };
    // The counters shown with their change since the baseline.
    const struct {
        // Pointers to members let one loop fill every pair of texts; a new counter needs just one
        // more row in the table.
        UI::STATIC_TEXT hq_score::*all;
        UI::STATIC_TEXT hq_score::*since;
        int word;
    } kCounters[] = {
        {&hq_score::fighterKills, &hq_score::fighterKillsLatest, kFighterKillsWord},
        {&hq_score::bomberKills, &hq_score::bomberKillsLatest, kBomberKillsWord},
        {&hq_score::killsInARow, &hq_score::killsInARowLatest, kKillsInARowWord},
        {&hq_score::aces, &hq_score::acesLatest, kAcesWord},
        {&hq_score::aiFighters, &hq_score::aiFightersLatest, kAiFightersWord},
        {&hq_score::aiBombers, &hq_score::aiBombersLatest, kAiBombersWord},
        {&hq_score::aiTanks, &hq_score::aiTanksLatest, kTanksWord},
        {&hq_score::aiShips, &hq_score::aiShipsLatest, kShipsWord},
        {&hq_score::aiGroundUnits, &hq_score::aiGroundUnitsLatest, kGroundUnitsWord},
        {&hq_score::aiBuildings, &hq_score::aiBuildingsLatest, kBuildingsWord},
    };
    // The totals have no word of their own; they are summed from fighter and bomber kills, and so
    // is their change.
    ShowNumber(totalKills, word(kFighterKillsWord) + word(kBomberKillsWord));
    ShowNumber(totalKillsLatest, latest(kFighterKillsWord) + latest(kBomberKillsWord));
    for (const auto& counter : kCounters) {
        ShowNumber(this->*counter.all, word(counter.word));
        ShowNumber(this->*counter.since, latest(counter.word));
    }
    rank.SetText(GAME::GetRankName(word(kRankWord), 1));
    ShowNumber(fighterScore, ScoreWordValue(word(kFighterScoreWord)));
    ShowNumber(bomberScore, ScoreWordValue(word(kBomberScoreWord)));
    ShowNumber(deaths, word(kDeathsWord));
    ShowNumber(planesLost, word(kPlanesLostWord));
}
