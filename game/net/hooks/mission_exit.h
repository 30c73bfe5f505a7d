#pragma once

// What the game client asks of the mission when the connection goes: leave
// with the server's reason text, or with a text of the game's string table.
// The shell installs it.

struct MISSION_EXIT {
    static constexpr const char* kInterfaceName = "MISSION_EXIT";
    static constexpr int kInterfaceVersion = 1;
    virtual ~MISSION_EXIT();

    // text: shown as it is (never as a format); null: string textNumber.
    virtual void RequestMissionExit(const char* text, int textNumber) = 0;
};
