/*
 * Caches a session's connection figures so that frequent callers query the library and the rate
 * counters only once per kRefresh. Status and counters expire separately, and both are dropped
 * when the session's serial changes.
 */
#include "net/session/connection_status.h"

#include "net/session/session.h"

namespace NET {

bool CONNECTION_STATUS_CACHE::Due(std::uint32_t next, std::uint32_t now) {
    // The signed difference survives the clock's wrap: next 0xFFFFFF00 and now 0x10 give 272, so
    // due. Zero is due at once.
    return next == 0 || static_cast<std::int32_t>(now - next) >= 0;
}

void CONNECTION_STATUS_CACHE::ForgetOtherSession(SESSION* session) {
    const std::uint32_t serial = session != nullptr ? session->Serial() : 0;
    if (serial != serial_)
        *this = CONNECTION_STATUS_CACHE();
    // Set after the reset, which would wipe it; no session counts as serial 0.
    serial_ = serial;
}

void CONNECTION_STATUS_CACHE::RefreshStatus(SESSION* session, std::uint32_t now) {
    ForgetOtherSession(session);
    if (!Due(nextStatus_, now))
        return;
    record_ = CONNECTION_STATUS();
    // A failed query may leave the record partly filled, so it is cleared again.
    if (session != nullptr && session->Library().GetConnectionStatus(&record_) != 0)
        record_ = CONNECTION_STATUS();
    nextStatus_ = now + kRefresh;
}

void CONNECTION_STATUS_CACHE::RefreshCounters(SESSION* session, std::uint32_t now) {
    ForgetOtherSession(session);
    if (!Due(nextCounters_, now))
        return;
    counters_[0] = session != nullptr ? static_cast<int>(session->Sent().ByteRate(now)) : 0;
    counters_[1] = session != nullptr ? static_cast<int>(session->Received().ByteRate(now)) : 0;
    nextCounters_ = now + kRefresh;
}

void CONNECTION_STATUS_CACHE::GetConnectionQuality(SESSION* session, std::uint32_t now, int& roundTrip,
                                                   int& link) {
    RefreshStatus(session, now);
    roundTrip = static_cast<int>(record_.roundTrip / 10);
    link = record_.periodLoss / 100;
}

CONNECTION_VALUES CONNECTION_STATUS_CACHE::GetConnectionStatus(SESSION* session, std::uint32_t now) {
    CONNECTION_VALUES values;
    GetConnectionQuality(session, now, values.roundTrip, values.link);
    // Relies on the call above having refreshed record_; 61500 gives 61.
    values.connectedSeconds = static_cast<int>(record_.connectedTime / 1000);
    RefreshCounters(session, now);
    values.sent = counters_[0];
    values.received = counters_[1];
    return values;
}

}  // namespace NET
