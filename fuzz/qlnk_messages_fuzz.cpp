// Messages from the session server through the library's receive dispatch
// and delivered by qlnkUpdate to a recording callback: message words,
// system records (converted before delivery) and message lists taken apart
// entry by entry. The channel is connected without a handshake; what it
// sends goes to a loopback socket nobody reads.
//
// Input: byte 0 sets the scene (bit 0: a filter is registered; bit 1: the
// callback answers FALSE; bits 2-7: most messages per qlnkUpdate); then
// messages, each a big-endian u16 length and the payload (word and data),
// each carried as one STANDARD packet.

#include <arpa/inet.h>
#include <sys/socket.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "qlnknet/library/library_state.h"
#include "qlnknet/qlnknet.h"

namespace {

volatile std::uint32_t g_sum = 0;
int g_answer = 1;

int Record(int command, void* data, int32_t length) {
    // Every byte delivered is read, so a delivery past its message is a finding.
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    std::uint32_t sum = static_cast<std::uint32_t>(command);
    for (int32_t i = 0; bytes && i < length; ++i) sum += bytes[i];
    g_sum = g_sum + sum;
    return g_answer;
}

struct WORLD {
    int sink = -1;
    sockaddr_in server{};
    WORLD() {
        const QLNK_API_VERSION api{14, 0x20001};
        if (qlnkOpen(&api, nullptr, "/nonexistent/", nullptr) != 0)
            std::abort();
        sink = ::socket(AF_INET, SOCK_DGRAM, 0);
        server.sin_family = AF_INET;
        server.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(sink, reinterpret_cast<const sockaddr*>(&server), sizeof server);
        socklen_t length = sizeof server;
        ::getsockname(sink, reinterpret_cast<sockaddr*>(&server), &length);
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
    QLNK::LIBRARY& lib = QLNK::Library();
    std::uint32_t words[QLNK::kSynParameters] = {0,   0,   0,  0, 0, 10, 60000, 20, 200,
                                                 400, 150, 25, 5, 4, 10, 10,    8};
    if (lib.channel.AttachForTesting(w.server, 7, words) != 0)
        return 0;
    lib.inputQueue.Make();
    lib.state = QLNK::kSessionConnected;
    lib.callback = &Record;
    const std::uint8_t scene = data[0];
    if (scene & 1)
        qlnkSystem(9020, reinterpret_cast<void*>(&Record), sizeof(void*));
    g_answer = (scene & 2) ? 0 : 1;
    const int most = scene >> 2;
    std::size_t at = 1;
    std::uint16_t sequence = 0;
    while (at + 2 <= size) {
        std::size_t length = static_cast<std::size_t>(data[at] << 8 | data[at + 1]);
        at += 2;
        if (length > size - at)
            length = size - at;
        if (length > QLNK::kPacketBytes - QLNK::kHeaderBytes)
            length = QLNK::kPacketBytes - QLNK::kHeaderBytes;
        std::uint8_t packet[QLNK::kPacketBytes];
        QLNK::HEADER h;
        h.connection = 7;
        h.flags = QLNK::kFlagData;
        h.cls = QLNK::kStandard;
        h.sequence = sequence++ & 511u;
        QLNK::WriteHeader(packet, h);
        std::memcpy(packet + QLNK::kHeaderBytes, data + at, length);
        lib.channel.ReceiveDatagram(packet, static_cast<int>(QLNK::kHeaderBytes + length), w.server);
        at += length;
        qlnkUpdate(most);
    }
    while (qlnkUpdate(0) != 0 || lib.inputQueue.Count() > 0) {
        if (lib.state != QLNK::kSessionConnected)
            break;  // a fatal notification ended the connection; the rest stays queued
    }
    if (scene & 1)
        qlnkSystem(9021, reinterpret_cast<void*>(&Record), sizeof(void*));
    lib.inputQueue.Free();
    lib.channel.DetachForTesting();
    lib.state = QLNK::kNotConnected;
    if (lib.channel.Pool().FreeCount() != QLNK::kPoolBuffers)
        std::abort();  // a buffer was lost
    return 0;
}
