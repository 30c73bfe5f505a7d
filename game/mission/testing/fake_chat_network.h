/*
 * Implements the chat network interface from plain fields: queries return what the test has set,
 * and sends append to vectors in call order. Text and bytes are copied at the call, so the records
 * outlast the caller's buffers. The callbacks for a chat line or a pick list are stored but not
 * run; the test calls them itself to play the user's answer.
 */
#pragma once

// Test support: the session of the chat and the administrator commands with
// its answers set by the test and every message captured byte for byte
// (chat and the ban and gag senders as the game client would frame them).

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "mission/network/chat_network.h"

namespace GAME_TESTING {

struct FAKE_CHAT_NETWORK : MISSION_CHAT_NETWORK {
    struct CHAT {
        int channel;
        std::string text;
    };
    struct ADMIN {
        int code;
        std::string name;
        std::int32_t scope;
        std::int32_t hours;
    };

    bool connected = true;
    int administratorLevel = 1;
    bool aiHost = false;
    bool lobbyOnTop = false;
    bool singleByte = true;
    int colour = 3;
    std::string pilotName = "Pilot";
    std::vector<CHAT> chats;
    std::vector<ADMIN> admins;
    std::vector<std::vector<std::uint8_t>> messages;
    std::vector<std::int32_t> flags;
    std::vector<int> camps;
    std::string openedPrompt;
    // Null until OpenChatLine has run, so a test opens the line before calling it.
    void (*lineCallback)(const char*, int) = nullptr;

    bool Connected() override { return connected; }
    int AdministratorLevel() override { return administratorLevel; }
    bool AiHost() override { return aiHost; }
    bool LobbyOnTop() override { return lobbyOnTop; }
    const char* PilotName() override { return pilotName.c_str(); }
    bool SingleByteCharacters(const char*) override { return singleByte; }
    int PlayerColour() override { return colour; }
    // The two unnamed integers are dropped, and a second opening replaces the first prompt and
    // callback. The prompt must not be null, since it is assigned to a string.
    void OpenChatLine(const char* prompt, int, int, void (*callback)(const char*, int)) override {
        openedPrompt = prompt;
        lineCallback = callback;
    }
    void SendChat(int channel, const char* text) override { chats.push_back({channel, text}); }
    void SendAdminCommand(int code, const char* name, std::int32_t scope, std::int32_t hours) override {
        admins.push_back({code, name, scope, hours});
    }
    void SendChatSettings(int camp, std::int32_t value) override {
        // Both vectors grow together, so the same index in camps and flags belongs to one call.
        camps.push_back(camp);
        flags.push_back(value);
    }
    void SendGame(const std::uint8_t* bytes, int length) override {
        // The length counts bytes; each call becomes one separate message, with nothing joined or
        // split.
        messages.emplace_back(bytes, bytes + length);
    }

    struct PRIVATE {
        std::int32_t target;
        std::string text;
    };
    struct PLAYER {
        std::string name;
        std::int32_t id;
        int colour;
        bool listening;
    };
    struct OPENED {
        int list;
        std::vector<std::string> texts;
        bool sorted;
        std::int32_t selectId;
    };
    std::vector<PRIVATE> privates;
    std::vector<PLAYER> players;
    int screen = 1;
    bool pickListOpen = false;
    std::vector<OPENED> opened;
    void (*pickCallback)(const char*, std::int32_t) = nullptr;

    void SendPrivateMessage(std::int32_t target, const char* text) override {
        privates.push_back({target, text});
    }
    void SetListening(const char* name, bool listen) override {
        // Names match exactly, case included. Every player of that name is switched, and an
        // unknown name changes nothing.
        for (PLAYER& player : players)
            if (player.name == name)
                player.listening = listen;
    }
    // With keys the ids are the players' ids + 1000.
    void ForEachRemotePlayer(void (*visit)(void*, const CHAT_PICK&), void* context, bool keys) override {
        // The pick's text points into the player's own name, so it holds only while players stays
        // unchanged; the visitor must not add or remove players during the walk. A player with id
        // 5 is visited as 5, or as 1005 with keys.
        for (const PLAYER& player : players)
            visit(context,
                  CHAT_PICK{player.name.c_str(), keys ? player.id + 1000 : player.id, player.colour});
    }
    bool playerObject = true;
    bool HasPlayerObject() override { return playerObject; }
    int InFlightScreen() override { return screen; }
    bool PickListOpen() override { return pickListOpen; }
    bool OpenPickList(int list, const CHAT_PICK* entries, int count, bool sorted, std::int32_t selectId,
                      void (*callback)(const char*, std::int32_t)) override {
        OPENED open{list, {}, sorted, selectId};
        // Only the texts of the entries are kept, in the order given; the sorted flag is recorded
        // but no sorting happens here.
        for (int i = 0; i < count; ++i) open.texts.emplace_back(entries[i].text);
        opened.push_back(open);
        pickCallback = callback;
        // Opening always succeeds and leaves pickListOpen as it was; a test that needs the list to
        // count as open sets that field itself.
        return true;
    }
};

}  // namespace GAME_TESTING
