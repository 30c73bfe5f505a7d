#include "qlnknet/session/reply_slot.h"

namespace QLNK {

void REPLY_SLOT::Expect() {
    std::lock_guard<std::mutex> guard(mutex_);
    wanted_ = true;
    full_ = false;
    reply_ = QUEUED_MESSAGE{};
}

void REPLY_SLOT::Cancel() {
    std::lock_guard<std::mutex> guard(mutex_);
    wanted_ = false;
    full_ = false;
    reply_ = QUEUED_MESSAGE{};
}

REPLY_SLOT::OFFER REPLY_SLOT::Offer(const QUEUED_MESSAGE& reply) {
    std::lock_guard<std::mutex> guard(mutex_);
    if (!wanted_)
        return kNotWanted;
    if (full_)
        return kBusy;
    reply_ = reply;
    full_ = true;
    return kFilled;
}

bool REPLY_SLOT::Take(QUEUED_MESSAGE* reply) {
    std::lock_guard<std::mutex> guard(mutex_);
    if (!full_)
        return false;
    *reply = std::move(reply_);
    reply_ = QUEUED_MESSAGE{};
    full_ = false;
    wanted_ = false;
    return true;
}

}  // namespace QLNK
