#pragma once

// The system's key codes. One int names every key, mouse button, joystick
// button, hat direction and analogue axis the console can bind:
//
//   bits 0-8   the key (0-511); keys 0x01-0xD3 are the PC keyboard scan codes
//              (set 1, extended keys folded into 0x80-0xFF as DirectInput does)
//   bit 29     SHIFT held
//   bit 30     CTRL held
//   bit 31     ALT held (so codes with ALT are negative)
//
// The engine adds keys of its own: 0xDA-0xDF the left and right CTRL, ALT and
// SHIFT keys, 0xE0-0xE2 the mouse buttons, 0xE6-0xEF joystick buttons 0-9,
// 0xF0-0xF7 the hat directions (0xF0 + angle / 45), 0xF8-0xFB the joystick axes
// and 0xFC-0xFE the mouse axes. Key 0 is no key at all.

namespace CONSOLE {

// ---- modifier bits and masks ----
constexpr int KEYMOD_SHIFT = 0x20000000;
constexpr int KEYMOD_CTRL = 0x40000000;
constexpr int KEYMOD_ALT = static_cast<int>(0x80000000u);
constexpr int KEYMOD_ALL = KEYMOD_SHIFT | KEYMOD_CTRL | KEYMOD_ALT;
// The key part of a code.
constexpr int KEY_MASK = 0x1FF;
// The extended-key flag of keyboard messages (scan code + 0x100).
constexpr int KEY_EXTENDED = 0x100;

// The key part of a code and the modifier part.
constexpr int KeyOf(int code) {
    return code & KEY_MASK;
}
constexpr int ModifiersOf(int code) {
    return code & KEYMOD_ALL;
}

// ---- keyboard ----
enum KEY_CODE : int {
    KEY_NONE = 0x00,
    KEY_ESCAPE = 0x01,
    KEY_1 = 0x02,
    KEY_2 = 0x03,
    KEY_3 = 0x04,
    KEY_4 = 0x05,
    KEY_5 = 0x06,
    KEY_6 = 0x07,
    KEY_7 = 0x08,
    KEY_8 = 0x09,
    KEY_9 = 0x0A,
    KEY_0 = 0x0B,
    KEY_MINUS = 0x0C,
    KEY_EQUALS = 0x0D,
    KEY_BACKSPACE = 0x0E,
    KEY_TAB = 0x0F,
    KEY_Q = 0x10,
    KEY_W = 0x11,
    KEY_E = 0x12,
    KEY_R = 0x13,
    KEY_T = 0x14,
    KEY_Y = 0x15,
    KEY_U = 0x16,
    KEY_I = 0x17,
    KEY_O = 0x18,
    KEY_P = 0x19,
    KEY_LBRACKET = 0x1A,
    KEY_RBRACKET = 0x1B,
    KEY_ENTER = 0x1C,
    KEY_LCONTROL_RAW = 0x1D,  // raw CTRL scan code; dispatch turns it into KEY_LCTRL
    KEY_A = 0x1E,
    KEY_S = 0x1F,
    KEY_D = 0x20,
    KEY_F = 0x21,
    KEY_G = 0x22,
    KEY_H = 0x23,
    KEY_J = 0x24,
    KEY_K = 0x25,
    KEY_L = 0x26,
    KEY_SEMICOLON = 0x27,
    KEY_APOSTROPHE = 0x28,
    KEY_GRAVE = 0x29,  // named "TILDE"; the console key
    KEY_LSHIFT_RAW = 0x2A,
    KEY_BACKSLASH = 0x2B,
    KEY_Z = 0x2C,
    KEY_X = 0x2D,
    KEY_C = 0x2E,
    KEY_V = 0x2F,
    KEY_B = 0x30,
    KEY_N = 0x31,
    KEY_M = 0x32,
    KEY_COMMA = 0x33,
    KEY_PERIOD = 0x34,
    KEY_SLASH = 0x35,
    KEY_RSHIFT_RAW = 0x36,
    KEY_MULTIPLY = 0x37,  // "NUM*"
    KEY_LALT_RAW = 0x38,
    KEY_SPACE = 0x39,
    KEY_CAPSLOCK = 0x3A,
    KEY_F1 = 0x3B,
    KEY_F2 = 0x3C,
    KEY_F3 = 0x3D,
    KEY_F4 = 0x3E,
    KEY_F5 = 0x3F,
    KEY_F6 = 0x40,
    KEY_F7 = 0x41,
    KEY_F8 = 0x42,
    KEY_F9 = 0x43,
    KEY_F10 = 0x44,
    KEY_NUMLOCK = 0x45,
    KEY_SCROLLLOCK = 0x46,
    KEY_NUMPAD7 = 0x47,
    KEY_NUMPAD8 = 0x48,
    KEY_NUMPAD9 = 0x49,
    KEY_SUBTRACT = 0x4A,  // "NUM-"
    KEY_NUMPAD4 = 0x4B,
    KEY_NUMPAD5 = 0x4C,
    KEY_NUMPAD6 = 0x4D,
    KEY_ADD = 0x4E,  // "NUM+"
    KEY_NUMPAD1 = 0x4F,
    KEY_NUMPAD2 = 0x50,
    KEY_NUMPAD3 = 0x51,
    KEY_NUMPAD0 = 0x52,
    KEY_DECIMAL = 0x53,  // "NUM."
    KEY_F11 = 0x57,
    KEY_F12 = 0x58,
    KEY_F13 = 0x64,
    KEY_F14 = 0x65,
    KEY_F15 = 0x66,
    KEY_KANA = 0x70,
    KEY_YEN = 0x7C,
    KEY_NUMPADEQUALS = 0x8C,
    KEY_AT = 0x91,
    KEY_UNDERLINE = 0x93,
    KEY_KANJI = 0x94,
    KEY_STOP = 0x95,
    KEY_NUMPADENTER = 0x9C,
    KEY_RCONTROL_RAW = 0x9D,
    KEY_NUMPADCOMMA = 0xB3,
    KEY_DIVIDE = 0xB5,  // "NUM/"
    KEY_PAUSE = 0xB7,
    KEY_RALT_RAW = 0xB8,
    KEY_HOME = 0xC7,
    KEY_UP = 0xC8,
    KEY_PGUP = 0xC9,
    KEY_LEFT = 0xCB,
    KEY_RIGHT = 0xCD,
    KEY_END = 0xCF,
    KEY_DOWN = 0xD0,
    KEY_PGDN = 0xD1,
    KEY_INSERT = 0xD2,
    KEY_DELETE = 0xD3,

    // ---- the engine's own keys ----
    KEY_LCTRL = 0xDA,
    KEY_LALT = 0xDB,
    KEY_LSHIFT = 0xDC,
    KEY_RCTRL = 0xDD,
    KEY_RALT = 0xDE,
    KEY_RSHIFT = 0xDF,
    KEY_MOUSE_LEFT = 0xE0,
    KEY_MOUSE_RIGHT = 0xE1,
    KEY_MOUSE_CENTER = 0xE2,
    KEY_JOY_BUTTON0 = 0xE6,  // + button number, 0-9
    KEY_JOY_BUTTON9 = 0xEF,
    KEY_JOY_POV0 = 0xF0,  // + direction (angle / 45), 0-7
    KEY_JOY_POV315 = 0xF7,
    KEY_JOY_STICKX = 0xF8,
    KEY_JOY_STICKY = 0xF9,
    KEY_JOY_THROTTLE = 0xFA,
    KEY_JOY_RUDDER = 0xFB,
    KEY_MOUSE_MOVEX = 0xFC,
    KEY_MOUSE_MOVEY = 0xFD,
    KEY_MOUSE_MOVEZ = 0xFE,

    // Keys above this take no SHIFT, CTRL or ALT.
    KEY_LAST_MODIFIABLE = 0xDF,

    // Right CTRL and right ALT as keyboard messages give them (scan code with
    // the extended flag).
    KEY_RCONTROL_MESSAGE = KEY_LCONTROL_RAW | KEY_EXTENDED,  // 285
    KEY_RALT_MESSAGE = KEY_LALT_RAW | KEY_EXTENDED,          // 312

    // Pad codes of the pad emulation (xbox_emulation).
    KEY_PAD_POV0 = 288,  // + direction, 0-7
    KEY_PAD_THUMBL = 298,
    KEY_PAD_THUMBR = 299,
    KEY_PAD_A = 300,
    KEY_PAD_B = 301,
    KEY_PAD_X = 302,
    KEY_PAD_Y = 303,
    KEY_PAD_BLACK = 304,
    KEY_PAD_WHITE = 305,
    KEY_PAD_TRIGGER_LEFT = 306,
    KEY_PAD_TRIGGER_RIGHT = 307,
    KEY_PAD_STICK_LX = 308,
    KEY_PAD_STICK_LY = 309,
    KEY_PAD_STICK_RX = 310,
    KEY_PAD_STICK_RY = 311,
};

// Edit codes of the key-to-character tables above the 8-bit characters.
enum EDIT_CODE : int {
    EDIT_BACKSPACE = 8,
    EDIT_TAB = 9,
    EDIT_ENTER = 13,
    EDIT_ESCAPE = 27,
    EDIT_LEFT = 0x101,
    EDIT_RIGHT = 0x102,
    EDIT_UP = 0x103,
    EDIT_DOWN = 0x104,
    EDIT_END = 0x105,
    EDIT_PGDN = 0x106,
    EDIT_PGUP = 0x107,
    EDIT_HOME = 0x108,
    EDIT_DELETE = 0x109,
    EDIT_INSERT = 0x10A,
    EDIT_F1 = 0x10B,  // F1-F10: 0x10B-0x114
    EDIT_F11 = 0x115,
    EDIT_F12 = 0x116,
    EDIT_F13 = 0x117,  // F13-F15: 0x117-0x119
    EDIT_SHIFT_TAB = 0x11A,
};

}  // namespace CONSOLE
