#pragma once

// Test support: the session server's answers that take a logged-in pilot
// into the arena "Channel": the arena list (210: Channel, a dogfight arena
// on terrain 1), its definition (212) and the join accepted as arena player
// 3 with the client id 5 (201). Answers whether the message was one of them.

#include <cstdint>
#include <string>
#include <vector>

#include "defs/game_def.h"
#include "defs/tests/game_def_test_support.h"
#include "qlnknet/testing/session_server.h"

namespace APP_TEST {

inline void PutU32(std::vector<std::uint8_t>& bytes, std::uint32_t value) {
    for (int b = 0; b < 4; ++b) bytes.push_back(static_cast<std::uint8_t>(value >> (8 * b)));
}

// "Channel" as the server packs it: terrain 1, camps 0 and 3, the first
// plane type for camp 0.
inline std::vector<std::uint8_t> ChannelDefinition() {
    GAME_DEF_TESTING::DEFINITION_WORLD world;
    GAME_DEF definition;
    definition.name = "Channel";
    definition.terrain = 1;
    definition.camps->SetText("0-3");
    definition.camps->Parse();
    definition.planes[0].campMask = 1;
    definition.Pack();
    return std::vector<std::uint8_t>(definition.Packed().begin(), definition.Packed().end());
}

inline bool AnswerChannelArena(QLNK_TESTING::SESSION_SERVER& server, const std::vector<std::uint8_t>& data,
                               const std::vector<std::uint8_t>& definition) {
    constexpr std::uint32_t kArena = 1;
    switch (data.empty() ? 0 : data[0]) {
        case 210: {
            // The flags' top byte is the terrain.
            std::vector<std::uint8_t> games{210};
            PutU32(games, kArena);
            PutU32(games, 1u << 24);
            for (const char* text : {"Channel", "Dogfight"})
                games.insert(games.end(), text, text + std::string(text).size() + 1);
            server.SendApplication(0, games);
            return true;
        }
        case 212: {
            std::vector<std::uint8_t> answer{212};
            PutU32(answer, kArena);
            answer.insert(answer.end(), definition.begin(), definition.end());
            server.SendApplication(0, answer);
            return true;
        }
        case 200: {
            std::vector<std::uint8_t> joined{201};
            PutU32(joined, 3);
            PutU32(joined, 5);
            server.SendApplication(0, joined);
            return true;
        }
        default:
            return false;
    }
}

}  // namespace APP_TEST
