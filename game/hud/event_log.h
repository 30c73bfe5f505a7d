#pragma once

// The game's event log (the chat and event log page of the screens, still to
// come): one line at a time. The shell installs it at start.

struct GAME_EVENT_LOG {
    static constexpr const char* kInterfaceName = "GAME_EVENT_LOG";
    static constexpr int kInterfaceVersion = 1;
    virtual ~GAME_EVENT_LOG();

    virtual void AddLine(const char* line) = 0;
};
