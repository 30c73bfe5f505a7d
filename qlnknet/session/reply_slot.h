#pragma once

// The reply slot: one reply of the server waiting for the request that
// expects it. A reply is taken only while a request waits for one; any other
// is refused, so a stray reply never answers a later request.

#include <mutex>

#include "qlnknet/session/input_queue.h"

namespace QLNK {

class REPLY_SLOT {
public:
    enum OFFER { kFilled, kNotWanted, kBusy };

    // A request is about to be sent: the slot empties and waits.
    void Expect();
    // The request ended (answered or not): the slot no longer waits.
    void Cancel();
    OFFER Offer(const QUEUED_MESSAGE& reply);
    // True with the reply once it came; the slot then no longer waits.
    bool Take(QUEUED_MESSAGE* reply);

private:
    std::mutex mutex_;
    bool wanted_ = false;
    bool full_ = false;
    QUEUED_MESSAGE reply_;
};

}  // namespace QLNK
