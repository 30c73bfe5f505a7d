#pragma once

// The key chord of the open-menu command as the menu frames watch it: up to
// four key codes (the packed chord's bytes from the lowest, to the first
// zero) and which of them are held. The chord is complete when every key of
// it is down at once.

#include <cstdint>

namespace UI {

struct MENU_CHORD {
    std::uint32_t keys[4] = {0, 0, 0, 0};
    std::uint32_t down[4] = {0, 0, 0, 0};

    void Load(std::uint32_t packed);
    bool Empty() const { return keys[0] == 0; }
    // A key pressed (counted only while the page is on top); true when it
    // completed the chord.
    bool Press(int code, bool pageOnTop);
    // The first position of the key released.
    void Release(int code);
};

}  // namespace UI
