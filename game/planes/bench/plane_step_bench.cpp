// One fixed step of 50, 200 and 500 computer planes of the game data's
// fighter in the air (the surface measured every other step over the flat
// ground a plane finds without an installed world), against the same number of bare flight-model steps: the
// ratio of the two is the plane layer's share of a mission tick. Also the
// once-a-frame state checks of 200 planes against writing as many model
// matrices directly (the floor).

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "base/interfaces.h"
#include "bench_plane_types.h"
#include "planes/plane.h"
#include "planes/plane_scene.h"
#include "planes/plane_state_host.h"
#include "planes/plane_type_list.h"
#include "scene/objects/scene_object.h"
#include "world/object_models.h"

namespace {

struct BENCH_SCENE : PLANE_SCENE {
    bool ArmingPreviewShown() override { return false; }
    bool WorldLoaded() override { return false; }
    int PlaneDetail() override { return 0; }
};

// Nobody is the player, the view is outside, nothing is caught up.
struct BENCH_STATE_HOST : PLANES::PLANE_STATE_HOST {
    bool CatchingUp() override { return false; }
    bool IsPlayerPlane(const PLANES::PLANE&) override { return false; }
    bool ViewFromCrew(const PLANES::PLANE&) override { return false; }
    bool InsideView(const PLANES::PLANE&) override { return false; }
    void SetFlightNotice(int, int) override {}
    void PlayPlayerDeathSound() override {}
    void SendObjectLoss(PLANES::PLANE&, int, int) override {}
    std::uint32_t LastStateTime(const PLANES::PLANE&) override { return 0; }
    bool GhostMode() override { return false; }
    bool PlayerTaskSwitch() override { return false; }
    std::uint32_t HypoxiaLimit() override { return 120000; }
    void LogOxygenWarning() override {}
};

struct BENCH_MODELS : OBJECT_MODELS {
    OBJECT* Load(const char*, int) override { return new OBJECT; }
};

struct FIXTURE {
    FIXTURE() {
        GAME::Install<PLANE_SCENE>(scene);
        GAME::Install<PLANES::PLANE_STATE_HOST>(host);
        OBJECT_MODELS::SetCurrent(&models);
        table.LoadPlanesList();
    }
    ~FIXTURE() {
        OBJECT_MODELS::SetCurrent(nullptr);
        GAME::Remove<PLANES::PLANE_STATE_HOST>();
        GAME::Remove<PLANE_SCENE>();
    }
    BENCH_SCENE scene;
    BENCH_STATE_HOST host;
    BENCH_MODELS models;
    PLANES::PLANE_TYPE_TABLE table{&PLANES_BENCH::SourceFile};
};

FIXTURE& Fixture() {
    static FIXTURE fixture;
    return fixture;
}

std::vector<std::unique_ptr<PLANES::PLANE>> Planes(int count) {
    FIXTURE& f = Fixture();
    std::vector<std::unique_ptr<PLANES::PLANE>> planes;
    for (int i = 0; i < count; ++i) {
        planes.push_back(
            std::make_unique<PLANES::PLANE>(f.table, f.table.ByIndex(0)->record.typeId, false, false, 0));
        const VECTOR3 point{static_cast<float>(i) * 100.0f, 0.0f, 2000.0f};
        planes.back()->PlaceForStart(false, &point, nullptr);
    }
    return planes;
}

void BM_PlaneStep(benchmark::State& state) {
    std::vector<std::unique_ptr<PLANES::PLANE>> planes = Planes(static_cast<int>(state.range(0)));
    int steps = 0;
    for (auto _ : state) {
        // Re-placed every 500 steps so every run measures the same flight.
        if (++steps % 500 == 0) {
            state.PauseTiming();
            planes = Planes(static_cast<int>(state.range(0)));
            state.ResumeTiming();
        }
        for (auto& plane : planes) benchmark::DoNotOptimize(plane->Step());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_BareFlightModelStep(benchmark::State& state) {
    FIXTURE& f = Fixture();
    std::vector<std::unique_ptr<PLN_PHYS>> models;
    const double position[3] = {0.0, 2000.0, 0.0};
    for (int i = 0; i < state.range(0); ++i) {
        models.push_back(std::make_unique<PLN_PHYS>());
        models.back()->Setup(&f.table.ByIndex(0)->physData);
        models.back()->ConfigureOptions(3, nullptr, 1, 1);
        models.back()->PlaceFlightModel(1, position, nullptr, nullptr, nullptr, false);
    }
    int steps = 0;
    for (auto _ : state) {
        if (++steps % 500 == 0)
            for (auto& model : models) model->PlaceFlightModel(1, position, nullptr, nullptr, nullptr, false);
        for (auto& model : models) benchmark::DoNotOptimize(model->Step());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_PlaneCheckState(benchmark::State& state) {
    std::vector<std::unique_ptr<PLANES::PLANE>> planes = Planes(static_cast<int>(state.range(0)));
    for (auto _ : state)
        for (auto& plane : planes) plane->CheckState();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_ModelMatrixWrites(benchmark::State& state) {
    std::vector<OBJECT> models(static_cast<std::size_t>(state.range(0)));
    float x = 0.0f;
    for (auto _ : state) {
        x += 1.0f;
        for (OBJECT& model : models) {
            model.localMatrix = MATRIX4::Identity;
            model.localMatrix.m[3][0] = x;
            benchmark::DoNotOptimize(model.localMatrix);
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(BM_PlaneStep)->Arg(50)->Arg(200)->Arg(500)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareFlightModelStep)->Arg(50)->Arg(200)->Arg(500)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlaneCheckState)->Arg(200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ModelMatrixWrites)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
