#pragma once

// The frame object: the one object whose step runs the game inside every
// frame. It is made by name through the class factory (group "TIPA_SCRIPT",
// class "VEX"), which then links the game's configuration; its
// ParseCommandLine reads the game's options, mounts the game archives and
// sets the first step (and the always-run flag, so frames also run while the
// window is inactive or minimised); its Step runs the step machine
// (game_steps.h). Deleting it runs the game's shut-down.

class TIPA_SCRIPT {
public:
    TIPA_SCRIPT() = default;
    TIPA_SCRIPT(const TIPA_SCRIPT&) = delete;
    TIPA_SCRIPT& operator=(const TIPA_SCRIPT&) = delete;
    virtual ~TIPA_SCRIPT() = default;

    virtual void ParseCommandLine() = 0;
    virtual void Step() = 0;
};

#include "core/text/strings.h"

// "VEX": the class name of the frame object.
const CORE::STRING& GetGameModuleName();

// Makes the frame object by its name (CORE::CreateObject).
TIPA_SCRIPT* CreateFrameObject();
