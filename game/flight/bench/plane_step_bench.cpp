// One 0.02 s step of a flying plane (a fighter-like type made with the data
// writer, placed at 2,000 m at cruise on each level), re-placed every 500
// steps so every run measures the same kind of flight.

#include <benchmark/benchmark.h>

#include <string>

#include "flight/data/phys_data.h"
#include "flight/model/plane_physics.h"
#include "flight/testing/test_plane.h"
#include "gamedata/phys_data_writer.h"

namespace {

std::string FighterImage() {
    GAMEDATA::PHYS_DATA_WRITER w;
    const struct {
        const char* name;
        double value;
    } fields[] = {
        {"engineKind", 1},
        {"engineCount", 1},
        {"engineZ", 2.6},
        {"ratedRpmFraction", 0.9},
        {"groundThrottle", 0.08},
        {"nominalPropSpeed", 240},
        {"engineFlowFactor", 1},
        {"emptyMass", 2700},
        {"inertiaYaw", 9000},
        {"inertiaRoll", 6000},
        {"inertiaPitch", 8000},
        {"wingArea", 16},
        {"span", 10},
        {"length", 9},
        {"stallSpeed", 45},
        {"cruiseSpeed", 110},
        {"stabilizerArea", 3.2},
        {"tailArm", 5},
        {"rudderArm", 5.5},
        {"finArea", 1.5},
        {"tailKind", 1},
        {"tailLiftSlope", 3},
        {"rudderLiftSlope", 2.5},
        {"liftSlope", 5},
        {"zeroLiftDrag", 0.02},
        {"thrustAxial", 1},
        {"fuelCapacity", 300},
        {"defaultFuel", 300},
    };
    // Fields are set by name, so the order of the list does not matter.
    for (const auto& f : fields) w.Set(f.name, f.value);
    w.SetMounting(GAMEDATA::PHYS_MOUNTING{});
    std::string image, error;
    w.Write(&image, &error);
    return image;
}

void BM_FlightStep(benchmark::State& state) {
    // The function runs several times, for each level and while the library finds its iteration
    // count. The static builds the image once, and it outlives the data that points into it.
    static const std::string image = FighterImage();
    PLN_PHYS_DATA data;
    data.bytes = reinterpret_cast<const unsigned char*>(image.data());
    data.size = image.size();
    FLIGHT_TESTING::TEST_PLANE plane;
    PLN_PHYS_OPTIONS options;
    const int level = static_cast<int>(state.range(0));
    options.SetDefaults(level);
    // Options are configured before Setup. Level 2 gets the first argument 3, levels 0 and 1 get
    // 2.
    plane.ConfigureOptions(level == 2 ? 3 : 2, &options, 1, 1);
    if (!plane.Setup(&data)) {
        state.SkipWithError("set-up failed");
        return;
    }
    const double position[3] = {0.0, 2000.0, 0.0};
    int steps = 0;
    for (auto _ : state) {
        // The count is tested before it goes up, so the first iteration (0) places the plane
        // before its first step, then again at 500, 1000 and so on, every 10 s of flight. The
        // placing is inside the timed loop, its cost spread over 500 steps.
        if (steps++ % 500 == 0)
            plane.PlaceFlightModel(1, position, nullptr, nullptr, nullptr, false);
        benchmark::DoNotOptimize(plane.StepOnce());
    }
    state.SetItemsProcessed(state.iterations());
}
// The arguments are the levels passed to SetDefaults through state.range(0).
BENCHMARK(BM_FlightStep)->Arg(0)->Arg(1)->Arg(2);

}  // namespace
