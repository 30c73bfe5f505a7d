// LARGE packets from the session server (BEGIN, DATA, ABORT, END and the
// answers to an outgoing transfer) for memory and file destinations. Files
// go to a scratch download folder; anything created outside it, a file left
// under its final name by an aborted transfer's temporary, or a write past
// a received buffer is a finding.
//
// Input: byte 0 sets the scene (bit 0: an outgoing memory transfer is
// started first; bit 1: the channel is suspended after the packets); then
// LARGE payloads, each a big-endian u16 sequence, a u16 length and the bytes.

#include <arpa/inet.h>
#include <dirent.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "qlnknet/channel/channel.h"
#include "qlnknet/log/log.h"
#include "qlnknet/system/clock.h"
#include "qlnknet/system/memory.h"

namespace {

// Removes every entry of a folder (no subfolders are expected in it).
void Empty(const std::string& folder, bool allowFolder) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return;
    while (dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        if (allowFolder && name == "Downloads")
            continue;
        if (!allowFolder)
            ::unlink((folder + name).c_str());
        else
            std::abort();  // something was created beside the download folder
    }
    ::closedir(dir);
}

struct WORLD {
    QLNK::LOG log;
    QLNK::CHANNEL channel{log};
    int sink = -1;
    sockaddr_in server{};
    std::string root;
    std::uint8_t memory[4000] = {};
    WORLD() {
        QLNK::StartClock();
        char pattern[] = "/tmp/qlnk-large-fuzz-XXXXXX";
        if (!::mkdtemp(pattern))
            std::abort();
        root = std::string(pattern) + "/";
        std::atexit([] {
            WORLD& w = *world();
            Empty(w.root + "Downloads/", false);
            ::rmdir((w.root + "Downloads").c_str());
            ::rmdir(w.root.c_str());
        });
        sink = ::socket(AF_INET, SOCK_DGRAM, 0);
        server.sin_family = AF_INET;
        server.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(sink, reinterpret_cast<const sockaddr*>(&server), sizeof server);
        socklen_t length = sizeof server;
        ::getsockname(sink, reinterpret_cast<sockaddr*>(&server), &length);
        if (channel.Start(
                QLNK::kBasePort, QLNK::kPoolBuffers, [](QLNK::PACKET_BUFFER*) { return false; },
                [](std::uint16_t code, const std::uint8_t* data, int length) {
                    // A received buffer passes to the caller, who releases it.
                    std::uint16_t flags = 0;
                    if (code == QLNK::kNoteInComplete && length >= 12 + static_cast<int>(sizeof(void*))) {
                        std::memcpy(&flags, data + 2, 2);
                        if (!(flags & QLNK::kLargeFileFlag)) {
                            void* buffer = nullptr;
                            std::memcpy(&buffer, data + 12, sizeof buffer);
                            QLNK::FreeBlock(buffer);
                        }
                    }
                }) != 0)
            std::abort();
        channel.SetDownloadFolder(root + "Downloads/");
        channel.SetMostLargeBytes(1u << 20);
    }
    static WORLD*& world() {
        static WORLD* w = nullptr;
        return w;
    }
};

WORLD& World() {
    if (!WORLD::world())
        WORLD::world() = new WORLD;
    return *WORLD::world();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1)
        return 0;
    WORLD& w = World();
    std::uint32_t words[QLNK::kSynParameters] = {0,   0,   0,  0, 0, 10, 60000, 20, 200,
                                                 400, 150, 25, 5, 4, 10, 10,    8};
    if (w.channel.AttachForTesting(w.server, 7, words) != 0)
        return 0;
    const std::uint8_t scene = data[0];
    if (scene & 1)
        w.channel.SendLarge(1, w.memory, sizeof w.memory);
    std::size_t at = 1;
    while (at + 4 <= size) {
        const auto sequence = static_cast<std::uint16_t>(data[at] << 8 | data[at + 1]);
        std::size_t length = static_cast<std::size_t>(data[at + 2] << 8 | data[at + 3]);
        at += 4;
        if (length > size - at)
            length = size - at;
        if (length > QLNK::kPacketBytes - QLNK::kHeaderBytes)
            length = QLNK::kPacketBytes - QLNK::kHeaderBytes;
        std::uint8_t packet[QLNK::kPacketBytes];
        QLNK::HEADER h;
        h.connection = 7;
        h.flags = QLNK::kFlagData;
        h.cls = QLNK::kLarge;
        h.sequence = sequence & 511u;
        QLNK::WriteHeader(packet, h);
        std::memcpy(packet + QLNK::kHeaderBytes, data + at, length);
        w.channel.ReceiveDatagram(packet, static_cast<int>(QLNK::kHeaderBytes + length), w.server);
        at += length;
        w.channel.ResendTickForTesting();  // the sender's steps
    }
    if (scene & 2) {
        std::uint8_t suspend[QLNK::kHeaderBytes + 8] = {};
        QLNK::HEADER h;
        h.connection = 7;
        h.flags = QLNK::kFlagData;
        h.cls = QLNK::kControl;
        QLNK::WriteHeader(suspend, h);
        QLNK::Store32(suspend + QLNK::kHeaderBytes, 2);
        w.channel.ReceiveDatagram(suspend, sizeof suspend, w.server);
    }
    w.channel.DetachForTesting();
    Empty(w.root, true);
    Empty(w.root + "Downloads/", false);
    if (w.channel.Pool().FreeCount() != QLNK::kPoolBuffers)
        std::abort();  // a buffer was lost
    return 0;
}
