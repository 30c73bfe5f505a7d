#include "qlnknet/testing/delay_relay.h"

#include <arpa/inet.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <queue>
#include <random>
#include <vector>

namespace QLNK_TESTING {
namespace {

using Clock = std::chrono::steady_clock;
constexpr int kBufferBytes = 8 << 20;

struct HELD {
    Clock::time_point due;
    std::uint64_t order;  // datagrams due at the same time keep their order
    bool toServer;
    std::vector<std::uint8_t> bytes;
    bool operator>(const HELD& other) const {
        return due != other.due ? due > other.due : order > other.order;
    }
};

}  // namespace

DELAY_RELAY::DELAY_RELAY(const sockaddr_in& server, const RELAY_FAULTS& faults)
    : server_(server), faults_(faults) {
    fd_ = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    for (const int option : {SO_RCVBUF, SO_SNDBUF})
        ::setsockopt(fd_, SOL_SOCKET, option, &kBufferBytes, sizeof kBufferBytes);
    address_.sin_family = AF_INET;
    address_.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd_, reinterpret_cast<const sockaddr*>(&address_), sizeof address_);
    socklen_t length = sizeof address_;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address_), &length);
    thread_ = std::thread([this] { Run(); });
}

DELAY_RELAY::~DELAY_RELAY() {
    stop_ = true;
    thread_.join();
    ::close(fd_);
}

void DELAY_RELAY::Run() {
    std::mt19937 random(faults_.seed);
    std::uniform_real_distribution<double> chance(0, 1);
    std::uniform_int_distribution<std::uint32_t> delay(0, faults_.mostDelayUs);
    std::priority_queue<HELD, std::vector<HELD>, std::greater<HELD>> held;
    std::uint64_t order = 0;
    sockaddr_in client{};
    bool clientKnown = false;
    std::uint8_t datagram[2048];
    auto forward = [&](bool toServer, const std::uint8_t* bytes, std::size_t size) {
        const sockaddr_in& to = toServer ? server_ : client;
        ::sendto(fd_, bytes, size, 0, reinterpret_cast<const sockaddr*>(&to), sizeof to);
    };
    while (!stop_) {
        int waitMs = 10;
        if (!held.empty()) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(held.top().due - Clock::now()).count();
            waitMs = left <= 0 ? 0 : left < 10 ? static_cast<int>(left) : 10;
        }
        pollfd watched{fd_, POLLIN, 0};
        if (::poll(&watched, 1, waitMs) > 0) {
            for (int n = 0; n < 256; ++n) {
                sockaddr_in from{};
                socklen_t length = sizeof from;
                const ssize_t got = ::recvfrom(fd_, datagram, sizeof datagram, MSG_DONTWAIT,
                                               reinterpret_cast<sockaddr*>(&from), &length);
                if (got <= 0)
                    break;
                ++taken_;
                const bool fromServer =
                    from.sin_port == server_.sin_port && from.sin_addr.s_addr == server_.sin_addr.s_addr;
                if (!fromServer) {
                    client = from;
                    clientKnown = true;
                }
                if (!clientKnown || chance(random) < faults_.loss)
                    continue;
                const int copies = chance(random) < faults_.duplication ? 2 : 1;
                for (int copy = 0; copy < copies; ++copy) {
                    const std::uint32_t us = faults_.mostDelayUs ? delay(random) : 0;
                    if (us == 0) {
                        forward(!fromServer, datagram, static_cast<std::size_t>(got));
                        continue;
                    }
                    held.push(HELD{Clock::now() + std::chrono::microseconds(us), order++, !fromServer,
                                   std::vector<std::uint8_t>(datagram, datagram + got)});
                }
            }
        }
        const auto now = Clock::now();
        while (!held.empty() && held.top().due <= now) {
            forward(held.top().toServer, held.top().bytes.data(), held.top().bytes.size());
            held.pop();
        }
    }
}

}  // namespace QLNK_TESTING
