/*
 * Checks how keyboard input becomes game key codes and how window events reach the program. The
 * mapping tests call the functions directly: a scan code with its extended flag, or a window
 * scancode with the Ctrl state, gives a code, and 0 means no game key. The window tests push SDL
 * events into the real queue and read them back through PollWindowEvent, so they depend on the
 * video subsystem and on an empty queue at the start. Tests that expect Cyrillic characters select
 * that code page first.
 */
#include "platform/devices/game_keys.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/devices/key_map.h"
#include "platform/display/main_window.h"
#include "platform/system/codepage.h"

namespace {

TEST(GameKeysTest, ExtendedScanCodesTakeTheirFixedCodes) {
    // The table the keyboard-layout files are written in.
    const int table[][2] = {{28, 202}, {29, 29},  {53, 201}, {55, 206}, {56, 56},  {69, 69},  {70, 207},
                            {71, 191}, {72, 192}, {73, 193}, {75, 194}, {77, 195}, {79, 196}, {80, 197},
                            {81, 198}, {82, 199}, {83, 200}, {91, 203}, {92, 204}, {93, 205}};
    // Counts the scan codes that have an expected code. Together with the check for 20 below, it
    // catches a row that is repeated or lost when the table is edited.
    int known = 0;
    for (int scan = 0; scan < 256; ++scan) {
        int expected = 0;
        for (const auto& row : table) {
            if (row[0] == scan)
                expected = row[1];
        }
        known += expected != 0 ? 1 : 0;
        // Scan codes not in the table must give 0, so the whole range from 0 to 255 is checked,
        // not just the 20 rows.
        EXPECT_EQ(platform::GameKeyFromScan(scan, true), expected) << scan;
    }
    EXPECT_EQ(known, 20);
    // Without the extended flag, codes 1 to 127 stand for themselves, and both neighbours of that
    // range give 0.
    EXPECT_EQ(platform::GameKeyFromScan(0, false), 0);
    EXPECT_EQ(platform::GameKeyFromScan(1, false), 1);
    EXPECT_EQ(platform::GameKeyFromScan(127, false), 127);
    EXPECT_EQ(platform::GameKeyFromScan(128, false), 0);
}

TEST(GameKeysTest, WindowKeysGiveGameCodes) {
    struct CASE {
        int scancode;
        bool ctrl;
        int code;
    };
    // Keys that share a scan code differ by the extended flag: Up is extended 72 and gives 192,
    // while keypad 8 is plain 72 and stays 72. Pause depends on Ctrl as well, giving 69 without it
    // and 207 with it.
    const CASE cases[] = {
        {platform::SCANCODE_A, false, 30},
        {platform::SCANCODE_RCTRL, false, 29},
        {platform::SCANCODE_LCTRL, false, 29},
        {platform::SCANCODE_KP_ENTER, false, 202},
        {platform::SCANCODE_RETURN, false, 28},
        {platform::SCANCODE_UP, false, 192},
        {platform::SCANCODE_KP_8, false, 72},
        {platform::SCANCODE_HOME, false, 191},
        {platform::SCANCODE_DELETE, false, 200},
        {platform::SCANCODE_KP_DIVIDE, false, 201},
        {platform::SCANCODE_PRINTSCREEN, false, 206},
        {platform::SCANCODE_RALT, false, 56},
        {platform::SCANCODE_PAUSE, false, 69},
        {platform::SCANCODE_PAUSE, true, 207},
        {platform::SCANCODE_NUMLOCK, false, 69},
        {platform::SCANCODE_LGUI, false, 203},
        {platform::SCANCODE_RGUI, false, 204},
        {101, false, 205},
        {platform::SCANCODE_KP_EQUALS, false, 0},
        {0, false, 0},
    };
    for (const CASE& c : cases) {
        EXPECT_EQ(platform::GameKeyFromScancode(c.scancode, c.ctrl), c.code) << c.scancode;
    }
}

TEST(GameKeysTest, TextComesInTheCodePage) {
    ASSERT_TRUE(platform::SetAnsiCodePage(platform::kCodePageCyrillic));
    EXPECT_EQ(platform::TextToCodePage("ab"), "ab");
    EXPECT_EQ(platform::TextToCodePage("\xD0\x96"), "\xC6");  // Cyrillic Zhe
    // Control characters such as tab and 0x7F are dropped, not replaced by a question mark.
    EXPECT_EQ(platform::TextToCodePage("a\tb\x7F"), "ab");
    // A valid character that the code page lacks becomes one question mark, not one for each of
    // its three bytes.
    EXPECT_EQ(platform::TextToCodePage("\xE4\xB8\x80"), "?");
    EXPECT_EQ(platform::TextToCodePage("\xC3"), "?");  // cut sequence
    EXPECT_EQ(platform::TextToCodePage(nullptr), "");
}

class WindowInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The dummy driver needs no display, and the hint only takes effect when set before the
        // video subsystem starts.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
            GTEST_SKIP() << SDL_GetError();
        platform::WINDOW_EVENT drop;
        // Throws away events queued by the start-up, so that a test sees only what it pushes.
        while (platform::PollWindowEvent(drop)) {
        }
    }
    void TearDown() override { SDL_QuitSubSystem(SDL_INIT_VIDEO); }

    // Only the scancode is filled in and the key symbol stays zero, so the expected events have to
    // come from the scancode alone.
    static void PushKey(Uint32 type, SDL_Scancode scancode, bool repeat = false) {
        SDL_Event event{};
        event.type = type;
        event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.key.repeat = repeat ? 1 : 0;
        event.key.keysym.scancode = scancode;
        ASSERT_EQ(SDL_PushEvent(&event), 1);
    }
    // The next event other than Other (a poll also ends once per pump cycle).
    static platform::WINDOW_EVENT Next() {
        platform::WINDOW_EVENT event;
        // The limit makes a missing event end in a failed check instead of an endless loop.
        for (int tries = 0; tries < 8; ++tries) {
            if (platform::PollWindowEvent(event) && event.kind != platform::WINDOW_EVENT_KIND::Other)
                return event;
        }
        return platform::WINDOW_EVENT{};
    }
};

TEST_F(WindowInputTest, KeysGiveScancodesRepeatsAndControlCharacters) {
    const SDL_Scancode keys[] = {SDL_SCANCODE_A, SDL_SCANCODE_RCTRL, SDL_SCANCODE_KP_ENTER, SDL_SCANCODE_UP};
    const int codes[] = {30, 29, 202, 192};
    for (int i = 0; i < 4; ++i) {
        PushKey(SDL_KEYDOWN, keys[i]);
        const platform::WINDOW_EVENT event = Next();
        ASSERT_EQ(event.kind, platform::WINDOW_EVENT_KIND::KeyDown);
        EXPECT_EQ(platform::GameKeyFromScancode(event.a), codes[i]);
        EXPECT_FALSE(event.repeat);
        // Keypad Enter also sends a carriage return character. It has to be taken here, or the
        // next round would read it in place of its key press.
        if (keys[i] == SDL_SCANCODE_KP_ENTER) {
            const platform::WINDOW_EVENT character = Next();
            EXPECT_EQ(character.kind, platform::WINDOW_EVENT_KIND::Character);
            EXPECT_EQ(character.a, 13);
        }
    }
    PushKey(SDL_KEYDOWN, SDL_SCANCODE_A, true);
    EXPECT_TRUE(Next().repeat);
    PushKey(SDL_KEYDOWN, SDL_SCANCODE_BACKSPACE);
    PushKey(SDL_KEYDOWN, SDL_SCANCODE_RETURN);
    // Two key presses give four events. A braced list is evaluated from left to right, so the
    // array keeps the queue order.
    const platform::WINDOW_EVENT kinds[] = {Next(), Next(), Next(), Next()};
    EXPECT_EQ(kinds[0].kind, platform::WINDOW_EVENT_KIND::KeyDown);
    EXPECT_EQ(kinds[1].kind, platform::WINDOW_EVENT_KIND::Character);
    EXPECT_EQ(kinds[1].a, 8);
    EXPECT_EQ(kinds[2].kind, platform::WINDOW_EVENT_KIND::KeyDown);
    EXPECT_EQ(kinds[3].a, 13);
}

TEST_F(WindowInputTest, TextWheelAndButtons) {
    ASSERT_TRUE(platform::SetAnsiCodePage(platform::kCodePageCyrillic));
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    SDL_strlcpy(text.text.text, "x\xD0\x96", sizeof(text.text.text));
    ASSERT_EQ(SDL_PushEvent(&text), 1);
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = -3;
    ASSERT_EQ(SDL_PushEvent(&wheel), 1);
    SDL_Event button{};
    button.type = SDL_MOUSEBUTTONUP;
    button.button.button = SDL_BUTTON_MIDDLE;
    ASSERT_EQ(SDL_PushEvent(&button), 1);

    platform::WINDOW_EVENT event = Next();
    EXPECT_EQ(event.kind, platform::WINDOW_EVENT_KIND::Character);
    EXPECT_EQ(event.a, 'x');
    // One text event gives one Character event per code page byte, so the two UTF-8 bytes of Zhe
    // arrive as one. The byte has to be widened as unsigned: a signed one would give -58, not
    // 0xC6.
    EXPECT_EQ(Next().a, 0xC6);
    event = Next();
    EXPECT_EQ(event.kind, platform::WINDOW_EVENT_KIND::MouseWheel);
    EXPECT_EQ(event.a, -3);
    event = Next();
    EXPECT_EQ(event.kind, platform::WINDOW_EVENT_KIND::MouseButtonUp);
    EXPECT_EQ(event.a, 2);
}

}  // namespace
