#pragma once

// The main window's messages, with the numbers the engine's message parsers
// know them by.

#include <cstdint>

#include "console/window/application_window.h"

namespace WINDOW_MESSAGES {
constexpr unsigned WM_CREATE = 0x0001;
constexpr unsigned WM_DESTROY = 0x0002;
constexpr unsigned WM_MOVE = 0x0003;
constexpr unsigned WM_SIZE = 0x0005;
constexpr unsigned WM_CLOSE = 0x0010;
constexpr unsigned WM_QUIT = 0x0012;
constexpr unsigned WM_ERASEBKGND = 0x0014;
constexpr unsigned WM_ACTIVATEAPP = 0x001C;
constexpr unsigned WM_SETCURSOR = 0x0020;
constexpr unsigned WM_DISPLAYCHANGE = 0x007E;
constexpr unsigned WM_KEYDOWN = 0x0100;
constexpr unsigned WM_KEYUP = 0x0101;
constexpr unsigned WM_NCMOUSEMOVE = 0x00A0;
constexpr unsigned WM_SYSCOMMAND = 0x0112;
constexpr unsigned WM_MOUSEMOVE = 0x0200;
constexpr unsigned WM_POWERBROADCAST = 0x0218;

// wParam of WM_ACTIVATE.
constexpr std::uintptr_t WA_INACTIVE = 0;
constexpr std::uintptr_t WA_ACTIVE = 1;
constexpr std::uintptr_t WA_CLICKACTIVE = 2;
// wParam of WM_SIZE.
constexpr std::uintptr_t SIZE_RESTORED = 0;
constexpr std::uintptr_t SIZE_MINIMIZED = 1;
// wParam of WM_SYSCOMMAND that starts the screen saver.
constexpr std::uintptr_t SC_SCREENSAVE = 0xF140;
// Hit-test code of the client area (low word of WM_SETCURSOR's lParam).
constexpr std::intptr_t HTCLIENT = 1;
// wParam of WM_POWERBROADCAST.
constexpr std::uintptr_t PBT_APMSUSPEND = 0x0004;
constexpr std::uintptr_t PBT_APMRESUMESUSPEND = 0x0007;
}  // namespace WINDOW_MESSAGES

// lParam of WM_MOVE and WM_SIZE: x or width in the low word, y or height in the high.
inline std::intptr_t MakePointParam(int low, int high) {
    return static_cast<std::intptr_t>((static_cast<std::uint32_t>(high & 0xFFFF) << 16) |
                                      static_cast<std::uint32_t>(low & 0xFFFF));
}
