/*
 * Translates window-system scancodes into engine key codes and packs held modifier keys into high
 * bits. A constant list of pairs is expanded once into an array indexed by scancode, so each later
 * lookup is a range check and one array read. Zero doubles as the answer for a key without a code
 * and for a number out of range. The modifier bits are computed separately and share no state with
 * the table.
 */
#include "platform/devices/key_map.h"

#include <array>

namespace platform {

namespace {

// One row of the mapping. Two scancodes may share a key code, as BACKSLASH and NONUSHASH both give
// 0x2B, so the mapping cannot be reversed without choosing between them.
struct KEY_PAIR {
    int scancode;
    int keyCode;
};

// Scancode -> engine key code (PC scan codes, see the header).
constexpr KEY_PAIR kKeyPairs[] = {
    {SCANCODE_A, 0x1E},
    {SCANCODE_B, 0x30},
    {SCANCODE_C, 0x2E},
    {SCANCODE_D, 0x20},
    {SCANCODE_E, 0x12},
    {SCANCODE_F, 0x21},
    {SCANCODE_G, 0x22},
    {SCANCODE_H, 0x23},
    {SCANCODE_I, 0x17},
    {SCANCODE_J, 0x24},
    {SCANCODE_K, 0x25},
    {SCANCODE_L, 0x26},
    {SCANCODE_M, 0x32},
    {SCANCODE_N, 0x31},
    {SCANCODE_O, 0x18},
    {SCANCODE_P, 0x19},
    {SCANCODE_Q, 0x10},
    {SCANCODE_R, 0x13},
    {SCANCODE_S, 0x1F},
    {SCANCODE_T, 0x14},
    {SCANCODE_U, 0x16},
    {SCANCODE_V, 0x2F},
    {SCANCODE_W, 0x11},
    {SCANCODE_X, 0x2D},
    {SCANCODE_Y, 0x15},
    {SCANCODE_Z, 0x2C},
    {SCANCODE_1, 0x02},
    {SCANCODE_2, 0x03},
    {SCANCODE_3, 0x04},
    {SCANCODE_4, 0x05},
    {SCANCODE_5, 0x06},
    {SCANCODE_6, 0x07},
    {SCANCODE_7, 0x08},
    {SCANCODE_8, 0x09},
    {SCANCODE_9, 0x0A},
    {SCANCODE_0, 0x0B},
    {SCANCODE_RETURN, 0x1C},
    {SCANCODE_ESCAPE, 0x01},
    {SCANCODE_BACKSPACE, 0x0E},
    {SCANCODE_TAB, 0x0F},
    {SCANCODE_SPACE, 0x39},
    {SCANCODE_MINUS, 0x0C},
    {SCANCODE_EQUALS, 0x0D},
    {SCANCODE_LEFTBRACKET, 0x1A},
    {SCANCODE_RIGHTBRACKET, 0x1B},
    {SCANCODE_BACKSLASH, 0x2B},
    {SCANCODE_NONUSHASH, 0x2B},
    {SCANCODE_SEMICOLON, 0x27},
    {SCANCODE_APOSTROPHE, 0x28},
    {SCANCODE_GRAVE, 0x29},
    {SCANCODE_COMMA, 0x33},
    {SCANCODE_PERIOD, 0x34},
    {SCANCODE_SLASH, 0x35},
    {SCANCODE_CAPSLOCK, 0x3A},
    {SCANCODE_F1, 0x3B},
    {SCANCODE_F2, 0x3C},
    {SCANCODE_F3, 0x3D},
    {SCANCODE_F4, 0x3E},
    {SCANCODE_F5, 0x3F},
    {SCANCODE_F6, 0x40},
    {SCANCODE_F7, 0x41},
    {SCANCODE_F8, 0x42},
    {SCANCODE_F9, 0x43},
    {SCANCODE_F10, 0x44},
    {SCANCODE_F11, 0x57},
    {SCANCODE_F12, 0x58},
    {SCANCODE_SCROLLLOCK, 0x46},
    {SCANCODE_PAUSE, 0xB7},
    {SCANCODE_INSERT, 0xD2},
    {SCANCODE_HOME, 0xC7},
    {SCANCODE_PAGEUP, 0xC9},
    {SCANCODE_DELETE, 0xD3},
    {SCANCODE_END, 0xCF},
    {SCANCODE_PAGEDOWN, 0xD1},
    {SCANCODE_RIGHT, 0xCD},
    {SCANCODE_LEFT, 0xCB},
    {SCANCODE_DOWN, 0xD0},
    {SCANCODE_UP, 0xC8},
    {SCANCODE_NUMLOCK, 0x45},
    {SCANCODE_KP_DIVIDE, 0xB5},
    {SCANCODE_KP_MULTIPLY, 0x37},
    {SCANCODE_KP_MINUS, 0x4A},
    {SCANCODE_KP_PLUS, 0x4E},
    {SCANCODE_KP_ENTER, 0x9C},
    {SCANCODE_KP_1, 0x4F},
    {SCANCODE_KP_2, 0x50},
    {SCANCODE_KP_3, 0x51},
    {SCANCODE_KP_4, 0x4B},
    {SCANCODE_KP_5, 0x4C},
    {SCANCODE_KP_6, 0x4D},
    {SCANCODE_KP_7, 0x47},
    {SCANCODE_KP_8, 0x48},
    {SCANCODE_KP_9, 0x49},
    {SCANCODE_KP_0, 0x52},
    {SCANCODE_KP_PERIOD, 0x53},
    {SCANCODE_NONUSBACKSLASH, 0x56},
    {SCANCODE_KP_EQUALS, 0x8C},
    {SCANCODE_F13, 0x64},
    {SCANCODE_F14, 0x65},
    {SCANCODE_F15, 0x66},
    {SCANCODE_STOP, 0x95},
    {SCANCODE_KP_COMMA, 0xB3},
    {SCANCODE_INTERNATIONAL1, 0x93},
    {SCANCODE_INTERNATIONAL2, 0x70},
    {SCANCODE_INTERNATIONAL3, 0x7C},
    {SCANCODE_LANG2, 0x94},
    // The modifier keys as raw scan codes; the console makes LCTRL ... RSHIFT of them.
    {SCANCODE_LCTRL, 0x1D},
    {SCANCODE_LSHIFT, 0x2A},
    {SCANCODE_LALT, 0x38},
    {SCANCODE_RCTRL, 0x11D},
    {SCANCODE_RSHIFT, 0x36},
    {SCANCODE_RALT, 0x138},
};

std::array<int, SCANCODE_COUNT> BuildTable() {
    // The braces zero the whole array, which is what makes keys absent from the list, such as
    // PRINTSCREEN and LGUI, answer 0.
    std::array<int, SCANCODE_COUNT> table{};
    for (const KEY_PAIR& pair : kKeyPairs) {
        // The index is not checked here, so a scancode added to the list must lie in 0..511. If
        // one were listed twice, the later row would win.
        table[static_cast<std::size_t>(pair.scancode)] = pair.keyCode;
    }
    return table;
}

}  // namespace

int KeyCodeFromScancode(int scancode) {
    // Built on the first call and kept. C++ guarantees that a local static is initialised once,
    // even when threads race for it.
    static const std::array<int, SCANCODE_COUNT> table = BuildTable();
    // This must come before the cast below, which would turn a negative scancode into a huge
    // index.
    if (scancode < 0 || scancode >= SCANCODE_COUNT) {
        return 0;
    }
    return table[static_cast<std::size_t>(scancode)];
}

// Any nonzero argument counts as held. CTRL and ALT together give 0x40000000 | 0x80000000 =
// 0xC0000000.
int KeyModifierBits(int ctrlHeld, int shiftHeld, int altHeld) {
    unsigned bits = 0;
    if (shiftHeld)
        bits |= 0x20000000u;
    if (ctrlHeld)
        bits |= 0x40000000u;
    if (altHeld)
        bits |= 0x80000000u;
    // The bits are gathered unsigned because 0x80000000 does not fit a 32-bit int. With ALT held
    // the result is negative, so callers should test bits rather than compare with zero.
    return static_cast<int>(bits);
}

}  // namespace platform
