#pragma once

// What the game client asks of the mission when the connection goes or the
// server ends it: leave with the server's reason text, or with a text of the
// game's string table filled with a value (a ban's length, a camp's title).
// The shell installs it.

#include <string>

struct MISSION_EXIT {
    static constexpr const char* kInterfaceName = "MISSION_EXIT";
    static constexpr int kInterfaceVersion = 2;
    virtual ~MISSION_EXIT();

    // text: shown as it is (never as a format); null: string textNumber
    // filled with the argument ("" for none).
    virtual void RequestMissionExit(const char* text, int textNumber, const std::string& argument) = 0;
};
