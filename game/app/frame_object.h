#pragma once

// The frame object: the one object whose step runs the game inside every
// frame. It is made by name through the class factory (group "TIPA_SCRIPT",
// class "VEX"); the game's start-up machine will fill its step, which does
// nothing yet. ParseCommandLine sets the always-run flag, so frames also run
// while the window is inactive or minimised.

class TIPA_SCRIPT {
public:
    TIPA_SCRIPT() = default;
    TIPA_SCRIPT(const TIPA_SCRIPT&) = delete;
    TIPA_SCRIPT& operator=(const TIPA_SCRIPT&) = delete;
    virtual ~TIPA_SCRIPT() = default;

    virtual void ParseCommandLine() = 0;
    virtual void Step() = 0;
};

// Makes the frame object by its name (CORE::CreateObject).
TIPA_SCRIPT* CreateFrameObject();
