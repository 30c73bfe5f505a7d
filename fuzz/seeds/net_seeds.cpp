// Seeds of net_session and net_game_messages: a mode byte, then messages
// framed with a little-endian u16 length.

#include <cstdint>
#include <string>
#include <vector>

#include "seeds.h"

namespace SEEDS {

// Puts the first byte in front, then each message behind its own length, with no count or end
// mark, so a reader can find a message by walking the lengths before it. {40, 1, 2} becomes 03 00
// 28 01 02, and an empty message is just 00 00. The length holds 16 bits: a message above 65535
// bytes would have its length cut but all its bytes appended, which would shift every later frame.
std::string FramedMessages(std::uint8_t first, const std::vector<std::vector<std::uint8_t>>& messages) {
    std::string s(1, static_cast<char>(first));
    for (const std::vector<std::uint8_t>& m : messages) {
        s += static_cast<char>(m.size() & 0xFF);
        s += static_cast<char>(m.size() >> 8);
        s.append(m.begin(), m.end());
    }
    return s;
}

namespace {

using Bytes = std::vector<std::uint8_t>;

std::string Framed(std::uint8_t mode, const std::vector<Bytes>& messages) {
    return FramedMessages(mode, messages);
}

// Overwrites two bytes in place, low byte first, and does not grow the vector. There is no bounds
// check, so at + 1 must be below the size.
void Put16(Bytes& b, std::size_t at, std::uint32_t v) {
    b[at] = static_cast<std::uint8_t>(v);
    b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

// A client record, then an object creation record of kind 5 (full state 10 bytes).
Bytes Creation(int client, int object) {
    // 65 bytes: the type at 0, the client record at 1 to 41 and the object record from 42. The
    // client number goes into both records, at 36 and at 52, and the object number at 54.
    // Creation(1, 9) therefore has 1 at 36 and 52, and 9 at 54.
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
    // Bytes 1 to 4 are 1.0f in little-endian order, and the 9 at offset 9 is the number that
    // Creation(1, 9) gives its object. The confirm, coordinates and state bodies carry the same 9;
    // change them together.
    Bytes deletion{3, 0, 0, 0x80, 0x3F, 0, 0, 0, 0, 9, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0x80};
    Bytes confirm{5, 9, 0, 0, 0};
    // Parentheses give 27 zero bytes; braces would give a vector of two elements. The same holds
    // for the other sized bodies below.
    Bytes coordinates(1 + 4 + 22, 0);
    coordinates[0] = 7;
    coordinates[3] = 9;
    Bytes state{12, 1, 9, 0, 1, 2, 3};
    // 1452 bytes, so its length is written AC 05 and needs both bytes of the prefix. Both
    // fragments have 40 as their second byte and differ in the third, 1 here and 0 in fragmentB.
    Bytes fragmentA(3 + 1449, 7);
    fragmentA[0] = 1;
    fragmentA[1] = 40;
    fragmentA[2] = 1;
    Bytes fragmentB{1, 40, 0, 1, 2};
    // After the type the body repeats the outer framing: length 2 with {67, 0}, then length 3 with
    // {5, 0, 0}. An edit to an inner message must change its length too.
    Bytes bundle{13, 2, 0, 67, 0, 3, 0, 5, 0, 0};
    // The order matters: the creation comes first and the deletion last, so the messages between
    // them refer to an object already announced and not yet removed.
    Save("net_session", "objects", Framed(0, {Creation(1, 9), coordinates, state, confirm, deletion}));
    // The bundle stands between the two fragments, so the fragmented message is still incomplete
    // when the bundle arrives.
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
    // Both files hold the same messages and differ in the mode byte alone. In the longer 201
    // bodies the first word is -3 (FD FF FF FF) and then 3; the two long 218 bodies are 17 and 21
    // bytes.
    Save("net_game_messages", "lobby_normal", Framed(0, lobby));
    Save("net_game_messages", "lobby_ai_host", Framed(1, lobby));

    // The lobby's and arena list's answers: lists with an empty name, cut
    // records, texts without their end.
    Bytes counts(21, 0);
    counts[0] = 213;
    counts[1] = 9;
    // The texts start at offset 21, after the fixed part. "one" and "two" have their zero, and the
    // final x has none.
    counts.insert(counts.end(), {'o', 'n', 'e', 0, 't', 'w', 'o', 0, 'x'});
    const std::vector<Bytes> answers = {
        {202, 'n', 'e', 'w', 's'},
        {203, 1, 'A', 0, 2, 0, 3, 'B', 0},
        {204, 1, 2, 'N'},
        {205, 'S', 0, 'h', 'i'},
        {206, 1, 0, 0, 0, 2, 0, 0, 0, 'a', 0, 'b', 0, 1, 5, 0},
        {207, 1, 5, 0, 0, 0, 0, 0, 0, 0, 'a', 0, 'b', 0, 1},
        {207, 1, 5, 0, 0, 0, 0, 0, 0, 0, 'a'},
        {208, 0, 0, 0, 0, 2, 9},
        {209, 5, 0, 0, 0},
        {210, 42, 0, 0, 0, 7, 0, 0, 0xAB, 'n', 0, 'm', 0, 43, 0, 0, 0, 0, 0, 0, 0, 'c'},
        {211, 1, 42, 0, 0, 0, 7, 0, 0, 0, 'n', 0, 'm', 0},
        {211, 0, 42, 0, 0, 0},
        {212, 1, 0, 0, 0, 9, 9, 9},
        counts,
        {215, 5, 0, 0, 0, 'm', 'o'},
        {216, 0, 0, 0, 0, 1},
        {217, 5, 0, 0, 0, 'a', 0, 'b'},
        {219, 1, 0, 0, 0},
        {220, 0, 1, 0, 0, 0},
        {220, 0, 0xFC, 0xFF, 0xFF, 0xFF, 3, 0, 0, 0},
        {223, 1, 0, 0, 0, 0},
        {224, 3, 0, 0, 0, 0, 'p', 0, 0, 'q'},
        {225, 'a', 0, 'b', 0},
        {226, 0, 'n', 0},
        {228, 0, 0xFB, 0xFF, 0xFF, 0xFF, 'n', 0},
        {229, 1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0},
        {231, 0, 'o', 0},
        {232, 9, 0, 0, 0, 1},
        {234, 'q'},
        {58, 7, 0x10, 1, 9},
        {61, 2, 1, 0, 0, 0},
        {116, 1},
        {116},
    };
    Save("net_game_messages", "arena_lists_normal", Framed(0, answers));
    Save("net_game_messages", "arena_lists_ai_host", Framed(1, answers));

    // The arena's people: players in and out, chat on each kind of
    // channel, statistics, private messages and receipts, administration.
    Bytes statistics(46, 1);
    // The fill covers byte 0 as well, so the type has to be set afterwards; otherwise this would
    // go out as message 1.
    statistics[0] = 25;
    Bytes privateMessage(66, 0);
    privateMessage[0] = 97;
    privateMessage[2] = 'A';
    privateMessage.push_back('t');
    // Copied after the text was appended, so the receipt is also 67 bytes long, with the t at
    // offset 66 and no final zero.
    Bytes receipt = privateMessage;
    receipt[0] = 233;
    receipt[1] = 0x83;
    const std::vector<Bytes> people = {
        {62, 7, 0, 0, 0, 0x21, 'A', 'n', 'n', 0, 8, 0, 0, 0, 15, 'B', 0},
        {62, 7, 0, 0, 0, 0x03, 'A', 0},
        {20, 3, 7, 0, 0, 0, 0, 0, 0, 0, 'h', 'i', 0},
        {20, 4, 7, 0, 0, 0, 0, 0, 0, 0, 0xE0, 'x'},
        {20, 0, 8, 0, 0, 0, 1, 0, 0, 0, 'y', 0},
        {21, 0, 0, 7, 0, 0, 0, 't'},
        statistics,
        {27, 1, 0, 0, 0, 'W', 0, 2, 0},
        {63, 7, 0, 0, 0, 15, 1, 8, 0, 0, 0, 1, 3, 9},
        {66, 0, 's', 'y', 's', 0},
        {121, 0, 0, '%', 's', '%', 'n'},
        {85, 0, 0, 0, 0},
        {86, 10, 0, 0, 0},
        {88, 7, 0, 0, 0, 4, 5},
        {91, 1, 0, 0, 0, 7, 0, 0, 0, 'B', 0},
        privateMessage,
        receipt,
        {97, 0, 'A'},
    };
    // The first 62 body holds two records, each a 32-bit number, a byte and a zero-ended name: 7
    // with Ann and 8 with B. It comes first because the chat and later messages use 7 and 8 again.
    Save("net_game_messages", "players_normal", Framed(0, people));
    Save("net_game_messages", "players_ai_host", Framed(1, people));

    // The world's messages: whole and partial records, indices past their
    // tables, a script name that is not plain.
    Bytes groups(1 + 14 + 3, 0);
    groups[0] = 26;
    groups[1] = 0xFF;
    groups[2] = 0xF8;
    // Filled with ones rather than zeros, so the fields after the first two bytes are not empty.
    // The type and the byte after it replace the fill.
    Bytes camp(102, 1);
    camp[0] = 43;
    camp[1] = 2;
    Bytes production(42, 2);
    production[0] = 40;
    Bytes totals(62, 3);
    totals[0] = 45;
    totals[1] = 4;
    Bytes planeTypes(257, 1);
    planeTypes[0] = 77;
    Bytes ships(21, 0);
    ships[0] = 65;
    ships[3] = 0x12;
    const std::vector<Bytes> world = {
        groups,
        {26},
        {34, 1, 1, 2, 3, 4, 5, 6, 7},
        {35, 1, 2, 3},
        {38, 1, 0, 3, 0, 'd', 0},
        {38, 2, 0, 0xFF, 0xFF},
        production,
        {41, 1, 0, 2},
        {42, 1, 2, 3},
        camp,
        totals,
        {47, 1},
        {48, 0xFF, 0xFF},
        {48, 3, 0},
        {49, 'a', 0, 'b'},
        {50, 1, 2, 3, 9, 0, 0, 0, 'm', 0},
        {50, 0, 2, 3, 9, 0, 0, 0},
        {52, 5, 0, 1, 0, 0, 0, 1, 2, 3, 4, 5},
        {52, 0x00, 0x10, 0, 0, 0, 0, 1, 2, 3, 4},
        {54, 7},
        {56, 1, 0, 1},
        {57, 0, 0, 0x80, 0x3F, 0, 0, 0, 0, 1, 2, 3, 0xF4, 9},
        ships,
        {69, 1, 2, 3, 4},
        {70, 1, 2, 3, 4, 5, 6, 7},
        {71, 1, 0, 0, 0, 2, 0, 9, 9},
        {74, 0},
        {74, 1},
        planeTypes,
        {78, 1, 2, 0, 1},
        {79, 1, 3, 0},
        {79, 2, 0xFF, 0xFF},
        {79, 2},
        {82, 'a', '.', 'm', 's', 'n', 0},
        {82, '.', '.', '/', 'x'},
        {87},
        {92, 1, 0, 0, 0},
        {96, 0, 1, 2, 3},
        {99, 0xF0, 0xFF, 0xFF, 0xFF},
        {99, 1, 0, 0, 0},
        {103, 1, 0, 0, 0, 2, 0, 0, 0, 'm', 0, 5},
        {105, 6, 0, 1, 2, 3, 4, 5, 6, 7, 20, 0, 30, 9, 8, 7, 6, 5, 4, 3, 0, 0, 112, 1},
        {108, 0, 0, 3, 1},
        {111, 1, 2, 3, 0, 9},
        {112, 1, 2, 0, 3, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8},
        {119, 1, 0, 2, 0},
        {120, 0, 0, 0},
        {122, 1, 0, 5, 0, 0, 0},
    };
    // The 16-bit number after the type 52 is 5 in one body and 0x1000, or 4096, in the other,
    // because 00 10 is read low byte first. The 99 bodies carry -16 and 1 as 32-bit words.
    Save("net_game_messages", "world_normal", Framed(0, world));
    Save("net_game_messages", "world_ai_host", Framed(1, world));

    // Combat and object messages: groups cut inside an entry, negative
    // numbers, ground indices past the table, event records of every
    // length, start slots without a queued plane.
    const std::vector<Bytes> combat = {
        {22, 0, 0, 4, 0, 9, 0},
        {22, 0, 0, 0xFF, 0xFF, 9},
        {23, 1, 2, 3, 1, 2, 255},
        {93, 1, 2},
        {28, 3, 0, 9, 0, 2, 1, 3, 2, 0x2C, 1, 0, 0, 0, 0, 4, 6},
        {28, 3, 0, 9, 0, 0, 5, 0},
        {29, 1, 0, 2, 0, 3, 4, 0x10, 0x27, 0xFF},
        {30, 0x05, 0x80, 0x10, 0x00, 0x07, 0x00, 0xFF, 0x7F},
        {30, 0x02, 0x80, 0x01},
        {33, 5, 0, 0x43, 9, 0, 4, 0, 0x84, 3, 0, 0, 2},
        {33, 5, 0, 0x4D, 9, 0, 0xFF, 0xFF, 0x84, 3, 0, 0, 31, 1, 2, 3, 4},
        {33, 5, 0, 0x0E, 1},
        {33, 5, 0, 0x06},
        {36, 2, 0, 1, 0, 0, 0xC8, 0x41, 7, 0, 255, 0, 0, 0, 0, 0x40, 0},
        {51, 0x05, 0x0C, 0xFF, 0xFF, 7, 0, 0x05},
        {51, 1},
        {55, 6, 0, 0, 1},
        {72, 0x03, 0x80},
        {72, 0xFF, 0x7F},
        {73, 6, 0, 1, 2, 3},
        {75, 6, 0, 2, 0, 1, 3, 0xE8, 3, 10, 0, 0xF6, 0xFF, 0, 0, 4},
        {76, 0, 0, 5, 0},
        {80, 0, 1, 0, 2},
        {80, 1, 1, 0},
        {94, 2, 0, 7, 0, 8, 0},
        {94, 2},
    };
    // In the 75 body E8 03 is 1000, 0A 00 is 10 and F6 FF is -10 when read as signed 16-bit
    // numbers, low byte first.
    Save("net_game_messages", "combat_normal", Framed(0, combat));
    Save("net_game_messages", "combat_ai_host", Framed(1, combat));

    // The airfield services and the status request: whole, short, and for
    // a client number naming nobody.
    Bytes campStatus(42, 0);
    campStatus[0] = 40;
    campStatus[1] = 2;
    Bytes service(19, 0);
    service[0] = 59;
    // Sets byte 3 to 0 and byte 4 to 0x80, the lowest signed 16-bit number. Bytes 1 and 2 stay
    // zero.
    Put16(service, 3, 0x8000);
    Put16(service, 7, 100);
    // Taken once the fields are filled, so it differs from service in byte 1 alone.
    Bytes stranger = service;
    stranger[1] = 9;
    const std::vector<Bytes> airfield = {
        {39},
        campStatus,
        service,
        stranger,
        {59, 0, 0},
        {60, 0, 0, 7, 100, 0, 50, 0},
        {106, 0, 0, 0, 0xC0, 5, 0, 6, 0, 7, 0},
        {107, 0, 0, 0xFE, 0xFF, 3, 0, 0, 0},
        {113, 3, 0, 0, 0, 0},
        {113, 0xFD, 0, 0, 0, 0x80},
        {114, 0, 0, 0xFF},
        {115, 1, 2},
        {118, 0, 0, 0, 0, 40, 0},
        {118, 0},
    };
    Save("net_game_messages", "airfield_normal", Framed(0, airfield));
    Save("net_game_messages", "airfield_ai_host", Framed(1, airfield));
}

}  // namespace SEEDS
