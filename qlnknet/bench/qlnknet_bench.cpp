// RELIABLE messages per second and the round trip (message out, its
// acknowledgement back; p50 and p99) on loopback with 0, 1 and 5 % loss,
// injected by a relay both sides send through: the library's channel
// against the session server, and ENet (reliable packets of the same size)
// as the peer.

#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <enet/enet.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <random>
#include <thread>
#include <vector>

#include "qlnknet/channel/channel.h"
#include "qlnknet/log/log.h"
#include "qlnknet/system/clock.h"
#include "qlnknet/testing/session_server.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kMessages = 2000;
constexpr int kRoundTrips = 300;
constexpr int kMessageBytes = 64;

// Forwards datagrams between the first client that writes to it and a
// server, dropping the given share of them each way.
class RELAY {
public:
    RELAY(const sockaddr_in& server, double loss) : server_(server), loss_(loss) {
        fd_ = ::socket(AF_INET, SOCK_DGRAM, 0);
        address_.sin_family = AF_INET;
        address_.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd_, reinterpret_cast<const sockaddr*>(&address_), sizeof address_);
        socklen_t length = sizeof address_;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address_), &length);
        thread_ = std::thread([this] { Run(); });
    }
    ~RELAY() {
        stop_ = true;
        thread_.join();
        ::close(fd_);
    }
    const sockaddr_in& Address() const { return address_; }

private:
    void Run() {
        std::vector<std::uint8_t> datagram(2048);
        std::mt19937 random(7);
        std::uniform_real_distribution<double> chance(0, 1);
        sockaddr_in client{};
        while (!stop_) {
            pollfd watched{fd_, POLLIN, 0};
            if (::poll(&watched, 1, 10) <= 0)
                continue;
            sockaddr_in from{};
            socklen_t length = sizeof from;
            const ssize_t got = ::recvfrom(fd_, datagram.data(), datagram.size(), 0,
                                           reinterpret_cast<sockaddr*>(&from), &length);
            if (got <= 0)
                continue;
            const bool fromServer =
                from.sin_port == server_.sin_port && from.sin_addr.s_addr == server_.sin_addr.s_addr;
            if (!fromServer)
                client = from;
            if (chance(random) < loss_)
                continue;
            const sockaddr_in& to = fromServer ? client : server_;
            ::sendto(fd_, datagram.data(), static_cast<std::size_t>(got), 0,
                     reinterpret_cast<const sockaddr*>(&to), sizeof to);
        }
    }
    sockaddr_in server_;
    double loss_;
    int fd_ = -1;
    sockaddr_in address_{};
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

struct FIGURES {
    double seconds = 0;       // for kMessages
    double p50 = 0, p99 = 0;  // round trip, microseconds
};

double Percentile(std::vector<double> values, double share) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[static_cast<std::size_t>(share * (values.size() - 1))];
}

FIGURES RunChannel(double loss) {
    FIGURES f;
    QLNK::StartClock();
    QLNK_TESTING::SESSION_SERVER server;
    RELAY relay(server.Address(), loss);
    QLNK::LOG log;
    QLNK::CHANNEL channel(log);
    channel.Start(
        QLNK::kBasePort, QLNK::kPoolBuffers, [](QLNK::PACKET_BUFFER*) { return false; }, nullptr);
    std::vector<std::uint8_t> record(QLNK::kConnectRecordBytes, 0);
    if (channel.Connect(relay.Address(), record.data(), static_cast<int>(record.size()), nullptr) != 0)
        return f;
    auto send = [&] {
        for (;;) {
            QLNK::PACKET_BUFFER* buffer = nullptr;
            if (channel.PrepareToSend(&buffer) != 0)
                return false;
            std::fill(buffer->packet + buffer->header, buffer->packet + buffer->header + kMessageBytes, 0x5A);
            buffer->total = static_cast<std::uint16_t>(buffer->header + kMessageBytes);
            const int result = channel.Send(QLNK::kReliable, buffer);
            if (result == 0)
                return true;
            if (result != -103)
                return false;
            std::this_thread::yield();
        }
    };
    // The round trip: one message at a time, until its buffer is back in the pool.
    std::vector<double> trips;
    const int idle = channel.Pool().FreeCount();
    for (int n = 0; n < kRoundTrips; ++n) {
        const auto start = Clock::now();
        if (!send())
            return f;
        while (channel.Pool().FreeCount() != idle) std::this_thread::yield();
        trips.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    f.p50 = Percentile(trips, 0.5);
    f.p99 = Percentile(trips, 0.99);
    const std::size_t before = server.Delivered(QLNK::kReliable).size();
    const auto start = Clock::now();
    for (int n = 0; n < kMessages; ++n)
        if (!send())
            return f;
    while (server.Delivered(QLNK::kReliable).size() < before + kMessages)
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    f.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    channel.Close(nullptr);
    return f;
}

FIGURES RunEnet(double loss) {
    FIGURES f;
    ENetAddress bind{ENET_HOST_ANY, 0};
    enet_address_set_host(&bind, "127.0.0.1");
    ENetHost* server = enet_host_create(&bind, 4, 1, 0, 0);
    sockaddr_in serverAddress{};
    serverAddress.sin_family = AF_INET;
    serverAddress.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    serverAddress.sin_port = htons(server->address.port);
    std::atomic<int> received{0};
    std::atomic<bool> stop{false};
    std::thread serving([&] {
        ENetEvent event;
        while (!stop)
            while (enet_host_service(server, &event, 1) > 0)
                if (event.type == ENET_EVENT_TYPE_RECEIVE) {
                    ++received;
                    enet_packet_destroy(event.packet);
                }
    });
    RELAY relay(serverAddress, loss);
    ENetHost* client = enet_host_create(nullptr, 1, 1, 0, 0);
    ENetAddress to{0, ntohs(relay.Address().sin_port)};
    enet_address_set_host(&to, "127.0.0.1");
    ENetPeer* peer = enet_host_connect(client, &to, 1, 0);
    ENetEvent event;
    while (peer->state != ENET_PEER_STATE_CONNECTED) enet_host_service(client, &event, 5);
    const std::uint8_t payload[kMessageBytes] = {0x5A};
    std::vector<double> trips;
    for (int n = 0; n < kRoundTrips; ++n) {
        const auto start = Clock::now();
        enet_peer_send(peer, 0, enet_packet_create(payload, sizeof payload, ENET_PACKET_FLAG_RELIABLE));
        enet_host_flush(client);
        do enet_host_service(client, &event, 0);
        while (!enet_list_empty(&peer->sentReliableCommands) || !enet_list_empty(&peer->outgoingCommands));
        trips.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    f.p50 = Percentile(trips, 0.5);
    f.p99 = Percentile(trips, 0.99);
    const int before = received;
    const auto start = Clock::now();
    for (int n = 0; n < kMessages; ++n)
        enet_peer_send(peer, 0, enet_packet_create(payload, sizeof payload, ENET_PACKET_FLAG_RELIABLE));
    while (received < before + kMessages) enet_host_service(client, &event, 1);
    f.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    stop = true;
    serving.join();
    enet_host_destroy(client);
    enet_host_destroy(server);
    return f;
}

void BM_ReliableMessages(benchmark::State& state) {
    const double loss = state.range(0) / 100.0;
    FIGURES ours, peer;
    for (auto _ : state) {
        ours = RunChannel(loss);
        peer = RunEnet(loss);
    }
    state.counters["msgs_per_s"] = ours.seconds > 0 ? kMessages / ours.seconds : 0;
    state.counters["peer_msgs_per_s"] = peer.seconds > 0 ? kMessages / peer.seconds : 0;
    state.counters["ratio"] = peer.seconds > 0 ? ours.seconds / peer.seconds : 0;
    state.counters["rtt_p50_us"] = ours.p50;
    state.counters["rtt_p99_us"] = ours.p99;
    state.counters["peer_rtt_p50_us"] = peer.p50;
    state.counters["peer_rtt_p99_us"] = peer.p99;
}
BENCHMARK(BM_ReliableMessages)->Arg(0)->Arg(1)->Arg(5)->Iterations(1)->Unit(benchmark::kMillisecond);

[[maybe_unused]] const bool started = [] { return enet_initialize() == 0; }();

}  // namespace
