// Key tracks and colour-alpha pairing.
//
// Tracks: 100,000 VECTOR3 tracks sharing 64 keys, all evaluated once a frame,
// with the clock moving forward by 1/60 s or seeking at random; beside them
// the same evaluations by a plain std::upper_bound search over a std::vector
// (the peer). Counter "evals/s": track evaluations a second; "ratio": the
// peer's time over ours (above 1: ours is faster).
// Pairing: PairColorAlpha over pictures of growing size ("pixels/s").

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <vector>

#include "core/base/engine_clock.h"
#include "engine_start.h"
#include "render/textures/texture_frames.h"
#include "scene/tracks/animation_controller.h"

namespace {

using TRACK = ANIMATION_CONTROLLER<VECTOR3, VECTOR3>;
constexpr int kKeys = 64;

// Keys lie half a second apart, from 0 to 31.5 s, and x equals the key's index, so a linear blend
// at time t gives x = 2 * t.
GCPTR<TRACK::KEYS> MakeKeys() {
    GCPTR<TRACK::KEYS> keys(new TRACK::KEYS);
    for (int i = 0; i < kKeys; ++i)
        keys->keys.Add(TRACK::KEY{i * 0.5, VECTOR3{static_cast<float>(i), 1.0f, -static_cast<float>(i)}});
    return keys;
}

// The peer: a sorted vector searched with std::upper_bound, then a lerp.
VECTOR3 PeerValue(const std::vector<double>& times, const std::vector<VECTOR3>& values, double t) {
    // Finds the first key later than t and blends from the one before it: t = 0.75 finds key 2
    // (1.0 s), so i - 1 is 1, s is 0.5 and x is 1.5. The clamp keeps both indexes valid at the
    // ends, where t = 31.5 finds no later key and uses keys 62 and 63. It needs at least two keys.
    const auto it = std::upper_bound(times.begin(), times.end(), t);
    const std::size_t i =
        std::clamp<std::size_t>(static_cast<std::size_t>(it - times.begin()), 1, times.size() - 1);
    const float s = static_cast<float>((t - times[i - 1]) / (times[i] - times[i - 1]));
    const VECTOR3& a = values[i - 1];
    const VECTOR3& b = values[i];
    return {a.x + s * (b.x - a.x), a.y + s * (b.y - a.y), a.z + s * (b.z - a.z)};
}

// Runs both searches in every iteration, one after the other, and times each with steady_clock.
// The benchmark's own time column covers the two together, so only the counters tell them apart.
void Tracks(benchmark::State& state, bool randomSeek) {
    SCENE_BENCH::StartEngine();
    const int count = static_cast<int>(state.range(0));
    // The engine clock is global: it is set to 0 for the run and put back at the end, so that
    // other benchmarks do not inherit this one's time.
    const double saved = g_EngineClock.time;
    g_EngineClock.time = 0.0;
    const GCPTR<TRACK::KEYS> keys = MakeKeys();
    std::vector<TRACK> tracks(static_cast<std::size_t>(count));
    std::mt19937 random(7);
    std::uniform_real_distribution<double> anywhere(0.0, (kKeys - 1) * 0.5);
    for (TRACK& track : tracks) {
        track.SetKeys(keys);
        // At 1/60 s a frame the clock reaches the last key after about 1,890 iterations, so the
        // tracks need a rule for times beyond it.
        track.after = ANIMATION_REPEAT;
    }
    std::vector<double> offsets(tracks.size());
    std::vector<double> times;
    std::vector<VECTOR3> values;
    for (const TRACK::KEY& key : keys->keys) {
        times.push_back(key.time);
        values.push_back(key.value);
    }

    double ours = 0.0, peer = 0.0;
    float sink = 0.0f;
    for (auto _ : state) {
        g_EngineClock.time += 1.0 / 60.0;
        // A new offset for each track moves its local time to an unrelated place, so the last key
        // found is no hint for the next search. Drawing the numbers is kept out of the benchmark's
        // time, and out of ours and peer, which start later.
        if (randomSeek) {
            state.PauseTiming();
            for (std::size_t i = 0; i < tracks.size(); ++i) tracks[i].offset = offsets[i] = anywhere(random);
            state.ResumeTiming();
        }
        const auto start = std::chrono::steady_clock::now();
        VECTOR3 value{};
        for (TRACK& track : tracks) {
            track.Process(value);
            sink += value.x;
        }
        const auto middle = std::chrono::steady_clock::now();
        // The peer's share includes the call to Map, not just the search and the blend.
        for (std::size_t i = 0; i < tracks.size(); ++i) {
            double t;
            tracks[i].Map(g_EngineClock.time, t);  // same local time, peer search
            sink += PeerValue(times, values, t).x;
        }
        const auto end = std::chrono::steady_clock::now();
        ours += std::chrono::duration<double>(middle - start).count();
        peer += std::chrono::duration<double>(end - middle).count();
    }
    // Both loops add to sink; using it here keeps the compiler from dropping the evaluations as
    // dead code.
    benchmark::DoNotOptimize(sink);
    g_EngineClock.time = saved;
    // The rates divide by the hand-measured seconds, with 0 in place of a division by zero. If
    // ours took 2 s and the peer 3 s, the ratio is 1.5.
    const double evaluations = static_cast<double>(state.iterations()) * count;
    state.counters["evals/s"] = ours > 0 ? evaluations / ours : 0;
    state.counters["peer evals/s"] = peer > 0 ? evaluations / peer : 0;
    state.counters["ratio"] = ours > 0 ? peer / ours : 0;
}

void BM_TracksForward(benchmark::State& state) {
    Tracks(state, false);
}
void BM_TracksRandomSeek(benchmark::State& state) {
    Tracks(state, true);
}
BENCHMARK(BM_TracksForward)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TracksRandomSeek)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_PairColorAlpha(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    // The argument is the side of a square picture: 64 means 4,096 pixels, 2048 means 4,194,304.
    const int count = side * side;
    std::vector<std::uint32_t> color(static_cast<std::size_t>(count), 0xFF336699u);
    std::vector<std::uint32_t> alpha(static_cast<std::size_t>(count), 0xFF808080u);
    std::vector<std::uint32_t> out(static_cast<std::size_t>(count));
    for (auto _ : state) {
        TEXTURE_FRAMES::PairColorAlpha(color.data(), alpha.data(), out.data(), count);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["pixels/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * count, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PairColorAlpha)->Arg(64)->Arg(256)->Arg(1024)->Arg(2048);

}  // namespace
