/*
 * Keeps a queue of timed message sizes and drops expired ones before each count or sum, so a query
 * also changes the queue.
 */
#include "net/session/traffic_counter.h"

namespace NET {

// Only the front is tested, so entries must arrive in time order; unsigned subtraction keeps the
// age right across a wrap of the clock.
void TRAFFIC_COUNTER::Expire(std::uint32_t now) {
    while (!entries_.empty() && now - entries_.front().time > kWindow) entries_.pop_front();
}

void TRAFFIC_COUNTER::Add(int bytes, std::uint32_t now) {
    Expire(now);
    entries_.push_back(ENTRY{static_cast<std::uint32_t>(bytes) + 40u, now});
}

std::uint32_t TRAFFIC_COUNTER::MessageRate(std::uint32_t now) {
    // Eight messages give 8 * 10000 / 16000 = 5, half a message per second.
    return static_cast<std::uint32_t>(std::uint64_t{Messages(now)} * 10000u / kWindow);
}

std::uint32_t TRAFFIC_COUNTER::ByteRate(std::uint32_t now) {
    return static_cast<std::uint32_t>(Bytes(now) * 1000u / kWindow);
}

std::uint32_t TRAFFIC_COUNTER::Messages(std::uint32_t now) {
    Expire(now);
    return static_cast<std::uint32_t>(entries_.size());
}

std::uint64_t TRAFFIC_COUNTER::Bytes(std::uint32_t now) {
    Expire(now);
    std::uint64_t sum = 0;
    for (const ENTRY& entry : entries_) sum += entry.bytes;
    return sum;
}

}  // namespace NET
