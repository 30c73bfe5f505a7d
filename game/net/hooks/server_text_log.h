#pragma once

// Where the game client puts the server's own texts: the chat and the
// game's event log, as text (never as a format). The shell installs it.

struct SERVER_TEXT_LOG {
    static constexpr const char* kInterfaceName = "SERVER_TEXT_LOG";
    static constexpr int kInterfaceVersion = 1;
    virtual ~SERVER_TEXT_LOG();

    virtual void AddServerText(const char* text, int colour) = 0;
};
