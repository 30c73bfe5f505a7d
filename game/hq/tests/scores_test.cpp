// The scores page: the flight messages' log and the player's statistics.

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <string>

#include "hq/maps/map_mn_dialog.h"
#include "hq/scores/hq_score.h"
#include "hq/scores/score_messages.h"
#include "hq/tests/hq_fixture.h"
#include "net/client/gamer_client.h"

namespace {

// The message log is shared by the whole process, so it is emptied before and after each test;
// otherwise the counts would depend on the tests run earlier.
class Scores : public HQ_TESTING::HQ_FIXTURE {
protected:
    void SetUp() override {
        HQ_FIXTURE::SetUp();
        HQ::ClearScoreMessages();
    }
    void TearDown() override {
        HQ::ClearScoreMessages();
        HQ_FIXTURE::TearDown();
    }
    // Sends a sentence to the receivers as a flight would. The text is lent until Send returns, so
    // a receiver must copy what it keeps.
    static void Show(const std::string& text) {
        PLANES::FLIGHT_SENTENCE sentence{text.c_str(), 0};
        GAME::RECEIVER<PLANES::FLIGHT_SENTENCE>::Send(sentence);
    }
    static std::string Row(const UI::LIST_BOX& list, int row) { return list.elements[row].texts[0].c_str(); }
};

TEST_F(Scores, TheLogKeepsTheNewest1023MessagesOldestFirstAndOpensAtItsEnd) {
    // 1500 messages overflow the log by 477, so m0 to m476 fall out and m477 becomes the oldest.
    for (int i = 0; i < 1500; ++i) Show("m" + std::to_string(i));
    EXPECT_EQ(HQ::ScoreMessages().Count(), 1023);
    EXPECT_STREQ(HQ::ScoreMessages().GetScoreMessage(0).c_str(), "m477");
    EXPECT_STREQ(HQ::ScoreMessages().GetScoreMessage(1022).c_str(), "m1499");
    Connect();
    // The page fills its list while it is constructed, so the messages must be sent first.
    auto* page = new hq_score(0);
    ASSERT_EQ(page->list.Count(), 1023);
    EXPECT_EQ(Row(page->list, 0), "   m477") << "a paragraph's indent";
    EXPECT_EQ(Row(page->list, 1022), "   m1499");
    EXPECT_EQ(page->list.topIndex, 1023 - page->list.visibleRows) << "scrolled to the newest";
    EXPECT_EQ(page->scoresButton.enabled, 0);
    EXPECT_EQ(page->scoresButton.pressed, 1);
}

TEST_F(Scores, EnteringAnArenaEmptiesTheLogAndALongMessageTakesSeveralRows) {
    // Something has to be in the log, or the zero count after the map dialog opens would prove
    // nothing.
    Show("before the arena");
    new UI::MAP_MN_DIALOG(1, 0);
    EXPECT_EQ(HQ::ScoreMessages().Count(), 0);
    UI::CloseAllDialogs();
    std::string longText;
    for (int i = 0; i < 60; ++i) longText += "word ";
    Show(longText);
    Connect();
    auto* page = new hq_score(0);
    EXPECT_GT(page->list.Count(), 1);
    // The maximum covers a text whose rows all fit, where the difference would be negative.
    EXPECT_EQ(page->list.topIndex, std::max(0, page->list.Count() - page->list.visibleRows));
}

TEST_F(Scores, TheStatisticsShowTheCountersAndTheirChangeSinceTheBaseline) {
    Connect();
    auto* page = new hq_score(0);
    EXPECT_EQ(page->list.Count(), 0) << "an empty log";
    NET::GAMER_CLIENT own(0);
    // A counter and its baseline lie in the same array, kBaselineOffset words apart; the latest
    // figure is their difference, so 7 over 2 gives 5 and 3 over 5 gives -2.
    const auto set = [&own](int word, std::int32_t value, std::int32_t baseline) {
        own.statistics[static_cast<std::size_t>(word)] = value;
        own.statistics[static_cast<std::size_t>(word + HQ::kBaselineOffset)] = baseline;
    };
    set(HQ::kFighterKillsWord, 7, 2);
    set(HQ::kBomberKillsWord, 3, 5);
    set(HQ::kAcesWord, 1, 0);
    set(HQ::kRankWord, 15, 0);
    set(HQ::kFighterScoreWord, std::bit_cast<std::int32_t>(12.9f), 0);
    set(HQ::kBomberScoreWord, std::bit_cast<std::int32_t>(-0.5f), 0);
    // The two scores are floats kept as bits in integer words. They are shown cut toward zero:
    // 12.9 as 12, and -0.5 as 0.
    page->ShowStatistics(own);
    EXPECT_STREQ(page->totalKills.text.c_str(), "10");
    EXPECT_STREQ(page->totalKillsLatest.text.c_str(), "3");
    EXPECT_STREQ(page->fighterKillsLatest.text.c_str(), "5");
    EXPECT_STREQ(page->bomberKillsLatest.text.c_str(), "-2") << "below its baseline";
    EXPECT_STREQ(page->aces.text.c_str(), "1");
    EXPECT_STREQ(page->fighterScore.text.c_str(), "12");
    EXPECT_STREQ(page->bomberScore.text.c_str(), "0");
    EXPECT_STREQ(page->rank.text.c_str(), "T794") << "ranks above 12 show rank 12";
    EXPECT_STREQ(HQ::RankName(0), "T770");
    EXPECT_STREQ(HQ::RankName(-1), "");
}

TEST_F(Scores, OfflineTheValueTextsKeepTheDialogFiles) {
    Show("a flight message");
    // Without Connect the list is still filled from the log, but the statistics are not shown and
    // the dashes stay.
    auto* page = new hq_score(0);
    EXPECT_EQ(page->list.Count(), 1);
    EXPECT_STREQ(page->totalKills.text.c_str(), "-");
    EXPECT_STREQ(page->rank.text.c_str(), "-");
}

}  // namespace
