#pragma once

// The chat entry's and the administrator commands' session over the game
// client (NET::VNET): chat, ban and gag go through the client's senders,
// the other administrator messages through its game-message sender; the
// chat input line is the flight screen's chat line, the pick lists the
// flight's choice menus.

#include <functional>

#include "mission/network/chat_network.h"

struct PILOT_FILE;

namespace MISSION_LOOP {
class CHAT_ENTRY;
}

namespace HUD {

// The flight's chat keys (command, key event): the chat line (or the choice
// of an open pick list), the chat list, the chat to a pilot, the next and
// previous entry of the open list, the two ignore commands' name inputs
// (Q puts a name on the ignore list, Ctrl+U takes one off), the four
// channel keys and the three message flags. False for any other command.
bool RunChatKey(MISSION_LOOP::CHAT_ENTRY& entry, int command, int event);

// The performance monitor's typed words (game texts 880 and 881) as the
// keyboard's sequences, their handler starting and stopping the program's
// performance log, which exists only when the game was started with
// "/PerfMon". Removing stops and drops the log.
void InstallPerfMonitorWords();
void RemovePerfMonitorWords();
// One rendered flying frame on the performance log's count (nothing
// without the log).
void CountPerfLogFrame();

class PROGRAM_CHAT_NETWORK : public MISSION_CHAT_NETWORK {
public:
    using PILOT_SOURCE = std::function<PILOT_FILE*()>;
    explicit PROGRAM_CHAT_NETWORK(PILOT_SOURCE pilot = nullptr) : pilot_(std::move(pilot)) {}

    bool Connected() override;
    int AdministratorLevel() override;
    bool AiHost() override;
    // The lobby's tab frame on top of the dialog stack, as the lobby's tabs
    // tell it (false while they are not installed).
    bool LobbyOnTop() override;
    const char* PilotName() override;
    bool SingleByteCharacters(const char* text) override;
    int PlayerColour() override { return 15; }
    void OpenChatLine(const char* prompt, int maximumLength, int colour,
                      void (*callback)(const char* text, int key)) override;
    void SendChat(int channel, const char* text) override;
    void SendAdminCommand(int code, const char* name, std::int32_t scope, std::int32_t hours) override;
    // The chat screens' range slider is not the program's yet: the whole
    // range (10000) goes with the camp and the flags.
    void SendChatSettings(int camp, std::int32_t flags) override;
    void SendGame(const std::uint8_t* bytes, int length) override;
    void SendPrivateMessage(std::int32_t target, const char* text) override;
    void SetListening(const char* name, bool listen) override;
    // The arena's players by arena index, coloured by camp.
    void ForEachRemotePlayer(void (*visit)(void* context, const CHAT_PICK& player), void* context,
                             bool keys) override;
    bool HasPlayerObject() override;
    // The in-flight screens other than the flight are not the program's yet.
    int InFlightScreen() override { return 1; }
    bool PickListOpen() override;
    // The flight's numbered choice menus.
    bool OpenPickList(int list, const CHAT_PICK* entries, int count, bool sorted, std::int32_t selectId,
                      void (*callback)(const char* text, std::int32_t id)) override;

private:
    PILOT_SOURCE pilot_;
};

}  // namespace HUD
