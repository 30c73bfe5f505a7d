// The pilots' Tick time per frame for 200 computer fighters (FIGHTER1 on the
// real flight model) in a mix of level flight, hard turns, full circles,
// recoveries, the landing pattern, the landing and the carrier's pattern,
// against the flight model's step of the same planes (the peer).

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "files/read_file_system.h"
#include "flight/data/phys_data.h"
#include "flight/testing/test_plane.h"
#include "pilots/carrier/fly_to_carrier.h"
#include "pilots/fly_turn.h"
#include "pilots/hard_turn.h"
#include "pilots/landing/fly_to_landing.h"
#include "pilots/landing/landing.h"
#include "pilots/level_flight.h"
#include "pilots/pilot_numerics.h"
#include "pilots/recover_level.h"
#include "pilots/testing/fake_airfields.h"
#include "pilots/testing/flown_test_plane.h"
#include "testing/engine_start.h"

namespace {

struct FLEET {
    std::vector<std::unique_ptr<FLIGHT_TESTING::TEST_PLANE>> planes;
    std::vector<std::unique_ptr<PILOTS_TESTING::FLOWN_TEST_PLANE>> pilots;
};

const PILOTS::MNVRFACTORY& FactoryFor(int i) {
    switch (i % 7) {
        case 0:
            return PILOTS::LevelFlightFactory();
        case 1:
            return PILOTS::HardTurn180Factory();
        case 2:
            return PILOTS::FlyTurnFullFactory();
        case 3:
            return PILOTS::RecoverLevelFactory();
        case 4:
            return PILOTS::Fly2LandingFactory();
        case 5:
            return PILOTS::LandingFactory();
        default:
            return PILOTS::CarrierFly2Factory();
    }
}

// Every pilot flying again once its manoeuvre ended.
void KeepFlying(FLEET& fleet) {
    for (std::size_t i = 0; i < fleet.pilots.size(); ++i)
        if (fleet.pilots[i]->CurrentManeuver() == nullptr) {
            PILOTS::MNVR_PARAMS params;
            params.gam = 45.0f * PILOTS::kDegree;
            PILOTS::StartManeuver(FactoryFor(static_cast<int>(i)), *fleet.pilots[i], params);
        }
}

void BM_PilotsTick(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    TESTING::StartEngineOnce();
    if (GAME::RFILE_SYSTEM::MountAll(OXLIN_RUN_FOLDER "/Data%02i.all", 20) != 1) {
        state.SkipWithError("no game data in the run folder");
        return;
    }
    PLN_PHYS_DATA_FILE file;
    file.Load("FIGHTER1");
    FLEET fleet;
    // The runway and the moving deck the landing planes fly to.
    PILOTS_TESTING::FAKE_AIRFIELD runway({0.0f, 0.0f, 0.0f}, 0.0f, 1.0f, 60.0f, 1500.0f);
    PILOTS_TESTING::FAKE_DECK deck(15000.0f, 15000.0f, 0.0f, 1.0f, {0.0f, 10.0f, 0.0f});
    for (int i = 0; i < count; ++i) {
        auto plane = std::make_unique<FLIGHT_TESTING::TEST_PLANE>();
        PLN_PHYS_OPTIONS options;
        options.SetDefaults(1);
        plane->ConfigureOptions(2, &options, 1, 1);
        plane->Setup(file.Data());
        const double position[3] = {100.0 * i, 1500.0 + 10.0 * (i % 7), 0.0};
        plane->PlaceFlightModel(1, position, nullptr, nullptr, nullptr, false);
        fleet.pilots.push_back(std::make_unique<PILOTS_TESTING::FLOWN_TEST_PLANE>(*plane));
        fleet.pilots.back()->airfield = i % 7 == 6 ? static_cast<TERRAIN_WORLD::AIRFIELD*>(&deck) : &runway;
        fleet.planes.push_back(std::move(plane));
    }
    double pilotSeconds = 0.0, stepSeconds = 0.0;
    std::int64_t frames = 0;
    for (auto _ : state) {
        KeepFlying(fleet);
        const auto t0 = std::chrono::steady_clock::now();
        for (auto& pilot : fleet.pilots) pilot->Fly();
        const auto t1 = std::chrono::steady_clock::now();
        for (auto& pilot : fleet.pilots) pilot->Step();
        const auto t2 = std::chrono::steady_clock::now();
        pilotSeconds += std::chrono::duration<double>(t1 - t0).count();
        stepSeconds += std::chrono::duration<double>(t2 - t1).count();
        ++frames;
    }
    fleet.pilots.clear();
    fleet.planes.clear();
    file.Release();
    GAME::RFILE_SYSTEM::UnmountAll();
    const double pilotNs = frames > 0 ? pilotSeconds * 1e9 / static_cast<double>(frames) : 0.0;
    const double peerNs = frames > 0 ? stepSeconds * 1e9 / static_cast<double>(frames) : 0.0;
    state.counters["pilots_ns"] = pilotNs;
    state.counters["peer_ns"] = peerNs;
    state.counters["ratio"] = peerNs > 0.0 ? pilotNs / peerNs : 0.0;
}
BENCHMARK(BM_PilotsTick)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond)->Iterations(500);

}  // namespace
