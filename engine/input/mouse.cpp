// The mouse role: the pointing devices found, the selected one and its read.

#include <algorithm>

#include "input/peripheral_events.h"
#include "input/peripherals_state.h"
#include "platform/devices/input_devices.h"

namespace PERIPHERALS {

using namespace detail;

namespace {

constexpr int kMaximumMice = 5;

void ClearMouseValues() {
    g_MouseX = g_MouseY = g_MouseWheel = 0;
    g_MouseButtons = 0;
}

}  // namespace

namespace detail {

void EnumerateMice() {
    MOUSE_CONTEXT& mouse = Mouse();
    mouse.names.clear();
    for (const std::string& name : platform::EnumeratePointers()) {
        // Names are kept in platform order without gaps, because SelectMouseByIndex passes a
        // position in this list on to OpenPointer.
        if (static_cast<int>(mouse.names.size()) == kMaximumMice)
            break;
        mouse.names.emplace_back(name.c_str());
    }
}

void ReleaseMouse() {
    MOUSE_CONTEXT& mouse = Mouse();
    if (mouse.open)
        platform::ClosePointer();
    mouse.open = false;
    mouse.current = -1;
}

void ReadMouse() {
    MOUSE_CONTEXT& mouse = Mouse();
    if (mouse.current < 0)
        return;
    platform::POINTER_READING reading;
    const int result = platform::ReadPointer(reading);
    // Only the motion is cleared; g_MouseButtons keeps its value, so a held button stays held
    // across a failed read.
    if (result != platform::kPointerOk) {
        // Motion is relative: without a read there was none to report.
        g_MouseX = g_MouseY = g_MouseWheel = 0;
    }
    if (result == platform::kPointerNotAcquired) {
        // Nothing is read again in this call; the next ReadMouse tries with the pointer acquired.
        platform::AcquirePointer();
    } else if (result == platform::kPointerInputLost) {
        // Selecting the same index closes and reopens the pointer. If opening fails, current stays
        // -1 and later reads return at once.
        SelectMouseByIndex(mouse.current, 0);
    } else if (result == platform::kPointerOk) {
        g_MouseX = static_cast<float>(reading.dx);
        g_MouseY = static_cast<float>(reading.dy);
        if (mouse.axes > 2)
            g_MouseWheel = static_cast<float>(reading.wheel);
        int buttons = 0;
        // The button word has 32 bits, and a shift by 32 or more would be undefined.
        for (int i = 0; i < std::min(mouse.buttons, 32); ++i) {
            if (reading.buttons & (1u << i))
                buttons |= 1 << i;
        }
        g_MouseButtons = buttons;
    }
}

}  // namespace detail

int SelectMouseByIndex(int number, int exclusive) {
    MOUSE_CONTEXT& mouse = Mouse();
    // Checked before the release, so a refused call leaves the present mouse selected. A negative
    // number passes and means no mouse.
    if (!mouse.window || number >= static_cast<int>(mouse.names.size()) || !Joystick().serviceOpen)
        return 0;
    ReleaseMouse();
    if (number < 0) {
        ClearMouseValues();
        return 1;
    }
    platform::POINTER_CAPS caps;
    if (!platform::OpenPointer(number, exclusive != 0, caps))
        return 0;
    mouse.open = true;
    mouse.exclusive = exclusive;
    mouse.current = number;
    mouse.axes = caps.axes;
    mouse.buttons = caps.buttons;
    return 1;
}

int SelectMouse(const char* name, int exclusive) {
    const CORE::ARRAY<CORE::STRING>& names = Lists().mouseNames;
    // The last list entry stands for no mouse. It is compared first, so it deselects even if a
    // device carries the same name.
    if (!names.IsEmpty() && names.Last() == name)
        return SelectMouseByIndex(-1, exclusive);
    for (int i = 0; i < static_cast<int>(Mouse().names.size()); ++i) {
        if (Mouse().names[i] == name)
            return SelectMouseByIndex(i, exclusive);
    }
    return 0;
}

int GetMouseIndex() {
    return Mouse().current;
}

}  // namespace PERIPHERALS
