// RELIABLE messages per second and the round trip (message out, its
// acknowledgement back; p50 and p99) on loopback with 0, 1 and 5 % loss,
// and with a random delay of 0-50 ms on every datagram, injected by a relay
// both sides send through; and the rate of single bursts of 16 to 4096
// messages (first send to the last delivered). The library's channel runs
// against the session server, ENet (reliable packets of the same size) is
// the peer.

#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <enet/enet.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <optional>
#include <random>
#include <thread>
#include <vector>

#include "qlnknet/channel/channel.h"
#include "qlnknet/log/log.h"
#include "qlnknet/system/clock.h"
#include "qlnknet/testing/delay_relay.h"
#include "qlnknet/testing/session_server.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kMessages = 20000;
constexpr int kRoundTrips = 300;
constexpr int kMessageBytes = 64;

// The zeros also stand for a run that stopped early; Report shows a rate of 0 for them.
struct FIGURES {
    double seconds = 0;       // for kMessages
    double p50 = 0, p99 = 0;  // round trip, microseconds
};

// Takes a copy because it sorts. The rank is rounded down without interpolation: for 300 values,
// 0.99 gives index 296 (0.99 * 299 = 296.01) and 0.5 gives index 149.
double Percentile(std::vector<double> values, double share) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[static_cast<std::size_t>(share * (values.size() - 1))];
}

QLNK_TESTING::RELAY_FAULTS Faults(double loss, std::uint32_t mostDelayUs) {
    QLNK_TESTING::RELAY_FAULTS faults;
    faults.loss = loss;
    faults.mostDelayUs = mostDelayUs;
    // A fixed seed, so the channel and ENet runs are given identical fault settings.
    faults.seed = 7;
    return faults;
}

// The round trips, then `messages` sent in bursts of `burst` (each burst
// delivered whole before the next begins; the seconds count the bursts).
FIGURES RunChannel(const QLNK_TESTING::RELAY_FAULTS& faults, int messages, int burst, int roundTrips) {
    FIGURES f;
    QLNK::StartClock();
    // The order of the declarations matters: locals are destroyed in reverse, so the channel goes
    // first, then the log it was given, then the relay, and the server they all lead to goes last.
    QLNK_TESTING::SESSION_SERVER server;
    // A clean link goes straight to the server: nothing between them to measure.
    const bool clean = faults.loss == 0 && faults.mostDelayUs == 0;
    std::optional<QLNK_TESTING::DELAY_RELAY> relay;
    if (!clean)
        relay.emplace(server.Address(), faults);
    const sockaddr_in target = clean ? server.Address() : relay->Address();
    QLNK::LOG log;
    QLNK::CHANNEL channel(log);
    channel.Start(
        QLNK::kBasePort, QLNK::kPoolBuffers, [](QLNK::PACKET_BUFFER*) { return false; }, nullptr);
    std::vector<std::uint8_t> record(QLNK::kConnectRecordBytes, 0);
    if (channel.Connect(target, record.data(), static_cast<int>(record.size()), nullptr) != 0)
        return f;
    // Sends one message: takes a buffer, fills the payload behind the space kept for the header,
    // and sets total to header plus payload. Only -103 is tried again, starting over with
    // PrepareToSend; any other nonzero result ends the run.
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
    // Taken while nothing of ours is in flight. The free count returning to this value marks the
    // acknowledgement, which works only because one message is out at a time.
    const int idle = channel.Pool().FreeCount();
    for (int n = 0; n < roundTrips; ++n) {
        const auto start = Clock::now();
        if (!send())
            return f;
        while (channel.Pool().FreeCount() != idle) std::this_thread::yield();
        trips.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    f.p50 = Percentile(trips, 0.5);
    f.p99 = Percentile(trips, 0.99);
    // The server's count already includes the round trips, so the bursts wait for a total that
    // goes on from there.
    std::size_t expected = server.DeliveredCount(QLNK::kReliable);
    // The loop sends whole bursts, so messages has to be a multiple of burst for the reported rate
    // to be right: 1024 in bursts of 16 makes 64 rounds.
    for (int sent = 0; sent < messages; sent += burst) {
        const auto start = Clock::now();
        for (int n = 0; n < burst; ++n)
            if (!send())
                return f;
        expected += static_cast<std::size_t>(burst);
        while (server.DeliveredCount(QLNK::kReliable) < expected) std::this_thread::yield();
        f.seconds += std::chrono::duration<double>(Clock::now() - start).count();
    }
    channel.Close(nullptr);
    return f;
}

// The same measurement as RunChannel, step by step. ENet does no work between calls, so the server
// host is serviced on a thread of its own and the client host on this one; neither host is touched
// by both threads while they run.
FIGURES RunEnet(const QLNK_TESTING::RELAY_FAULTS& faults, int messages, int burst, int roundTrips) {
    FIGURES f;
    // Port 0 lets the system choose a free port; it is read back below from the host's address.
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
        // The inner loop takes events until none arrives for 1 ms, and only then is stop looked at
        // again.
        while (!stop)
            while (enet_host_service(server, &event, 1) > 0)
                if (event.type == ENET_EVENT_TYPE_RECEIVE) {
                    ++received;
                    // A received packet belongs to the receiver, which has to destroy it.
                    enet_packet_destroy(event.packet);
                }
    });
    const bool clean = faults.loss == 0 && faults.mostDelayUs == 0;
    std::optional<QLNK_TESTING::DELAY_RELAY> relay;
    if (!clean)
        relay.emplace(serverAddress, faults);
    ENetHost* client = enet_host_create(nullptr, 1, 1, 0, 0);
    // ENet keeps ports in host byte order and sockaddr_in in network order, hence the conversion.
    ENetAddress to{0, ntohs(clean ? serverAddress.sin_port : relay->Address().sin_port)};
    enet_address_set_host(&to, "127.0.0.1");
    // This only starts the handshake; it completes while the client host is serviced in the loop
    // below.
    ENetPeer* peer = enet_host_connect(client, &to, 1, 0);
    ENetEvent event;
    while (peer->state != ENET_PEER_STATE_CONNECTED) enet_host_service(client, &event, 5);
    const std::uint8_t payload[kMessageBytes] = {0x5A};
    std::vector<double> trips;
    for (int n = 0; n < roundTrips; ++n) {
        const auto start = Clock::now();
        enet_peer_send(peer, 0, enet_packet_create(payload, sizeof payload, ENET_PACKET_FLAG_RELIABLE));
        // Sends the packet now; enet_peer_send only queues it.
        enet_host_flush(client);
        // A reliable command sits in the outgoing list until it is sent, and in the sent list
        // until it is acknowledged. With both lists empty, the acknowledgement is back.
        do enet_host_service(client, &event, 0);
        while (!enet_list_empty(&peer->sentReliableCommands) || !enet_list_empty(&peer->outgoingCommands));
        trips.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    f.p50 = Percentile(trips, 0.5);
    f.p99 = Percentile(trips, 0.99);
    int expected = received;
    for (int sent = 0; sent < messages; sent += burst) {
        const auto start = Clock::now();
        // These calls only queue the burst; the datagrams go out while the wait below services the
        // client.
        for (int n = 0; n < burst; ++n)
            enet_peer_send(peer, 0, enet_packet_create(payload, sizeof payload, ENET_PACKET_FLAG_RELIABLE));
        expected += burst;
        while (received < expected) enet_host_service(client, &event, 0);
        f.seconds += std::chrono::duration<double>(Clock::now() - start).count();
    }
    // The thread uses the server host, so it has to be stopped and joined before the host is
    // destroyed.
    stop = true;
    serving.join();
    enet_host_destroy(client);
    enet_host_destroy(server);
    return f;
}

// The ratio compares times, not rates: 2 s against the peer's 4 s gives 0.5, so below 1 the
// channel is the faster one. A time of zero gives 0 instead of a division by zero.
void Report(benchmark::State& state, const FIGURES& ours, const FIGURES& peer, int messages) {
    state.counters["msgs_per_s"] = ours.seconds > 0 ? messages / ours.seconds : 0;
    state.counters["peer_msgs_per_s"] = peer.seconds > 0 ? messages / peer.seconds : 0;
    state.counters["ratio"] = peer.seconds > 0 ? ours.seconds / peer.seconds : 0;
    state.counters["rtt_p50_us"] = ours.p50;
    state.counters["rtt_p99_us"] = ours.p99;
    state.counters["peer_rtt_p50_us"] = peer.p50;
    state.counters["peer_rtt_p99_us"] = peer.p99;
}

void BM_ReliableMessages(benchmark::State& state) {
    // The argument is a percentage: 5 becomes a loss of 0.05. All messages go out as a single
    // burst.
    const auto faults = Faults(state.range(0) / 100.0, 0);
    FIGURES ours, peer;
    for (auto _ : state) {
        ours = RunChannel(faults, kMessages, kMessages, kRoundTrips);
        peer = RunEnet(faults, kMessages, kMessages, kRoundTrips);
    }
    Report(state, ours, peer, kMessages);
}
// One iteration holds both runs with their setup, so the benchmark's own time says little; the
// results are in the counters.
BENCHMARK(BM_ReliableMessages)->Arg(0)->Arg(1)->Arg(5)->Iterations(1)->Unit(benchmark::kMillisecond);

// Every datagram delayed by 0 to the given milliseconds: they overtake one another.
void BM_ReliableDelaySpread(benchmark::State& state) {
    const auto faults = Faults(0, static_cast<std::uint32_t>(state.range(0)) * 1000u);
    // The delay averages 25 ms each way, about 50 ms per round trip, so 30 trips already take
    // around 1.5 s.
    constexpr int kSpreadMessages = 1000;
    FIGURES ours, peer;
    for (auto _ : state) {
        ours = RunChannel(faults, kSpreadMessages, kSpreadMessages, 30);
        peer = RunEnet(faults, kSpreadMessages, kSpreadMessages, 30);
    }
    Report(state, ours, peer, kSpreadMessages);
}
BENCHMARK(BM_ReliableDelaySpread)->Arg(50)->Iterations(1)->Unit(benchmark::kMillisecond);

// Bursts of the given size, each delivered whole before the next.
void BM_ReliableBurst(benchmark::State& state) {
    const int burst = static_cast<int>(state.range(0));
    // Small bursts are repeated until 1024 messages are sent: 16 runs 64 times, 256 runs 4 times,
    // while 1024 and 4096 run once. Each size in the range divides its total evenly.
    const int messages = burst < 1024 ? 1024 : burst;
    const auto faults = Faults(0, 0);
    FIGURES ours, peer;
    for (auto _ : state) {
        ours = RunChannel(faults, messages, burst, kRoundTrips);
        peer = RunEnet(faults, messages, burst, kRoundTrips);
    }
    Report(state, ours, peer, messages);
}
BENCHMARK(BM_ReliableBurst)
    ->RangeMultiplier(4)
    ->Range(16, 4096)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// Runs during static initialization, before main, so ENet is ready when the first host is created.
[[maybe_unused]] const bool started = [] { return enet_initialize() == 0; }();

}  // namespace
