#pragma once

// The state of the one library instance behind the exports.

#include <atomic>
#include <cstdint>
#include <string>

#include "qlnknet/channel/channel.h"
#include "qlnknet/log/log.h"
#include "qlnknet/qlnknet.h"
#include "qlnknet/session/input_queue.h"
#include "qlnknet/session/reply_slot.h"

namespace QLNK {

inline constexpr std::uint32_t kLibraryVersion = 0x20001;
inline constexpr std::uint32_t kLibraryApiLevel = 14;
inline constexpr int kLoginRecordBytes = 2172;
inline constexpr int kMostFilters = 8;
inline constexpr int kMostMessageBytes = 1452;

// The library's connection state (beside the channel's).
enum CONNECTION_STATE : int {
    kNotConnected = 0,
    kSessionConnected = 1,
    kInAppSpace = 2,
    kLeftAppSpace = 3,
    kConnectionLost = 4,
    kServerShutDown = 5,
};

// The one message list of the connection.
struct MESSAGE_LIST {
    bool inUse = false;
    int priority = 0;
    PACKET_BUFFER* buffer = nullptr;
    int used = 0;  // bytes of entries after the word
};

struct LIBRARY {
    LOG log;
    CHANNEL channel{log};
    bool opened = false;
    std::string modulePath;
    std::uint32_t networkTimeOut = 60000;
    std::uint32_t notificationInterval = 50;
    bool notifications = false;
    bool backgroundMessaging = true;
    int timeSyncLevel = 2;
    QLNK_CALLBACK callback = nullptr;
    QLNK_CALLBACK filters[kMostFilters] = {};
    int filterCount = 0;
    std::uint8_t loginRecord[kLoginRecordBytes] = {};
    bool loginPresent = false;
    int lastSystemError = 0;

    std::atomic<int> state{kNotConnected};
    std::atomic<bool> inProgress{false};
    std::atomic<bool> infoPending{false};
    std::uint16_t appSpaceId = 0xFFFF;
    INPUT_QUEUE inputQueue;
    REPLY_SLOT replySlot;
    MESSAGE_LIST list;

    // Back to the state of a library never opened (the channel stopped).
    void Reset();
};

LIBRARY& Library();

// The channel's two hooks (receive_dispatch.cpp): every complete incoming
// message, and the channel's own notifications.
bool OnPacketRecv(LIBRARY& lib, PACKET_BUFFER* buffer);
void OnChannelNotify(LIBRARY& lib, std::uint16_t code, const std::uint8_t* data, int length);
// Queues a notification of the library for delivery (kind APPSPACE).
void QueueNotification(LIBRARY& lib, std::uint16_t code, const std::uint8_t* data, int length);
// Delivers up to that many queued messages (delivery.cpp); qlnkUpdate's result.
int DeliverQueued(LIBRARY& lib, int most);
// Frees the input queue; a received message buffer whose completion was
// never delivered goes back to the heap with it (delivery.cpp).
void FreeInputQueue(LIBRARY& lib);

// The version word as "%02u.%03u" takes it: major bits 16-23, minor bits 4-15.
inline unsigned VersionMajor(std::uint32_t word) {
    return (word >> 16) & 0xFFu;
}
inline unsigned VersionMinor(std::uint32_t word) {
    return (word >> 4) & 0xFFFu;
}

}  // namespace QLNK
