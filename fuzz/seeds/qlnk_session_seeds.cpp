// Seeds of qlnk_messages, qlnk_large and qlnk_ticket: messages and records
// of the session server, LARGE transfers both ways, and login tickets.

#include <string>
#include <vector>

#include "qlnknet/channel/large_transfer.h"
#include "qlnknet/channel/packet.h"
#include "qlnknet/session/login_ticket.h"
#include "seeds.h"

namespace SEEDS {

namespace {

using Bytes = std::vector<std::uint8_t>;

// Packs the size from bit 20 up, the kind from bit 16 and the command in the low 16 bits. Three
// data bytes with kind 2 and command 500 give 0x003201F4. The kind must stay below 16 and the size
// below 4096, or they spill out of their fields.
Bytes Message(std::uint32_t kind, std::uint16_t command, const Bytes& data) {
    Bytes b(4);
    QLNK::Store32(b.data(), static_cast<std::uint32_t>(data.size()) << 20 | kind << 16 | command);
    b.insert(b.end(), data.begin(), data.end());
    return b;
}

// An item is an optional two-byte sequence, a two-byte length and the bytes, with numbers high
// byte first. The length does not count the sequence, which starts at 0 in each call.
std::string Framed(std::uint8_t scene, const std::vector<Bytes>& items, bool withSequence) {
    std::string s(1, static_cast<char>(scene));
    std::uint16_t sequence = 0;
    for (const Bytes& b : items) {
        if (withSequence) {
            s += static_cast<char>(sequence >> 8);
            s += static_cast<char>(sequence);
            ++sequence;
        }
        s += static_cast<char>(b.size() >> 8);
        s += static_cast<char>(b.size());
        s.append(b.begin(), b.end());
    }
    return s;
}

Bytes Large(std::uint16_t type, const Bytes& rest) {
    Bytes b(2);
    QLNK::Store16(b.data(), type);
    b.insert(b.end(), rest.begin(), rest.end());
    return b;
}

// The fixed part is 14 bytes before Large puts the type ahead of it. A name adds its characters
// and a zero, and the stored length counts that zero: "map.dat" is stored as 8. Without a name,
// the flag and the length stay 0.
Bytes Begin(std::uint32_t total, const std::string& name) {
    Bytes b(14, 0);
    b[1] = 1;  // transfer number
    b[5] = name.empty() ? 0 : 1;
    QLNK::Store32(b.data() + 6, total);
    if (!name.empty()) {
        QLNK::Store32(b.data() + 10, static_cast<std::uint32_t>(name.size() + 1));
        b.insert(b.end(), name.begin(), name.end());
        b.push_back(0);
    }
    return Large(QLNK::kLargeBegin, b);
}

// Uses transfer number 1 as Begin does, so the pieces belong to the transfer opened there.
Bytes Data(std::uint32_t offset, const Bytes& bytes) {
    Bytes b(10, 0);
    b[1] = 1;
    QLNK::Store32(b.data() + 2, offset);
    QLNK::Store32(b.data() + 6, static_cast<std::uint32_t>(bytes.size()));
    b.insert(b.end(), bytes.begin(), bytes.end());
    return Large(QLNK::kLargeData, b);
}

}  // namespace

void WriteQlnkSessionSeeds() {
    Bytes record103(36, 0);
    record103[33] = 5;
    // Two entries, each with two 16-bit numbers and a text filled up with zeros to four bytes; the
    // second number is the text length, 2 for "hi" and 1 for "x".
    Bytes list = {0, 90, 0, 2, 'h', 'i', 0, 0, 0, 91, 0, 1, 'x', 0, 0, 0};
    Save("qlnk_messages", "app_messages.bin",
         Framed(0, {Message(2, 500, {1, 2, 3}), Message(1, 12, {}), Message(2, 501, Bytes(64, 7))}, false));
    Save("qlnk_messages", "records.bin",
         Framed(1 << 2,
                {Message(0, 103, record103), Message(0, 106, {0, 0, 0, 1}), Message(0, 201, {'h', 'i', 0}),
                 Message(0, 207, Bytes(48, 1)), Message(0, 209, Bytes(12, 2)), Message(0, 211, Bytes(8, 3)),
                 Message(0, 100, {})},
                false));
    Save("qlnk_messages", "list.bin", Framed(3, {Message(0, 204, list), Message(0, 200, {})}, false));

    // The tail, 4 bytes at offset 6, comes before the 6 bytes at offset 0; together they cover the
    // announced 10 without overlap.
    Save("qlnk_large", "memory.bin",
         Framed(0, {Begin(10, ""), Data(6, {6, 7, 8, 9}), Data(0, {0, 1, 2, 3, 4, 5})}, true));
    Save("qlnk_large", "file.bin",
         Framed(0,
                {Begin(5, "map.dat"), Data(0, {'a', 'b'}), Data(2, {'c', 'd', 'e'}),
                 Large(QLNK::kLargeEnd, {0, 0})},
                true));
    // Only 20 of the announced 100 bytes arrive before the abort, which names transfer 1 as Begin
    // does.
    Save("qlnk_large", "aborted.bin",
         Framed(2,
                {Begin(100, "part.dat"), Data(0, Bytes(20, 1)),
                 Large(QLNK::kLargeAbort, {0, 1, 0xFF, 0xFF, 0xFF, 0x9A})},
                true));
    Save("qlnk_large", "outgoing.bin",
         Framed(1,
                {Large(QLNK::kLargeOk, {0, 0, 0, 1}), Large(QLNK::kLargeEnd, {0, 0}),
                 Large(QLNK::kLargeAbort, {0, 0, 0xFF, 0xFF, 0xFF, 0x9A})},
                true));

    std::string ticket(QLNK::kTicketBytes, '\0');
    auto put = [&](int at, std::uint32_t v) {
        QLNK::Store32(reinterpret_cast<std::uint8_t*>(ticket.data()) + at, v);
    };
    put(0, 2172);
    put(4, 16);
    put(8, 864);
    put(12, 2172);
    // Both replacements put in as many characters as they take out, 5 and 14, so later offsets and
    // the total size do not move.
    ticket.replace(48, 5, "pilot");
    ticket.replace(80, 14, "127.0.0.1:8999");
    Save("qlnk_ticket", "ticket.tiv", ticket);
    // The last field written ends at byte 94, so this copy keeps them all and can differ only in
    // length.
    Save("qlnk_ticket", "short.tiv", ticket.substr(0, 100));
}

}  // namespace SEEDS
