#pragma once

// The flight key commands and the keys of the in-flight screen modes: the
// command tables, their command definitions and the default layouts, written
// with the game's key-code names.

#include <cstdint>

#include "controls/key_def.h"
#include "screen2d/keys/keyboard.h"

namespace GAME {

// Key codes by name (scan codes; the extended keys by their game codes).
namespace KEYS {
constexpr std::uint8_t ESC = 1;
constexpr std::uint8_t K1 = 2, K2 = 3, K3 = 4, K4 = 5, K5 = 6, K6 = 7, K7 = 8, K8 = 9, K9 = 10, K0 = 11;
constexpr std::uint8_t MINUS = 12, EQUALS = 13, BACKSPACE = 14, TAB = 15;
constexpr std::uint8_t Q = 16, W = 17, E = 18, R = 19, T = 20, Y = 21, U = 22, I = 23, O = 24, P = 25;
constexpr std::uint8_t ENTER = 28, CTRL = 29;
constexpr std::uint8_t A = 30, S = 31, D = 32, F = 33, G = 34, H = 35, J = 36, K = 37, L = 38;
constexpr std::uint8_t SHIFT = 42;
constexpr std::uint8_t Z = 44, X = 45, C = 46, V = 47, B = 48, N = 49, M = 50;
constexpr std::uint8_t COMMA = 51, PERIOD = 52, SLASH = 53, ALT = 56, SPACE = 57;
constexpr std::uint8_t F1 = 59, F2 = 60, F3 = 61, F4 = 62, F5 = 63, F6 = 64, F7 = 65, F8 = 66, F9 = 67,
                       F10 = 68;
constexpr std::uint8_t PAD7 = 71, PAD8 = 72, PAD9 = 73, PAD_MINUS = 74, PAD4 = 75, PAD5 = 76, PAD6 = 77;
constexpr std::uint8_t PAD_PLUS = 78, PAD1 = 79, PAD2 = 80, PAD3 = 81;
constexpr std::uint8_t F11 = 87, F12 = 88;
constexpr std::uint8_t HOME = 191, UP = 192, PAGE_UP = 193, LEFT = 194, RIGHT = 195, END = 196, DOWN = 197;
constexpr std::uint8_t PAGE_DOWN = 198, INSERT = 199, DELETE_KEY = 200;
constexpr std::uint8_t JOY0 = 210, JOY1 = 211, JOY2 = 212, JOY3 = 213, JOY4 = 214, JOY5 = 215, JOY6 = 216,
                       JOY7 = 217;
constexpr std::uint8_t HAT_UP = 242, HAT_RIGHT = 243, HAT_LEFT = 244, HAT_DOWN = 245;
constexpr std::uint8_t HAT_UP_RIGHT = 246, HAT_UP_LEFT = 247, HAT_DOWN_RIGHT = 248, HAT_DOWN_LEFT = 249;
constexpr std::uint8_t MOUSE_LEFT = 250, MOUSE_RIGHT = 251;
constexpr std::uint8_t WHEEL_FORWARD = 253, WHEEL_BACK = 254;
}  // namespace KEYS

// The in-flight screen modes with keys of their own.
constexpr int kMapScreenMode = 2;
constexpr int kKeyPageScreenMode = 4;
constexpr int kListScreenMode = 5;
constexpr int kListPageScreenMode = 9;

// The flight table: KEY_DEFs (ended by an id of -1), the command definitions
// (ended likewise) and the default layout (ended by a negative command id).
KEY_DEF* FlightKeyDefs();
const KEY_COMMAND* FlightCommands();
const KEYBOARD_LAYOUT::KEY_RECORD* FlightDefaultLayout();
// The command definition of a flight command id, null when there is none.
const KEY_COMMAND* FindFlightCommand(int id);

// The keys of one screen mode: the mode's own commands and layout.
struct MODE_KEY_TABLE {
    int screenMode = 0;
    KEY_DEF* defs = nullptr;  // named entries (the map mode's), else null
    const KEY_COMMAND* commands = nullptr;
    const KEYBOARD_LAYOUT::KEY_RECORD* layout = nullptr;
};
const MODE_KEY_TABLE& MapModeKeys();
const MODE_KEY_TABLE& KeyPageModeKeys();
const MODE_KEY_TABLE& ListModeKeys();
const MODE_KEY_TABLE& ListPageModeKeys();
// The table of a screen mode, null for a mode without keys of its own.
const MODE_KEY_TABLE* ModeKeysOf(int screenMode);

// The left and right mouse buttons' state in flight (1 while held).
std::int32_t& FlightMouseButtonDown(int button);

}  // namespace GAME
