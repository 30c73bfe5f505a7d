#pragma once

// The connection's status as the in-flight displays read it: the library's
// status record and the session's two traffic counters, each refreshed at
// most once a second of frame time, and the values derived from them.

#include <cstdint>

#include "net/session/library.h"

namespace NET {

class SESSION;

struct CONNECTION_VALUES {
    int connectedSeconds = 0;
    // Hundredths of a second.
    int roundTrip = 0;
    // The period's loss in whole percent.
    int link = 0;
    // Bytes per second sent and received.
    int sent = 0;
    int received = 0;
};

class CONNECTION_STATUS_CACHE {
public:
    static constexpr std::uint32_t kRefresh = 1000;

    // Without a session every value reads 0; another session than the last
    // is read afresh.
    void GetConnectionQuality(SESSION* session, std::uint32_t now, int& roundTrip, int& link);
    CONNECTION_VALUES GetConnectionStatus(SESSION* session, std::uint32_t now);

private:
    static bool Due(std::uint32_t next, std::uint32_t now);
    void RefreshStatus(SESSION* session, std::uint32_t now);
    void RefreshCounters(SESSION* session, std::uint32_t now);
    void ForgetOtherSession(SESSION* session);

    CONNECTION_STATUS record_;
    std::uint32_t nextStatus_ = 0;
    int counters_[2] = {};
    std::uint32_t nextCounters_ = 0;
    std::uint32_t serial_ = 0;
};

}  // namespace NET
