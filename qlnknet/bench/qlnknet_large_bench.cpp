// LARGE transfer throughput on loopback (1 MiB and 16 MiB from memory,
// through the exports to the session server, progress delivered by
// qlnkUpdate), and the delivery rate of message lists through qlnkUpdate;
// against ENet sending the same bytes as one reliable packet and as many
// reliable packets of 1440 bytes.

#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <enet/enet.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "qlnknet/qlnknet.h"
#include "qlnknet/testing/session_server.h"

namespace {

using Clock = std::chrono::steady_clock;

std::atomic<int> g_done{0};
// Shared by all runs, so a benchmark sets it to zero before it starts counting.
std::atomic<long> g_delivered{0};

// The callback given to the library. Commands below 0x8000 count as delivered messages; of those
// from 0x8000 up, only the two named here are counted, and separately.
int Count(int command, void*, int32_t) {
    if (command == 0x806A || command == 0x806B)
        ++g_done;
    else if (command < 0x8000)
        ++g_delivered;
    return 1;
}

// The library connected to a session server (time level 0), for one run; its
// module folder does not exist, so nothing is written.
struct SESSION {
    // As a member it exists before the constructor body asks for its address, and it is destroyed
    // only after the destructor body has disconnected and closed the library.
    QLNK_TESTING::SESSION_SERVER server;
    // Stays false when opening or connecting fails; users of a session check it first.
    bool connected = false;
    SESSION() {
        const QLNK_API_VERSION api{14, 0x20001};
        if (qlnkOpen(&api, nullptr, "/nonexistent/", nullptr) != 0)
            return;
        std::int32_t level = 0;
        qlnkSystem(1027, &level, 4);
        const std::string address = "127.0.0.1:" + std::to_string(ntohs(server.Address().sin_port));
        connected = qlnkLocalConnect(address.c_str(), "bench", 3, &Count) == 0;
    }
    ~SESSION() {
        if (connected)
            qlnkDisconnect();
        qlnkClose();
    }
};

// Returns the seconds taken, or 0 when the session, the send or the 120 s limit fails; the caller
// reports 0 as a rate of 0.
double OursLarge(std::size_t bytes) {
    SESSION session;
    if (!session.connected)
        return 0;
    std::vector<std::uint8_t> data(bytes, 0x5A);
    g_done = 0;
    const auto start = Clock::now();
    if (qlnkSendLargeMessage(0, 1, data.data(), static_cast<std::uint32_t>(bytes)) != 0)
        return 0;
    // Until the server holds every byte (the last block sent is not yet the last received).
    while (!session.server.LargeComplete() && Clock::now() - start < std::chrono::seconds(120)) {
        qlnkUpdate(0);
        // The pause also limits the precision: completion can be noticed about 200 microseconds
        // late or a little more.
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    // The loop also ends at the time limit, so completion is asked for once more.
    return session.server.LargeComplete() ? seconds : 0;
}

// ENet: the bytes as one reliable packet, or as reliable packets of 1440.
double EnetBytes(std::size_t bytes, bool chunks) {
    ENetAddress bind{ENET_HOST_ANY, 0};
    enet_address_set_host(&bind, "127.0.0.1");
    ENetHost* server = enet_host_create(&bind, 4, 1, 0, 0);
    // Counts bytes, not packets, so the same wait serves both modes. A single large packet is
    // reported only once it is whole, taking the count from 0 to the full size in one step.
    std::atomic<std::size_t> received{0};
    std::atomic<bool> stop{false};
    std::thread serving([&] {
        ENetEvent event;
        while (!stop)
            while (enet_host_service(server, &event, 1) > 0)
                if (event.type == ENET_EVENT_TYPE_RECEIVE) {
                    received += event.packet->dataLength;
                    enet_packet_destroy(event.packet);
                }
    });
    ENetHost* client = enet_host_create(nullptr, 1, 1, 0, 0);
    ENetAddress to{0, server->address.port};
    enet_address_set_host(&to, "127.0.0.1");
    ENetPeer* peer = enet_host_connect(client, &to, 1, 0);
    ENetEvent event;
    while (peer->state != ENET_PEER_STATE_CONNECTED) enet_host_service(client, &event, 5);
    std::vector<std::uint8_t> data(bytes, 0x5A);
    // The clock starts after the connection is up and the data is filled, so neither is part of
    // the figure.
    const auto start = Clock::now();
    if (chunks) {
        for (std::size_t at = 0; at < bytes; at += 1440) {
            // The last packet takes what is left: 1 MiB is 728 packets of 1440 bytes and one of
            // 256.
            const std::size_t n = std::min<std::size_t>(1440, bytes - at);
            enet_peer_send(peer, 0, enet_packet_create(data.data() + at, n, ENET_PACKET_FLAG_RELIABLE));
            // True for every 64th packet, beginning with the first, so that sending gets under way
            // while the rest is still being queued.
            if (at % (1440 * 64) == 0)
                enet_host_service(client, &event, 0);
        }
    } else {
        enet_peer_send(peer, 0, enet_packet_create(data.data(), bytes, ENET_PACKET_FLAG_RELIABLE));
    }
    while (received < bytes && Clock::now() - start < std::chrono::seconds(120))
        enet_host_service(client, &event, 1);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    // The order matters: the thread has to be done with the server host before it is destroyed.
    // The peer is then reset without a disconnect exchange, as nobody services the server any more
    // to answer one.
    stop = true;
    serving.join();
    enet_peer_reset(peer);
    enet_host_destroy(client);
    enet_host_destroy(server);
    return seconds;
}

void BM_LargeTransfer(benchmark::State& state) {
    // The argument is in MiB: 16 << 20 is 16777216 bytes.
    const auto bytes = static_cast<std::size_t>(state.range(0)) << 20;
    double ours = 0, one = 0, many = 0;
    for (auto _ : state) {
        ours = OursLarge(bytes);
        one = EnetBytes(bytes, false);
        many = EnetBytes(bytes, true);
    }
    const double mib = static_cast<double>(bytes) / (1 << 20);
    state.counters["MiB_per_s"] = ours > 0 ? mib / ours : 0;
    state.counters["peer_one_packet_MiB_per_s"] = one > 0 ? mib / one : 0;
    state.counters["peer_1440_packets_MiB_per_s"] = many > 0 ? mib / many : 0;
}
BENCHMARK(BM_LargeTransfer)->Arg(1)->Arg(16)->Iterations(1)->Unit(benchmark::kMillisecond);

// Message lists of 60 entries of 16 bytes from the server, delivered by qlnkUpdate.
void BM_ListDelivery(benchmark::State& state) {
    constexpr int kLists = 200;
    constexpr int kEntries = 60;
    double seconds = 0;
    long delivered = 0;
    for (auto _ : state) {
        SESSION session;
        if (!session.connected)
            break;
        std::vector<std::uint8_t> list;
        for (int e = 0; e < kEntries; ++e) {
            // Four bytes precede each entry's data: the entry's number from 1, then its length of
            // 16, both high byte first. A list is therefore 60 * 20 = 1200 bytes.
            const std::uint8_t entry[4] = {0, static_cast<std::uint8_t>(e + 1), 0, 16};
            list.insert(list.end(), entry, entry + 4);
            list.insert(list.end(), 16, static_cast<std::uint8_t>(e));
        }
        // Reset only after connecting, so nothing counted during the connection enters the figure.
        g_delivered = 0;
        const auto start = Clock::now();
        for (int n = 0; n < kLists; ++n) {
            session.server.SendMessage(0, 204, list);
            // After every 16 lists the loop waits until all entries so far are delivered, which
            // keeps at most 960 outstanding. 200 is 12 * 16 + 8, so the last 8 lists are left to
            // the wait after the loop. Both waits share one limit of 30 s from the start.
            if (n % 16 == 15)
                while (g_delivered < static_cast<long>(n + 1) * kEntries &&
                       Clock::now() - start < std::chrono::seconds(30))
                    qlnkUpdate(0);
        }
        while (g_delivered < static_cast<long>(kLists) * kEntries &&
               Clock::now() - start < std::chrono::seconds(30))
            qlnkUpdate(0);
        seconds = std::chrono::duration<double>(Clock::now() - start).count();
        // The real count and not the expected one, so a run cut off by the limit still gives the
        // rate of what arrived.
        delivered = g_delivered;
    }
    state.counters["msgs_per_s"] = seconds > 0 ? static_cast<double>(delivered) / seconds : 0;
}
BENCHMARK(BM_ListDelivery)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
