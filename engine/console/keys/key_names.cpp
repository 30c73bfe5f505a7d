/*
 * Translates between key codes, their printed names and the characters they type. Names and
 * characters sit in 256-entry tables indexed by the key and built on first use; the pad codes,
 * which lie above 255, are found through a separate table laid out in joystick key order. Parsing
 * strips the modifier prefixes, looks up the remaining name and only then applies the pad
 * emulation flag. Printing and parsing share the name tables, so changing a name also changes
 * which texts can be parsed.
 */
#include "console/keys/key_names.h"

#include <array>

#include "console/keys/key_codes.h"
#include "console/output/console_output.h"
#include "core/text/text.h"

namespace CONSOLE {

namespace {

using NAME_TABLE = std::array<const char*, 256>;
using CHAR_TABLE = std::array<int, 256>;

// Names a run of consecutive keys starting at first.
template <std::size_t N>
void NameRun(NAME_TABLE& table, int first, const char* const (&names)[N]) {
    for (std::size_t i = 0; i < N; ++i) {
        // Nothing checks the index, so first + N must not exceed 256.
        table[first + i] = names[i];
    }
}

NAME_TABLE BuildNames() {
    NAME_TABLE t{};
    // Value-initialisation leaves null pointers; the empty string replaces them because
    // FindKeyByName reads names[key][0] without a null check.
    t.fill("");
    t[0x01] = "ESCAPE";
    // Name i goes to key 0x02 + i: "0" (i = 9) lands on 0x0B and "TAB" (i = 13) on 0x0F. Inserting
    // a name into a run moves every later one to the next key.
    NameRun(t, 0x02, {"1", "2", "3", "4", "5", "6", "7", "8", "9", "0", "-", "=", "BACKSPACE", "TAB"});
    NameRun(t, 0x10, {"Q", "W", "E", "R", "T", "Y", "U", "I", "O", "P", "[", "]", "ENTER"});
    NameRun(t, 0x1E, {"A", "S", "D", "F", "G", "H", "J", "K", "L", "SEMICOLON", "'", "TILDE"});
    NameRun(t, 0x2B, {"BACKSLASH", "Z", "X", "C", "V", "B", "N", "M", ",", ".", "SLASH"});
    t[0x37] = "NUM*";
    t[0x39] = "SPACE";
    NameRun(t, 0x3B, {"F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10"});
    NameRun(t, 0x47,
            {"NUM7", "NUM8", "NUM9", "NUM-", "NUM4", "NUM5", "NUM6", "NUM+", "NUM1", "NUM2", "NUM3", "NUM0",
             "NUM."});
    NameRun(t, 0x57, {"F11", "F12"});
    NameRun(t, 0x64, {"F13", "F14", "F15"});
    t[0x70] = "KANA";
    t[0x7C] = "YEN";
    t[0x8C] = "NUM=";
    t[0x91] = "@";
    NameRun(t, 0x93, {"_", "KANJI", "STOP"});
    t[0x9C] = "NUMENTER";
    t[0xB3] = "NUM,";
    t[0xB5] = "NUM/";
    t[0xB7] = "PAUSE";
    NameRun(t, 0xC7, {"HOME", "UPARROW", "PGUP"});
    t[0xCB] = "LEFTARROW";
    t[0xCD] = "RIGHTARROW";
    NameRun(t, 0xCF, {"END", "DOWNARROW", "PGDN", "INS", "DEL"});
    NameRun(t, 0xDA, {"LCTRL", "LALT", "LSHIFT", "RCTRL", "RALT", "RSHIFT", "M_LEFT", "M_RIGHT", "M_CENTER"});
    NameRun(t, 0xE6, {"J0", "J1", "J2", "J3", "J4", "J5", "J6", "J7", "J8", "J9"});
    NameRun(t, 0xF0,
            {"J_POV0", "J_POV45", "J_POV90", "J_POV135", "J_POV180", "J_POV225", "J_POV270", "J_POV315"});
    NameRun(t, 0xF8, {"J_STICKX", "J_STICKY", "J_THROTTLE", "J_RUDDER", "M_MOVEX", "M_MOVEY", "M_MOVEZ"});
    return t;
}

const NAME_TABLE& Names() {
    static const NAME_TABLE table = BuildNames();
    return table;
}

// The joystick keys 0xE6-0xFB and their pad names and codes.
struct PAD_ENTRY {
    const char* name;
    int code;
};
constexpr int kFirstJoystickKey = KEY_JOY_BUTTON0;
constexpr int kLastJoystickKey = KEY_JOY_RUDDER;
// Indexed by key - kFirstJoystickKey, so the rows must follow the order of the key codes: J3 is
// 0xE9, index 3, hence XB_A_0. The size comes from the key range, so a forgotten row would still
// compile and leave a null name at the end.
constexpr PAD_ENTRY kPadTable[kLastJoystickKey - kFirstJoystickKey + 1] = {
    {"XB_X_0", KEY_PAD_X},
    {"XB_Y_0", KEY_PAD_Y},
    {"XB_WHITE_0", KEY_PAD_WHITE},
    {"XB_A_0", KEY_PAD_A},
    {"XB_B_0", KEY_PAD_B},
    {"XB_BLACK_0", KEY_PAD_BLACK},
    {"XB_TRGL_0", KEY_PAD_TRIGGER_LEFT},
    {"XB_TRGR_0", KEY_PAD_TRIGGER_RIGHT},
    {"XB_THUMBL_0", KEY_PAD_THUMBL},
    {"XB_THUMBR_0", KEY_PAD_THUMBR},
    {"XB_POV0_0", KEY_PAD_POV0 + 0},
    {"XB_POV45_0", KEY_PAD_POV0 + 1},
    {"XB_POV90_0", KEY_PAD_POV0 + 2},
    {"XB_POV135_0", KEY_PAD_POV0 + 3},
    {"XB_POV180_0", KEY_PAD_POV0 + 4},
    {"XB_POV225_0", KEY_PAD_POV0 + 5},
    {"XB_POV270_0", KEY_PAD_POV0 + 6},
    {"XB_POV315_0", KEY_PAD_POV0 + 7},
    {"XB_STICKLX_0", KEY_PAD_STICK_LX},
    {"XB_STICKLY_0", KEY_PAD_STICK_LY},
    {"XB_STICKRX_0", KEY_PAD_STICK_RX},
    {"XB_STICKRY_0", KEY_PAD_STICK_RY},
};

bool IsJoystickKey(int key) {
    return key >= kFirstJoystickKey && key <= kLastJoystickKey;
}

// Characters of the keys 0x02-0x35, without and with SHIFT (0: none).
constexpr char kMainRow[] = "1234567890-=\0\0qwertyuiop[]\0\0asdfghjkl;'`\0\\zxcvbnm,./";
constexpr char kMainRowShift[] = "!@#$%^&*()_+\0\0QWERTYUIOP{}\0\0ASDFGHJKL:\"~\0|ZXCVBNM<>?";
// Character i belongs to key 0x02 + i, so each row needs 52 characters. The \0 entries hold the
// places of keys such as BACKSPACE and TAB; dropping one would shift every later key and is caught
// here.
static_assert(sizeof(kMainRow) - 1 == 0x35 - 0x02 + 1 && sizeof(kMainRowShift) == sizeof(kMainRow));

CHAR_TABLE BuildChars(bool shift) {
    CHAR_TABLE t{};
    const char* row = shift ? kMainRowShift : kMainRow;
    for (int key = 0x02; key <= 0x35; ++key) {
        t[key] = static_cast<unsigned char>(row[key - 0x02]);
    }
    t[KEY_ESCAPE] = EDIT_ESCAPE;
    // These assignments must follow the row copy, which wrote 0 for BACKSPACE, TAB and ENTER.
    t[KEY_BACKSPACE] = EDIT_BACKSPACE;
    t[KEY_TAB] = shift ? EDIT_SHIFT_TAB : EDIT_TAB;
    t[KEY_ENTER] = EDIT_ENTER;
    t[KEY_NUMPADENTER] = EDIT_ENTER;
    t[KEY_MULTIPLY] = '*';
    t[KEY_SPACE] = ' ';
    const char keypad[] = "789-456+1230.";
    // The string is in key order from 0x47 to 0x53, so 0x4A (index 3) gives '-'. SHIFT makes no
    // difference to the keypad.
    for (int key = KEY_NUMPAD7; key <= KEY_DECIMAL; ++key) {
        t[key] = keypad[key - KEY_NUMPAD7];
    }
    t[KEY_NUMPADEQUALS] = '=';
    t[KEY_AT] = '@';
    t[KEY_UNDERLINE] = '_';
    t[KEY_NUMPADCOMMA] = ',';
    t[KEY_DIVIDE] = '/';
    t[KEY_LEFT] = EDIT_LEFT;
    t[KEY_RIGHT] = EDIT_RIGHT;
    t[KEY_UP] = EDIT_UP;
    t[KEY_DOWN] = EDIT_DOWN;
    t[KEY_END] = EDIT_END;
    t[KEY_PGDN] = EDIT_PGDN;
    t[KEY_PGUP] = EDIT_PGUP;
    t[KEY_HOME] = EDIT_HOME;
    t[KEY_DELETE] = EDIT_DELETE;
    t[KEY_INSERT] = EDIT_INSERT;
    for (int i = 0; i < 10; ++i) {
        t[KEY_F1 + i] = EDIT_F1 + i;
    }
    t[KEY_F11] = EDIT_F11;
    t[KEY_F12] = EDIT_F12;
    for (int i = 0; i < 3; ++i) {
        t[KEY_F13 + i] = EDIT_F13 + i;
    }
    return t;
}

// Strips one leading modifier prefix (without case); returns its bit or 0.
int StripModifierPrefix(const char*& text) {
    static constexpr struct {
        const char* prefix;
        int length;
        int bit;
    } kPrefixes[] = {{"ctrl+", 5, KEYMOD_CTRL}, {"alt+", 4, KEYMOD_ALT}, {"shift+", 6, KEYMOD_SHIFT}};
    for (const auto& p : kPrefixes) {
        if (CORE::StrNICmp(text, p.prefix, p.length) == 0) {
            // Moving the caller's pointer lets repeated calls peel off the prefixes in whatever
            // order they were written.
            text += p.length;
            return p.bit;
        }
    }
    return 0;
}

// The pad name of a pad code, or null.
const char* PadName(int key) {
    // The entries are not sorted by code, hence the linear search.
    for (const PAD_ENTRY& entry : kPadTable) {
        if (entry.code == key)
            return entry.name;
    }
    return nullptr;
}

// The first key whose table name equals the text without case, else the pad
// code whose pad name does (so that a pad binding reads back), or 0.
int FindKeyByName(const char* text) {
    const NAME_TABLE& names = Names();
    // Key 0 has an empty name and is skipped, which leaves 0 free to mean "not found".
    for (int key = 0; key < 256; ++key) {
        if (names[key][0] != '\0' && CORE::StrICmp(names[key], text) == 0) {
            return key;
        }
    }
    for (const PAD_ENTRY& entry : kPadTable) {
        if (CORE::StrICmp(entry.name, text) == 0) {
            return entry.code;
        }
    }
    return 0;
}

// The name of a key part without modifiers: its table name, its pad name, or "".
const char* BareKeyName(int key) {
    if (key < 256)
        return Names()[key];
    const char* pad = PadName(key);
    return pad != nullptr ? pad : "";
}

// The modifier prefixes and the key's own name, without the pad emulation.
CORE::STRING PlainKeyName(int code) {
    CORE::STRING name;
    // The fixed order gives a code one spelling: "shift+ctrl+a" prints back as "CTRL+SHIFT+A".
    if (code & KEYMOD_CTRL)
        name += "CTRL+";
    if (code & KEYMOD_ALT)
        name += "ALT+";
    if (code & KEYMOD_SHIFT)
        name += "SHIFT+";
    name += BareKeyName(KeyOf(code));
    return name;
}

// EMPTY is separate from INVALID because ParseKeyName prints nothing for it.
enum class KEY_NAME_ERROR { NONE, EMPTY, INVALID, MODIFIED };

// ParseKeyName without its messages; `rest` is the name after the prefixes.
int ParseQuietly(const char* text, KEY_NAME_ERROR& error, const char*& rest) {
    // A null text is parsed as an empty one. `rest` points into `text` and is usable only as long
    // as that text lives.
    rest = text != nullptr ? text : "";
    error = KEY_NAME_ERROR::NONE;
    int modifiers = 0;
    // "shift+ctrl+a" collects 0x20000000 and 0x40000000 and leaves "a" (0x1E), for a code of
    // 0x6000001E. Repeating a prefix changes nothing, since the bits are ORed.
    while (int bit = StripModifierPrefix(rest)) {
        modifiers |= bit;
    }
    if (*rest == '\0') {
        error = KEY_NAME_ERROR::EMPTY;
        return 0;
    }
    const int key = FindKeyByName(rest);
    if (key == 0) {
        error = KEY_NAME_ERROR::INVALID;
        return 0;
    }
    // One comparison covers the mouse and joystick keys (0xE0 and up) and the pad codes (288 and
    // up).
    if (key > KEY_LAST_MODIFIABLE && modifiers != 0) {
        error = KEY_NAME_ERROR::MODIFIED;
        return 0;
    }
    if (!IsPadEmulationOn()) {
        return key | modifiers;
    }
    // With the emulation on, the modifiers are not part of the answer: "ctrl+a" gives 0x1E, and
    // "J3" gives 300.
    return IsJoystickKey(key) ? kPadTable[key - kFirstJoystickKey].code : key;
}

// Serves the round-trip test in WritableKeyName, which must not print errors for names it merely
// tries.
int ParseQuietly(const char* text) {
    KEY_NAME_ERROR error;
    const char* rest;
    return ParseQuietly(text, error, rest);
}

}  // namespace

// The static local gives the flag one fixed address for the whole run, so the pointer can be kept.
int* PadEmulationFlag() {
    static int flag = 0;
    return &flag;
}

const char* KeyTableName(int key) {
    return key >= 0 && key < 256 ? Names()[key] : "";
}

CORE::STRING KeyName(int code) {
    const CORE::STRING name = PlainKeyName(code);
    if (IsPadEmulationOn()) {
        // Only the bare joystick name is replaced: with prefixes it never matches.
        for (int key = kFirstJoystickKey; key <= kLastJoystickKey; ++key) {
            if (name == Names()[key]) {
                return CORE::STRING(kPadTable[key - kFirstJoystickKey].name);
            }
        }
    }
    return name;
}

bool WritableKeyName(int code, CORE::STRING& name) {
    for (const CORE::STRING& candidate : {KeyName(code), PlainKeyName(code)}) {
        // A name counts only if parsing it gives the code back. With the emulation on, 0xE9 offers
        // "XB_A_0" and "J3", but both parse to 300, so the answer is false and `name` stays as it
        // was.
        if (!candidate.IsEmpty() && ParseQuietly(candidate) == code) {
            name = candidate;
            return true;
        }
    }
    return false;
}

int ParseKeyName(const char* text) {
    KEY_NAME_ERROR error;
    const char* rest;
    const int code = ParseQuietly(text, error, rest);
    // The INVALID message shows the name without its prefixes, the MODIFIED one the whole text.
    // `text` cannot be null in the second case, because null was parsed as empty.
    if (error == KEY_NAME_ERROR::INVALID)
        Printf("%s: invalid keyname", rest);
    else if (error == KEY_NAME_ERROR::MODIFIED)
        Printf("%s: cant be used with alt/ctrl/shift", text);
    return code;
}

// `shift` is tested for non-zero, not for 1: the key dispatch passes the KEYMOD_SHIFT bit itself.
// Both tables are built on the first call.
int KeyToChar(int key, int shift) {
    static const CHAR_TABLE plain = BuildChars(false);
    static const CHAR_TABLE shifted = BuildChars(true);
    if (key < 0 || key >= 256) {
        return 0;
    }
    return shift ? shifted[key] : plain[key];
}

}  // namespace CONSOLE
