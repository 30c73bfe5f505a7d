#pragma once

// The game's one-byte key codes and its typed characters, made from the
// window system's keys and text. A key is first named by its PC scan code and
// extended bit (derived from the engine's key map, key_map.h); keys without
// the extended bit keep their scan code (1-127), extended keys take the codes
// 191-207 of the table below and every other extended key has none. The codes
// are stored in keyboard-layout files, so the table is fixed data.

#include <string>

namespace platform {

struct SCAN_KEY {
    int scan = 0;  // 0: no key
    bool extended = false;
};

// The scan code and extended bit the window system's key sends.
SCAN_KEY ScanKeyFromScancode(int scancode, bool ctrlHeld);

// The game's key code of a scan code: 1-127 without the extended bit,
// 191-207 for the extended keys it knows, 0 for every other key.
int GameKeyFromScan(int scan, bool extended);

// Both steps; Ctrl with Pause is Break.
int GameKeyFromScancode(int scancode, bool ctrlHeld = false);

// The text (UTF-8) in the current ANSI code page; characters without a
// mapping become '?'. Control characters are dropped.
std::string TextToCodePage(const char* utf8);

}  // namespace platform
