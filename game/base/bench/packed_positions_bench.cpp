// Pack and unpack rates of orientations and fine positions over a batch of
// records, swept by the batch size (a cost that is not linear shows). The
// peer is a plain copy of the three floats into the same number of bytes.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "base/packed_positions.h"

namespace {

// Samples fills a and b with unit vectors at right angles to each other; the unpacking run reuses
// the type for its output.
struct SAMPLE {
    float a[3];
    float b[3];
};

// The values depend on the index alone, so runs with the same count work on the same data.
std::vector<SAMPLE> Samples(int count) {
    std::vector<SAMPLE> samples(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        // The pitch cycles through 13 steps from -0.6 to 0.11 * 12 - 0.6 = 0.72 radians, so a
        // never points straight up or down, while the yaw keeps turning with i.
        const float yaw = 0.37f * static_cast<float>(i), pitch = 0.11f * static_cast<float>(i % 13) - 0.6f;
        SAMPLE& s = samples[static_cast<std::size_t>(i)];
        s.a[0] = std::cos(pitch) * std::cos(yaw), s.a[1] = std::cos(pitch) * std::sin(yaw),
        s.a[2] = std::sin(pitch);
        // b lies level, a quarter turn from the yaw, which makes its dot product with a zero.
        s.b[0] = -std::sin(yaw), s.b[1] = std::cos(yaw), s.b[2] = 0.0f;
    }
    return samples;
}

void PackOrientations(benchmark::State& state) {
    const auto samples = Samples(static_cast<int>(state.range(0)));
    // Allocated before the timed loop, so that only packing is measured.
    std::vector<std::uint8_t> out(samples.size() * GAME::ORIENTATION_SIZE);
    for (auto _ : state) {
        for (std::size_t i = 0; i < samples.size(); ++i)
            GAME::PackOrientation(&out[i * GAME::ORIENTATION_SIZE], samples[i].a, samples[i].b);
        benchmark::DoNotOptimize(out.data());
    }
    // Counts records rather than passes, which makes the rates of different batch sizes
    // comparable.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void UnpackOrientations(benchmark::State& state) {
    const auto samples = Samples(static_cast<int>(state.range(0)));
    std::vector<std::uint8_t> packed(samples.size() * GAME::ORIENTATION_SIZE);
    // Packs once outside the timing, which leaves the loop with decoding alone.
    for (std::size_t i = 0; i < samples.size(); ++i)
        GAME::PackOrientation(&packed[i * GAME::ORIENTATION_SIZE], samples[i].a, samples[i].b);
    std::vector<SAMPLE> out(samples.size());
    for (auto _ : state) {
        for (std::size_t i = 0; i < samples.size(); ++i)
            GAME::UnpackOrientation(&packed[i * GAME::ORIENTATION_SIZE], out[i].a, out[i].b);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void PackUnpackFinePositions(benchmark::State& state) {
    const auto samples = Samples(static_cast<int>(state.range(0)));
    std::uint8_t bytes[GAME::POSITION_FINE_SIZE];
    float v[3];
    for (auto _ : state) {
        for (const SAMPLE& s : samples) {
            // Stretches the unit vector to a length of about 1000. One item is a pack and an
            // unpack together.
            const float p[3] = {s.a[0] * 1000.0f, s.a[1] * 1000.0f, s.a[2] * 1000.0f};
            GAME::PackPositionFine(bytes, p);
            GAME::UnpackPositionFine(bytes, v);
            benchmark::DoNotOptimize(v);
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void PeerCopyFloats(benchmark::State& state) {
    const auto samples = Samples(static_cast<int>(state.range(0)));
    std::vector<std::uint8_t> out(samples.size() * 12);
    for (auto _ : state) {
        for (std::size_t i = 0; i < samples.size(); ++i) std::memcpy(&out[i * 12], samples[i].a, 12);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// With the library's default factor of 8 the sizes are 64, 512, 4096 and 16384.
BENCHMARK(PackOrientations)->Range(64, 16384);
BENCHMARK(UnpackOrientations)->Range(64, 16384);
BENCHMARK(PackUnpackFinePositions)->Range(64, 16384);
BENCHMARK(PeerCopyFloats)->Range(64, 16384);

}  // namespace
