#pragma once

// Test support: the key layouts and input devices as cells a test fills; an
// empty cell does nothing.

#include <functional>

#include "controls/key_layouts.h"

namespace GAME_TESTING {

struct FAKE_KEY_LAYOUTS : KEY_LAYOUTS {
    std::function<void()> loadKeyLayouts;
    std::function<void()> reacquireInputDevice;
    std::function<void()> writeInputDeviceReport;

    void Clear() { *this = FAKE_KEY_LAYOUTS(); }

    void LoadKeyLayouts() override { Call(loadKeyLayouts); }
    void ReacquireInputDevice() override { Call(reacquireInputDevice); }
    void WriteInputDeviceReport() override { Call(writeInputDeviceReport); }

private:
    static void Call(const std::function<void()>& cell) {
        if (cell)
            cell();
    }
};

}  // namespace GAME_TESTING
