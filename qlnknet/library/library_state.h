#pragma once

// The state of the one library instance behind the exports.

#include <cstdint>
#include <string>

#include "qlnknet/channel/channel.h"
#include "qlnknet/log/log.h"
#include "qlnknet/qlnknet.h"

namespace QLNK {

inline constexpr std::uint32_t kLibraryVersion = 0x20001;
inline constexpr std::uint32_t kLibraryApiLevel = 14;
inline constexpr int kLoginRecordBytes = 2172;
inline constexpr int kMostFilters = 8;
inline constexpr int kMostMessageBytes = 1452;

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

    // Back to the state of a library never opened (the channel stopped).
    void Reset();
};

LIBRARY& Library();

// The version word as "%02u.%03u" takes it: major bits 16-23, minor bits 4-15.
inline unsigned VersionMajor(std::uint32_t word) {
    return (word >> 16) & 0xFFu;
}
inline unsigned VersionMinor(std::uint32_t word) {
    return (word >> 4) & 0xFFFu;
}

}  // namespace QLNK
