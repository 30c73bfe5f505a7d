// Movie capture per frame, at 320 x 240, 640 x 480 and 1024 x 768 (so a cost
// above linear shows): the frame read-back through the renderer interface,
// the conversion into a 24-bit bottom-up picture (copied, and stretched to
// NTSC), the MJPEG compression, the AVI frame write against a plain fwrite
// of the same bytes (the disk's bandwidth is the peer), and the whole
// capture step uncompressed and MJPEG. At 1024 x 768 and 25 frames a second
// an uncompressed movie takes about 59 MB/s: "ms_per_frame" against 40 ms
// tells whether a recording keeps up.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "console/language/command_language.h"
#include "console/language/console_registry.h"
#include "console/language/wrappers.h"
#include "core/bench/bench_compare.h"
#include "platform/media/avi_writer.h"
#include "platform/storage/change_directory.h"
#include "platform/storage/current_directory.h"
#include "render/capture/capture.h"
#include "render/capture/capture_pictures.h"
#include "render/testing/frame_renderer.h"
#include "testing/engine_start.h"
#include "testing/scratch_folder.h"

namespace {

using PATTERN_RENDERER = RENDER_TESTING::FRAME_RENDERER;

// The capture runs inside a scratch folder made the current one; the
// recording goes on for the whole benchmark line.
class CAPTURE_SESSION {
public:
    CAPTURE_SESSION() : home_(platform::CurrentDirectory()) {
        TESTING::StartEngineOnce();
        platform::ChangeCurrentDirectory(scratch_.Path());
        if (CONSOLE::FindVariable("stable_fps") == nullptr)
            CONSOLE::RegisterVariable("stable_fps", "", CONSOLE::AUTOSTRING_WRAPPER("0"));
        if (CONSOLE::FindVariable("savemovie") == nullptr)
            CAPTURE::RegisterCaptureCommands();
    }
    ~CAPTURE_SESSION() {
        CAPTURE::ResetCapture();
        platform::ChangeCurrentDirectory(home_);
    }

private:
    TESTING::SCRATCH_FOLDER scratch_{"oxlin-capture-bench"};
    std::string home_;
};

struct FRAME {
    int width, height;
    std::vector<std::uint32_t> pixels;
};

FRAME ReadBack(PATTERN_RENDERER& renderer, int width, int height) {
    FRAME frame{width, height, std::vector<std::uint32_t>(static_cast<size_t>(width) * height)};
    renderer.ReadFrameBuffer(frame.pixels.data(), static_cast<int>(frame.pixels.size() * 4));
    return frame;
}

void PerFrame(benchmark::State& state, double bytes) {
    state.counters["ms_per_frame"] =
        benchmark::Counter(1e-3, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}

void BM_FrameReadBack(benchmark::State& state) {
    TESTING::StartEngineOnce();
    const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    PATTERN_RENDERER renderer(width, height);
    for (auto _ : state) benchmark::DoNotOptimize(ReadBack(renderer, width, height));
    PerFrame(state, width * height * 4.0);
}

void BM_FrameConvert(benchmark::State& state) {
    TESTING::StartEngineOnce();
    const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    const bool ntsc = state.range(2) != 0;
    PATTERN_RENDERER renderer(width, height);
    const FRAME frame = ReadBack(renderer, width, height);
    CAPTURE::STRETCH_TABLE table;
    CAPTURE::PICTURE_LAYOUT layout{width, height, 24, true};
    if (ntsc) {
        layout.width = width >= 540 ? 720 : 352;
        layout.height = width >= 540 ? 480 : 240;
        CAPTURE::BuildStretchTable(table, width, height, layout.width, layout.height);
    }
    std::vector<std::uint8_t> picture(static_cast<size_t>(layout.ImageBytes()));
    for (auto _ : state) {
        CAPTURE::ConvertFrame(frame.pixels.data(), width, layout, ntsc ? &table : nullptr, picture.data());
        benchmark::ClobberMemory();
    }
    PerFrame(state, static_cast<double>(picture.size()));
}

// An AVI frame against an fwrite of the same bytes to a plain file.
void BM_MovieWrite(benchmark::State& state) {
    TESTING::StartEngineOnce();
    const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    TESTING::SCRATCH_FOLDER scratch("oxlin-avi-bench");
    platform::AVI_VIDEO_FORMAT format;
    format.width = width;
    format.height = height;
    format.name = "Oxlin Video";
    const std::vector<std::uint8_t> picture(static_cast<size_t>(CAPTURE::PictureRowBytes(width, 24) * height),
                                            0x5A);
    platform::AVI_WRITER movie;
    movie.Open(scratch.Path() + "/movie.avi", format);
    std::FILE* plain = std::fopen((scratch.Path() + "/plain.raw").c_str(), "wb");
    std::setvbuf(plain, nullptr, _IOFBF, 1 << 20);
    int frames = 0;
    BENCH::Compare(
        state,
        [&] {
            if (++frames % 200 == 0) {  // keep the files small
                movie.Close();
                movie.Open(scratch.Path() + "/movie.avi", format);
                std::rewind(plain);
            }
            movie.WriteFrame(picture.data(), static_cast<std::uint32_t>(picture.size()),
                             platform::kAviKeyFrame);
        },
        [&] { std::fwrite(picture.data(), 1, picture.size(), plain); });
    movie.Close();
    std::fclose(plain);
    PerFrame(state, static_cast<double>(picture.size()));
}

// The whole step after a present: read-back, conversion, (compression,) write.
void BM_CaptureFrame(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    const bool mjpeg = state.range(2) != 0;
    CAPTURE_SESSION session;
    PATTERN_RENDERER renderer(width, height);
    CONSOLE::Execute(mjpeg ? "savemovie_codec mjpeg" : "savemovie_codec dib", 1);
    CAPTURE::SaveMovie("start", renderer);
    int frames = 0;
    for (auto _ : state) {
        if (++frames % 200 == 0) {  // a fresh file now and then keeps the scratch folder small
            state.PauseTiming();
            CAPTURE::SaveMovie("stop", renderer);
            CAPTURE::ResetCapture();
            CONSOLE::Execute(mjpeg ? "savemovie_codec mjpeg" : "savemovie_codec dib", 1);
            CAPTURE::SaveMovie("start", renderer);
            state.ResumeTiming();
        }
        CAPTURE::CaptureFrame(renderer);
    }
    CAPTURE::SaveMovie("stop", renderer);
    PerFrame(state, CAPTURE::PictureRowBytes(width, 24) * static_cast<double>(height));
}

void Sizes(benchmark::internal::Benchmark* b) {
    for (const auto& [w, h] : {std::pair{320, 240}, std::pair{640, 480}, std::pair{1024, 768}})
        b->Args({w, h});
}

void SizesAndKinds(benchmark::internal::Benchmark* b) {
    for (int kind : {0, 1})
        for (const auto& [w, h] : {std::pair{320, 240}, std::pair{640, 480}, std::pair{1024, 768}})
            b->Args({w, h, kind});
}

}  // namespace

BENCHMARK(BM_FrameReadBack)->Apply(Sizes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameConvert)->Apply(SizesAndKinds)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MovieWrite)->Apply(Sizes)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CaptureFrame)->Apply(SizesAndKinds)->Unit(benchmark::kMillisecond);
