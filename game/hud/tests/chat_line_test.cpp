/*
 * Drives the chat line editor through its free functions, with fake mission and dialog objects and
 * a recording screen behind it. Characters arrive through ChatLineCharacter or the keyboard's
 * queue, editing keys through ChatLineKeyFilter, and the effects are read from the shared
 * ChatLine() state, the recorded drawing and the closing callback. The editor, its history and the
 * keyboard are global state, so the fixture resets them around each test. A line has to be opened
 * before anything is typed, and the first character after opening is dropped.
 */
#include "hud/chat_line.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "base/events/game_clock.h"
#include "dialogs/dialog_stack.h"
#include "hud/tests/hud_fakes.h"
#include "hud/tests/overlay_screen.h"
#include "prefs/start_options.h"
#include "screen2d/keys/keyboard.h"

namespace {

using GAME::KEYBOARD::KeyDown;
using GAME::KEYBOARD::KeyUp;

// The fakes and the closing callback capture this, so TearDown has to detach them before the
// fixture is destroyed.
class ChatLineTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetChatLineState();
        GAME::KEYBOARD::Reset();
        SetOverlayScreen(&overlay_.screen);
        // The lambda reads playMode_ at each call, so a test can change the mode after SetUp; the
        // default of 1 lets the line open.
        HUD_TEST::Mission().playMode = [this] { return playMode_; };
    }
    void TearDown() override {
        UI::RemoveProgramKeyHooks();
        HUD_TEST::Mission().Clear();
        // Goes before ResetChatLineState because the input method fakes hold references to locals
        // of a test body, which are gone by now and must not be called again.
        HUD_TEST::Dialogs().Clear();
        ResetChatLineState();
        GAME::KEYBOARD::Reset();
        // Undoes the japanese option that two tests switch on; left set, it would change how later
        // tests edit.
        StartOptions() = START_OPTIONS();
        GAME::GAME_TIME::Reset();
    }
    // Opens the line (dropping the opening key's character) and types text.
    void Open(const char* initial = "", int channel = 0) {
        // A failed ASSERT in a helper leaves only the helper, so the test body would carry on
        // without an open line.
        ASSERT_EQ(StartChatLine(initial, "Say: ", 255, 45, 11, channel,
                                [this](const char* text, int key) { closed_.emplace_back(text, key); }),
                  1);
        // This 13 is the dropped first character: it does not close the line, and without it the
        // first letter a test types would be lost.
        ChatLineCharacter(13);
    }
    static void Type(const std::string& text) {
        // The cast keeps bytes above 127 positive where char is signed; 0x82 must arrive as 130,
        // not as -126.
        for (char c : text) ChatLineCharacter(static_cast<unsigned char>(c));
    }
    void Send(const std::string& text) {
        Open();
        Type(text);
        ChatLineCharacter(13);
    }

    APP_TEST::OVERLAY_SCREEN_SCOPE overlay_;
    int playMode_ = 1;
    std::vector<std::pair<std::string, int>> closed_;
};

TEST_F(ChatLineTest, OpensOnlyInFlightModesAndWhenTheHookIsFree) {
    playMode_ = 2;
    EXPECT_EQ(StartChatLine("", "", 255, 45, 11, 0, [](const char*, int) {}), 0);
    // Mode 5 passes the mode check, as the successful Open below shows, so the refusal here comes
    // from the foreign character hook alone.
    playMode_ = 5;
    GAME::KEYBOARD::SetCharHook([](int) {});
    EXPECT_EQ(StartChatLine("", "", 255, 45, 11, 0, [](const char*, int) {}), 0);
    GAME::KEYBOARD::SetCharHook(nullptr);
    Open();
    EXPECT_TRUE(IsChatLineOpen());
    // A second start is refused while a line is open, and leaves the first one open for
    // StopChatLine to close.
    EXPECT_EQ(StartChatLine("", "", 255, 45, 11, 0, [](const char*, int) {}), 0);
    EXPECT_EQ(StopChatLine(), 1);
    EXPECT_EQ(StopChatLine(), 0);
}

// The program's resting key hooks (the dialogs' chain that feeds an open
// choice menu) are installed for the whole game: the line takes the keyboard
// over from them, gets the typed characters through the keyboard's queue,
// and gives the chain back when it closes.
TEST_F(ChatLineTest, OpensOverTheProgramsKeyHooksAndGivesThemBack) {
    UI::InstallProgramKeyHooks();
    // Setting a hook returns the previous one, so swapping null in and the result back again is
    // how the installed chain is read. Both hooks must be back in place before the line opens.
    const GAME::KEYBOARD::CHAR_HOOK chain = GAME::KEYBOARD::SetCharHook(nullptr);
    const GAME::KEYBOARD::KEY_FILTER chainFilter = GAME::KEYBOARD::SetKeyFilter(nullptr);
    GAME::KEYBOARD::SetCharHook(chain);
    GAME::KEYBOARD::SetKeyFilter(chainFilter);
    ASSERT_TRUE(UI::IsProgramCharHook(chain));
    ASSERT_EQ(StartChatLine("", "Say: ", 255, 45, 11, 0,
                            [this](const char* text, int key) { closed_.emplace_back(text, key); }),
              1);
    // The leading 13 plays the opening key's character and is dropped, which leaves "hi".
    for (const int c : {13, int{'h'}, int{'i'}}) GAME::KEYBOARD::QueueChar(c);
    GAME::KEYBOARD::DispatchQueuedKeys();
    EXPECT_EQ(ChatLine().text, "hi");
    GAME::KEYBOARD::QueueChar(13);
    GAME::KEYBOARD::DispatchQueuedKeys();
    ASSERT_EQ(closed_.size(), 1u);
    EXPECT_EQ(closed_[0].first, "hi");
    // The same swap reads what the closed line left behind and keeps the chain installed.
    const GAME::KEYBOARD::CHAR_HOOK after = GAME::KEYBOARD::SetCharHook(chain);
    const GAME::KEYBOARD::KEY_FILTER afterFilter = GAME::KEYBOARD::SetKeyFilter(chainFilter);
    EXPECT_EQ(after, chain);
    EXPECT_EQ(afterFilter, chainFilter);
}

TEST_F(ChatLineTest, TheOpeningKeysCharacterIsSkipped) {
    Open();
    Type("hi");
    EXPECT_EQ(ChatLine().text, "hi");
    ChatLineCharacter(13);
    ASSERT_EQ(closed_.size(), 1u);
    EXPECT_EQ(closed_[0], std::make_pair(std::string("hi"), 13));
    EXPECT_FALSE(IsChatLineOpen());
}

TEST_F(ChatLineTest, TabRecallsNewestOlderThenEmptyAndNotAfterTyping) {
    Send("one");
    Send("two");
    Send("three");
    Open();
    // Tab starts at the newest entry and goes back in time; after the oldest comes one empty step,
    // then the newest again.
    const char* expected[] = {"three", "two", "one", "", "three"};
    for (const char* text : expected) {
        ChatLineCharacter(9);
        EXPECT_EQ(ChatLine().text, text);
        EXPECT_EQ(ChatLine().cursor, static_cast<int>(std::string(text).size()));
    }
    // Once a recalled text has been typed into, Tab leaves it alone, so that "threex" is not
    // overwritten.
    Type("x");
    ChatLineCharacter(9);
    EXPECT_EQ(ChatLine().text, "threex");
    StopChatLine();
    Open();
    // With key 42 held the walk runs the other way, starting from the oldest entry.
    KeyDown(42);
    ChatLineCharacter(9);
    EXPECT_EQ(ChatLine().text, "one");
    ChatLineCharacter(9);
    EXPECT_EQ(ChatLine().text, "two");
    KeyUp(42);
}

TEST_F(ChatLineTest, RepeatedTextMovesToTheFrontAndTheTwentyFirstDropsTheOldest) {
    Send("a");
    Send("b");
    Send("a");
    // Sending "a" again moves the existing entry instead of adding a second one, so two entries
    // remain, not three.
    EXPECT_EQ(ChatHistory(0), (std::vector<std::string>{"a", "b"}));
    // With "a" and "b" this makes 22 different texts for 20 places: both old ones drop out and m0
    // becomes the last. Channel 1 stays empty because each channel has its own history.
    for (int i = 0; i < 20; ++i) Send("m" + std::to_string(i));
    ASSERT_EQ(ChatHistory(0).size(), 20u);
    EXPECT_EQ(ChatHistory(0).front(), "m19");
    EXPECT_EQ(ChatHistory(0).back(), "m0");
    EXPECT_TRUE(ChatHistory(1).empty());
}

TEST_F(ChatLineTest, EscapeCallsBackWithTwentySevenAndAddsNoHistory) {
    Open();
    Type("draft");
    ChatLineCharacter(27);
    ASSERT_EQ(closed_.size(), 1u);
    EXPECT_EQ(closed_[0], std::make_pair(std::string("draft"), 27));
    EXPECT_TRUE(ChatHistory(0).empty());
    // Sending an empty line still calls back with 13, but leaves no history entry.
    Send("");
    EXPECT_EQ(closed_.back(), std::make_pair(std::string(""), 13));
    EXPECT_TRUE(ChatHistory(0).empty());
}

TEST_F(ChatLineTest, CtrlLeftStopsAtTheWordBoundary) {
    struct CASE {
        const char* text;
        int cursor;
    };
    // Key 196 first puts the cursor at the end. From there "ab cd" stops at 2, on the single
    // blank, while "ab  cd" stops at 4, on the first letter of the last word.
    for (const CASE& c : {CASE{"ab cd", 2}, CASE{"ab  cd", 4}}) {
        Open(c.text);
        ChatLineKeyFilter(196, 1);
        KeyDown(29);
        EXPECT_EQ(ChatLineKeyFilter(194, 1), 1);
        KeyUp(29);
        EXPECT_EQ(ChatLine().cursor, c.cursor) << c.text;
        EXPECT_EQ(ChatLine().atEnd, 0);
        StopChatLine();
    }
    Open("ab cd");
    ChatLineKeyFilter(191, 1);
    KeyDown(29);
    ChatLineKeyFilter(195, 1);
    // No further word follows, so the second jump goes from 2 to the text's length, 5, and sets
    // atEnd.
    EXPECT_EQ(ChatLine().cursor, 2);
    ChatLineKeyFilter(195, 1);
    KeyUp(29);
    EXPECT_EQ(ChatLine().cursor, 5);
    EXPECT_EQ(ChatLine().atEnd, 1);
}

// The cursor starts at 0 after key 191 and moves to 1, so X goes in after "a". Key 200 then
// removes the character at the cursor, "b", and character 8 the one before it, "X".
TEST_F(ChatLineTest, EditingKeys) {
    Open("abc");
    ChatLineKeyFilter(191, 1);
    ChatLineKeyFilter(195, 1);
    Type("X");
    EXPECT_EQ(ChatLine().text, "aXbc");
    ChatLineKeyFilter(200, 1);
    EXPECT_EQ(ChatLine().text, "aXc");
    ChatLineCharacter(8);
    EXPECT_EQ(ChatLine().text, "ac");
    EXPECT_EQ(ChatLine().cursor, 1);
    // Overwrite: the character at the cursor is replaced; past the last one
    // the text grows instead of writing beyond it.
    ChatLineKeyFilter(199, 1);
    // Y replaces "c"; Z and W find nothing under the cursor and are appended.
    Type("YZW");
    EXPECT_EQ(ChatLine().text, "aYZW");
    // The filter returns 1 for a key it takes and 0 for one it lets through. A release passes even
    // for an editing key, and key 59 passes while the line is open.
    EXPECT_EQ(ChatLineKeyFilter(194, 0), 0);
    EXPECT_EQ(ChatLineKeyFilter(30, 1), 1);
    EXPECT_EQ(ChatLineKeyFilter(1, 1), 1);
    EXPECT_EQ(ChatLineKeyFilter(59, 1), 0);
}

TEST_F(ChatLineTest, InitialTextAndPromptAreCutToTheirBuffers) {
    const std::string initial(300, 'i'), prompt(150, 'p');
    // Out-of-range arguments are limited, not refused: a maximum of 1000 becomes 255 and channel
    // 42 becomes 9.
    ASSERT_EQ(StartChatLine(initial.c_str(), prompt.c_str(), 1000, 45, 11, 42, [](const char*, int) {}), 1);
    EXPECT_EQ(ChatLine().text, std::string(255, 'i'));
    EXPECT_EQ(ChatLine().prompt, std::string(99, 'p'));
    EXPECT_EQ(ChatLine().maximumLength, 255);
    EXPECT_EQ(ChatLine().channel, 9);
    // The first x is dropped as the opening character and the second is refused because the text
    // is full, so both are needed to test the limit.
    ChatLineCharacter('x');
    ChatLineCharacter('x');
    EXPECT_EQ(ChatLine().text.size(), 255u);
}

TEST_F(ChatLineTest, TooWideTextIsRefusedAndTheDrawnLineIsCut) {
    ScreenLayout().width = 120;  // prompt + text + the new character must stay below 115 pixels
    Open();
    // The prompt takes 5 characters. With nine letters the line is 14 x 8 = 112 pixels wide; a
    // tenth would make 120, so "j" and the rest are refused.
    Type("abcdefghijkl");
    EXPECT_EQ(ChatLine().text, "abcdefghi");
    EXPECT_EQ(ChatLine().edited, 1);
    ScreenLayout().width = 80;
    overlay_.screen.texts.clear();
    DrawChatLine();
    ASSERT_EQ(overlay_.screen.texts.size(), 1u);
    // Only the drawing is shortened: nine characters take 72 pixels, and a tenth would reach the
    // full 80.
    EXPECT_EQ(overlay_.screen.texts[0].text, "Say: abcd");
    EXPECT_EQ(overlay_.screen.texts[0].y, 45);
}

TEST_F(ChatLineTest, CursorBlinksByTheGameClock) {
    // Static, so that the clock lambda can read it without a capture.
    static std::uint32_t now = 0;
    GAME::GAME_TIME::SetSystemClock([] { return now; }, nullptr);
    Open("abc");
    ChatLineKeyFilter(194, 1);
    now = 400;
    DrawChatLine(100);
    EXPECT_TRUE(overlay_.screen.lines.empty());
    now = 600;
    DrawChatLine(100);
    ASSERT_EQ(overlay_.screen.lines.size(), 1u);
    // "Say: abc" is 8 characters, 64 pixels, centred at 368. The cursor stands after seven of
    // them, at 368 + 56 = 424.
    const int x = (800 - 8 * 8) / 2;
    EXPECT_EQ(overlay_.screen.lines[0].kind, 'v');
    EXPECT_EQ(overlay_.screen.lines[0].x, x + 8 * 7);  // after "Say: ab"
    EXPECT_EQ(overlay_.screen.lines[0].y, 100);
    EXPECT_EQ(overlay_.screen.lines[0].colour, 13);
    ChatLineKeyFilter(199, 1);  // overwrite: 125 ms period
    // Just past one 125 ms period, where the overwrite cursor is lit.
    now = 130;
    overlay_.screen.lines.clear();
    DrawChatLine();
    EXPECT_EQ(overlay_.screen.lines.size(), 1u);
}

TEST_F(ChatLineTest, JapaneseInputMovesOverWholeCharacters) {
    StartOptions().japanese = 1;
    int opened = 0, closedIme = 0;
    HUD_TEST::Dialogs().openInputMethod = [&] { ++opened; };
    HUD_TEST::Dialogs().closeInputMethod = [&] { ++closedIme; };
    // "a", a double-byte character, "b".
    const std::string text =
        "a\x82\xa0"
        "b";
    // The literal above is in two parts because a hexadecimal escape takes in every hex digit that
    // follows it, and "b" is one.
    Open(text.c_str());
    EXPECT_EQ(opened, 1);
    ASSERT_NE(ChatImeSubscriber(), nullptr);
    ChatLineKeyFilter(194, 1);
    EXPECT_EQ(ChatLine().cursor, 3);
    // The step from 3 to 1 passes both bytes of the character; stopping at 2 would let the next
    // deletion leave half of it.
    ChatLineKeyFilter(194, 1);
    EXPECT_EQ(ChatLine().cursor, 1);
    ChatLineKeyFilter(200, 1);
    EXPECT_EQ(ChatLine().text, "ab");
    ChatLineKeyFilter(196, 1);
    Type("\x82");  // bytes above 126 are not typed
    EXPECT_EQ(ChatLine().text, "ab");
    StopChatLine();
    EXPECT_EQ(closedIme, 1);
    EXPECT_EQ(ChatImeSubscriber(), nullptr);
    // A cut initial text keeps whole characters.
    std::string longText(254, 'x');
    longText += "\x82\xa0";
    // 254 + 2 bytes are one too many for 255. Cutting at 255 would leave a lone lead byte, so the
    // whole character goes.
    Open(longText.c_str());
    EXPECT_EQ(ChatLine().text, std::string(254, 'x'));
    ChatLineCharacter(8);
    EXPECT_EQ(ChatLine().text.size(), 253u);
}

TEST_F(ChatLineTest, CompositionIsShownInsideTheLine) {
    StartOptions().japanese = 1;
    Open("ab");
    ChatLineKeyFilter(191, 1);
    ChatLineKeyFilter(195, 1);
    UI::DLG_IME_EVENT_START_COMPOSITION start;
    GAME::RECEIVER<UI::DLG_IME_EVENT_START_COMPOSITION>::Send(start);
    UI::DLG_IME_EVENT_CHANGE_COMPOSITION change;
    change.text = "xy";
    // This cursor counts within the composition: the line's cursor is its start, 1, plus 1.
    change.cursor = 1;
    GAME::RECEIVER<UI::DLG_IME_EVENT_CHANGE_COMPOSITION>::Send(change);
    EXPECT_EQ(ChatLine().text, "axyb");
    EXPECT_EQ(ChatLine().cursor, 2);
    // While composing, F3..F10 are taken and the editing keys do nothing.
    EXPECT_EQ(ChatLineKeyFilter(61, 1), 1);
    ChatLineKeyFilter(191, 1);
    EXPECT_EQ(ChatLine().cursor, 2);
    overlay_.screen.lines.clear();
    DrawChatLine();
    ASSERT_FALSE(overlay_.screen.lines.empty());
    EXPECT_EQ(overlay_.screen.lines[0].kind, 'h');
    // The underline covers just the composed "xy", two characters of 8 pixels.
    EXPECT_EQ(overlay_.screen.lines[0].length, 16);
    UI::DLG_IME_EVENT_CANCEL_COMPOSITION cancel;
    GAME::RECEIVER<UI::DLG_IME_EVENT_CANCEL_COMPOSITION>::Send(cancel);
    EXPECT_EQ(ChatLine().text, "ab");
    EXPECT_EQ(ChatLine().cursor, 1);
    // After the cancel a change and a finish arrive without a new start; the final "z" takes the
    // place of "xy" and the cursor ends behind it.
    GAME::RECEIVER<UI::DLG_IME_EVENT_CHANGE_COMPOSITION>::Send(change);
    UI::DLG_IME_EVENT_FINISH_COMPOSITION finish;
    finish.text = "z";
    GAME::RECEIVER<UI::DLG_IME_EVENT_FINISH_COMPOSITION>::Send(finish);
    EXPECT_EQ(ChatLine().text, "azb");
    EXPECT_EQ(ChatLine().cursor, 2);
    EXPECT_EQ(ChatImeSubscriber()->composing, 0);
}

TEST_F(ChatLineTest, CtrlPageDownHandsTheHistoryToTheMenu) {
    Send("hello");
    std::vector<std::string> seen;
    SetChatHistoryMenuHandler(
        [&](const CHAT_LINE_CALLBACK& callback, const std::vector<std::string>& history, int) {
            seen = history;
            // The callback handed to the menu leads to the one given by Open, so the picked text
            // ends up in closed_ as if it had been sent with 13.
            callback("picked", 13);
            return 1;
        });
    Open();
    KeyDown(29);
    ChatLineKeyFilter(198, 1);
    KeyUp(29);
    EXPECT_EQ(seen, std::vector<std::string>{"hello"});
    EXPECT_FALSE(IsChatLineOpen());
    EXPECT_EQ(closed_.back(), std::make_pair(std::string("picked"), 13));
    ClearChatHistory();
    EXPECT_TRUE(ChatHistory(0).empty());
    EXPECT_FALSE(ChatLine().historyMenu);
}

}  // namespace
