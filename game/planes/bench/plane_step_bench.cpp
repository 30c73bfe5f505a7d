// The full plane step of a mission tick: N computer planes of the game
// data's fighter on two sides in the air (every plane stepped in the world
// list's order with its flight model, systems, gunners and target search,
// then the state records of those due sent), over N = 10 to 5,000 planes at
// one density (a plane in every 400 x 400 square), the guns' belts kept
// full so every gunner searches every step. The peer ("peer_ms") is the
// bare flight-model step of as many planes (their models and arenas in the
// same huge-page pools as the planes'); "us_per_plane" shows the cost
// of one plane's step as N grows. Also the once-a-frame state checks of 200
// planes against writing as many model matrices directly (the floor).
// "BM_PlaneGridSearch" times the air-target index alone: every plane moves
// 2 units north, then searches the gunners' box 100 ahead of it, in the
// world list's order, as the gunners do each step.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "base/events/game_clock.h"
#include "base/interfaces.h"
#include "bench_plane_types.h"
#include "flight/stores/gun_element.h"
#include "flight/stores/gun_table.h"
#include "planes/core/plane.h"
#include "planes/core/plane_scene.h"
#include "planes/core/plane_state_host.h"
#include "planes/core/plane_type_list.h"
#include "planes/replication/plane_network.h"
#include "planes/testing/fake_plane_world.h"
#include "planes/weapons/gun_manager.h"
#include "planes/weapons/plane_air_targets.h"
#include "planes/weapons/plane_gunners.h"
#include "platform/system/block_pool.h"
#include "scene/objects/scene_object.h"
#include "world/objects/object_models.h"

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

// Takes every state record and keeps only their count.
struct BENCH_NETWORK : PLANES::PLANE_NETWORK {
    bool SendingStopped() override { return false; }
    bool RegisterPlane(PLANES::PLANE&, const std::uint8_t*, int) override { return true; }
    void SendPlaneState(PLANES::PLANE&, const std::uint8_t*, int, bool, int) override { ++states; }
    void SendMessage(const std::uint8_t*, int) override {}
    long states = 0;
};

struct FIXTURE {
    FIXTURE() {
        GAME::Install<PLANE_SCENE>(scene);
        GAME::Install<PLANES::PLANE_STATE_HOST>(host);
        GAME::Install<PLANES::PLANE_WORLD>(world);
        GAME::Install<PLANES::PLANE_NETWORK>(network);
        OBJECT_MODELS::SetCurrent(&models);
        table.LoadPlanesList();
        table.LoadWeaponTable(GUN_TABLE::kPath);
        // The planes' state records fall due by the game clock they were made at.
        world.now = GAME::GAME_TIME::Now();
    }
    ~FIXTURE() {
        OBJECT_MODELS::SetCurrent(nullptr);
        GAME::Remove<PLANES::PLANE_NETWORK>();
        GAME::Remove<PLANES::PLANE_WORLD>();
        GAME::Remove<PLANES::PLANE_STATE_HOST>();
        GAME::Remove<PLANE_SCENE>();
    }
    BENCH_SCENE scene;
    BENCH_STATE_HOST host;
    BENCH_MODELS models;
    GAME_TESTING::FAKE_PLANE_WORLD world;
    BENCH_NETWORK network;
    PLANES::PLANE_TYPE_TABLE table{&PLANES_BENCH::SourceFile};
};

FIXTURE& Fixture() {
    static FIXTURE fixture;
    return fixture;
}

// The place of plane i of n: a square of 400 x 400 for each plane, the
// planes a little above or below 2000.
VECTOR3 PlaceOf(int i, int n) {
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(n))));
    return VECTOR3{static_cast<float>(i % side) * 400.0f, static_cast<float>(i / side) * 400.0f,
                   2000.0f + static_cast<float>(i % 7) * 20.0f};
}

// Computer planes of both sides heading north, numbered as the session
// would; all but the first two fixed guns of each go to its gunners.
std::vector<std::unique_ptr<PLANES::PLANE>> Planes(int count) {
    FIXTURE& f = Fixture();
    std::vector<std::unique_ptr<PLANES::PLANE>> planes;
    const VECTOR3 north{0.0f, 1.0f, 0.0f};
    for (int i = 0; i < count; ++i) {
        planes.push_back(
            std::make_unique<PLANES::PLANE>(f.table, f.table.ByIndex(0)->record.typeId, false, false, i % 2));
        PLANES::PLANE& plane = *planes.back();
        for (int g = 2; g < plane.Guns().FixedCount(); ++g) plane.Guns().FixedGun(g).triggerGroup = 0;
        plane.Guns().Build();
        plane.BuildGunners();
        const VECTOR3 point = PlaceOf(i, count);
        plane.PlaceForStart(false, &point, &north);
        plane.SetNumber(i);
    }
    return planes;
}

void Rearm(const std::vector<std::unique_ptr<PLANES::PLANE>>& planes) {
    for (const auto& plane : planes) {
        for (int g = 0; g < plane->Guns().FixedCount(); ++g) plane->Guns().FixedGun(g).ammo = 1000;
        for (int g = 0; g < plane->Gunners().Count(); ++g) plane->Gunners().Gun(g).Element().ammo = 1000;
    }
}

// One tick of the planes as the program runs it: every plane in the
// world's order, then the state records due.
void PlaneTick(FIXTURE& f) {
    for (PLANES::PLANE* plane : PLANES::PLANE::InWorldPlanes()) benchmark::DoNotOptimize(plane->Step());
    for (PLANES::PLANE* plane : PLANES::PLANE::InWorldPlanes())
        if (plane->IsStateSendDue(f.world.now))
            plane->SendNetState(false, -1);
    f.world.now += 20;
}

// The bare models lie side by side in a pool of huge-page regions as the
// planes do (`PLANE::operator new`), so both lines pay the same for their memory.
platform::BLOCK_POOL& BareModelPool() {
    static platform::BLOCK_POOL pool(sizeof(PLN_PHYS));
    return pool;
}

struct BARE_MODEL_DELETE {
    void operator()(PLN_PHYS* model) const {
        model->~PLN_PHYS();
        BareModelPool().Give(model);
    }
};
using BARE_MODELS = std::vector<std::unique_ptr<PLN_PHYS, BARE_MODEL_DELETE>>;

BARE_MODELS BareModels(int count) {
    static_assert(alignof(PLN_PHYS) <= 64);
    FIXTURE& f = Fixture();
    BARE_MODELS models;
    for (int i = 0; i < count; ++i) {
        const VECTOR3 p = PlaceOf(i, count);
        const double position[3] = {p.x, p.z, p.y};
        void* block = BareModelPool().Take();
        if (block == nullptr)
            throw std::bad_alloc();
        models.emplace_back(::new (block) PLN_PHYS);
        models.back()->Setup(&f.table.ByIndex(0)->physData);
        models.back()->ConfigureOptions(3, nullptr, 1, 1);
        models.back()->PlaceFlightModel(1, position, nullptr, nullptr, nullptr, false);
    }
    return models;
}

using CLOCK = std::chrono::steady_clock;

double Seconds(CLOCK::time_point since) {
    return std::chrono::duration<double>(CLOCK::now() - since).count();
}

void BM_PlaneTick(benchmark::State& state) {
    FIXTURE& f = Fixture();
    const int n = static_cast<int>(state.range(0));
    std::vector<std::unique_ptr<PLANES::PLANE>> planes = Planes(n);
    BARE_MODELS models = BareModels(n);
    double peer = 0.0, ours = 0.0;
    int ticks = 0;
    f.network.states = 0;
    for (auto _ : state) {
        if (ticks++ % 100 == 0)
            Rearm(planes);
        CLOCK::time_point start = CLOCK::now();
        PlaneTick(f);
        const double tick = Seconds(start);
        ours += tick;
        state.SetIterationTime(tick);
        start = CLOCK::now();
        for (auto& model : models) benchmark::DoNotOptimize(model->Step());
        peer += Seconds(start);
    }
    planes.clear();
    const double count = static_cast<double>(state.iterations());
    state.counters["peer_ms"] = 1e3 * peer / count;
    state.counters["ratio"] = ours / peer;
    state.counters["us_per_plane"] = 1e6 * ours / count / n;
    state.counters["states_per_tick"] = static_cast<double>(f.network.states) / count;
    state.SetLabel("peer: the bare flight-model step");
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

void BM_PlaneGridSearch(benchmark::State& state) {
    FIXTURE& f = Fixture();
    const int n = static_cast<int>(state.range(0));
    std::vector<std::unique_ptr<PLANES::PLANE>> planes = Planes(n);
    std::vector<PLANES::PLANE*> around;
    std::size_t found = 0;
    for (auto _ : state) {
        for (const auto& plane : planes) {
            const VECTOR3 p = plane->GetPosition();
            plane->SetPosition(VECTOR3{p.x, p.y + 2.0f, p.z});
        }
        for (const auto& plane : planes) {
            const VECTOR3 p = plane->GetPosition();
            PLANES::AirTargetIndex().PlanesAround(VECTOR3{p.x, p.y + 100.0f, p.z},
                                                  PLANES::PLNGUNNER::kSearchBox, around);
            found += around.size();
        }
        f.world.now += 20;
    }
    planes.clear();
    const double searches = static_cast<double>(state.iterations()) * n;
    state.counters["ns_per_move_and_search"] =
        benchmark::Counter(searches, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["planes_per_search"] = static_cast<double>(found) / searches;
}

BENCHMARK(BM_PlaneTick)
    ->Arg(10)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(5000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlaneGridSearch)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlaneCheckState)->Arg(200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ModelMatrixWrites)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
