// The creation queue's re-sort at each interval (512 clients, 2048 queued
// records, the player moving a little between two sorts) against std::sort
// of the same records; the state packer filling a frame with 1024 local
// states against a plain append into one buffer; batching hit reports into
// message 28 (sizes swept: a burst of n hits, four targets, flushed), beside
// a memcpy of the same bytes into one buffer, the floor any batching costs.
// Run by scripts/bench.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "base/packed_positions.h"
#include "core/bench/bench_compare.h"
#include "net/client/game_client.h"
#include "net/testing/fake_hooks.h"
#include "net/testing/fake_library.h"

namespace {

constexpr int kClients = 512;
constexpr int kRecords = 2048;
constexpr int kStates = 1024;

// A library that takes every send and keeps nothing.
class NULL_LIBRARY : public NET_TESTING::FAKE_LIBRARY {
public:
    int SendMessage(int, std::uint16_t, const void*, int length) override { return length > 0 ? 0 : -1; }
};

struct SCENE {
    NULL_LIBRARY library;
    std::unique_ptr<NET::VNET> client;
    SCENE() {
        client = std::make_unique<NET::VNET>(library, NET::VNET::OPTIONS());
        for (int i = 0; i < kClients; ++i) client->AddClient(new NET::GAMER_CLIENT(i));
        std::mt19937 random(7);
        std::uniform_real_distribution<float> spread(-50000.0f, 50000.0f);
        for (int i = 0; i < kRecords; ++i) {
            std::vector<std::uint8_t> record(10 + 13, 0);
            record[0] = 5;
            record[10] = static_cast<std::uint8_t>(i % kClients);
            record[11] = static_cast<std::uint8_t>((i % kClients) >> 8);
            record[12] = static_cast<std::uint8_t>(i);
            record[13] = static_cast<std::uint8_t>(i >> 8);
            const float position[3] = {spread(random), spread(random), 1000.0f};
            GAME::PackPositionFine(record.data() + 14, position);
            client->CreateQueue().Add(record.data(), 10);
        }
    }
};

void BM_CreateQueueResort(benchmark::State& state) {
    NET_TESTING::FAKE_HOOKS hooks;
    SCENE scene;
    float x = 0;
    for (auto _ : state) {
        x += 60.0f;  // the player's flight in 333 ms
        scene.client->SetLocalPosition(x, 0, 1000);
        scene.client->CreateQueue().Resort();
        benchmark::DoNotOptimize(scene.client->CreateQueue().Records().data());
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_CreateQueueResort);

void BM_StdCreateQueueResort(benchmark::State& state) {
    NET_TESTING::FAKE_HOOKS hooks;
    SCENE scene;
    std::vector<NET::QUEUED_RECORD> records = scene.client->CreateQueue().Records();
    float x = 0;
    for (auto _ : state) {
        x += 60.0f;
        for (NET::QUEUED_RECORD& record : records) {
            const float dx = record.position[0] - x, dy = record.position[1], dz = record.position[2] - 1000;
            record.distance = dx * dx + dy * dy + dz * dz;
        }
        std::sort(
            records.begin(), records.end(),
            [](const NET::QUEUED_RECORD& a, const NET::QUEUED_RECORD& b) { return a.distance < b.distance; });
        benchmark::DoNotOptimize(records.data());
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_StdCreateQueueResort);

void BM_StatePackerFrame(benchmark::State& state) {
    NET_TESTING::FAKE_HOOKS hooks;
    NULL_LIBRARY library;
    NET::VNET client(library, NET::VNET::OPTIONS());
    const std::vector<std::uint8_t> frame(74, 0x5A);
    for (auto _ : state) {
        NET::STATE_PACKER& packer = client.StatePacker();
        packer.OpenFull(0, frame.data(), 74);
        for (int i = 1; i < kStates; ++i) packer.Add(static_cast<std::uint16_t>(i), frame.data(), 74);
        packer.Flush();
    }
    state.SetBytesProcessed(state.iterations() * kStates * 76);
}
BENCHMARK(BM_StatePackerFrame);

void BM_StdStatePackerFrame(benchmark::State& state) {
    const std::vector<std::uint8_t> frame(74, 0x5A);
    std::vector<std::uint8_t> buffer;
    for (auto _ : state) {
        buffer.clear();
        for (int i = 0; i < kStates; ++i) {
            buffer.push_back(static_cast<std::uint8_t>(i));
            buffer.push_back(static_cast<std::uint8_t>(i >> 8));
            buffer.insert(buffer.end(), frame.begin(), frame.end());
        }
        benchmark::DoNotOptimize(buffer.data());
    }
    state.SetBytesProcessed(state.iterations() * kStates * 76);
}
BENCHMARK(BM_StdStatePackerFrame);

// A burst of n hits by one shooter on four targets in turn (a quarter of
// the burst each), queued as the planes queue them, then flushed; the peer
// copies the same bytes (a 5-byte group header at each new target, 9 a
// hit) into one buffer.
void BM_HitReportBatch(benchmark::State& state) {
    const int hits = static_cast<int>(state.range(0));
    NET_TESTING::FAKE_HOOKS hooks;
    NULL_LIBRARY library;
    NET::VNET client(library, NET::VNET::OPTIONS());
    const float offset[3] = {1.5f, -2.0f, 0.4f};
    const std::vector<std::uint8_t> entry(9, 0x3C);
    std::vector<std::uint8_t> buffer(static_cast<std::size_t>(hits) * (9 + 5));
    std::vector<int> targets(static_cast<std::size_t>(hits));
    std::vector<bool> opens(static_cast<std::size_t>(hits));
    for (int i = 0; i < hits; ++i) {
        targets[static_cast<std::size_t>(i)] = 20 + i * 4 / hits;
        opens[static_cast<std::size_t>(i)] =
            i == 0 || targets[static_cast<std::size_t>(i)] != targets[static_cast<std::size_t>(i) - 1];
    }
    BENCH::Compare(
        state,
        [&] {
            for (int i = 0; i < hits; ++i)
                client.Batches().QueueHitReport(targets[static_cast<std::size_t>(i)], 9, 7, 31, 2,
                                                12.5f + static_cast<float>(i), offset);
            client.Batches().FlushHitReports();
        },
        [&] {
            std::size_t at = 0;
            for (int i = 0; i < hits; ++i) {
                if (opens[static_cast<std::size_t>(i)]) {
                    std::memcpy(buffer.data() + at, entry.data(), 5);
                    at += 5;
                }
                std::memcpy(buffer.data() + at, entry.data(), 9);
                at += 9;
            }
            benchmark::DoNotOptimize(buffer.data());
            benchmark::ClobberMemory();
        });
    state.SetItemsProcessed(state.iterations() * hits);
}
BENCHMARK(BM_HitReportBatch)->Arg(1)->Arg(10)->Arg(100)->Arg(1000)->UseManualTime();

}  // namespace
