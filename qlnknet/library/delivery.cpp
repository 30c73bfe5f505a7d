// Delivery on the caller's thread: queued messages go to the filters or the
// connection callback; a message list is taken apart entry by entry (each
// checked against the list); a fatal notification ends the connection and
// the call.

#include <exception>

#include <cstring>

#include "qlnknet/channel/large_transfer.h"
#include "qlnknet/library/library_state.h"
#include "qlnknet/session/message_word.h"
#include "qlnknet/system/memory.h"

namespace QLNK {
namespace {

constexpr int kMostPerUpdate = 256;

int CallGuarded(LIBRARY& lib, QLNK_CALLBACK callback, int command, void* data, int length) {
    try {
        return callback(command, data, length);
    } catch (...) {
        lib.log.Write("Exception 0x%08X in client callback\n", 0xE06D7363u);
        lib.log.Write("Exception in client callback CMD=%d Length=%d\n", command, length);
        throw;
    }
}

// One message to the filters or the connection callback: 0 to go on.
int DeliverOne(LIBRARY& lib, std::uint16_t command, std::uint8_t* data, int length) {
    void* passed = length > 0 ? data : nullptr;
    try {
        if (lib.filterCount > 0) {
            for (int n = 0; n < lib.filterCount; ++n) {
                if (const int r = CallGuarded(lib, lib.filters[n], command, passed, length); r != 0)
                    return r;
            }
            return 0;
        }
        if (!lib.callback) {
            lib.log.Category(kLogInputQueue, "No callback - Packet lost\n");
            return -100;
        }
        if (lib.log.Wants(kLogData)) {
            lib.log.Category(kLogData, "Receiving Message %u - Data:\n", command);
            if (length == 0) {
                lib.log.Category(kLogData, "(no data)\n");
            } else {
                char line[32 * 3 + 2] = {};
                int at = 0;
                for (int i = 0; i < length && i < 32; ++i)
                    at += std::snprintf(line + at, sizeof line - static_cast<std::size_t>(at), "%02x ",
                                        data[i]);
                lib.log.Category(kLogData, "%s\n", line);
            }
        }
        lib.log.Category(kLogInputQueue, "\t\tCalling ClientCallbackProc( %d, %lx, %d )\n", command,
                         static_cast<unsigned long>(reinterpret_cast<std::uintptr_t>(passed)), length);
        if (CallGuarded(lib, lib.callback, command, passed, length) == 0) {
            lib.log.Write("*** Callbacks cancelled with FALSE return from user callback proc!\n");
            return -1;
        }
        return 0;
    } catch (...) {
        return -10;
    }
}

// A message list: each entry (u16 command, u16 length, data padded to 4)
// delivered on its own, stopping at the first non-zero result or at an
// entry the list does not hold whole.
int DeliverList(LIBRARY& lib, QUEUED_MESSAGE& list) {
    std::uint8_t* d = list.data.data();
    const int size = static_cast<int>(list.data.size());
    int at = 0;
    int result = 0;
    while (at + 4 <= size) {
        const std::uint16_t command = Load16(d + at);
        const int length = Load16(d + at + 2);
        if (length > size - at - 4) {
            lib.log.Write(
                "WARNING: Message list entry %u promises %d bytes, the list holds %d - rest dropped.\n",
                command, length, size - at - 4);
            break;
        }
        result = DeliverOne(lib, command, d + at + 4, length);
        if (result != 0)
            break;
        at += 4 + ((length + 3) & ~3);
    }
    return result;
}

}  // namespace

int DeliverQueued(LIBRARY& lib, int most) {
    if (most < 1 || most > kMostPerUpdate)
        most = kMostPerUpdate;
    int result = 0;
    for (int n = 0; n < most; ++n) {
        QUEUED_MESSAGE message;
        if (!lib.inputQueue.Pop(&message))
            break;
        const std::uint16_t command = WordCommand(message.word);
        const int length = static_cast<int>(message.data.size());
        if (command >= kNoteFatalShutDown && command <= kNoteFatalLostConnection) {
            lib.state = command == kNoteFatalShutDown ? kServerShutDown : kConnectionLost;
            lib.channel.Close(nullptr);
            if (lib.callback) {
                lib.log.Category(kLogInputQueue, "\t\tCalling ClientCallbackProc( %d, %08x, %d )\n", command,
                                 0u, length);
                try {
                    CallGuarded(lib, lib.callback, command, length > 0 ? message.data.data() : nullptr,
                                length);
                } catch (...) {
                }
                lib.log.Category(kLogInputQueue, "\t\tCallback completed\n");
            }
            return 0;
        }
        if (command == kNoteMessageList && WordKind(message.word) == kKindAppSpace)
            result = DeliverList(lib, message);
        else
            result = DeliverOne(lib, command, message.data.data(), length);
    }
    return result;
}

void FreeInputQueue(LIBRARY& lib) {
    // A completed incoming message carries its buffer's address after the
    // 12 bytes of the record (a file carries its path instead).
    constexpr std::size_t kBufferRecordBytes = 12 + sizeof(void*);
    QUEUED_MESSAGE message;
    while (lib.inputQueue.Pop(&message)) {
        if (WordKind(message.word) != kKindAppSpace || WordCommand(message.word) != kNoteInComplete ||
            message.data.size() != kBufferRecordBytes)
            continue;
        std::uint16_t flags = 0;
        std::memcpy(&flags, message.data.data() + 2, 2);
        void* buffer = nullptr;
        std::memcpy(&buffer, message.data.data() + 12, sizeof buffer);
        if (!(flags & kLargeFileFlag))
            FreeBlock(buffer);
    }
    lib.inputQueue.Free();
}

}  // namespace QLNK
