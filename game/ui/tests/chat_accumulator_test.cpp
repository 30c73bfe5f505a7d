/*
 * Chat events sent through the receiver ring reach an accumulator, which stores each one as a line
 * and then announces itself to its own receivers; PAGE plays such a receiver. The first test sends
 * more lines than the accumulator keeps and checks which remain and how a line without a sender is
 * filled in. The other two check the player list's sort order and the channel letters, which need
 * no events.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "net/client/arena_state.h"
#include "ui/chat/chat_accumulator.h"
#include "ui/chat/chat_rows.h"

namespace {

// What a chat page sees of each announcement.
struct PAGE : GAME::RECEIVER<UI::chat_messages_accumulator> {
    void Receive(UI::chat_messages_accumulator& lines) override {
        // Announced() is null outside an announcement, so the null case is recorded as "(none)"
        // and would show up as a failed text comparison.
        announcedText.push_back(lines.Announced() != nullptr ? lines.Announced()->text : "(none)");
        lastCount = lines.Count();
    }
    std::vector<std::string> announcedText;
    int lastCount = 0;
};

TEST(ChatAccumulator, After70LinesItHoldsTheLast64OldestFirst) {
    UI::chat_messages_accumulator lines;
    // A line without a player takes its camp from this callback; 3 differs from Bob's 1, so the
    // two sources can't be confused.
    lines.SetOwnCamp([] { return 3; });
    PAGE page;
    NET::REMOTE_PLAYER bob;
    bob.name = "Bob";
    bob.camp = 1;
    std::vector<std::string> texts;
    // All texts are built before the first send: the events carry bare c_str() pointers, which a
    // growing vector could invalidate.
    for (int i = 0; i < 70; ++i) texts.push_back("line " + std::to_string(i));
    for (int i = 0; i < 70; ++i) {
        NET::EVENT_DLG_CHAT event{i % 2 == 0 ? &bob : nullptr, i % 5,
                                  texts[static_cast<std::size_t>(i)].c_str(), i == 69 ? "ACE" : nullptr};
        GAME::RECEIVER<NET::EVENT_DLG_CHAT>::Send(event);
    }
    ASSERT_EQ(lines.Count(), 64);
    for (int k = 0; k < 64; ++k) EXPECT_EQ(lines.Line(k).text, texts[static_cast<std::size_t>(k + 6)]);
    const UI::chat_messages_accumulator::ENTRY& own = lines.Line(63);
    EXPECT_EQ(own.name, "");
    EXPECT_EQ(own.camp, 3);
    EXPECT_EQ(own.channel, 69 % 5);
    EXPECT_EQ(own.secondText, "ACE");
    // Line(62) is event 68, an even one, so name and camp come from Bob and its null second text
    // is stored as an empty string.
    EXPECT_EQ(lines.Line(62).name, "Bob");
    EXPECT_EQ(lines.Line(62).camp, 1);
    EXPECT_EQ(lines.Line(62).secondText, "");

    // Each line announced while its event is held, and none held after.
    ASSERT_EQ(page.announcedText.size(), 70u);
    EXPECT_EQ(page.announcedText.back(), "line 69");
    EXPECT_EQ(page.lastCount, 64);
    EXPECT_EQ(lines.Announced(), nullptr);
}

TEST(ChatRows, CampMinus2ComesFirstAndEachHeaderBeforeItsPlayers) {
    using ROW = UI::CHAT_PLAYER_ROW;
    // Names compare without regard to case: a plain byte comparison would put "Bob" before "adam".
    const std::vector<ROW> ordered = {
        ROW::Header(-2), {7, -2, "zed"}, ROW::Header(-1), {8, -1, "Amy"}, ROW::Header(0), {1, 0, "adam"},
        {2, 0, "Bob"},   {3, 0, "carl"}, ROW::Header(1),  {4, 1, "Al"},   ROW::Header(4), {5, 4, "x"},
    };
    std::vector<ROW> rows = ordered;
    // Sorting starts from the reversed order, so a comparison that changes nothing can't pass.
    std::reverse(rows.begin(), rows.end());
    std::sort(rows.begin(), rows.end(), UI::ComparePlayerRows);
    for (std::size_t i = 0; i < ordered.size(); ++i) EXPECT_EQ(rows[i].id, ordered[i].id) << i;
    // Names that differ in case alone are equal in both directions, whatever their ids; std::sort
    // needs such a consistent answer.
    EXPECT_FALSE(UI::ComparePlayerRows(ROW{1, 0, "Bob"}, ROW{2, 0, "bob"}));
    EXPECT_FALSE(UI::ComparePlayerRows(ROW{2, 0, "bob"}, ROW{1, 0, "Bob"}));
}

TEST(ChatRows, ChannelLettersByIndex) {
    EXPECT_EQ(UI::AppendChatChannelLetter(0) + UI::AppendChatChannelLetter(1) +
                  UI::AppendChatChannelLetter(2) + UI::AppendChatChannelLetter(3) +
                  UI::AppendChatChannelLetter(4),
              "ATSOB");
    EXPECT_EQ(UI::AppendChatChannelLetter(5), "");
    EXPECT_EQ(UI::AppendChatChannelLetter(-1), "");
}

}  // namespace
