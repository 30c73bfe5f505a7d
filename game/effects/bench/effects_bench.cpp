// The particle systems' frame on the recording renderer: N systems of three
// local streams of 200 particles each, stepped 40 ms, built into quads (six
// vertices a particle) and copied into each stream's vertex buffer (the
// bytes uploaded are counted), against a plain std::vector loop with the
// same physics and quads. And the wakes of 50 ships sailing 10 m/s, each
// with about 100 live points: a frame's step, ribbon and upload, against a
// plain std::vector ribbon builder over the same points.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "effects/particle_system.h"
#include "effects/ship_trail.h"
#include "render/device/render_interface.h"
#include "render/frontend/render_frontend.h"
#include "render/testing/fake_renderer.h"
#include "testing/engine_start.h"

namespace {

// The clock of the particle benchmark, read by a lambda without captures; the wakes get their time
// as an argument instead.
std::uint32_t g_now = 0;

// Builds one emitter with three streams that differ only in their pattern number. Where both ends
// of a range are equal, the value is the same for every particle.
EFFECTS::VEX_PARTICLE_SYSTEM_PARAM Description() {
    EFFECTS::VEX_PARTICLE_SYSTEM_PARAM d;
    d.emitterPatterns.resize(1);
    d.emitterPatterns[0].number = 1;
    d.emitters.push_back(EFFECTS::EMITTER{1, 1});
    for (int i = 1; i <= 3; ++i) {
        EFFECTS::STREAM_PATTERN p;
        p.number = i;
        p.beginGenerate[0] = p.beginGenerate[1] = 0;
        p.generationPeriod = 1000;
        p.birthRate = 200;
        p.endless = 1;
        p.velocity[0] = 1, p.velocity[1] = 3;
        p.particleLife[0] = p.particleLife[1] = 1;  // 200 live particles
        p.sizeOriginal[0] = p.sizeOriginal[1] = 1;
        p.sizeSteps = {{0, 1}, {1, 3}};
        p.diffuseSteps = {{0, 1, 1, 1, 1}, {1, 0, 0, 0, 0}};
        p.gravityModifier = 0.1f;
        p.viscosity = 0.05f;
        d.streamPatterns.push_back(p);
        // The second value repeats the number given to the pattern above, so the two must change
        // together.
        d.streams.push_back(EFFECTS::STREAM{1, i});
    }
    return d;
}

// The recording renderer while a benchmark runs.
struct RENDERER {
    // The name is set before the configuration is copied into the factory, and the factory exists
    // before the interfaces are enumerated and the renderer is set up by that name.
    RENDERER() {
        TESTING::StartEngineOnce();
        config.name = "Effects bench renderer";
        factory = std::make_unique<RENDER_TESTING::FAKE_RENDERER_FACTORY>(
            std::vector<RENDER_TESTING::FAKE_RENDERER_CONFIG>{config});
        RENDER::EnumerateInterfaces();
        RENDER::Setup(config.name, -1, nullptr, RENDER::SETTINGS());
    }
    ~RENDERER() {
        // The renderer is shut down before its factory goes.
        RENDER::Shutdown();
        factory.reset();
    }
    RENDER_TESTING::FAKE_RENDERER_CONFIG config;
    std::unique_ptr<RENDER_TESTING::FAKE_RENDERER_FACTORY> factory;
};

// Times the update of all systems, which is where the quads are built; no separate draw call is
// made. With 200 live particles a stream, 50 systems come to about 50 * 3 * 200 * 6 = 180,000
// vertices a frame.
void BM_StepSystems(benchmark::State& state) {
    const RENDERER renderer;
    EFFECTS::SetEffectClock([] { return g_now; });
    const EFFECTS::VEX_PARTICLE_SYSTEM_PARAM d = Description();
    std::vector<std::unique_ptr<EFFECTS::PARTICLE_SYSTEM_INSTANCE>> systems;
    for (int i = 0; i < state.range(0); ++i)
        systems.push_back(std::make_unique<EFFECTS::PARTICLE_SYSTEM_INSTANCE>(d, 0));
    g_now = 0;
    // 30 frames of 40 ms make 1200 ms, longer than the particles' life of one second, so the timed
    // frames start with full streams rather than with ones still filling.
    for (int warm = 0; warm < 30; ++warm) {
        g_now += 40;
        for (auto& s : systems) s->Update(MATRIX4::Identity, MATRIX4::Identity);
    }
    double vertices = 0;
    for (auto _ : state) {
        g_now += 40;
        // Emptied each frame, so the recorded calls do not grow with the number of iterations.
        RENDER_TESTING::CallLog().Clear();
        for (auto& s : systems) {
            s->Update(MATRIX4::Identity, MATRIX4::Identity);
            for (const auto& stream : s->Streams()) vertices += stream->LastVertexCount();
        }
    }
    state.counters["vertices"] = benchmark::Counter(vertices, benchmark::Counter::kAvgIterations);
    // Worked out from the vertex count and the vertex size, not read back from the renderer.
    state.counters["bytes"] =
        benchmark::Counter(vertices * sizeof(RENDER::VERTEX2D), benchmark::Counter::kAvgIterations);
    state.SetItemsProcessed(state.iterations() * state.range(0));
    // The systems are destroyed while their clock is still installed and the renderer still up.
    systems.clear();
    EFFECTS::SetEffectClock(nullptr);
}
BENCHMARK(BM_StepSystems)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);

// The increments and ageStep are amounts for one 40 ms step, already multiplied by the time, so
// the loop only adds them.
struct PLAIN_PARTICLE {
    float position[3], velocity[3], colour[4], increment[4], size, sizeIncrement, age, ageStep, angle;
};

// The same step and quads over plain vectors.
void BM_StdStepSystems(benchmark::State& state) {
    // Three streams a system, as in Description, so equal arguments mean equal numbers of
    // particles.
    const int streams = static_cast<int>(state.range(0)) * 3;
    std::vector<std::vector<PLAIN_PARTICLE>> all(static_cast<std::size_t>(streams));
    std::vector<RENDER::VERTEX2D> quads;
    // Starting ages run from 0 to 0.995 in steps of 0.005, as if the particles had been born
    // evenly over one second. An age step of 0.04 makes 25 steps a life, over which 0.08 a step
    // adds 2 to the size (1 to 3, as in sizeSteps) and -0.04 a step takes 1 from each colour part.
    for (auto& s : all)
        for (int i = 0; i < 200; ++i)
            s.push_back(PLAIN_PARTICLE{{0, 0, 0},
                                       {0.01f * i, 0, 0.1f},
                                       {1, 1, 1, 1},
                                       {-0.04f, -0.04f, -0.04f, -0.04f},
                                       1,
                                       0.08f,
                                       0.005f * i,
                                       0.04f,
                                       0});
    for (auto _ : state) {
        for (auto& s : all) {
            // Sized in full before the loop writes by index. The vector is shared by all streams,
            // and its memory is reused.
            quads.resize(s.size() * 6);
            std::size_t at = 0;
            for (PLAIN_PARTICLE& p : s) {
                p.age += p.ageStep;
                // A particle past its life starts its age again instead of being erased, so each
                // stream keeps its 200 particles and the work a frame stays constant.
                if (p.age > 1)
                    p.age = 0;
                for (int c = 0; c < 3; ++c) {
                    // Damped before the move; the pull on z below comes after it and so first
                    // shows in the next step's position.
                    p.velocity[c] *= 0.95f;
                    p.position[c] += p.velocity[c];
                }
                p.velocity[2] -= 0.0016f;
                p.size += p.sizeIncrement;
                for (int c = 0; c < 4; ++c) p.colour[c] += p.increment[c];
                // The angles stay 0, so the quads are not turned, but the sine and cosine are
                // still computed for each particle as part of the work.
                const float sn = std::sin(p.angle) * p.size, cs = std::cos(p.angle) * p.size;
                const std::uint32_t colour = 0xFFFFFFFFu;
                // The corner signs of two triangles sharing the diagonal from (1, 1) to (-1, -1).
                // The quad lies in the x-z plane, and size is half its side: size 1 gives a quad 2
                // wide.
                const float hx[6] = {1, -1, -1, 1, -1, 1}, vx[6] = {1, 1, -1, 1, -1, -1};
                for (int k = 0; k < 6; ++k)
                    quads[at++] = RENDER::VERTEX2D{p.position[0] + hx[k] * cs + vx[k] * sn,
                                                   p.position[1],
                                                   p.position[2] + vx[k] * cs - hx[k] * sn,
                                                   colour,
                                                   0,
                                                   0};
            }
            std::vector<RENDER::VERTEX2D> uploaded(quads);  // the device copy
            // Without this the compiler could remove the copy, since nothing reads it.
            benchmark::DoNotOptimize(uploaded.data());
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_StdStepSystems)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);

constexpr int kShips = 50;
constexpr float kShipStep = 0.2f;  // 10 m/s in 20 ms frames

EFFECTS::SHIP_TRAIL::PARAMS WakeParams() {
    EFFECTS::SHIP_TRAIL::PARAMS p;
    p.width = 10.0f, p.life = 60000, p.fade = 30000, p.sternOffset = 50.0f, p.spread = 3.0f;
    p.referenceSpeed = 20.0f;
    return p;
}

// One ship's frame at its place along its track.
bool SailWake(EFFECTS::SHIP_TRAIL& trail, float y, std::int32_t now) {
    MATRIX4 world = MATRIX4::Identity, inverse;
    // The translation is in the fourth row; the ship moves along y only and does not turn.
    world.m[3][1] = y;
    MatrixInverse(inverse, world);
    // Marked before each Update, since the ship has a new place in every frame.
    trail.SetMoved();
    return trail.Update(world, inverse, now);
}

// 50 wakes sailed on for a minute and a half of 20 ms frames.
std::vector<std::unique_ptr<EFFECTS::SHIP_TRAIL>> SailedWakes(float& y, std::int32_t& now) {
    // Sails 4500 frames of 20 ms, 90 seconds, which is longer than the 60000 ms life in
    // WakeParams, so timing starts with wakes of settled length. y and now are the caller's and
    // are left advanced, by about 900 and by 90000, so the caller can sail on without a jump back.
    // All ships follow the same track.
    std::vector<std::unique_ptr<EFFECTS::SHIP_TRAIL>> wakes;
    for (int i = 0; i < kShips; ++i)
        wakes.push_back(std::make_unique<EFFECTS::SHIP_TRAIL>(WakeParams(), 1.0f));
    for (int frame = 0; frame < 4500; ++frame, y += kShipStep, now += 20)
        for (auto& w : wakes) SailWake(*w, y, now);
    return wakes;
}

// Each timed iteration is one 20 ms frame for all 50 wakes. The wakes are declared after the
// renderer and are therefore destroyed before it shuts down.
void BM_ShipWakes(benchmark::State& state) {
    const RENDERER renderer;
    float y = 0.0f;
    std::int32_t now = 1000;
    std::vector<std::unique_ptr<EFFECTS::SHIP_TRAIL>> wakes = SailedWakes(y, now);
    double vertices = 0;
    for (auto _ : state) {
        y += kShipStep, now += 20;
        RENDER_TESTING::CallLog().Clear();
        for (auto& w : wakes) {
            if (SailWake(*w, y, now))
                w->Draw();
            // Counted whether or not Update asked for a draw, so the counter gives the ribbons'
            // size and not the amount drawn.
            vertices += static_cast<double>(w->Vertices().size());
        }
    }
    state.counters["vertices"] = benchmark::Counter(vertices, benchmark::Counter::kAvgIterations);
    state.counters["bytes"] =
        benchmark::Counter(vertices * sizeof(RENDER::VERTEX2D), benchmark::Counter::kAvgIterations);
    state.SetItemsProcessed(state.iterations() * kShips);
}
BENCHMARK(BM_ShipWakes)->Unit(benchmark::kMicrosecond);

// The same ribbons from the same points, five vertices a section, 24 a
// segment, built into a plain vector and copied as the device would.
void BM_StdShipWakes(benchmark::State& state) {
    float y = 0.0f;
    std::int32_t now = 1000;
    std::vector<std::vector<EFFECTS::SHIP_TRAIL::TRAIL_DATA>> points;
    // The points are copied out once, before timing; the loop then rebuilds the same ribbons each
    // time and does not move or age the wakes.
    for (const auto& w : SailedWakes(y, now)) points.push_back(w->Points());
    // Each pair is the vertex across the ribbon (0 to 4) and the section (0 or 1). Three pairs
    // make a triangle and two triangles one of the four strips between the sections. The diagonals
    // of strips 4 to 2 mirror those of strips 2 to 0 about the centre line.
    constexpr int kOrder[24][2] = {{4, 1}, {3, 1}, {4, 0}, {3, 1}, {3, 0}, {4, 0}, {3, 1}, {2, 1},
                                   {3, 0}, {2, 1}, {2, 0}, {3, 0}, {2, 1}, {1, 0}, {2, 0}, {2, 1},
                                   {1, 1}, {1, 0}, {1, 1}, {0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}};
    std::vector<RENDER::VERTEX2D> ribbon;
    for (auto _ : state) {
        for (const auto& wake : points) {
            ribbon.clear();
            // Begins at 1 because a segment needs two points: a wake of none or one gives no
            // vertices, and one of 100 gives 99 * 24 = 2376.
            for (std::size_t i = 1; i < wake.size(); ++i) {
                RENDER::VERTEX2D sections[2][5];
                for (int s = 0; s < 2; ++s) {
                    const EFFECTS::SHIP_TRAIL::TRAIL_DATA& p = wake[i - 1 + static_cast<std::size_t>(s)];
                    // A spread of 0 gives 5, half the width of 10 in WakeParams; a spread of 3
                    // gives 20.
                    const float hw = static_cast<float>(p.spread + 1.0) * 5.0f;
                    for (int k = 0; k < 5; ++k) {
                        // For k from 0 to 4 this gives hw, hw / 2, 0, -hw / 2 and -hw, from one
                        // edge over the centre to the other.
                        const float o = hw * (1.0f - 0.5f * static_cast<float>(k));
                        // An inner point is used twice, with vBack as the end of one segment and
                        // with vFront as the start of the next, so the texture coordinate may
                        // differ on the two sides of it. That is why sections are built anew for
                        // each segment and not carried over.
                        sections[s][k] = RENDER::VERTEX2D{p.position.x + p.side.x * o,
                                                          p.position.y + p.side.y * o,
                                                          p.position.z,
                                                          p.colour,
                                                          0.25f * static_cast<float>(k),
                                                          s == 0 ? p.vFront : p.vBack};
                    }
                }
                for (const auto& o : kOrder) ribbon.push_back(sections[o[1]][o[0]]);
            }
            std::vector<RENDER::VERTEX2D> uploaded(ribbon);  // the device copy
            benchmark::DoNotOptimize(uploaded.data());
        }
    }
    state.SetItemsProcessed(state.iterations() * kShips);
}
BENCHMARK(BM_StdShipWakes)->Unit(benchmark::kMicrosecond);

}  // namespace
