#pragma once

// What the in-flight chat and the administrator commands ask of the session:
// the connection, the player's administrator level, the pilot's name and the
// senders of chat and administrator messages. The shell installs it over the
// game client; tests install testing/fake_chat_network.h.
//
// The administrator level only decides which commands the client offers:
// the server must check the session's administrator right for messages 85,
// 86, 87, 95, 98 and 123, and take the sender of message 97/233 from the
// session rather than from the message.

#include <cstdint>

// An entry of a pick list: its text, the id handed back and its colour.
struct CHAT_PICK {
    const char* text;
    std::int32_t id;
    int colour;
};

struct MISSION_CHAT_NETWORK {
    static constexpr const char* kInterfaceName = "MISSION_CHAT_NETWORK";
    static constexpr int kInterfaceVersion = 1;
    virtual ~MISSION_CHAT_NETWORK();

    // A network client with a live connection.
    virtual bool Connected() = 0;
    virtual int AdministratorLevel() = 0;
    virtual bool AiHost() = 0;
    // The topmost dialog is the lobby frame (message 233 instead of 97).
    virtual bool LobbyOnTop() = 0;
    // The current pilot's name ("" without a pilot record).
    virtual const char* PilotName() = 0;

    // Whether the two bytes at the text are both single-byte characters of
    // the program's code page (always so outside the Japanese mode).
    virtual bool SingleByteCharacters(const char* text) = 0;
    // The player's country colour for the chat lines and the log.
    virtual int PlayerColour() = 0;
    // Opens the flight screen's chat input line with the prompt; the line
    // hands its text and terminating key to the callback.
    virtual void OpenChatLine(const char* prompt, int maximumLength, int colour,
                              void (*callback)(const char* text, int key)) = 0;

    // Message 20: the text on a channel.
    virtual void SendChat(int channel, const char* text) = 0;
    // Message 85 (ban) or 86 (gag) with its scope and hours.
    virtual void SendAdminCommand(int code, const char* name, std::int32_t scope, std::int32_t hours) = 0;
    // Message 32: the camp of the player's plane, the chat range and the
    // player's chat flags.
    virtual void SendChatSettings(int camp, std::int32_t flags) = 0;
    // Any other game message, byte for byte.
    virtual void SendGame(const std::uint8_t* bytes, int length) = 0;

    // Message 21: a private text to one player.
    virtual void SendPrivateMessage(std::int32_t target, const char* text) = 0;
    // Sets the "listen" flag of every remote player of exactly that name.
    virtual void SetListening(const char* name, bool listen) = 0;
    // Calls the visitor with every remote player present and named except
    // the own one: its name, id and country colour (15 without a country).
    // The id is the player's arena index, or with `keys` its client key
    // (only players whose key is above 0).
    virtual void ForEachRemotePlayer(void (*visit)(void* context, const CHAT_PICK& player), void* context,
                                     bool keys) = 0;
    // Whether the player has a plane or parachutist in the world.
    virtual bool HasPlayerObject() = 0;
    // The in-flight screen (1 flight, 5 event log) and whether a pick list
    // or an input is open.
    virtual int InFlightScreen() = 0;
    virtual bool PickListOpen() = 0;
    // Opens pick list `list` with the entries (a count below 0 keeps the
    // list's own items, as the quick messages'; sorted by text when asked),
    // selecting the entry of `selectId` when present (below 0: the entry
    // that was selected before, when still there); the choice's text and
    // id go to the callback (null text: closed without a choice). False
    // when nothing opened.
    virtual bool OpenPickList(int list, const CHAT_PICK* entries, int count, bool sorted,
                              std::int32_t selectId, void (*callback)(const char* text, std::int32_t id)) = 0;
};

// The installed session, or null when none is installed (nothing is sent).
MISSION_CHAT_NETWORK* ChatNetwork();
