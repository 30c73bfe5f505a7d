/*
 * Turns keyboard scancodes into engine key codes through a table indexed by scancode, filled once
 * from a list of pairs, and packs the held modifiers into the top bits of an int. A scancode the
 * list does not name gives 0, just like one out of range, so 0 means no key.
 */
#include "platform/key_map.h"

#include <array>

namespace platform {

namespace {

// One entry of the list below, which relies on letters, digits 1 to 9, function keys F1 to F12 and
// keypad 1 to 9 having consecutive scancodes: SCANCODE_A + 2 is C and gives 0x2E. Zero comes after
// nine, so it has its own entry.
struct KEY_PAIR {
    int scancode;
    // Several keys with a twin elsewhere add 0x80 to its code: Return is 0x1C and keypad Enter
    // 0x9C. Right Ctrl and right Alt add 0x100 instead, as in 0x1D and 0x11D.
    int keyCode;
};

// Scancode -> engine key code (PC scan codes, see the header).
constexpr KEY_PAIR kKeyPairs[] = {
    {SCANCODE_A, 0x1E},          {SCANCODE_A + 1, 0x30},      {SCANCODE_A + 2, 0x2E},
    {SCANCODE_A + 3, 0x20},      {SCANCODE_A + 4, 0x12},      {SCANCODE_A + 5, 0x21},
    {SCANCODE_A + 6, 0x22},      {SCANCODE_A + 7, 0x23},      {SCANCODE_A + 8, 0x17},
    {SCANCODE_A + 9, 0x24},      {SCANCODE_A + 10, 0x25},     {SCANCODE_A + 11, 0x26},
    {SCANCODE_A + 12, 0x32},     {SCANCODE_A + 13, 0x31},     {SCANCODE_A + 14, 0x18},
    {SCANCODE_A + 15, 0x19},     {SCANCODE_A + 16, 0x10},     {SCANCODE_A + 17, 0x13},
    {SCANCODE_A + 18, 0x1F},     {SCANCODE_A + 19, 0x14},     {SCANCODE_A + 20, 0x16},
    {SCANCODE_A + 21, 0x2F},     {SCANCODE_A + 22, 0x11},     {SCANCODE_A + 23, 0x2D},
    {SCANCODE_A + 24, 0x15},     {SCANCODE_Z, 0x2C},
    {SCANCODE_1, 0x02},          {SCANCODE_1 + 1, 0x03},      {SCANCODE_1 + 2, 0x04},
    {SCANCODE_1 + 3, 0x05},      {SCANCODE_1 + 4, 0x06},      {SCANCODE_1 + 5, 0x07},
    {SCANCODE_1 + 6, 0x08},      {SCANCODE_1 + 7, 0x09},      {SCANCODE_1 + 8, 0x0A},
    {SCANCODE_0, 0x0B},
    {SCANCODE_RETURN, 0x1C},     {SCANCODE_ESCAPE, 0x01},     {SCANCODE_BACKSPACE, 0x0E},
    {SCANCODE_TAB, 0x0F},        {SCANCODE_SPACE, 0x39},      {SCANCODE_MINUS, 0x0C},
    {SCANCODE_EQUALS, 0x0D},     {SCANCODE_LEFTBRACKET, 0x1A}, {SCANCODE_RIGHTBRACKET, 0x1B},
    {SCANCODE_BACKSLASH, 0x2B},  {SCANCODE_NONUSHASH, 0x2B},  {SCANCODE_SEMICOLON, 0x27},
    {SCANCODE_APOSTROPHE, 0x28}, {SCANCODE_GRAVE, 0x29},      {SCANCODE_COMMA, 0x33},
    {SCANCODE_PERIOD, 0x34},     {SCANCODE_SLASH, 0x35},      {SCANCODE_CAPSLOCK, 0x3A},
    {SCANCODE_F1, 0x3B},         {SCANCODE_F1 + 1, 0x3C},     {SCANCODE_F1 + 2, 0x3D},
    {SCANCODE_F1 + 3, 0x3E},     {SCANCODE_F1 + 4, 0x3F},     {SCANCODE_F1 + 5, 0x40},
    {SCANCODE_F1 + 6, 0x41},     {SCANCODE_F1 + 7, 0x42},     {SCANCODE_F1 + 8, 0x43},
    {SCANCODE_F1 + 9, 0x44},     {SCANCODE_F1 + 10, 0x57},    {SCANCODE_F12, 0x58},
    {SCANCODE_SCROLLLOCK, 0x46}, {SCANCODE_PAUSE, 0xB7},      {SCANCODE_INSERT, 0xD2},
    {SCANCODE_HOME, 0xC7},       {SCANCODE_PAGEUP, 0xC9},     {SCANCODE_DELETE, 0xD3},
    {SCANCODE_END, 0xCF},        {SCANCODE_PAGEDOWN, 0xD1},   {SCANCODE_RIGHT, 0xCD},
    {SCANCODE_LEFT, 0xCB},       {SCANCODE_DOWN, 0xD0},       {SCANCODE_UP, 0xC8},
    {SCANCODE_NUMLOCK, 0x45},    {SCANCODE_KP_DIVIDE, 0xB5},  {SCANCODE_KP_MULTIPLY, 0x37},
    {SCANCODE_KP_MINUS, 0x4A},   {SCANCODE_KP_PLUS, 0x4E},    {SCANCODE_KP_ENTER, 0x9C},
    {SCANCODE_KP_1, 0x4F},       {SCANCODE_KP_1 + 1, 0x50},   {SCANCODE_KP_1 + 2, 0x51},
    {SCANCODE_KP_1 + 3, 0x4B},   {SCANCODE_KP_1 + 4, 0x4C},   {SCANCODE_KP_1 + 5, 0x4D},
    {SCANCODE_KP_1 + 6, 0x47},   {SCANCODE_KP_1 + 7, 0x48},   {SCANCODE_KP_9, 0x49},
    {SCANCODE_KP_0, 0x52},       {SCANCODE_KP_PERIOD, 0x53},  {SCANCODE_NONUSBACKSLASH, 0x56},
    {SCANCODE_KP_EQUALS, 0x8C},  {SCANCODE_F13, 0x64},        {SCANCODE_F14, 0x65},
    {SCANCODE_F15, 0x66},        {SCANCODE_STOP, 0x95},       {SCANCODE_KP_COMMA, 0xB3},
    {SCANCODE_INTERNATIONAL1, 0x93}, {SCANCODE_INTERNATIONAL2, 0x70}, {SCANCODE_INTERNATIONAL3, 0x7C},
    {SCANCODE_LANG2, 0x94},
    // The modifier keys as raw scan codes; the console makes LCTRL ... RSHIFT of them.
    {SCANCODE_LCTRL, 0x1D},      {SCANCODE_LSHIFT, 0x2A},     {SCANCODE_LALT, 0x38},
    {SCANCODE_RCTRL, 0x11D},     {SCANCODE_RSHIFT, 0x36},     {SCANCODE_RALT, 0x138},
};

std::array<int, SCANCODE_COUNT> BuildTable() {
    std::array<int, SCANCODE_COUNT> table{};
    for (const KEY_PAIR& pair : kKeyPairs) {
        // The index is not checked, so each listed scancode has to lie below SCANCODE_COUNT. If
        // one were listed twice the later entry would win. Two scancodes may share a code, as
        // BACKSLASH and NONUSHASH share 0x2B, so the table cannot be reversed.
        table[static_cast<std::size_t>(pair.scancode)] = pair.keyCode;
    }
    return table;
}

}  // namespace

int KeyCodeFromScancode(int scancode) {
    // Built on the first call and only read afterwards.
    static const std::array<int, SCANCODE_COUNT> table = BuildTable();
    if (scancode < 0 || scancode >= SCANCODE_COUNT) {
        return 0;
    }
    return table[static_cast<std::size_t>(scancode)];
}

int KeyModifierBits(int ctrlHeld, int shiftHeld, int altHeld) {
    // Unsigned because the Alt bit is the sign bit of a 32-bit int. Ctrl and Shift give
    // 0x60000000, while any result with Alt is negative, so test the bits and not the sign.
    unsigned bits = 0;
    if (shiftHeld)
        bits |= 0x20000000u;
    if (ctrlHeld)
        bits |= 0x40000000u;
    if (altHeld)
        bits |= 0x80000000u;
    return static_cast<int>(bits);
}

}  // namespace platform
