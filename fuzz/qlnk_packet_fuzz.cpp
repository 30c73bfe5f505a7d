// Datagrams from the session server into the packet processing of the
// network library's channel: every flag, section, class, CONTROL and STATUS
// payload and SYN reply. The channel is connected without a handshake; what
// it sends goes to a loopback socket nobody reads. The bytes past each
// datagram in its pool buffer are poisoned, so a read past the datagram is
// a finding.
//
// Input: byte 0 sets the scene (bits 0-1: 0 connected, 1 suspended,
// 2 connecting; bit 2: unique ports off; bit 3: the STANDARD order check;
// bit 4: the datagrams come from the previous server address after an
// address switch); then datagrams, each a big-endian u16 length and its bytes.

#include <arpa/inet.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "qlnknet/channel/channel.h"
#include "qlnknet/channel/large_transfer.h"
#include "qlnknet/log/log.h"
#include "qlnknet/system/clock.h"
#include "qlnknet/system/memory.h"

namespace {

struct WORLD {
    QLNK::LOG log;
    QLNK::CHANNEL channel{log};
    int sink = -1;
    sockaddr_in server{};
    sockaddr_in other{};
    WORLD() {
        QLNK::StartClock();
        // A loopback socket that is never read: the channel's sends end there.
        sink = ::socket(AF_INET, SOCK_DGRAM, 0);
        server.sin_family = AF_INET;
        server.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(sink, reinterpret_cast<const sockaddr*>(&server), sizeof server);
        socklen_t length = sizeof server;
        ::getsockname(sink, reinterpret_cast<sockaddr*>(&server), &length);
        other = server;
        other.sin_port = htons(static_cast<std::uint16_t>(ntohs(server.sin_port) ^ 1));
        if (channel.Start(
                QLNK::kBasePort, QLNK::kPoolBuffers, [](QLNK::PACKET_BUFFER*) { return false; },
                [](std::uint16_t code, const std::uint8_t* record, int length) {
                    // A completed incoming message hands over its buffer (its
                    // address after the record's 12 bytes; a file has a path there).
                    std::uint16_t flags = 0;
                    if (code == QLNK::kNoteInComplete && length == 12 + static_cast<int>(sizeof(void*))) {
                        std::memcpy(&flags, record + 2, 2);
                        void* buffer = nullptr;
                        std::memcpy(&buffer, record + 12, sizeof buffer);
                        if (!(flags & QLNK::kLargeFileFlag))
                            QLNK::FreeBlock(buffer);
                    }
                }) != 0)
            std::abort();
    }
};

WORLD& World() {
    static WORLD* world = new WORLD;
    return *world;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1)
        return 0;
    WORLD& w = World();
    std::uint32_t words[QLNK::kSynParameters] = {0,   0,   0,  0, 0, 10, 60000, 20, 200,
                                                 400, 150, 25, 5, 4, 10, 10,    8};
    const std::uint8_t scene = data[0];
    w.channel.SetUniquePorts((scene & 4) == 0);
    w.channel.SetOrderCheck((scene & 8) != 0);
    if (w.channel.AttachForTesting(w.server, 7, words) != 0)
        return 0;
    sockaddr_in from = w.server;
    if (scene & 16) {
        // An address switch to the other port leaves the sink as the previous address.
        std::uint8_t addr[QLNK::kHeaderBytes + QLNK::kAddrBytes] = {};
        QLNK::HEADER h;
        h.connection = 7;
        h.flags = QLNK::kFlagAddr;
        QLNK::WriteHeader(addr, h);
        std::memcpy(addr + QLNK::kHeaderBytes + 2, &w.other.sin_port, 2);
        std::memcpy(addr + QLNK::kHeaderBytes + 4, &w.other.sin_addr.s_addr, 4);
        w.channel.ReceiveDatagram(addr, sizeof addr, w.server);
    }
    const int state = scene & 3;
    if (state == 1)
        w.channel.SetStateForTesting(QLNK::kSuspended);
    else if (state == 2)
        w.channel.SetStateForTesting(QLNK::kConnecting);
    std::size_t at = 1;
    while (at + 2 <= size) {
        std::size_t length = static_cast<std::size_t>(data[at] << 8 | data[at + 1]);
        at += 2;
        if (length > size - at)
            length = size - at;
        w.channel.ReceiveDatagram(data + at, static_cast<int>(length), from);
        at += length;
        // Resends and the suspension's limit run between datagrams.
        QLNK::AdvanceClock(500);
        w.channel.ResendTickForTesting();
    }
    w.channel.DetachForTesting();
    if (w.channel.Pool().FreeCount() != QLNK::kPoolBuffers)
        std::abort();  // a buffer was lost
    return 0;
}
