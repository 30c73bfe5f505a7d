// The two frames on their chat pages (and the HQ's on its scores page) as the player sees them, online with a
// few players and lines, drawn headless on OpenGL and compared with their
// goldens after a player was gagged (the ear marker over his row), then
// walked through by the input script: the HQ page's range box and slider
// and every tab of both frames, a line typed and sent on the arena's page.

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "dialogs/dialog_stack.h"
#include "files/quiet_list.h"
#include "hq/chat/chat_settings.h"
#include "hq/chat/hq_chat_dialog.h"
#include "hq/chat/mn_chat_dialog.h"
#include "hq/frames/hq_globals.h"
#include "hq/scores/hq_score.h"
#include "hq/scores/score_messages.h"
#include "hq/tests/frame_pictures_fixture.h"
#include "net/client/arena_state.h"
#include "net/client/game_client.h"
#include "net/client/gamer_client.h"
#include "net/testing/fake_library.h"
#include "prefs/game_config.h"
#include "testing/fresh_process.h"
#include "testing/scratch_folder.h"
#include "ui/chat/chat_accumulator.h"

namespace {

// After a screen test of the same process has ended the renderer's frames
// no longer reach the read-back: each runs alone.
OXLIN_FRESH_PROCESS("ChatPictures.*");

class ChatPictures : public HQ_TESTING::FRAME_PICTURES_FIXTURE {
protected:
    void SetUp() override {
        SCREEN_FIXTURE::SetUp();
        if (IsSkipped())
            return;
        SetUpFrames({});
        UI::ResetChatSettings();
        GAME::QuietList() = std::make_unique<GAME::TEXT_LINES_FILE>((scratch.Path() + "/quiet.txt").c_str());
        client = NET::VNET::StartClient(library, NET::VNET::OPTIONS());
        Add(7, "Ace", 0, 0);
        Add(8, "Bob", 3, 0);
        Add(9, "Zed", 0, 2);
        Add(10, "Carl", -1, 0);
        metric = GameConfig().metric;
        GameConfig().metric = 0;
        UI::ChatMessages().Clear();
        Say(7, 0, "Anyone over the channel?");
        Say(8, 1, "Two bandits at angels five");
        Say(-1, -1, "The arena resets in ten minutes.");
        library.sent.clear();
    }
    void TearDown() override {
        FRAME_PICTURES_FIXTURE::TearDown();
        GameConfig().metric = metric;
        NET::VNET::StopClient();
        GAME::QuietList().reset();
        UI::ChatMessages().Clear();
        UI::ResetChatSettings();
    }
    void Add(std::int32_t id, const char* name, int camp, int state) {
        auto player = std::make_unique<NET::REMOTE_PLAYER>();
        player->clientId = id;
        player->name = name;
        player->camp = camp;
        player->privilege = state;
        client->Arena().players.Insert(std::move(player));
    }
    void Say(std::int32_t id, int channel, const char* text) {
        NET::EVENT_DLG_CHAT line{client->Arena().players.Find(id), channel, text, nullptr};
        GAME::RECEIVER<NET::EVENT_DLG_CHAT>::Send(line);
    }
    // A player's row of the players list (its first, for one listed twice).
    ::testing::AssertionResult ClickOnPlayer(UI::LIST_BOX& list, const char* name) {
        for (int row = 0; row < list.Count() && row < list.visibleRows; ++row)
            if (list.elements[list.topIndex + row].texts[1] == name)
                return ClickOnRect(list.ClientToScreen(list.GetRowRect(row)));
        return ::testing::AssertionFailure() << name << " not shown";
    }
    int SentCount(std::uint8_t code) const {
        int n = 0;
        for (const NET_TESTING::SENT& sent : library.sent) n += !sent.bytes.empty() && sent.bytes[0] == code;
        return n;
    }

    NET_TESTING::FAKE_LIBRARY library;
    NET::VNET* client = nullptr;
    int metric = 0;
    TESTING::SCRATCH_FOLDER scratch{"hq-chat-pictures"};
};

TEST_F(ChatPictures, TheHqFrameOnItsChatPage) {
    new UI::HQ_CHAT_DIALOG(0);
    auto& page = Top<UI::HQ_CHAT_DIALOG>();
    ASSERT_TRUE(ClickOnPlayer(page.playersList, "Ace"));
    ASSERT_TRUE(ClickOn(page.gagButton));
    EXPECT_EQ(client->Arena().players.Find(7)->shown, 0);
    EXPECT_TRUE(GAME::IsQuiet("Ace"));
    EXPECT_TRUE(FrameMatchesGolden("hq-chat"));

    // RANGE off: the slider at the game's full distance and disabled; on
    // again, a click in its slot moves and applies the distance.
    EXPECT_EQ(page.rangeText.text, "164042 T1412") << "in feet";
    ASSERT_TRUE(ClickOn(page.rangeCheck));
    EXPECT_EQ(page.distanceSlider.enabled, 0);
    ASSERT_TRUE(ClickOn(page.rangeCheck));
    EXPECT_EQ(page.distanceSlider.enabled, 1);
    const UI::RECT slot = page.distanceSlider.ScreenRect();
    ASSERT_TRUE(ClickOnRect({slot.left, slot.top, slot.left + 20, slot.bottom}));
    EXPECT_LT(page.distanceSlider.position, 50000);
    EXPECT_EQ(UI::ChatRange(), static_cast<float>(page.distanceSlider.position));
    EXPECT_EQ(SentCount(32), 1);

    // Every tab of the frame, back to the chat, then BACK to the arena.
    ASSERT_TRUE(ClickOn(page.mapButton));
    EXPECT_EQ(TopName(), "MAP_HQ_DIALOG");
    ASSERT_TRUE(ClickOn(Top<UI::ART_HQ_DIALOG>().scoresButton));
    EXPECT_EQ(TopName(), "HQ_SCORE");
    ASSERT_TRUE(ClickOn(Top<UI::ART_HQ_DIALOG>().changePlanesButton));
    EXPECT_EQ(TopName(), "PLANE_HQ_DIALOG");
    ASSERT_TRUE(ClickOn(Top<UI::ART_HQ_DIALOG>().chatButton));
    ASSERT_EQ(TopName(), "HQ_CHAT_DIALOG");
    EXPECT_EQ(Top<UI::HQ_CHAT_DIALOG>().distanceSlider.position, static_cast<int>(UI::ChatRange()))
        << "the settings outlive the page";
    ASSERT_TRUE(ClickOn(Top<UI::ART_HQ_DIALOG>().backButton));
    EXPECT_EQ(TopName(), "MAP_MN_DIALOG");
}

TEST_F(ChatPictures, TheArenaFrameOnItsChatPage) {
    new UI::MN_CHAT_DIALOG();
    auto& page = Top<UI::MN_CHAT_DIALOG>();
    ASSERT_TRUE(ClickOnPlayer(page.playersList, "Bob"));
    ASSERT_TRUE(ClickOn(page.gagButton));
    EXPECT_EQ(client->Arena().players.Find(8)->shown, 0);
    EXPECT_TRUE(FrameMatchesGolden("arena-chat"));

    // The focus went back to the line: typed and sent with Enter.
    ASSERT_TRUE(Walk("0 char 104\n1 char 105\n2 char 13\n"));
    ASSERT_EQ(SentCount(20), 1);
    for (const NET_TESTING::SENT& sent : library.sent) {
        if (!sent.bytes.empty() && sent.bytes[0] == 20) {
            EXPECT_EQ(sent.bytes, (std::vector<std::uint8_t>{20, 0, 'h', 'i', 0}));
        }
    }

    ASSERT_TRUE(ClickOn(page.optionsButton));
    EXPECT_EQ(TopName(), "OPTIONS_MN_DIALOG");
    ASSERT_TRUE(ClickOn(Top<UI::ART_MN_DIALOG>().preferencesButton));
    EXPECT_EQ(TopName(), "PREF_MN_DIALOG");
    ASSERT_TRUE(ClickOn(Top<UI::ART_MN_DIALOG>().strategicButton));
    EXPECT_EQ(TopName(), "MAP_MN_DIALOG");
    ASSERT_TRUE(ClickOn(Top<UI::ART_MN_DIALOG>().chatButton));
    ASSERT_EQ(TopName(), "MN_CHAT_DIALOG");
    // The line sent is not shown until the server sends it back; the ring's lines are.
    EXPECT_EQ(Top<UI::MN_CHAT_DIALOG>().messagesList.Count(), 3);
    ASSERT_TRUE(ClickOn(Top<UI::ART_MN_DIALOG>().flyButton));
    EXPECT_EQ(TopName(), "PLANE_HQ_DIALOG");
}

}  // namespace

namespace {

// The scores page online over a fixture log and statistics, walked back to
// the chat page by its tab.
TEST_F(ChatPictures, TheHqFrameOnItsScoresPage) {
    HQ::ClearScoreMessages();
    for (const char* text : {"You destroyed a Bf 109G.", "Your plane was hit.",
                             "You landed at the airfield and your kill counts.", "Mission flown."}) {
        PLANES::FLIGHT_SENTENCE sentence{text, 0};
        GAME::RECEIVER<PLANES::FLIGHT_SENTENCE>::Send(sentence);
    }
    auto& page = *new hq_score(0);
    NET::GAMER_CLIENT own(0);
    for (int word = 1; word <= 20; ++word) {
        own.statistics[static_cast<std::size_t>(word)] = word;
        own.statistics[static_cast<std::size_t>(word + HQ::kBaselineOffset)] = word / 2;
    }
    own.statistics[HQ::kFighterScoreWord] = std::bit_cast<std::int32_t>(42.75f);
    own.statistics[HQ::kBomberScoreWord] = std::bit_cast<std::int32_t>(3.5f);
    page.ShowStatistics(own);
    EXPECT_TRUE(FrameMatchesGolden("hq-scores"));
    ASSERT_TRUE(ClickOn(page.chatButton));
    EXPECT_EQ(TopName(), "HQ_CHAT_DIALOG");
    HQ::ClearScoreMessages();
}

}  // namespace
