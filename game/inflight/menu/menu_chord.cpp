/*
 * Unpacks a packed key chord into slots, marks slots as keys go down and up, and reports the press
 * that leaves all used slots held.
 */
#include "inflight/menu/menu_chord.h"

namespace UI {

void MENU_CHORD::Load(std::uint32_t packed) {
    *this = MENU_CHORD();
    for (int i = 0; i < 4; ++i) {
        const std::uint32_t key = (packed >> (8 * i)) & 0xFFu;
        // A zero byte ends the chord: 0x00001D38 gives keys 0x38 and 0x1D and leaves two slots
        // empty.
        if (key == 0)
            break;
        keys[i] = key;
    }
}

bool MENU_CHORD::Press(int code, bool pageOnTop) {
    if (Empty())
        return false;
    bool matched = false;
    for (int i = 0; i < 4; ++i) {
        if (keys[i] != 0 && keys[i] == static_cast<std::uint32_t>(code) && pageOnTop) {
            down[i] = 1;
            matched = true;
        }
    }
    // A key outside the chord must not report completion, even while the chord is fully held.
    if (!matched)
        return false;
    for (int i = 0; i < 4; ++i)
        if (keys[i] != 0 && down[i] == 0)
            return false;
    return true;
}

void MENU_CHORD::Release(int code) {
    if (Empty())
        return;
    for (int i = 0; i < 4; ++i) {
        if (keys[i] == static_cast<std::uint32_t>(code)) {
            down[i] = 0;
            return;
        }
    }
}

}  // namespace UI
