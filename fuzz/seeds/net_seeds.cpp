// Seeds of net_session and net_game_messages: a mode byte, then messages
// framed with a little-endian u16 length.

#include <cstdint>
#include <string>
#include <vector>

#include "seeds.h"

namespace SEEDS {

namespace {

using Bytes = std::vector<std::uint8_t>;

std::string Framed(std::uint8_t mode, const std::vector<Bytes>& messages) {
    std::string s(1, static_cast<char>(mode));
    for (const Bytes& m : messages) {
        s += static_cast<char>(m.size() & 0xFF);
        s += static_cast<char>(m.size() >> 8);
        s.append(m.begin(), m.end());
    }
    return s;
}

void Put16(Bytes& b, std::size_t at, std::uint32_t v) {
    b[at] = static_cast<std::uint8_t>(v);
    b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

// A client record, then an object creation record of kind 5 (full state 10 bytes).
Bytes Creation(int client, int object) {
    Bytes m(1 + 41 + 10 + 13, 0);
    m[0] = 2;
    Put16(m, 1 + 35, static_cast<std::uint32_t>(client));
    m[42] = 5;
    Put16(m, 42 + 10, static_cast<std::uint32_t>(client));
    Put16(m, 42 + 12, static_cast<std::uint32_t>(object));
    return m;
}

}  // namespace

void WriteNetSeeds() {
    Bytes deletion{3, 0, 0, 0x80, 0x3F, 0, 0, 0, 0, 9, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0x80};
    Bytes confirm{5, 9, 0, 0, 0};
    Bytes coordinates(1 + 4 + 22, 0);
    coordinates[0] = 7;
    coordinates[3] = 9;
    Bytes state{12, 1, 9, 0, 1, 2, 3};
    Bytes fragmentA(3 + 1449, 7);
    fragmentA[0] = 1;
    fragmentA[1] = 40;
    fragmentA[2] = 1;
    Bytes fragmentB{1, 40, 0, 1, 2};
    Bytes bundle{13, 2, 0, 67, 0, 3, 0, 5, 0, 0};
    Save("net_session", "objects", Framed(0, {Creation(1, 9), coordinates, state, confirm, deletion}));
    Save("net_session", "fragments", Framed(1, {fragmentA, bundle, fragmentB}));

    Bytes version(33, 0);
    version[0] = 222;
    version[1] = 109;
    Save("net_game_messages", "normal", Framed(0, {version, {40, 1, 2}, {60, 0}, {90}, {67}}));
    Save("net_game_messages", "ai_host", Framed(1, {{59, 1}, {105, 2, 3}, {123, 0}}));
    // The lobby's traffic: probes, a join refused then accepted, the lobby
    // record in both lengths and the player id slot, with short forms.
    const std::vector<Bytes> lobby = {
        {67, 9, 9},
        {89, 1, 2, 3, 4},
        {89, 1},
        {201, 0xFD, 0xFF, 0xFF, 0xFF, 4, 0, 0, 0},
        {201, 3, 0, 0, 0, 9, 0, 0, 0},
        {201, 3},
        {218, 1, 0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0, 7, 0, 0, 0},
        {218, 1, 0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0, 7, 0, 0, 0, 8, 0, 0, 0},
        {218, 1, 0},
        {214, 42, 0, 0, 0},
        {214},
    };
    Save("net_game_messages", "lobby_normal", Framed(0, lobby));
    Save("net_game_messages", "lobby_ai_host", Framed(1, lobby));
}

}  // namespace SEEDS
