#pragma once

// The program's key layouts between games (KEY_LAYOUTS): loading them runs
// the keyboard-layout store's start-up over the writable folder. The input
// devices of the platform's SDL layer stay acquired while the program runs,
// so re-acquiring has nothing to do; the device report has no form of its
// own yet.

#include "controls/key_layouts.h"

namespace GAME {

class PROGRAM_KEY_LAYOUTS : public KEY_LAYOUTS {
public:
    void LoadKeyLayouts() override;
    void ReacquireInputDevice() override {}
    void WriteInputDeviceReport() override {}
};

}  // namespace GAME
