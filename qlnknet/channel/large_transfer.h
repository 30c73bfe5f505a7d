#pragma once

// The state of large transfers: at most one outgoing (memory or a file read
// from the start) and one incoming (a buffer of the announced size, or a
// file in the download folder), and the LARGE receive window that only
// detects duplicates.

#include <cstdint>
#include <memory>
#include <string>

#include "qlnknet/channel/large_files.h"

namespace QLNK {

// LARGE packet types.
enum : std::uint16_t {
    kLargeOk = 0,
    kLargeError = 1,
    kLargeBegin = 2,
    kLargeEnd = 3,
    kLargeData = 4,
    kLargeAbort = 5,
};

// Transfer notifications.
enum : std::uint16_t {
    kNoteInBegin = 0x8064,
    kNoteInProgress = 0x8065,
    kNoteInComplete = 0x8066,
    kNoteInFailed = 0x8067,
    kNoteOutAccepted = 0x8068,
    kNoteOutProgress = 0x8069,
    kNoteOutComplete = 0x806A,
    kNoteOutFailed = 0x806B,
};

inline constexpr std::uint16_t kLargeFileFlag = 1;
inline constexpr int kLargeBlockBytes = 1440;
inline constexpr std::uint32_t kDefaultMostLargeBytes = 64u << 20;

struct LARGE_OUTGOING {
    // 0 idle, 2 waiting for the OK, 1 sending, 3 every block sent, waiting
    // for the receiver's END (the transfer is complete only then).
    int state = 0;
    bool endSeen = false;  // an END that overtook the last blocks or the OK
    std::uint16_t flags = 0;
    std::uint16_t number = 0;
    std::uint8_t dataReference[2] = {0xFF, 0xFF};
    std::uint32_t total = 0;
    std::uint32_t sent = 0;
    std::uint32_t notified = 0;  // bytes sent at the last progress notification
    int fd = -1;
    const std::uint8_t* memory = nullptr;
    std::string name;
};

struct LARGE_INCOMING {
    int state = 0;  // 0 idle, 3 receiving
    std::uint16_t flags = 0;
    std::uint16_t number = 0;
    std::uint8_t beginReference[2] = {};
    std::uint32_t total = 0;
    std::uint64_t received = 0;
    std::uint8_t* buffer = nullptr;
    int folder = -1;
    std::unique_ptr<DOWNLOAD_FILE> file;
    std::string path;
};

struct LARGE_WINDOW {
    static constexpr int kMarks = 128;
    bool marks[kMarks] = {};
    std::uint16_t expected = 0;
    int cursor = 0;
    void Clear() { *this = LARGE_WINDOW{}; }
};

}  // namespace QLNK
