// Debris of N owners, each hit once a frame (a burst of ten fragments):
// the frame spawns the bursts, keeps the fragments in place while the
// owners fly on, steps them in 20 ms steps and builds and uploads the
// triangles, on the recording renderer; against a plain std::vector loop
// with the same spawn, compensation, physics and vertices.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "base/small_utilities.h"
#include "effects/debris_system.h"
#include "effects/particle_system.h"
#include "render/frontend/render_frontend.h"
#include "render/testing/fake_renderer.h"
#include "testing/engine_start.h"

namespace {

// At namespace scope so that the clock lambda can read it without a capture.
std::uint32_t g_debrisNow = 0;
// Two steps of 20 ms in the plain loop below.
constexpr int kFrameMs = 40;

// Keeps the recording renderer set up for as long as the object lives. A benchmark declares it
// first, so it is destroyed after the locals that draw through it.
struct DEBRIS_RENDERER {
    DEBRIS_RENDERER() {
        TESTING::StartEngineOnce();
        config.name = "Debris bench renderer";
        // The configuration is copied into the factory's list, so its name must be set before this
        // line; Setup then asks for the renderer by the same name.
        factory = std::make_unique<RENDER_TESTING::FAKE_RENDERER_FACTORY>(
            std::vector<RENDER_TESTING::FAKE_RENDERER_CONFIG>{config});
        RENDER::EnumerateInterfaces();
        RENDER::Setup(config.name, -1, nullptr, RENDER::SETTINGS());
    }
    ~DEBRIS_RENDERER() {
        // Shut down while the factory still exists, the reverse of the order in the constructor.
        RENDER::Shutdown();
        factory.reset();
    }
    RENDER_TESTING::FAKE_RENDERER_CONFIG config;
    std::unique_ptr<RENDER_TESTING::FAKE_RENDERER_FACTORY> factory;
};

// Owner i's matrix at a frame: flying along x and turning slowly.
MATRIX4 OwnerAt(int i, int frame) {
    // Owner 3 at frame 7 is turned by 0.10 radians. Neighbours differ by 0.01, so the owners do
    // not share one matrix.
    const float turn = 0.01f * static_cast<float>(frame + i);
    MATRIX4 m = MATRIX4::Identity;
    m.m[0][0] = std::cos(turn), m.m[0][1] = std::sin(turn);
    m.m[1][0] = -std::sin(turn), m.m[1][1] = std::cos(turn);
    // The translation sits in the fourth row, as Transform below expects: 4 units along x a frame,
    // owners 50 apart in y.
    m.m[3][0] = 4.0f * static_cast<float>(frame), m.m[3][1] = 50.0f * static_cast<float>(i), m.m[3][2] = 500;
    return m;
}

// Times whole frames of the real systems. The clock is a plain variable moved on by 40 ms an
// iteration, so the simulated time does not depend on how fast the machine runs.
void BM_DebrisOwners(benchmark::State& state) {
    const DEBRIS_RENDERER renderer;
    EFFECTS::SetEffectClock([] { return g_debrisNow; });
    GAME::TABLE_RANDOM::Seed(99);
    const int owners = static_cast<int>(state.range(0));
    std::vector<std::unique_ptr<EFFECTS::VEX_DEBRIS_SYSTEM>> systems;
    for (int i = 0; i < owners; ++i) systems.push_back(std::make_unique<EFFECTS::VEX_DEBRIS_SYSTEM>());
    g_debrisNow = 0;
    int frame = 0;
    double vertices = 0;
    for (auto _ : state) {
        g_debrisNow += kFrameMs;
        ++frame;
        // Emptied each frame, so the recorded calls do not pile up over the iterations.
        RENDER_TESTING::CallLog().Clear();
        for (int i = 0; i < owners; ++i) {
            EFFECTS::VEX_DEBRIS_SYSTEM& s = *systems[static_cast<std::size_t>(i)];
            // The plain loop repeats these numbers: corners within 0.25 of the centre, ten
            // fragments, speed up to 1, damping 0.94 and a life of 800 to 1200 ms.
            s.AddBurst(0.5f, 10, 1.0f, 0.94f, 800, 1200, VECTOR3{0, 0, 0}, 0);
            const MATRIX4 world = OwnerAt(i, frame);
            MATRIX4 inverse;
            MatrixInverse(inverse, world);
            if (s.Update(world, inverse))
                s.Draw();
            vertices += s.VerticesDrawn();
        }
    }
    // Averaged over the iterations, so the counter shows vertices a frame for all owners together.
    state.counters["vertices"] = benchmark::Counter(vertices, benchmark::Counter::kAvgIterations);
    state.SetItemsProcessed(state.iterations() * state.range(0));
    // The systems go before the clock they were run with is taken away, and before the renderer
    // shuts down.
    systems.clear();
    EFFECTS::SetEffectClock(nullptr);
}
BENCHMARK(BM_DebrisOwners)->Arg(25)->Arg(100)->Arg(400)->Unit(benchmark::kMicrosecond);

struct PLAIN_FRAGMENT {
    float v[3][3], normal[3], velocity[3];
    int death;
};

// Multiplies a row vector by the matrix in place; x, y and z are copied first because p is
// overwritten as the loop runs. With point false the translation is left out, as a direction such
// as a normal needs.
void Transform(float p[3], const MATRIX4& m, bool point) {
    const float x = p[0], y = p[1], z = p[2];
    for (int c = 0; c < 3; ++c)
        p[c] = x * m.m[0][c] + y * m.m[1][c] + z * m.m[2][c] + (point ? m.m[3][c] : 0.0f);
}

// The same frame over plain vectors: fragments erased when they die.
void BM_StdDebrisOwners(benchmark::State& state) {
    const int owners = static_cast<int>(state.range(0));
    std::vector<std::vector<PLAIN_FRAGMENT>> all(static_cast<std::size_t>(owners));
    std::vector<MATRIX4> previous(static_cast<std::size_t>(owners), MATRIX4::Identity);
    std::vector<float> vertices;
    std::uint32_t seed = 99;
    // A generator that relies on unsigned wrap-around. The upper 24 bits fit a float exactly, and
    // dividing by 2 to the power 24 gives a value from 0 to just below 1.
    const auto uniform = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) * (1.0f / 16777216.0f);
    };
    int now = 0, frame = 0;
    for (auto _ : state) {
        now += kFrameMs;
        ++frame;
        for (int i = 0; i < owners; ++i) {
            std::vector<PLAIN_FRAGMENT>& f = all[static_cast<std::size_t>(i)];
            for (int k = 0; k < 10; ++k) {
                PLAIN_FRAGMENT p{};
                for (auto& vertex : p.v)
                    for (float& c : vertex) c = -0.25f + uniform() * 0.5f;
                p.normal[2] = 1;
                // An angle around the full circle, an elevation between +90 and -90 degrees and a
                // speed below 1; the sines and cosines below make a vector of exactly that length,
                // up to rounding.
                const float a = uniform() * 6.2831853f, e = 1.5707963f - uniform() * 3.1415926f,
                            s = uniform();
                p.velocity[0] = std::cos(e) * std::sin(a) * s, p.velocity[1] = std::cos(e) * std::cos(a) * s;
                p.velocity[2] = std::sin(e) * s;
                // At now = 40 a draw of 0.5 gives 40 + 800 + 200 = 1040. With a burst every 40 ms
                // and a mean life of about 1000 ms, an owner settles at roughly 250 fragments.
                p.death = now + 800 + static_cast<int>(uniform() * 400);
                f.push_back(p);
            }
            const MATRIX4 world = OwnerAt(i, frame);
            MATRIX4 inverse, change;
            MatrixInverse(inverse, world);
            // Takes a fragment out to the world by the last frame's matrix and back by this
            // frame's inverse, so it stays in place in the world. Leaving the turn aside, an owner
            // that moved from x = 4 to x = 8 shifts its fragments by -4. The previous matrix must
            // be replaced only after this.
            MatrixMultiply(change, previous[static_cast<std::size_t>(i)], inverse);
            previous[static_cast<std::size_t>(i)] = world;
            for (PLAIN_FRAGMENT& p : f) {
                for (auto& vertex : p.v) Transform(vertex, change, true);
                Transform(p.normal, change, false);
            }
            for (int step = 0; step < kFrameMs / 20; ++step) {
                // A fragment whose time of death equals now is already removed.
                std::erase_if(f, [now](const PLAIN_FRAGMENT& p) { return now - p.death >= 0; });
                for (PLAIN_FRAGMENT& p : f) {
                    // Damping, then the pull along z, then the move. Velocities are distances a
                    // step, so no time factor appears, and two steps a frame damp by 0.94 * 0.94 =
                    // 0.8836.
                    for (float& c : p.velocity) c *= 0.94f;
                    p.velocity[2] -= 0.003924f;
                    for (auto& vertex : p.v)
                        for (int c = 0; c < 3; ++c) vertex[c] += p.velocity[c];
                }
            }
            // Three vertices of six floats (position, then normal) a fragment: 250 fragments take
            // 4500 floats. The vector is shared by the owners, so its memory is reused.
            vertices.resize(f.size() * 18);
            std::size_t at = 0;
            for (const PLAIN_FRAGMENT& p : f)
                for (const auto& vertex : p.v) {
                    std::memcpy(&vertices[at], vertex, sizeof vertex);
                    std::memcpy(&vertices[at + 3], p.normal, sizeof p.normal);
                    at += 6;
                }
            std::vector<float> uploaded(vertices);  // the device copy
            // Keeps the compiler from dropping the copy, whose result nothing reads.
            benchmark::DoNotOptimize(uploaded.data());
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_StdDebrisOwners)->Arg(25)->Arg(100)->Arg(400)->Unit(benchmark::kMicrosecond);

}  // namespace
