#include "net/session/traffic_counter.h"

namespace NET {

void TRAFFIC_COUNTER::Expire(std::uint32_t now) {
    while (!entries_.empty() && now - entries_.front().time > kWindow) entries_.pop_front();
}

void TRAFFIC_COUNTER::Add(int bytes, std::uint32_t now) {
    Expire(now);
    entries_.push_back(ENTRY{static_cast<std::uint32_t>(bytes) + 40u, now});
}

std::uint32_t TRAFFIC_COUNTER::MessageRate(std::uint32_t now) {
    Expire(now);
    return static_cast<std::uint32_t>(entries_.size() * 10000u / kWindow);
}

std::uint32_t TRAFFIC_COUNTER::ByteRate(std::uint32_t now) {
    Expire(now);
    std::uint64_t sum = 0;
    for (const ENTRY& entry : entries_) sum += entry.bytes;
    return static_cast<std::uint32_t>(sum * 1000u / kWindow);
}

}  // namespace NET
