/*
 * Tests the lobby's News tab: the tip that changes with each build, the title line of a printout,
 * and the texts shown offline and online. The tip tests pack a tiny archive of their own, while
 * the tab tests use the run folder's data. The place in the tip list lives both in memory and in
 * GameConfig().lobbyTips, so the fixtures clear the two around each test. Online news is fed in
 * through PROGRAM_LOBBY_TABS, which reaches the tab only while it is the top dialog.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "dialogs/dialog_stack.h"
#include "dialogs/testing/recording_toolkit_host.h"
#include "files/game_texts.h"
#include "files/read_file_system.h"
#include "gamedata/prepared_data.h"
#include "gamedata/tests/archive_fixture.h"
#include "lobby/lobby_tabs.h"
#include "lobby/news/news_dialog.h"
#include "lobby/news/tip.h"
#include "lobby/tests/run_data_test.h"
#include "net/client/game_client.h"
#include "net/testing/fake_hooks.h"
#include "net/testing/fake_library.h"
#include "platform/testing/recording_printer.h"
#include "prefs/game_config.h"
#include "ui/screen_session.h"
#include "ui/testing/numbered_texts.h"
#include "ui/widgets/lobby_variable_dialog.h"

namespace {

// The rows of a list, one text a row, without the paragraphs' indent.
std::vector<std::string> Rows(const UI::LIST_BOX& list) {
    std::vector<std::string> rows;
    for (const UI::LIST_BOX_ELEM& e : list.elements) {
        const std::string text = e.texts.IsEmpty() ? "" : e.texts[0].c_str();
        const std::size_t start = text.find_first_not_of(' ');
        // A row without texts, or with nothing but blanks, becomes an empty string, so the row
        // count still matches the list.
        rows.push_back(start == std::string::npos ? "" : text.substr(start));
    }
    return rows;
}

// Rows are joined with nothing between them, so a test need not know where the box wrapped a line.
std::string Joined(const UI::LIST_BOX& list) {
    std::string text;
    for (const std::string& row : Rows(list)) text += row;
    return text;
}

// The text without blanks, whatever width wrapped it.
std::string Letters(const std::string& text) {
    std::string letters;
    for (char c : text)
        if (c != ' ')
            letters += c;
    return letters;
}

void SetStoredTip(const char* name) {
    std::memset(GameConfig().lobbyTips, 0, sizeof GameConfig().lobbyTips);
    // Copies at most one byte less than the field holds; the zeros written just before then always
    // end the name.
    std::strncpy(GameConfig().lobbyTips, name, sizeof GameConfig().lobbyTips - 1);
}

// The tips of a folder packed alone, so that the rotation sees only them.
class TipRotation : public SERVICES_TESTING::ARCHIVES {
protected:
    void SetUp() override {
        // The list in memory outlives a dialog, so without this one test would go on where the
        // last one stopped.
        UI::TIP::ForgetTipList();
        SetStoredTip("");
    }
    void TearDown() override {
        UI::TIP::ForgetTipList();
        SetStoredTip("");
        GAME::FreeGameTexts();
        ARCHIVES::TearDown();
    }
    void MountTips(const std::vector<std::string>& tips) {
        GAMEDATA::ARCHIVE_WRITER archive;
        // The archive also brings a text file, as the game texts are loaded from this archive
        // after mounting.
        std::vector<std::pair<std::string, std::string>> files = {{"TXT\\texts.str.txt", "2195 none\n"}};
        for (const std::string& tip : tips)
            files.emplace_back("TIPS\\1\\" + tip + ".doc", "Tip " + tip + "\n");
        for (const auto& [name, text] : files) {
            std::string storedName, stored, error;
            ASSERT_TRUE(GAMEDATA::PrepareSourceFile(name, text, &storedName, &stored, &error)) << error;
            archive.AddFile(storedName, stored);
        }
        ASSERT_EQ(Mount("Data00.all", archive), 1);
        GAME::LoadGameTexts();
        UI_TESTING::UseNumberedTexts();
    }
    // A tips box built as the News tab builds it: what it shows.
    static std::string ShowTip() {
        UI::VEX_TIPS tip(0);
        tip.LoadTipList("TIPS\\1", "*.doc");
        tip.ShowNextTip();
        return Joined(tip);
    }
};

TEST_F(TipRotation, TheStoredTipShowsFirstAndTheNameMovesOnByOneEachBuild) {
    // The shown tips wrap around: from B they run B, C, A, B. After the first build the config
    // already names the tip for the next one, here C. The second case matches without regard to
    // case, and a name that no longer exists starts at the first tip.
    struct CASE {
        const char* stored;
        const char* shown[4];
        const char* storedAfterFirst;
    } cases[] = {
        {"TIPS\\1\\B.doc", {"Tip B", "Tip C", "Tip A", "Tip B"}, "TIPS\\1\\C.doc"},
        {"tips\\1\\c.DOC", {"Tip C", "Tip A", "Tip B", "Tip C"}, "TIPS\\1\\A.doc"},
        // Records written before the field was used hold zeros: the first tip.
        {"", {"Tip A", "Tip B", "Tip C", "Tip A"}, "TIPS\\1\\B.doc"},
        {"TIPS\\1\\Gone.doc", {"Tip A", "Tip B", "Tip C", "Tip A"}, "TIPS\\1\\B.doc"},
    };
    MountTips({"A", "B", "C"});
    for (const CASE& c : cases) {
        // Makes the next box read the stored name again, as at the start of a run.
        UI::TIP::ForgetTipList();
        SetStoredTip(c.stored);
        for (int visit = 0; visit < 4; ++visit) {
            EXPECT_EQ(ShowTip(), c.shown[visit]) << c.stored << " visit " << visit;
            if (visit == 0) {
                EXPECT_STREQ(GameConfig().lobbyTips, c.storedAfterFirst) << c.stored;
            }
        }
    }
}

// Within a run the list is walked once: a name stored meanwhile is not read again.
TEST_F(TipRotation, TheRotationGoesOnInMemoryWithinARun) {
    MountTips({"A", "B", "C"});
    EXPECT_EQ(ShowTip(), "Tip A");
    // Points the config back at A. The next tip is still B, since the list in memory decides.
    SetStoredTip("TIPS\\1\\A.doc");
    EXPECT_EQ(ShowTip(), "Tip B");
}

TEST_F(TipRotation, AFolderWithoutTipsShowsText2195AndStoresNothing) {
    MountTips({});
    SetStoredTip("TIPS\\1\\B.doc");
    EXPECT_EQ(ShowTip(), "T2195");
    // With no tips the stored name stays as it was, even though it names no file here.
    EXPECT_STREQ(GameConfig().lobbyTips, "TIPS\\1\\B.doc");
}

TEST(NewsPrintTitle, IsTheTwentyFourCharacterDateInBrackets) {
    // The fields are set by hand: tm_year counts from 1900 and tm_mon from 0.
    std::tm t{};
    t.tm_year = 2026 - 1900;
    t.tm_mon = 0;
    t.tm_mday = 5;
    t.tm_wday = 1;
    t.tm_hour = 9;
    t.tm_min = 3;
    t.tm_sec = 7;
    // A day below 10 is padded with a blank, not a zero, which keeps the date at 24 characters.
    EXPECT_EQ(UI::NewsPrintTitle(t), "Vex News (Mon Jan  5 09:03:07 2026)\r\n");
    t.tm_mday = 28;
    t.tm_mon = 11;
    t.tm_wday = 6;
    t.tm_hour = 23;
    EXPECT_EQ(UI::NewsPrintTitle(t), "Vex News (Sat Dec 28 23:03:07 2026)\r\n");
}

// The tab over the game data of the run folder, offline or connected.
class NewsTab : public LOBBY_TESTING::RUN_DATA_TEST {
protected:
    void SetUp() override {
        RUN_DATA_TEST::SetUp();
        // A failed ASSERT in the base SetUp only leaves that function, so it has to be asked for
        // here.
        if (HasFatalFailure())
            return;
        UI::TIP::ForgetTipList();
        SetStoredTip("");
    }
    void TearDown() override {
        // Dialogs are closed before the client stops and before the base class unmounts the data.
        UI::CloseAllDialogs();
        NET::VNET::StopClient();
        UI::TIP::ForgetTipList();
        SetStoredTip("");
        RUN_DATA_TEST::TearDown();
    }
    void Connect() {
        NET::VNET::StartClient(library, NET::VNET::OPTIONS());
        // Drops what starting the client sent, so a test sees only the tab's own messages.
        library.sent.clear();
    }
    std::string WelcomeFile() const {
        // This box may wrap the file at other places than the tab does, so blanks are removed
        // before comparing.
        UI::TEXT_BOX box(1, 20, 0);
        box.AddTextFromFile("TIPS\\Welcome.doc", 0);
        return Letters(Joined(box));
    }

    UI_TESTING::RECORDING_HOST host;
    NET_TESTING::FAKE_HOOKS hooks;
    NET_TESTING::FAKE_LIBRARY library;
    platform_testing::RECORDING_PRINTER printer;
};

TEST_F(NewsTab, OfflineShowsTheFilesAndPrintsTheOfflineNews) {
    auto* tab = new UI::NEWS_DIALOG();
    EXPECT_STREQ(tab->name.c_str(), "NEWS_DIALOG");
    EXPECT_EQ(tab->newsButton.enabled, 0);
    EXPECT_NE(WelcomeFile(), "");
    EXPECT_EQ(Letters(Joined(tab->welcomeText)), WelcomeFile());
    EXPECT_NE(Joined(tab->tip), "");
    EXPECT_NE(Joined(tab->tip), "T2195") << "the data holds tips";
    // A search from the end limited to position 0 matches only at the start, so this asks whether
    // the stored name begins with the tips folder.
    EXPECT_EQ(std::string(GameConfig().lobbyTips).rfind("TIPS\\1\\", 0), 0u) << GameConfig().lobbyTips;
    EXPECT_EQ(tab->newsList.visible, 0);
    EXPECT_EQ(tab->newsList.enabled, 0);
    EXPECT_EQ(tab->offlineNews.visible, 1);
    ASSERT_GT(tab->offlineNews.Count(), 0);
    EXPECT_STREQ(tab->tipsPrompt.text.c_str(), "T2150");
    EXPECT_STREQ(tab->newsPrompt.text.c_str(), "T2151");

    EXPECT_EQ(tab->Print(), 1);
    ASSERT_EQ(printer.jobs.size(), 1u);
    const std::string& text = printer.jobs[0].text;
    // The closing bracket must stand at position 39: 5 blanks of indent, 10 characters up to the
    // opening bracket and 24 of date. Only the length counts, so the date printed may be any.
    EXPECT_EQ(text.find(")\r\n"), std::string("     Vex News (Mon Jan  5 09:03:07 2026").size())
        << "the title line: " << text.substr(0, 60);
    const std::string firstRow = Rows(tab->offlineNews)[0];
    EXPECT_NE(text.find(firstRow.substr(0, 20)), std::string::npos) << text;
    EXPECT_EQ(UI::TopDialog(), tab);
}

TEST_F(NewsTab, APrintThatFailsTellsSoAndTheTabStays) {
    printer.refuse = true;
    auto* tab = new UI::NEWS_DIALOG();
    // Print returns 1 here too; the failure shows only in the message box.
    EXPECT_EQ(tab->Print(), 1);
    auto* box = dynamic_cast<UI::LOBBY_VARIABLE_DIALOG*>(UI::TopDialog());
    ASSERT_NE(box, nullptr);
    ASSERT_GT(box->lines.Count(), 0);
    EXPECT_STREQ(box->lines[0].c_str(), "T2116");
    ASSERT_NE(box->firstButton, nullptr);
    EXPECT_STREQ(box->firstButton->text.c_str(), "T2031");
    EXPECT_EQ(box->secondButton, nullptr);
}

TEST_F(NewsTab, OnlineTheServersNewsAddsUpAndItsWelcomeReplacesTheFile) {
    Connect();
    auto* tab = new UI::NEWS_DIALOG();
    ASSERT_EQ(library.sent.size(), 1u);
    // The request for news is a single byte, the message code 202.
    EXPECT_EQ(library.sent[0].bytes, (std::vector<std::uint8_t>{202}));
    EXPECT_EQ(tab->newsList.visible, 1);
    EXPECT_EQ(tab->offlineNews.visible, 0);
    EXPECT_EQ(tab->newsList.canSelect, 0);
    const std::string file = WelcomeFile();

    // A zero byte ends the news and starts the welcome text, and a second one ends the welcome.
    // Blank lines add no row. Lengths are given because a plain literal would stop at its first
    // zero. The cases without a welcome come first, since they expect the file's text to be still
    // there.
    struct CASE {
        std::string payload;
        std::vector<std::string> newsAdded;
        const char* welcome;  // null: the file's stays
    } cases[] = {
        {"news0", {"news0"}, nullptr},
        {std::string("news1\0", 6), {"news1"}, nullptr},
        {"\r\n", {}, nullptr},
        {std::string("news1\r\n\r\nnews2\0welcome", 22), {"news1", "news2"}, "welcome"},
        {std::string("n\0\r\nw1\n\nw2\0ignored", 18), {"n"}, "w1w2"},
    };
    std::vector<std::string> news;
    for (const CASE& c : cases) {
        LOBBY::PROGRAM_LOBBY_TABS().ShowNews(c.payload.data(), static_cast<int>(c.payload.size()));
        // The expected rows grow from case to case, as each message adds to the list and none
        // replaces it.
        news.insert(news.end(), c.newsAdded.begin(), c.newsAdded.end());
        EXPECT_EQ(Rows(tab->newsList), news) << c.payload;
        EXPECT_EQ(Letters(Joined(tab->welcomeText)), c.welcome != nullptr ? c.welcome : file) << c.payload;
    }

    EXPECT_EQ(tab->Print(), 1);
    ASSERT_EQ(printer.jobs.size(), 1u);
    EXPECT_NE(printer.jobs[0].text.find("news2"), std::string::npos) << "online the news list is printed";
}

TEST_F(NewsTab, NewsArrivingUnderAnotherDialogIsDropped) {
    Connect();
    auto* tab = new UI::NEWS_DIALOG();
    LOBBY::PROGRAM_LOBBY_TABS tabs;
    EXPECT_TRUE(tabs.IsOnTop(LOBBY_TABS::kNewsDialog));
    // The box now covers the tab, so the tab is still open but no longer on top.
    new UI::LOBBY_VARIABLE_DIALOG("box", "OK", "");
    EXPECT_FALSE(tabs.IsOnTop(LOBBY_TABS::kNewsDialog));
    tabs.ShowNews("late", 4);
    EXPECT_EQ(tab->newsList.Count(), 0);
}

}  // namespace
