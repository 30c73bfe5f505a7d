#pragma once

// The in-flight chat entry: what happens with a line the player typed into
// the flight screen's chat input. A two-character prefix ("a:", "f;", ...)
// chooses the channel, "##word ..." runs an administrator command, anything
// else goes to the server as chat on the chosen or the current channel.
// Beside it: the current chat channel and the player's chat flags, private
// messages to a player chosen from the pick list, the ignore list and the
// general pick list other screens' commands choose a text from.

#include <cstdint>

struct CHAT_PICK;
struct PILOT_FILE;

namespace GAME {
class TEXT_LINES_FILE;
}

namespace MISSION_LOOP {

class ADMIN_COMMANDS;

class CHAT_ENTRY {
public:
    static constexpr int kEnter = 13;
    static constexpr int kLineLimit = 255;
    // Prompts of the chat line by channel (any other channel: text 14).
    static constexpr int kPromptTexts[4] = {14, 13, 12, 227};

    static constexpr int kPrivatePrompt = 228;
    static constexpr int kOwnLineFormat = 15;
    static constexpr int kIgnoredText = 10;
    static constexpr int kUnignoredText = 11;
    // Prompts of the ignore commands' name inputs.
    static constexpr int kIgnorePrompt = 556;
    static constexpr int kUnignorePrompt = 557;
    static constexpr int kQuickMessageList = 0;
    static constexpr int kPlayerList = 1;
    static constexpr int kChoiceList = 3;
    static constexpr int kChoiceLimit = 1024;

    explicit CHAT_ENTRY(ADMIN_COMMANDS& commands) : commands_(commands) {}

    // The pilot record that keeps the channel and the flags (null: none).
    void SetPilot(PILOT_FILE* pilot) { pilot_ = pilot; }

    void SetChatChannel(int channel);
    int ChatChannel() const { return channel_; }
    // Clears the given bits when any of them is set, else sets them; sends
    // the flags when connected with a player's plane and stores them in the
    // pilot record.
    void TogglePlayerFlags(std::int32_t bits);
    std::int32_t PlayerFlags() const { return flags_; }
    void SetPlayerFlags(std::int32_t flags) { flags_ = flags; }
    // The camp of the player's plane (-1: none); a flight's start sends it
    // with the flags.
    void SetPlaneCamp(int camp);
    int PlaneCamp() const { return planeCamp_; }

    // Opens the chat input line with the prompt of the current channel.
    void OpenChatLine();
    // The chat line's callback: only Enter with a non-empty text acts.
    void OnChatLine(const char* text, int key);

    // Whether the player's ghost flag is set, which keeps the pick lists
    // closed (null: never).
    using GHOST_SOURCE = bool (*)();
    void SetGhostSource(GHOST_SOURCE ghost) { ghost_ = ghost; }
    // Where the ignore list is (it answers null while there is none).
    using IGNORE_LIST = GAME::TEXT_LINES_FILE* (*)();
    void SetIgnoreList(IGNORE_LIST list) { ignoreList_ = list; }

    // Opens the quick-message pick list (kind 1) or the player list for a
    // private message (kind 2).
    void OpenChatInput(int kind);
    // The pick lists' callback: list 1 chose a player, any other a text.
    void OnChatInput(const char* text, int list, std::int32_t id);
    void OnPrivateMessageLine(const char* text, int key);
    std::int32_t PrivateTarget() const { return privateTarget_; }
    // The ignore commands: a name input whose name goes onto the ignore
    // list (add) or off it; taking off, the listed names are offered in the
    // pick list first. Nothing opens without an ignore list.
    void OpenIgnoreInput(bool add);
    // The name inputs of the ignore commands.
    void OnIgnoreName(const char* text, int key);
    void OnUnignoreName(const char* text, int key);

    // A pick list of texts for other screens' commands; the chosen text
    // reaches the callback with the Enter key. False when nothing opened.
    using LIST_CALLBACK = void (*)(const char* text, int key);
    bool OpenListChoice(LIST_CALLBACK callback, const char* const* entries, int count, int colour);
    void OnListChoice(const char* text);

    // The entry the chat line's callback reaches (set by the shell).
    static void SetCurrent(CHAT_ENTRY* entry);
    static CHAT_ENTRY* Current();

private:
    // Channel of a recognised prefix (-1 none).
    int PrefixChannel(const char* text, int administratorLevel) const;
    bool RunCommand(const char* line, const char* command);
    void SendOnCurrentChannel(const char* text);
    bool PickListsAllowed(bool ghostExempt) const;
    void ChangeIgnoreList(const char* text, int key, bool add);

    ADMIN_COMMANDS& commands_;
    PILOT_FILE* pilot_ = nullptr;
    int channel_ = 0;
    std::int32_t flags_ = 7;
    int planeCamp_ = -1;
    GHOST_SOURCE ghost_ = nullptr;
    IGNORE_LIST ignoreList_ = nullptr;
    std::int32_t privateTarget_ = -1;
    std::int32_t lastPicked_ = -1;
    LIST_CALLBACK listCallback_ = nullptr;
};

}  // namespace MISSION_LOOP
