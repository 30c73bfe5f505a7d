/*
 * Checks the translations between key codes, key names and typed characters. A code holds the key
 * in its low part and the modifiers in its top bits; ParseKeyName builds it from text and KeyName
 * turns it back. Pad emulation changes both directions, so the fixture switches it off before each
 * test. The last test starts from window scancodes, which have to arrive at the codes that the
 * name table uses.
 */
#include "console/keys/key_names.h"

#include <gtest/gtest.h>

#include "console/keys/key_codes.h"
#include "input_test_support.h"
#include "platform/devices/key_map.h"

namespace {

using KEY_NAMES_TEST = CONSOLE_INPUT_TEST;

TEST_F(KEY_NAMES_TEST, ParsesNamesWithModifiersAndPrintsThemInFixedOrder) {
    struct CASE {
        const char* text;
        int code;
        const char* printed;
    };
    // Ctrl is 0x40000000, Shift 0x20000000 and Alt 0x80000000, so "shift+ctrl+a" is 0x1E plus the
    // first two, 0x6000001E. The order in the text does not matter; printing always uses CTRL,
    // ALT, SHIFT. Codes with Alt do not fit a positive int, and the braces would refuse them
    // without the cast.
    const CASE cases[] = {
        {"shift+ctrl+a", 0x6000001E, "CTRL+SHIFT+A"},
        {"alt+f4", static_cast<int>(0x8000003Eu), "ALT+F4"},
        {"Ctrl+Alt+Shift+Del", static_cast<int>(0xE00000D3u), "CTRL+ALT+SHIFT+DEL"},
        {"pgdn", 0xD1, "PGDN"},
        {"j0", 0xE6, "J0"},
        {"J_POV315", 0xF7, "J_POV315"},
        {"m_movez", 0xFE, "M_MOVEZ"},
        {"rshift", 0xDF, "RSHIFT"},
        {"ctrl+rshift", 0x400000DF, "CTRL+RSHIFT"},  // the modifier keys themselves still take modifiers
        {"num/", 0xB5, "NUM/"},
        {"'", 0x28, "'"},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.text);
        // Case is ignored when parsing, and printing gives capitals, so the two directions are
        // checked against separate columns.
        EXPECT_EQ(CONSOLE::ParseKeyName(c.text), c.code);
        EXPECT_STREQ(CONSOLE::KeyName(c.code).c_str(), c.printed);
    }
}

TEST_F(KEY_NAMES_TEST, RefusesUnknownNamesAndModifiedMouseOrJoystickKeys) {
    EXPECT_EQ(CONSOLE::ParseKeyName("a1"), 0);
    EXPECT_STREQ(LastLine().c_str(), "a1: invalid keyname");
    EXPECT_EQ(CONSOLE::ParseKeyName("ctrl+bogus"), 0);
    // The message names only what is left after the modifiers, here "bogus". The refusal of a
    // modified joystick or mouse key below quotes the whole text instead.
    EXPECT_STREQ(LastLine().c_str(), "bogus: invalid keyname");
    EXPECT_EQ(CONSOLE::ParseKeyName("ctrl+j0"), 0);
    EXPECT_STREQ(LastLine().c_str(), "ctrl+j0: cant be used with alt/ctrl/shift");
    EXPECT_EQ(CONSOLE::ParseKeyName("shift+m_left"), 0);
    EXPECT_STREQ(LastLine().c_str(), "shift+m_left: cant be used with alt/ctrl/shift");
    // The error lines are notices: shown while the console is closed.
    EXPECT_EQ(CONSOLE::GetLine(CONSOLE::GetLineCount() - 1).shownWhenClosed, 1);

    const int lines = CONSOLE::GetLineCount();
    EXPECT_EQ(CONSOLE::ParseKeyName("ctrl+"), 0);  // nothing left: silent
    EXPECT_EQ(CONSOLE::ParseKeyName(""), 0);
    EXPECT_EQ(CONSOLE::GetLineCount(), lines);
    // After the first message the buffer counts 32 lines and stays at that, so it is the unchanged
    // newest text that shows nothing was printed.
    EXPECT_STREQ(LastLine().c_str(), "shift+m_left: cant be used with alt/ctrl/shift");
}

TEST_F(KEY_NAMES_TEST, PadEmulationRenamesJoystickKeysAndDropsModifiers) {
    *CONSOLE::PadEmulationFlag() = 1;
    EXPECT_STREQ(CONSOLE::KeyName(0xE9).c_str(), "XB_A_0");        // J3
    EXPECT_STREQ(CONSOLE::KeyName(0xF2).c_str(), "XB_POV90_0");    // J_POV90
    EXPECT_STREQ(CONSOLE::KeyName(0xFB).c_str(), "XB_STICKRY_0");  // J_RUDDER
    EXPECT_STREQ(CONSOLE::KeyName(0xFC).c_str(), "M_MOVEX");       // mouse keys keep their names
    // With the emulation on, a joystick name parses to the pad's code and not to the joystick code
    // 0xE9 it has otherwise.
    EXPECT_EQ(CONSOLE::ParseKeyName("j3"), CONSOLE::KEY_PAD_A);
    // The directions follow each other in steps of 45 degrees, so 180 lies 4 codes after the
    // first.
    EXPECT_EQ(CONSOLE::ParseKeyName("j_pov180"), CONSOLE::KEY_PAD_POV0 + 4);
    EXPECT_EQ(CONSOLE::ParseKeyName("j_throttle"), CONSOLE::KEY_PAD_STICK_RX);
    // The modifier is accepted in the text but left out of the result, which is the plain A.
    EXPECT_EQ(CONSOLE::ParseKeyName("ctrl+a"), CONSOLE::KEY_A);
}

// Pad codes have their pad names in both modes, so a pad binding reads back;
// WritableKeyName finds the name that reads back as the code, if any.
TEST_F(KEY_NAMES_TEST, EveryNamedKeyReadsBackAsItself) {
    // Each row sets the emulation mode first, because the same code can have a usable name in one
    // mode and none in the other: 0xE9 is "J3" without the emulation and has no name that reads
    // back with it.
    const struct {
        int pad;
        int code;
        const char* name;  // null: no name reads back as the code
    } cases[] = {
        {0, CONSOLE::KEY_PAD_A, "XB_A_0"},
        {1, CONSOLE::KEY_PAD_A, "XB_A_0"},
        {0, CONSOLE::KEY_PAD_STICK_RY, "XB_STICKRY_0"},
        {0, 0xE9, "J3"},
        {1, 0xE9, nullptr},  // J3 and XB_A_0 both parse to the pad code
        {0, CONSOLE::KEY_DIVIDE, "NUM/"},
        {0, 0x4000001E, "CTRL+A"},
        {1, 0x4000001E, nullptr},  // the emulation drops modifiers
        {1, CONSOLE::KEY_A, "A"},
        {0, CONSOLE::KEY_LCONTROL_RAW, nullptr},
        {0, 0, nullptr},
        {0, 400, nullptr},
        {0, CONSOLE::KEY_PAD_A | CONSOLE::KEYMOD_CTRL, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pad << " " << c.code);
        *CONSOLE::PadEmulationFlag() = c.pad;
        CORE::STRING name;
        // The result says whether a usable name exists, and the name itself comes back through the
        // second argument. It is only looked at on success.
        EXPECT_EQ(CONSOLE::WritableKeyName(c.code, name), c.name != nullptr);
        if (c.name != nullptr) {
            EXPECT_STREQ(name.c_str(), c.name);
            // The point of the function: what it returned must parse to the same code under the
            // same mode.
            EXPECT_EQ(CONSOLE::ParseKeyName(name), c.code);
        }
    }
    *CONSOLE::PadEmulationFlag() = 0;
    EXPECT_STREQ(CONSOLE::KeyName(CONSOLE::KEY_PAD_A).c_str(), "XB_A_0");  // not "Z" (300 & 0xFF)
    EXPECT_STREQ(CONSOLE::KeyName(400).c_str(), "");
    // 90 degrees is two steps of 45, and the pad name is understood with the emulation off.
    EXPECT_EQ(CONSOLE::ParseKeyName("xb_pov90_0"), CONSOLE::KEY_PAD_POV0 + 2);
    // Pad keys refuse modifiers just as joystick and mouse keys do.
    EXPECT_EQ(CONSOLE::ParseKeyName("ctrl+xb_a_0"), 0);
    EXPECT_STREQ(LastLine().c_str(), "ctrl+xb_a_0: cant be used with alt/ctrl/shift");
}

TEST_F(KEY_NAMES_TEST, TableLeavesRawModifierAndLockKeysUnnamed) {
    // A key without a name gives an empty string here, not a null pointer, so the result can be
    // compared directly. The left and right modifier keys have their names on other codes, such as
    // 0xDE for "RALT" below.
    for (int key : {0x00, 0x1D, 0x2A, 0x36, 0x38, 0x9D, 0xB8, 0x3A, 0x45, 0x46}) {
        EXPECT_STREQ(CONSOLE::KeyTableName(key), "") << key;
    }
    EXPECT_STREQ(CONSOLE::KeyTableName(0x29), "TILDE");
    EXPECT_STREQ(CONSOLE::KeyTableName(0x7C), "YEN");
    EXPECT_STREQ(CONSOLE::KeyTableName(0xB7), "PAUSE");
    EXPECT_STREQ(CONSOLE::KeyTableName(0xDE), "RALT");
}

TEST_F(KEY_NAMES_TEST, KeysTypeUsLayoutCharactersAndEditCodes) {
    struct CASE {
        int key;
        int plain;
        int shifted;
    };
    // Printable keys give their character, with Shift choosing the second column, while numpad
    // keys ignore Shift. Escape, Tab and Enter give the ASCII codes 27, 9 and 13, and Shift+Tab
    // has an edit code of its own. Keys that only move or delete give the codes EditKey
    // understands, and modifier keys give 0, meaning nothing to type.
    const CASE cases[] = {
        {CONSOLE::KEY_A, 'a', 'A'},
        {CONSOLE::KEY_1, '1', '!'},
        {CONSOLE::KEY_0, '0', ')'},
        {CONSOLE::KEY_EQUALS, '=', '+'},
        {CONSOLE::KEY_APOSTROPHE, '\'', '"'},
        {CONSOLE::KEY_GRAVE, '`', '~'},
        {CONSOLE::KEY_BACKSLASH, '\\', '|'},
        {CONSOLE::KEY_SLASH, '/', '?'},
        {CONSOLE::KEY_SPACE, ' ', ' '},
        {CONSOLE::KEY_NUMPAD7, '7', '7'},
        {CONSOLE::KEY_DECIMAL, '.', '.'},
        {CONSOLE::KEY_DIVIDE, '/', '/'},
        {CONSOLE::KEY_ESCAPE, 27, 27},
        {CONSOLE::KEY_TAB, 9, CONSOLE::EDIT_SHIFT_TAB},
        {CONSOLE::KEY_NUMPADENTER, 13, 13},
        {CONSOLE::KEY_LEFT, CONSOLE::EDIT_LEFT, CONSOLE::EDIT_LEFT},
        {CONSOLE::KEY_DELETE, CONSOLE::EDIT_DELETE, CONSOLE::EDIT_DELETE},
        {CONSOLE::KEY_F10, 0x114, 0x114},
        {CONSOLE::KEY_F15, 0x119, 0x119},
        {CONSOLE::KEY_LCONTROL_RAW, 0, 0},
        {CONSOLE::KEY_LCTRL, 0, 0},
        {CONSOLE::KEY_RCONTROL_MESSAGE, 0, 0},  // 256 and above: no character
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.key);
        // The second argument says whether Shift is held.
        EXPECT_EQ(CONSOLE::KeyToChar(c.key, 0), c.plain);
        EXPECT_EQ(CONSOLE::KeyToChar(c.key, 1), c.shifted);
    }
}

}  // namespace

namespace {

// The window system's keys land on the keys the name table names.
TEST_F(KEY_NAMES_TEST, WindowKeysCarryTheirTableNames) {
    struct CASE {
        int scancode;
        const char* name;
    };
    // Two tables have to agree for a row to pass: the one from scancode to key code and the one
    // from key code to name. The rows mix letters, punctuation, navigation and numpad keys, so an
    // entry moved in either table shows up as a wrong name.
    const CASE cases[] = {
        {platform::SCANCODE_A, "A"},
        {platform::SCANCODE_Q, "Q"},
        {platform::SCANCODE_M, "M"},
        {platform::SCANCODE_GRAVE, "TILDE"},
        {platform::SCANCODE_SEMICOLON, "SEMICOLON"},
        {platform::SCANCODE_F11, "F11"},
        {platform::SCANCODE_HOME, "HOME"},
        {platform::SCANCODE_PAGEDOWN, "PGDN"},
        {platform::SCANCODE_LEFT, "LEFTARROW"},
        {platform::SCANCODE_KP_ENTER, "NUMENTER"},
        {platform::SCANCODE_KP_MULTIPLY, "NUM*"},
        {platform::SCANCODE_KP_PERIOD, "NUM."},
        {platform::SCANCODE_PAUSE, "PAUSE"},
    };
    for (const CASE& c : cases) {
        // No modifier is involved, so the name is the bare one from the table.
        EXPECT_STREQ(CONSOLE::KeyName(platform::KeyCodeFromScancode(c.scancode)).c_str(), c.name)
            << c.scancode;
    }
}

}  // namespace
