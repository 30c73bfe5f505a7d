#pragma once

// Test support: the session server's answers about one online arena,
// "Channel" on terrain 1 (camps 0 and 3, the first plane type for camp 0):
// the arena list (210), its packed definition (212), the join's answer
// (201), the counts of plane types in use (58) and the cost table (96).

#include <cstdint>
#include <string>
#include <vector>

#include "defs/game_def.h"
#include "defs/tests/game_def_test_support.h"
#include "qlnknet/testing/session_server.h"

namespace APP_TEST {

inline constexpr std::uint32_t kChannelArena = 1;

inline void PutU32(std::vector<std::uint8_t>& bytes, std::uint32_t value) {
    for (int b = 0; b < 4; ++b) bytes.push_back(static_cast<std::uint8_t>(value >> (8 * b)));
}

// The list: the arena of that id, a dogfight arena on terrain 1 (the flags'
// top byte).
inline std::vector<std::uint8_t> ChannelListAnswer(std::uint32_t id) {
    std::vector<std::uint8_t> games{210};
    PutU32(games, id);
    PutU32(games, 1u << 24);
    for (const std::string text : {"Channel", "Dogfight"})
        games.insert(games.end(), text.c_str(), text.c_str() + text.size() + 1);
    return games;
}

// The arena's definition as the server packs it; made before the server
// runs (it sets up a definition world of its own).
inline std::vector<std::uint8_t> ChannelDefinitionAnswer(std::uint32_t id) {
    GAME_DEF_TESTING::DEFINITION_WORLD world;
    GAME_DEF definition;
    definition.name = "Channel";
    definition.terrain = 1;
    definition.camps->SetText("0-3");
    definition.camps->Parse();
    definition.planes[0].campMask = 1;
    definition.Pack();
    std::vector<std::uint8_t> answer{212};
    PutU32(answer, id);
    answer.insert(answer.end(), definition.Packed().begin(), definition.Packed().end());
    return answer;
}

// The join's answer: accepted as arena player `first` with the client id
// `second`, or refused when `first` is negative (the seconds negated, the
// reason code in `second`).
inline std::vector<std::uint8_t> JoinAnswer(std::int32_t first, std::int32_t second) {
    std::vector<std::uint8_t> answer{201};
    PutU32(answer, static_cast<std::uint32_t>(first));
    PutU32(answer, static_cast<std::uint32_t>(second));
    return answer;
}

// The counts of the asked plane types in use (58): none of them.
inline std::vector<std::uint8_t> NoTypesInUseAnswer(const std::vector<std::uint8_t>& asked) {
    std::vector<std::uint8_t> counts{58};
    for (std::size_t i = 1; i < asked.size(); ++i) counts.insert(counts.end(), {asked[i], 0, 0});
    return counts;
}

// The server's cost table (96) with its general values and no entries: the
// answer to the request every online mission start sends, which lets the
// flight begin.
inline std::vector<std::uint8_t> EmptyCostTableAnswer() {
    std::vector<std::uint8_t> table{96, 0};
    table.resize(16, 0);
    return table;
}

// Answers the list (210) and, with the packed answer made before, the
// definition (212) of "Channel"; whether the message was one of them.
inline bool AnswerChannelListing(QLNK_TESTING::SESSION_SERVER& server, const std::vector<std::uint8_t>& data,
                                 const std::vector<std::uint8_t>& definitionAnswer) {
    switch (data.empty() ? 0 : data[0]) {
        case 210:
            server.SendApplication(0, ChannelListAnswer(kChannelArena));
            return true;
        case 212:
            server.SendApplication(0, definitionAnswer);
            return true;
        default:
            return false;
    }
}

// The answer to a batch of spot requests (23: airfield, size class, 255
// each): spot k + 1 of its airfield for the k-th request.
inline std::vector<std::uint8_t> SpotAnswer(const std::vector<std::uint8_t>& request) {
    std::vector<std::uint8_t> answer{23};
    for (std::size_t at = 1; at + 3 <= request.size(); at += 3)
        answer.insert(answer.end(), {request[at], request[at + 1], static_cast<std::uint8_t>(at / 3 + 1)});
    return answer;
}

// The answer to a single spot request (93: airfield, size class, the spot
// held): the spot after the one held.
inline std::vector<std::uint8_t> SingleSpotAnswer(const std::vector<std::uint8_t>& request) {
    if (request.size() < 4)
        return {93};
    return {93, request[1], request[2], static_cast<std::uint8_t>(request[3] + 1)};
}

// Answers the join (200: arena player 3, client id 5), the counts of plane
// types in use (58), the cost table request (96) and the spot requests
// (23 and 93); whether it was one.
inline bool AnswerChannelJoin(QLNK_TESTING::SESSION_SERVER& server, const std::vector<std::uint8_t>& data) {
    switch (data.empty() ? 0 : data[0]) {
        case 200:
            server.SendApplication(0, JoinAnswer(3, 5));
            return true;
        case 58:
            server.SendApplication(0, NoTypesInUseAnswer(data));
            return true;
        case 96:
            server.SendApplication(0, EmptyCostTableAnswer());
            return true;
        case 23:
            server.SendApplication(0, SpotAnswer(data));
            return true;
        case 93:
            server.SendApplication(0, SingleSpotAnswer(data));
            return true;
        default:
            return false;
    }
}

}  // namespace APP_TEST
