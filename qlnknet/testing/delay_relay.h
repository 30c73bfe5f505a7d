#pragma once

// A relay on 127.0.0.1 between the first client that writes to it and a
// server: every datagram, each way, is held for a random delay (seeded, up
// to the given bound, so datagrams overtake one another), and a share of
// them is dropped or sent twice.

#include <netinet/in.h>

#include <atomic>
#include <cstdint>
#include <thread>

namespace QLNK_TESTING {

struct RELAY_FAULTS {
    std::uint32_t mostDelayUs = 0;  // each datagram waits 0 to this long
    double loss = 0;                // share dropped
    double duplication = 0;         // share sent twice (each copy delayed on its own)
    std::uint32_t seed = 1;
};

class DELAY_RELAY {
public:
    DELAY_RELAY(const sockaddr_in& server, const RELAY_FAULTS& faults);
    ~DELAY_RELAY();
    DELAY_RELAY(const DELAY_RELAY&) = delete;
    DELAY_RELAY& operator=(const DELAY_RELAY&) = delete;

    // Where the client sends.
    sockaddr_in Address() const { return address_; }
    // Datagrams taken in, either way.
    std::uint64_t Taken() const { return taken_.load(); }

private:
    void Run();

    sockaddr_in server_;
    RELAY_FAULTS faults_;
    int fd_ = -1;
    sockaddr_in address_{};
    std::atomic<std::uint64_t> taken_{0};
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

}  // namespace QLNK_TESTING
