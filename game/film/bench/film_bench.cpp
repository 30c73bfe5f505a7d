// Film recording and playback.
//
// Writer: one tick of 255 recorded planes, each moving and turning a little,
// their state written as the mission frame does; beside it the peer copies
// the same records into a std::vector and writes it in 16 KB pieces.
// Counters "bytes/min": film bytes a minute of flight; "ratio": the peer's
// time over ours (above 1: ours is faster).
// Reader: a one-hour film of 8 planes loaded and played forwards to its
// end ("film s/s": film seconds a wall second) and then backwards; the peer
// walks the same records over the length table alone.
// Families: a one-hour film of 8 planes beside every other family (ground
// units, a carrier and an airfield, a parachuter, a train) played by the
// film with its handlers over replayed objects that show nothing, forwards
// and back; the same peer.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "film/film.h"
#include "film/film_file.h"
#include "film/film_reader.h"
#include "film/film_writer.h"
#include "film/testing/every_family_film.h"
#include "platform/storage/whole_files.h"
#include "testing/scratch_folder.h"

namespace {

constexpr int kPlanes = 255;

void Move(FILM::PLANE_SAMPLE& plane, int tick, int index) {
    const float t = static_cast<float>(tick) * 0.02f + static_cast<float>(index);
    plane.position = {std::sin(t) * 500.0f + index * 100.0f, std::cos(t) * 500.0f, 1000.0f + index};
    plane.velocity = {std::cos(t) * 25.0f, -std::sin(t) * 25.0f, 0.0f};
    plane.flightStep += 1;
    plane.inputs = {std::sin(t * 3.0f) * 0.3f, 0.0f, std::cos(t * 2.0f) * 0.2f};
    plane.lever = 0.8f;
}

std::string RecordFilm(const std::string& path, int ticks, int count, bool families = false) {
    FILM::WRITER writer;
    writer.Open(path, 1, 0);
    writer.WriteWorldHeader(FILM::WORLD_VALUES{});
    FILM_TESTING::EVERY_FAMILY others;
    std::vector<FILM::PLANE_SAMPLE> planes(count);
    std::vector<int> numbers;
    for (int i = 0; i < count; ++i) {
        planes[i].player = i == 0;
        planes[i].engineCount = 1;
        numbers.push_back(writer.WritePlaneBirth(planes[i]));
    }
    for (int tick = 0; tick < ticks; ++tick) {
        writer.NextFrame();
        for (int i = 0; i < count; ++i) {
            Move(planes[i], tick, i);
            writer.WritePlaneState(numbers[i], planes[i], false, false);
        }
        if (families && tick == 1)
            others.Begin(writer);
        else if (families && tick > 1)
            others.Frame(writer, tick);
    }
    if (families)
        others.End(writer);
    writer.Finish("");
    std::string bytes;
    platform::ReadWholeFile(path, bytes);
    return bytes;
}

void WriterTick(benchmark::State& state) {
    TESTING::SCRATCH_FOLDER folder{"film-bench"};
    // The records one minute writes, for the peer and the bytes a minute.
    const std::string minute = RecordFilm(folder.Path() + "/minute.Vex", 3000, kPlanes);
    FILM::WRITER writer;
    writer.Open(folder.Path() + "/bench.Vex", 1, 0);
    std::vector<FILM::PLANE_SAMPLE> planes(kPlanes);
    std::vector<int> numbers;
    for (int i = 0; i < kPlanes; ++i) numbers.push_back(writer.WritePlaneBirth(planes[i]));
    int tick = 0;
    double ours = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        writer.NextFrame();
        for (int i = 0; i < kPlanes; ++i) {
            Move(planes[i], tick, i);
            writer.WritePlaneState(numbers[i], planes[i], false, false);
        }
        ours += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ++tick;
    }
    // The peer: the same bytes a tick copied into a vector, written per 16 KB.
    const std::size_t perTick = minute.size() / 3000;
    FILM::FILM_FILE file;
    file.Open(folder.Path() + "/peer.bin");
    std::vector<char> buffer;
    std::int64_t offset = 0;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < tick; ++i) {
        const std::size_t at = (static_cast<std::size_t>(i) * perTick) % (minute.size() - perTick);
        buffer.insert(buffer.end(), minute.begin() + static_cast<long>(at),
                      minute.begin() + static_cast<long>(at + perTick));
        if (buffer.size() >= FILM::kStreamBlock) {
            file.WriteAt(offset, buffer.data(), FILM::kStreamBlock);
            offset += FILM::kStreamBlock;
            buffer.erase(buffer.begin(), buffer.begin() + FILM::kStreamBlock);
        }
    }
    const double peer = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.counters["bytes/min"] = static_cast<double>(minute.size());
    state.counters["ratio"] = ours > 0.0 ? peer / ours : 0.0;
}
BENCHMARK(WriterTick);

// The peer of the readers: every record's start by the length table, then
// the starts walked backwards.
double PlainWalk(const std::string& film) {
    const auto start = std::chrono::steady_clock::now();
    const auto* data = reinterpret_cast<const std::uint8_t*>(film.data());
    std::size_t at = FILM::kStreamHeaderSize, records = 0;
    std::vector<std::uint32_t> starts;
    while (at < film.size()) {
        const int length = FILM::RecordLength(data[at]);
        starts.push_back(static_cast<std::uint32_t>(at));
        at += length > 0 ? static_cast<std::size_t>(length) : data[at + 1] + 1u;
        ++records;
    }
    for (std::size_t i = starts.size(); i-- > 0;) records += data[starts[i]];
    benchmark::DoNotOptimize(records);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void ReaderHour(benchmark::State& state) {
    TESTING::SCRATCH_FOLDER folder{"film-bench"};
    // An hour is 180000 frames of 20 ms.
    const std::string film = RecordFilm(folder.Path() + "/hour.Vex", 180000, 8);
    double ours = 0.0, peer = 0.0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        FILM::READER reader;
        reader.OpenBytes(film, 40);
        reader.Start();
        while (!reader.AtEnd()) reader.Step();
        reader.SetDirection(false, 0);
        while (!reader.AtEnd()) reader.Step();
        ours += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        peer += PlainWalk(film);
    }
    state.counters["film s/s"] =
        ours > 0.0 ? 2.0 * 3600.0 * static_cast<double>(state.iterations()) / ours : 0.0;
    state.counters["ratio"] = ours > 0.0 ? peer / ours : 0.0;
}
BENCHMARK(ReaderHour)->Unit(benchmark::kMillisecond)->Iterations(2);

// Replayed objects that show nothing.
struct NO_REPLAY : FILM_REPLAY {
    void CreatePlane(const PLANE_BIRTH&) override {}
    void DestroyPlane(int, bool) override {}
    void PlaneRecord(int, RECORD, bool) override {}
    void Record(RECORD, bool) override {}
    void Started() override {}
    void Stopped() override {}
    void WorldHeader(RECORD) override {}
    void SetViewMode(int) override {}
    void SetViewValues(int, float, float) override {}
    void SetPlayerInPlane(bool, int) override {}
    void SetPlacedCamera(const std::array<float, 3>&, const std::array<std::array<float, 3>, 3>&) override {}
    void SetSceneSide(int, int) override {}
    void PlaySound(int) override {}
    void ClockChanged(std::int32_t, std::uint32_t, int) override {}
    FILM::FILM_GUN* Gun(int, std::uint16_t) override { return nullptr; }
    FILM::FILM_GUN* Turret(int, int) override { return nullptr; }
    void CreateUnit(const UNIT_BIRTH&) override {}
    void DestroyUnit(FILM::UNIT_KIND, int) override {}
    std::array<float, 3> UnitPosition(FILM::UNIT_KIND, int) override { return {}; }
    void SetUnitPose(FILM::UNIT_KIND, int, const std::array<float, 3>&, const std::array<float, 3>&, bool,
                     std::int32_t) override {}
    void SetUnitSpeed(FILM::UNIT_KIND, int, float) override {}
};

void FamiliesHour(benchmark::State& state) {
    TESTING::SCRATCH_FOLDER folder{"film-bench"};
    const std::string film = RecordFilm(folder.Path() + "/families.Vex", 180000, 8, true);
    NO_REPLAY replay;
    double ours = 0.0, peer = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        FILM::FILM playing(replay);
        playing.OpenBytes(film, 40);
        playing.Start();
        while (!playing.AtEnd()) playing.Step();
        playing.SetDirection(false, 0);
        while (!playing.AtEnd()) playing.Step();
        ours += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        peer += PlainWalk(film);
    }
    state.counters["film s/s"] =
        ours > 0.0 ? 2.0 * 3600.0 * static_cast<double>(state.iterations()) / ours : 0.0;
    state.counters["ratio"] = ours > 0.0 ? peer / ours : 0.0;
    state.counters["MB"] = static_cast<double>(film.size()) / 1e6;
}
BENCHMARK(FamiliesHour)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
