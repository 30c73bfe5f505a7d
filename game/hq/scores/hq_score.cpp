#include "hq/scores/hq_score.h"

#include <bit>
#include <cstdio>

#include "files/game_texts.h"
#include "hq/frames/own_tab.h"
#include "hq/scores/score_messages.h"
#include "net/client/game_client.h"
#include "net/client/gamer_client.h"

namespace HQ {

const char* RankName(std::int32_t rank) {
    if (rank < 0)
        return "";
    return GAME::GameText(770 + 2 * (rank < 12 ? rank : 12));
}

std::int32_t ScoreWordValue(std::int32_t word) {
    return static_cast<std::int32_t>(std::bit_cast<float>(word));
}

}  // namespace HQ

namespace {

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
    const HQ::score_messages_accumulator& log = HQ::ScoreMessages();
    const std::int32_t count = log.Count();
    for (std::int32_t i = 0; i < count; ++i)
        list.AddWrappedText(log.GetScoreMessage(i).c_str(), list.backColour, list.selectedBackColour,
                            list.textColour, list.selectedTextColour, -1, -1);
    if (list.Count() > 0)
        list.SetTopIndex(list.Count(), 1);
}

void hq_score::ShowStatistics(const NET::GAMER_CLIENT& own) {
    using namespace HQ;
    const auto word = [&own](int w) { return own.statistics[static_cast<std::size_t>(w)]; };
    const auto latest = [&word](int w) { return word(w) - word(w + kBaselineOffset); };
    ShowNumber(totalKills, word(kFighterKillsWord) + word(kBomberKillsWord));
    ShowNumber(fighterKills, word(kFighterKillsWord));
    ShowNumber(bomberKills, word(kBomberKillsWord));
    ShowNumber(killsInARow, word(kKillsInARowWord));
    ShowNumber(aces, word(kAcesWord));
    ShowNumber(aiFighters, word(kAiFightersWord));
    ShowNumber(aiBombers, word(kAiBombersWord));
    ShowNumber(aiTanks, word(kTanksWord));
    ShowNumber(aiShips, word(kShipsWord));
    ShowNumber(aiGroundUnits, word(kGroundUnitsWord));
    ShowNumber(aiBuildings, word(kBuildingsWord));
    rank.SetText(RankName(word(kRankWord)));
    ShowNumber(fighterScore, ScoreWordValue(word(kFighterScoreWord)));
    ShowNumber(bomberScore, ScoreWordValue(word(kBomberScoreWord)));
    ShowNumber(deaths, word(kDeathsWord));
    ShowNumber(planesLost, word(kPlanesLostWord));
    ShowNumber(totalKillsLatest, latest(kFighterKillsWord) + latest(kBomberKillsWord));
    ShowNumber(fighterKillsLatest, latest(kFighterKillsWord));
    ShowNumber(bomberKillsLatest, latest(kBomberKillsWord));
    ShowNumber(killsInARowLatest, latest(kKillsInARowWord));
    ShowNumber(acesLatest, latest(kAcesWord));
    ShowNumber(aiFightersLatest, latest(kAiFightersWord));
    ShowNumber(aiBombersLatest, latest(kAiBombersWord));
    ShowNumber(aiTanksLatest, latest(kTanksWord));
    ShowNumber(aiShipsLatest, latest(kShipsWord));
    ShowNumber(aiGroundUnitsLatest, latest(kGroundUnitsWord));
    ShowNumber(aiBuildingsLatest, latest(kBuildingsWord));
}
