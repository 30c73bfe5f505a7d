#pragma once

// Test support: the session of the chat and the administrator commands with
// its answers set by the test and every message captured byte for byte
// (chat and the ban and gag senders as the game client would frame them).

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "mission/chat_network.h"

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
    std::string openedPrompt;
    void (*lineCallback)(const char*, int) = nullptr;

    bool Connected() override { return connected; }
    int AdministratorLevel() override { return administratorLevel; }
    bool AiHost() override { return aiHost; }
    bool LobbyOnTop() override { return lobbyOnTop; }
    const char* PilotName() override { return pilotName.c_str(); }
    bool SingleByteCharacters(const char*) override { return singleByte; }
    int PlayerColour() override { return colour; }
    void OpenChatLine(const char* prompt, int, int, void (*callback)(const char*, int)) override {
        openedPrompt = prompt;
        lineCallback = callback;
    }
    void SendChat(int channel, const char* text) override { chats.push_back({channel, text}); }
    void SendAdminCommand(int code, const char* name, std::int32_t scope, std::int32_t hours) override {
        admins.push_back({code, name, scope, hours});
    }
    void SendPlayerFlags(std::int32_t value) override { flags.push_back(value); }
    void SendGame(const std::uint8_t* bytes, int length) override {
        messages.emplace_back(bytes, bytes + length);
    }
};

}  // namespace GAME_TESTING
