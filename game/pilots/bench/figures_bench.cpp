// The pilots' Tick time per frame for 200 computer fighters (FIGHTER1 on the
// real flight model) flying the aerobatic figures, the rolls, the battle
// turn, the climb and bombing runs on a ship standing off, against the
// flight model's step of the same planes (the peer).

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "ai/framework/unit.h"
#include "ai/testing/fake_guns.h"
#include "files/read_file_system.h"
#include "flight/data/phys_data.h"
#include "flight/testing/test_plane.h"
#include "pilots/maneuver.h"
#include "pilots/rolls.h"
#include "pilots/ship_attack.h"
#include "pilots/testing/flown_test_plane.h"
#include "pilots/testing/target_unit.h"
#include "pilots/vertical_aerobatics.h"
#include "pilots/working_maneuvers.h"
#include "testing/engine_start.h"

namespace {

// pilots[i] is built on *planes[i], so the two vectors must grow together and keep the same order.
// Members are destroyed in reverse order, which takes the pilots away before the planes they fly.
struct FIGURE_FLEET {
    std::vector<std::unique_ptr<FLIGHT_TESTING::TEST_PLANE>> planes;
    std::vector<std::unique_ptr<PILOTS_TESTING::FLOWN_TEST_PLANE>> pilots;
};

// The remainder picks the figure: pilot 9 gets 9 % 8 = 1, the Immelman, and 200 pilots give 25 to
// each figure. i must not be negative, as a negative remainder would index before the array.
const PILOTS::MNVRFACTORY& FigureFor(int i) {
    const PILOTS::MNVRFACTORY* figures[] = {
        &PILOTS::LoopFactory(),      &PILOTS::ImmelmanFactory(),   &PILOTS::FullRollFactory(),
        &PILOTS::RollFactory(),      &PILOTS::BattleTurnFactory(), &PILOTS::ClimbFactory(),
        &PILOTS::HalfCubanFactory(), &PILOTS::BombShipFactory(),
    };
    return *figures[i % 8];
}

// Every pilot flying again once its figure ended (a refused figure waits
// for the next frame).
void KeepFiguresFlying(FIGURE_FLEET& fleet, AI::UNITI& ship) {
    for (std::size_t i = 0; i < fleet.pilots.size(); ++i)
        if (fleet.pilots[i]->CurrentManeuver() == nullptr) {
            PILOTS::MNVR_PARAMS params;
            params.flags = PILOTS::MNVR_PARAMS::kTargetGun;
            // One set of params serves all eight figures, so the loops and rolls get the ship as
            // target as well.
            params.target = &ship;
            fleet.pilots[i]->Fly();
            PILOTS::StartManeuver(FigureFor(static_cast<int>(i)), *fleet.pilots[i], params);
        }
}

void BM_FiguresTick(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    TESTING::StartEngineOnce();
    if (GAME::RFILE_SYSTEM::MountAll(OXLIN_RUN_FOLDER "/Data%02i.all", 20) != 1) {
        state.SkipWithError("no game data in the run folder");
        return;
    }
    PLN_PHYS_DATA_FILE file;
    file.Load("FIGHTER1");
    PILOTS_TESTING::TARGET_UNIT ship;
    ship.target.position = VECTOR3{0.0f, 8000.0f, 0.0f};
    ship.target.velocity = VECTOR3{5.0f, 0.0f, 0.0f};
    FIGURE_FLEET fleet;
    for (int i = 0; i < count; ++i) {
        auto plane = std::make_unique<FLIGHT_TESTING::TEST_PLANE>();
        PLN_PHYS_OPTIONS options;
        // The defaults go in first, since a field set before them would be overwritten; the engine
        // damage is then turned off before the options reach the plane.
        options.SetDefaults(1);
        options.engineOverrunDamage = 0;
        plane->ConfigureOptions(2, &options, 1, 1);
        plane->Setup(file.Data());
        // Flight model order, with the height in the middle: plane 8 starts at x 800 and height
        // 1510.
        const double position[3] = {100.0 * i, 1500.0 + 10.0 * (i % 7), 0.0};
        plane->PlaceFlightModel(1, position, nullptr, nullptr, nullptr, false);
        // Fast enough for every figure's check, and bombs for the runs.
        plane->SetWorldVelocity(VECTOR3{0.0f, 0.0f, 165.0f});
        plane->bombTotal = 2;
        // The pilot is made before the move below, which leaves plane null.
        fleet.pilots.push_back(std::make_unique<PILOTS_TESTING::FLOWN_TEST_PLANE>(*plane));
        fleet.planes.push_back(std::move(plane));
    }
    double pilotSeconds = 0.0, stepSeconds = 0.0;
    std::int64_t frames = 0;
    for (auto _ : state) {
        // Restarting figures stays outside both timed spans, so it shows in the library's own
        // frame time but not in the counters.
        KeepFiguresFlying(fleet, ship);
        const auto t0 = std::chrono::steady_clock::now();
        // All pilots fly before any plane steps, so three clock readings split the whole frame
        // into the two spans.
        for (auto& pilot : fleet.pilots) pilot->Fly();
        const auto t1 = std::chrono::steady_clock::now();
        for (auto& pilot : fleet.pilots) pilot->Step();
        const auto t2 = std::chrono::steady_clock::now();
        pilotSeconds += std::chrono::duration<double>(t1 - t0).count();
        stepSeconds += std::chrono::duration<double>(t2 - t1).count();
        ++frames;
    }
    // The planes were set up from file.Data(), so pilots and then planes go before the data is
    // released.
    fleet.pilots.clear();
    fleet.planes.clear();
    file.Release();
    GAME::RFILE_SYSTEM::UnmountAll();
    // Mean nanoseconds per frame: 0.5 s over 500 frames gives 1,000,000.
    const double pilotNs = frames > 0 ? pilotSeconds * 1e9 / static_cast<double>(frames) : 0.0;
    const double peerNs = frames > 0 ? stepSeconds * 1e9 / static_cast<double>(frames) : 0.0;
    state.counters["pilots_ns"] = pilotNs;
    state.counters["peer_ns"] = peerNs;
    state.counters["ratio"] = peerNs > 0.0 ? pilotNs / peerNs : 0.0;
}
BENCHMARK(BM_FiguresTick)->Arg(200)->Unit(benchmark::kMicrosecond)->Iterations(500);

}  // namespace
