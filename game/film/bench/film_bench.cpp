// Film recording and playback beside the plain program that does the same
// file work with the C library.
//
// Every line's time is ours; "peer_ms" is the peer's time on the same
// input; "ratio" is ours over the peer's (below 1: ours is faster) and
// "of_peer" its inverse, ours as a share of the peer's throughput.
//
// FilmWrite/<planes>: a minute of flight (3000 game frames) of that many
// planes moving and turning, recorded through the film writer from open to
// finish (the samples are made outside the timing, which is taken in a
// stretch a frame with the clock's own reads taken off); the peer writes the
// same records one fwrite each into a buffered FILE, flushes, syncs and
// renames the file into place as the writer does.
// FilmWriteManoeuvring/<planes>: the same with the planes banking and
// pitching up and down on their circles, their control surfaces moving
// with the stick as in flight.
// StreamWrite/<records>: the records of such a film appended through the
// record stream from open to close; the same peer.
// FilmRead/<minutes>: a film of 8 planes read from its file and played
// forwards to its end tick by tick; the peer reads the file with one fread
// and walks the same records by the length table.
// StreamRead/<minutes>: the same film opened by the record stream and
// walked forwards record by record; the same peer.
// FilmBothWays/<minutes>: the film played forwards and back; the peer also
// walks the records back from its list of record starts.
// FamiliesHour: an hour of 8 planes beside every other family, played by
// the film with its handlers over replayed objects that show nothing,
// forwards and back; the peer of FilmBothWays.
//
// The files go to /dev/shm where it exists, so that the figures are the
// programs' work rather than the disk's.

#include <benchmark/benchmark.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "film/reader/film.h"
#include "film/reader/film_reader.h"
#include "film/stream/film_records.h"
#include "film/testing/every_family_film.h"
#include "film/writer/film_writer.h"
#include "platform/storage/whole_files.h"
#include "testing/scratch_folder.h"

namespace {

using CLOCK = std::chrono::steady_clock;

double Since(CLOCK::time_point start) {
    return std::chrono::duration<double>(CLOCK::now() - start).count();
}

// What one timed stretch with nothing in it measures: the clock's own
// reads, which a timing taken in many stretches takes off again.
double EmptyStretch() {
    static const double seconds = [] {
        constexpr int kTimes = 200000;
        double total = 0.0;
        for (int i = 0; i < kTimes; ++i) {
            const auto start = CLOCK::now();
            total += Since(start);
        }
        return total / kTimes;
    }();
    return seconds;
}

// A scratch folder in memory when the system has one.
struct BENCH_FOLDER {
    BENCH_FOLDER() {
        struct stat info {};
        if (::stat("/dev/shm", &info) == 0 && S_ISDIR(info.st_mode)) {
            std::string pattern = "/dev/shm/film-bench-XXXXXX";
            if (::mkdtemp(pattern.data()) != nullptr)
                path = pattern;
        }
        if (path.empty()) {
            own = std::make_unique<TESTING::SCRATCH_FOLDER>("film-bench");
            path = own->Path();
        }
    }
    ~BENCH_FOLDER() {
        if (!own) {
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }
    }
    std::string path;
    std::unique_ptr<TESTING::SCRATCH_FOLDER> own;
};

void Report(benchmark::State& state, double ours, double peer, int rounds) {
    state.counters["peer_ms"] = peer * 1000.0 / rounds;
    state.counters["ratio"] = peer > 0.0 ? ours / peer : 0.0;
    state.counters["of_peer"] = ours > 0.0 ? peer / ours : 0.0;
}

// Level circles with the second axis straight up; when manoeuvring the
// planes also bank and pitch up and down, as flying ones do.
void Move(FILM::PLANE_SAMPLE& plane, int tick, int index, bool manoeuvring) {
    const float t = static_cast<float>(tick) * 0.02f + static_cast<float>(index);
    plane.position = {std::sin(t) * 500.0f + index * 100.0f, std::cos(t) * 500.0f, 1000.0f + index};
    plane.velocity = {std::cos(t) * 25.0f, -std::sin(t) * 25.0f, 0.0f};
    plane.forward = {std::cos(t), -std::sin(t), 0.0f};
    if (manoeuvring) {
        const float pitch = 0.2f * std::sin(t * 0.7f), bank = 0.4f * std::sin(t * 0.3f);
        const float c = std::cos(pitch), s = std::sin(pitch);
        plane.forward = {std::cos(t) * c, -std::sin(t) * c, s};
        // The side axis is level; up is the level-flight up turned about forward.
        const std::array<float, 3> side = {std::sin(t), std::cos(t), 0.0f};
        const std::array<float, 3> level = {-std::cos(t) * s, std::sin(t) * s, c};
        for (int k = 0; k < 3; ++k) plane.up[k] = std::cos(bank) * level[k] + std::sin(bank) * side[k];
    }
    plane.flightStep += 1;
    plane.inputs = {std::sin(t * 3.0f) * 0.3f, 0.0f, std::cos(t * 2.0f) * 0.2f};
    plane.lever = 0.8f;
    if (manoeuvring) {
        // The ailerons follow the roll input, the elevators the pitch input,
        // the rudder a slow swing; the flaps and the rest stay put.
        const float roll = plane.inputs[0], pitch = plane.inputs[2], yaw = 0.1f * std::sin(t * 0.5f);
        plane.deflections = {-roll * 0.3f, roll * 0.3f, -pitch * 0.2f, pitch * 0.2f, yaw,
                             yaw,          yaw,         0.0f,          0.0f};
    }
}

// A plane type's control-surface limits, every surface in use and free to move.
void FitSurfaces(FILM::PLANE_SAMPLE& plane) {
    plane.limits = {0.35f, 0.5f, 0.3f, 0.6f, 0.4f, 0.6f, 0.3f};
    plane.surfaceMasks = {0x1FF, 0};
    plane.movementMask = 0x1FF;
}

// Records a film of count planes for frames game frames, the families
// beside them when asked; the seconds the writer took (the samples made
// outside them).
double RecordFilm(const std::string& path, int frames, int count, bool families = false,
                  bool manoeuvring = false) {
    std::vector<FILM::PLANE_SAMPLE> planes(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        planes[i].player = i == 0;
        planes[i].engineCount = 1;
        planes[i].ownerName = "pilot";
        if (manoeuvring)
            FitSurfaces(planes[i]);
    }
    std::vector<int> numbers;
    FILM_TESTING::EVERY_FAMILY others;
    const double empty = EmptyStretch();
    auto start = CLOCK::now();
    FILM::WRITER writer;
    writer.Open(path, 1, 0);
    writer.WriteWorldHeader(FILM::WORLD_VALUES{});
    for (int i = 0; i < count; ++i) numbers.push_back(writer.WritePlaneBirth(planes[i]));
    double seconds = Since(start);
    for (int frame = 0; frame < frames; ++frame) {
        for (int i = 0; i < count; ++i) Move(planes[i], frame, i, manoeuvring);
        start = CLOCK::now();
        writer.NextFrame();
        for (int i = 0; i < count; ++i) writer.WritePlaneState(numbers[i], planes[i], false, false);
        if (families && frame == 1)
            others.Begin(writer);
        else if (families && frame > 1)
            others.Frame(writer, frame);
        seconds += Since(start);
    }
    start = CLOCK::now();
    if (families)
        others.End(writer);
    for (int i = 0; i < count; ++i) writer.WritePlaneDeath(numbers[i], planes[i], true);
    writer.Finish("");
    // The frames' stretches and the two around them.
    const double end = Since(start);
    return seconds + end - (frames + 2) * empty;
}

std::string ReadFile(const std::string& path) {
    std::string bytes;
    platform::ReadWholeFile(path, bytes);
    return bytes;
}

// Every record of a stream after its 16-byte header, as offsets.
std::vector<std::uint32_t> RecordStarts(const std::string& film) {
    const auto* data = reinterpret_cast<const std::uint8_t*>(film.data());
    std::vector<std::uint32_t> starts;
    for (std::size_t at = FILM::kStreamHeaderSize; at < film.size();) {
        starts.push_back(static_cast<std::uint32_t>(at));
        const int length = FILM::RecordLength(data[at]);
        at += length > 0 ? static_cast<std::size_t>(length) : data[at + 1] + 1u;
    }
    return starts;
}

// The peer of the writers: the records one fwrite each, then flushed,
// synced and renamed over the name.
double PlainWrite(const std::string& folder, const std::string& film,
                  const std::vector<std::uint32_t>& starts, std::size_t records) {
    const std::string aside = folder + "/plain.tmp", path = folder + "/plain.Vex";
    const auto start = CLOCK::now();
    FILE* file = ::fopen(aside.c_str(), "wb");
    ::fwrite(film.data(), 1, FILM::kStreamHeaderSize, file);
    for (std::size_t i = 0; i < records; ++i) {
        const std::size_t k = i % starts.size();
        const std::size_t end = k + 1 < starts.size() ? starts[k + 1] : film.size();
        ::fwrite(film.data() + starts[k], 1, end - starts[k], file);
    }
    ::fflush(file);
    ::fdatasync(::fileno(file));
    ::fclose(file);
    ::rename(aside.c_str(), path.c_str());
    const double seconds = Since(start);
    ::unlink(path.c_str());
    return seconds;
}

void FilmWriteOf(benchmark::State& state, bool manoeuvring) {
    BENCH_FOLDER folder;
    const int planes = static_cast<int>(state.range(0));
    const std::string path = folder.path + "/minute.Vex";
    double ours = 0.0, peer = 0.0;
    int rounds = 0;
    for (auto _ : state) {
        const double seconds = RecordFilm(path, 3000, planes, false, manoeuvring);
        const std::string film = ReadFile(path);
        const std::vector<std::uint32_t> starts = RecordStarts(film);
        peer += PlainWrite(folder.path, film, starts, starts.size());
        ours += seconds;
        state.SetIterationTime(seconds);
        state.counters["MB"] = static_cast<double>(film.size()) / 1e6;
        ++rounds;
    }
    Report(state, ours, peer, rounds);
}
void FilmWrite(benchmark::State& state) {
    FilmWriteOf(state, false);
}
BENCHMARK(FilmWrite)->Arg(8)->Arg(64)->Arg(255)->UseManualTime()->Unit(benchmark::kMillisecond);

void FilmWriteManoeuvring(benchmark::State& state) {
    FilmWriteOf(state, true);
}
BENCHMARK(FilmWriteManoeuvring)->Arg(8)->Arg(64)->Arg(255)->UseManualTime()->Unit(benchmark::kMillisecond);

void StreamWrite(benchmark::State& state) {
    BENCH_FOLDER folder;
    RecordFilm(folder.path + "/source.Vex", 3000, 64);
    const std::string film = ReadFile(folder.path + "/source.Vex");
    const std::vector<std::uint32_t> starts = RecordStarts(film);
    const auto records = static_cast<std::size_t>(state.range(0));
    const auto* data = reinterpret_cast<const std::uint8_t*>(film.data());
    double ours = 0.0, peer = 0.0;
    int rounds = 0;
    for (auto _ : state) {
        const auto start = CLOCK::now();
        FILM::STREAM_WRITER writer;
        writer.Open(folder.path + "/stream.Vex");
        for (std::size_t i = 0; i < records; ++i) writer.WriteRecord(data + starts[i % starts.size()]);
        writer.Close();
        const double seconds = Since(start);
        ours += seconds;
        state.SetIterationTime(seconds);
        peer += PlainWrite(folder.path, film, starts, records);
        ++rounds;
    }
    Report(state, ours, peer, rounds);
}
BENCHMARK(StreamWrite)->Arg(10000)->Arg(100000)->Arg(1000000)->UseManualTime()->Unit(benchmark::kMillisecond);

// The peer of the readers: the file in one fread, its records walked
// forwards by the length table (and back over their starts when asked).
double PlainRead(const std::string& path, bool back) {
    const auto start = CLOCK::now();
    FILE* file = ::fopen(path.c_str(), "rb");
    struct stat info {};
    ::fstat(::fileno(file), &info);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(info.st_size));
    const std::size_t size = ::fread(bytes.data(), 1, bytes.size(), file);
    ::fclose(file);
    const std::uint8_t* data = bytes.data();
    std::size_t sum = 0;
    std::vector<std::uint32_t> starts;
    for (std::size_t at = FILM::kStreamHeaderSize; at < size;) {
        if (back)
            starts.push_back(static_cast<std::uint32_t>(at));
        sum += data[at];
        const int length = FILM::RecordLength(data[at]);
        at += length > 0 ? static_cast<std::size_t>(length) : data[at + 1] + 1u;
    }
    for (std::size_t i = starts.size(); i-- > 0;) sum += data[starts[i]];
    benchmark::DoNotOptimize(sum);
    return Since(start);
}

// A film of 8 planes of that many minutes, made once per size.
const std::string& PlanesFilm(const std::string& folder, int minutes) {
    static std::vector<std::pair<int, std::string>> made;
    for (const auto& [m, path] : made)
        if (m == minutes)
            return path;
    made.emplace_back(minutes, folder + "/planes" + std::to_string(minutes) + ".Vex");
    RecordFilm(made.back().second, 3000 * minutes, 8);
    return made.back().second;
}

BENCH_FOLDER& Films() {
    static BENCH_FOLDER folder;
    return folder;
}

template <typename PLAY>
void ReadLine(benchmark::State& state, bool back, PLAY play) {
    const std::string& path = PlanesFilm(Films().path, static_cast<int>(state.range(0)));
    double ours = 0.0, peer = 0.0;
    int rounds = 0;
    for (auto _ : state) {
        const auto start = CLOCK::now();
        play(path);
        const double seconds = Since(start);
        ours += seconds;
        state.SetIterationTime(seconds);
        peer += PlainRead(path, back);
        ++rounds;
    }
    Report(state, ours, peer, rounds);
    state.counters["film s/s"] =
        ours > 0.0 ? 60.0 * static_cast<double>(state.range(0) * rounds) / ours : 0.0;
}

void FilmRead(benchmark::State& state) {
    ReadLine(state, false, [](const std::string& path) {
        FILM::READER reader;
        reader.Open(path, 40);
        reader.Start();
        while (!reader.AtEnd()) reader.Step();
    });
}
BENCHMARK(FilmRead)->Arg(1)->Arg(10)->Arg(60)->UseManualTime()->Unit(benchmark::kMillisecond);

void StreamRead(benchmark::State& state) {
    ReadLine(state, false, [](const std::string& path) {
        FILM::STREAM_READER reader;
        reader.OpenFile(path);
        std::size_t sum = 0;
        for (FILM::RECORD record = reader.Next(); !record.empty(); record = reader.Next()) sum += record[0];
        benchmark::DoNotOptimize(sum);
    });
}
BENCHMARK(StreamRead)->Arg(1)->Arg(10)->Arg(60)->UseManualTime()->Unit(benchmark::kMillisecond);

void FilmBothWays(benchmark::State& state) {
    ReadLine(state, true, [](const std::string& path) {
        FILM::READER reader;
        reader.Open(path, 40);
        reader.Start();
        while (!reader.AtEnd()) reader.Step();
        reader.SetDirection(false, 0);
        while (!reader.AtEnd()) reader.Step();
    });
}
BENCHMARK(FilmBothWays)->Arg(1)->Arg(10)->Arg(60)->UseManualTime()->Unit(benchmark::kMillisecond);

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
    const std::string path = Films().path + "/families.Vex";
    RecordFilm(path, 180000, 8, true);
    NO_REPLAY replay;
    double ours = 0.0, peer = 0.0;
    int rounds = 0;
    for (auto _ : state) {
        const auto start = CLOCK::now();
        FILM::FILM playing(replay);
        playing.Open(path, 40);
        playing.Start();
        while (!playing.AtEnd()) playing.Step();
        playing.SetDirection(false, 0);
        while (!playing.AtEnd()) playing.Step();
        const double seconds = Since(start);
        ours += seconds;
        state.SetIterationTime(seconds);
        peer += PlainRead(path, true);
        ++rounds;
    }
    Report(state, ours, peer, rounds);
    state.counters["film s/s"] = ours > 0.0 ? 2.0 * 3600.0 * rounds / ours : 0.0;
}
BENCHMARK(FamiliesHour)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
