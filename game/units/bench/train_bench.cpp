// The trains at the size of a busy railway.
//
// TrainsRun: 100 trains of 30 cars running along a 50 km line for one
// second of 0.02 s steps (each step every car's offset moved and its point
// found by the road map's Locate), against the same distance updates and
// point lookups in a plain loop over a std::vector of offsets along the
// line's cumulative lengths.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "units/roads/road_map.h"
#include "units/trains/train.h"
#include "units/trains/van_types.h"

namespace {

constexpr int kPoints = 1000;
constexpr float kSpacing = 50.0f;
constexpr int kTrains = 100;
constexpr int kCars = 30;
constexpr int kSteps = 50;

// A line north along a gentle curve, a point every 50 units.
class LONG_LINE : public AI::ROADMAP::CREATOR, public AI::ROAD::CREATOR {
public:
    LONG_LINE() {
        data_.kind = 0;
        data_.pointCount = kPoints;
    }
    AI::ROADMAP::STATION* NextStation() override { return nullptr; }
    AI::ROAD::CREATOR* NextRoad() override { return given_++ == 0 ? this : nullptr; }
    const AI::ROADDATA& Data() const override { return data_; }
    void ReadPoint(AI::ROADPOINT& point) override {
        const float y = kSpacing * static_cast<float>(next_);
        const float x = 200.0f * std::sin(y / 3000.0f);
        point.forwardX = x + 1.5f, point.backwardX = x - 1.5f;
        point.forwardY = point.backwardY = y;
        ++next_;
    }

private:
    AI::ROADDATA data_;
    int given_ = 0, next_ = 0;
};

std::string VanRecord(int side) {
    std::string bytes(84, '\0');
    const auto put = [&](std::size_t at, const void* value) { std::memcpy(&bytes[at], value, 4); };
    const std::int32_t hitPoints = 200, sideWord = side;
    const float length = 6.0f, maxSpeed = 20.0f, acceleration = 1.0f;
    put(44, &hitPoints);
    put(52, &sideWord);
    put(60, &length);
    put(64, &length);
    put(68, &maxSpeed);
    put(72, &acceleration);
    put(76, &acceleration);
    return bytes;
}

struct RAILWAY {
    RAILWAY() {
        LONG_LINE line;
        AI::SetCurrentRoadMap(new AI::ROADMAP(line));
        loc = VanRecord(0), wagon = VanRecord(-1);
        types.Add("loc", reinterpret_cast<const std::uint8_t*>(loc.data()), loc.size());
        types.Add("wagon", reinterpret_cast<const std::uint8_t*>(wagon.data()), wagon.size());
    }
    ~RAILWAY() { AI::SetCurrentRoadMap(nullptr); }
    std::string loc, wagon;
    AI::VAN_TYPES types;
};

void BM_TrainsRun(benchmark::State& state) {
    RAILWAY railway;
    std::vector<std::unique_ptr<AI::TRAIN>> trains;
    for (int t = 0; t < kTrains; ++t) {
        const float y = static_cast<float>(t) * 400.0f + 1000.0f;
        auto train = railway.types.CreateTrain(*railway.types.Find("loc"), 0, y, false, 1);
        railway.types.AddCars(*train, *railway.types.Find("wagon"), kCars - 1);
        train->Activate();
        train->speed = 10.0f;
        train->SetMode(2);
        trains.push_back(std::move(train));
    }
    for (auto _ : state) {
        for (int step = 0; step < kSteps; ++step)
            for (auto& train : trains) train->MovingUpdate();
        benchmark::DoNotOptimize(trains.front()->First()->at);
    }
    state.SetItemsProcessed(state.iterations() * kSteps * kTrains * kCars);
}

// The peer: each car an offset along the line's cumulative lengths, moved
// and looked up by binary search and interpolation, turning at the ends.
void BM_StdTrainsRun(benchmark::State& state) {
    std::vector<float> lengths(kPoints), xs(kPoints), ys(kPoints);
    for (int i = 0; i < kPoints; ++i) {
        ys[i] = kSpacing * static_cast<float>(i);
        xs[i] = 200.0f * std::sin(ys[i] / 3000.0f) + 1.5f;
        lengths[i] = i == 0 ? 0.0f : lengths[i - 1] + std::hypot(xs[i] - xs[i - 1], ys[i] - ys[i - 1]);
    }
    struct CAR {
        float along, x, y;
    };
    std::vector<CAR> cars;
    for (int t = 0; t < kTrains; ++t)
        for (int c = 0; c < kCars; ++c)
            cars.push_back(
                CAR{static_cast<float>(t) * 400.0f + 1000.0f - 13.0f * static_cast<float>(c), 0, 0});
    const float d = 10.0f * 0.02f;
    for (auto _ : state) {
        for (int step = 0; step < kSteps; ++step) {
            for (CAR& car : cars) {
                car.along += d;
                if (car.along > lengths.back())
                    car.along = 2.0f * lengths.back() - car.along;
                const auto it = std::upper_bound(lengths.begin(), lengths.end(), car.along);
                const std::size_t i =
                    std::min<std::size_t>(std::max<std::ptrdiff_t>(it - lengths.begin(), 1) - 1, kPoints - 2);
                const float f = (car.along - lengths[i]) / (lengths[i + 1] - lengths[i]);
                car.x = xs[i] + (xs[i + 1] - xs[i]) * f;
                car.y = ys[i] + (ys[i + 1] - ys[i]) * f;
            }
        }
        benchmark::DoNotOptimize(cars.front());
    }
    state.SetItemsProcessed(state.iterations() * kSteps * kTrains * kCars);
}

BENCHMARK(BM_TrainsRun)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StdTrainsRun)->Unit(benchmark::kMillisecond);

}  // namespace
