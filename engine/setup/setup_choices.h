#pragma once

// The devices chosen for the engine's subsystems, held between the set-up
// events and stored by name in the settings streams. The subscribers of the
// set-up events fill them; the setup pages show and change them.

#include "core/containers/array.h"
#include "core/text/strings.h"
#include "setup/render_settings.h"

namespace SUBSYSTEMS_SETUP {

struct CHOICES {
    // "Video"
    CORE::STRING renderName;
    int modeIndex = -1;  // -1: window mode
    RENDER::SETTINGS renderSettings;
    // "Audio"
    CORE::STRING soundDevice;
    // "Input devices" (the force-feedback flag is the input devices' own)
    CORE::STRING mouse;
    CORE::STRING joystick;
    CORE::STRING rudder;
    CORE::STRING throttle;
    // "Core"
    CORE::STRING libraryName;
    CORE::ARRAY<CORE::STRING> libraryNames;
    int debuggerFlag = 0;
};

CHOICES& GetChoices();

}  // namespace SUBSYSTEMS_SETUP
