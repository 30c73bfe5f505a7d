#pragma once

// The in-flight chat entry: what happens with a line the player typed into
// the flight screen's chat input. A two-character prefix ("a:", "f;", ...)
// chooses the channel, "##word ..." runs an administrator command, anything
// else goes to the server as chat on the chosen or the current channel.
// Beside it: the current chat channel and the player's chat flags.

#include <cstdint>

struct PILOT_FILE;

namespace MISSION_LOOP {

class ADMIN_COMMANDS;

class CHAT_ENTRY {
public:
    static constexpr int kEnter = 13;
    static constexpr int kLineLimit = 255;
    // Prompts of the chat line by channel (any other channel: text 14).
    static constexpr int kPromptTexts[4] = {14, 13, 12, 227};

    explicit CHAT_ENTRY(ADMIN_COMMANDS& commands) : commands_(commands) {}

    // The pilot record that keeps the channel and the flags (null: none).
    void SetPilot(PILOT_FILE* pilot) { pilot_ = pilot; }

    void SetChatChannel(int channel);
    int ChatChannel() const { return channel_; }
    // Clears the given bits when any of them is set, else sets them; sends
    // the flags when connected and stores them in the pilot record.
    void TogglePlayerFlags(std::int32_t bits);
    std::int32_t PlayerFlags() const { return flags_; }
    void SetPlayerFlags(std::int32_t flags) { flags_ = flags; }

    // Opens the chat input line with the prompt of the current channel.
    void OpenChatLine();
    // The chat line's callback: only Enter with a non-empty text acts.
    void OnChatLine(const char* text, int key);

    // The entry the chat line's callback reaches (set by the shell).
    static void SetCurrent(CHAT_ENTRY* entry);
    static CHAT_ENTRY* Current();

private:
    // Channel of a recognised prefix (-1 none).
    int PrefixChannel(const char* text, int administratorLevel) const;
    bool RunCommand(const char* line, const char* command);

    ADMIN_COMMANDS& commands_;
    PILOT_FILE* pilot_ = nullptr;
    int channel_ = 0;
    std::int32_t flags_ = 7;
};

}  // namespace MISSION_LOOP
