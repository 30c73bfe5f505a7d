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
    // Datagrams come in and go out in batches: the relay must not be what
    // limits the rate it measures.
    constexpr int kBatch = 64;
    static thread_local std::uint8_t in[kBatch][2048];
    sockaddr_in from[kBatch];
    iovec inParts[kBatch];
    mmsghdr inMessages[kBatch];
    std::vector<std::vector<std::uint8_t>> outBytes;
    std::vector<sockaddr_in> outTo;
    auto queueOut = [&](bool toServer, const std::uint8_t* bytes, std::size_t size) {
        outBytes.emplace_back(bytes, bytes + size);
        outTo.push_back(toServer ? server_ : client);
    };
    auto flush = [&] {
        std::vector<iovec> parts(outBytes.size());
        std::vector<mmsghdr> messages(outBytes.size());
        for (std::size_t n = 0; n < outBytes.size(); ++n) {
            parts[n] = iovec{outBytes[n].data(), outBytes[n].size()};
            messages[n] = mmsghdr{};
            messages[n].msg_hdr.msg_name = &outTo[n];
            messages[n].msg_hdr.msg_namelen = sizeof outTo[n];
            messages[n].msg_hdr.msg_iov = &parts[n];
            messages[n].msg_hdr.msg_iovlen = 1;
        }
        for (std::size_t at = 0; at < messages.size();) {
            const int sent =
                ::sendmmsg(fd_, messages.data() + at, static_cast<unsigned>(messages.size() - at), 0);
            if (sent <= 0)
                break;
            at += static_cast<std::size_t>(sent);
        }
        outBytes.clear();
        outTo.clear();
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
            for (int n = 0; n < kBatch; ++n) {
                inParts[n] = iovec{in[n], sizeof in[n]};
                inMessages[n] = mmsghdr{};
                inMessages[n].msg_hdr.msg_name = &from[n];
                inMessages[n].msg_hdr.msg_namelen = sizeof from[n];
                inMessages[n].msg_hdr.msg_iov = &inParts[n];
                inMessages[n].msg_hdr.msg_iovlen = 1;
            }
            const int got = ::recvmmsg(fd_, inMessages, kBatch, MSG_DONTWAIT, nullptr);
            for (int n = 0; n < got; ++n) {
                ++taken_;
                const std::size_t size = inMessages[n].msg_len;
                const bool fromServer = from[n].sin_port == server_.sin_port &&
                                        from[n].sin_addr.s_addr == server_.sin_addr.s_addr;
                if (!fromServer) {
                    client = from[n];
                    clientKnown = true;
                }
                if (!clientKnown || chance(random) < faults_.loss)
                    continue;
                const int copies = chance(random) < faults_.duplication ? 2 : 1;
                for (int copy = 0; copy < copies; ++copy) {
                    const std::uint32_t us = faults_.mostDelayUs ? delay(random) : 0;
                    if (us == 0) {
                        queueOut(!fromServer, in[n], size);
                        continue;
                    }
                    held.push(HELD{Clock::now() + std::chrono::microseconds(us), order++, !fromServer,
                                   std::vector<std::uint8_t>(in[n], in[n] + size)});
                }
            }
        }
        const auto now = Clock::now();
        while (!held.empty() && held.top().due <= now) {
            queueOut(held.top().toServer, held.top().bytes.data(), held.top().bytes.size());
            held.pop();
        }
        flush();
    }
}

}  // namespace QLNK_TESTING
