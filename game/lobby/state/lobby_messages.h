#pragma once

// The lobby's players and its chat lines (at most 256, the oldest dropped
// first), kept while the tabs come and go.

#include <deque>
#include <string>
#include <vector>

namespace UI {

struct LOBBY_MESSAGES {
    static constexpr std::size_t kChatLines = 256;

    struct PLAYER_INFO_STRUCT {
        std::string name;
        int status = 0;  // 2: a player the lists show first
    };
    struct CHAT_MESSAGE {
        std::string sender;  // empty for notices
        std::string text;
    };

    void AddChatMessage(const std::string& sender, const std::string& text);
    void AddPlayer(const std::string& name, int status);
    // The first player of exactly that name.
    void RemovePlayer(const std::string& name);
    // Empties the players; while connected the player himself is the first.
    void ResetPlayers();
    void Reset();

    std::vector<PLAYER_INFO_STRUCT> players;
    std::deque<CHAT_MESSAGE> chat;
};

}  // namespace UI
