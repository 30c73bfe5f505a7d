// A chat-heavy frame of the described font: n cached chat lines plus one
// new line a frame, which rebuilds the strip and sends its texture only the
// changed rectangles, against the same frame fully cached (no rasterising,
// no upload) and against the bitmap font table drawing the same lines (the
// peer). Bytes uploaded a frame and the uploads by kind are counted. Runs
// on the recording renderer (recording off) and on OpenGL.

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "bench_renderer.h"
#include "render/frontend/render_frontend.h"
#include "screen2d/fonts/font_table.h"
#include "screen2d/fonts/windows_strip_font.h"

namespace {

constexpr int kWidth = 1024, kHeight = 768;

using APP_BENCH::RENDERER;

// The same layout as a glyph file on disk, here with 96 glyphs of 8 x 16 pixels: a row step of 16
// in the table frame below leaves no gap between lines.
std::vector<std::uint8_t> GlyphFile() {
    std::vector<std::uint8_t> file = {96, 0, 16, 0};
    for (int i = 0; i < 96; ++i) file.push_back(8), file.push_back(0);
    for (int i = 0; i < 96 * 8 * 16; ++i) file.push_back(i % 3 == 0);
    return file;
}

// The name repeats after 37 lines but the number does not, so no two lines are equal: ChatLine(40)
// is "<Pilot3> bandits at angels 40".
std::string ChatLine(int i) {
    return "<Pilot" + std::to_string(i % 37) + "> bandits at angels " + std::to_string(i);
}

// Widens byte by byte, which is right only for ASCII such as ChatLine makes; it does not decode
// multi-byte text.
std::u16string Wide(const std::string& text) {
    return std::u16string(text.begin(), text.end());
}

double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

void ChatFrames(benchmark::State& state) {
    const int lines = static_cast<int>(state.range(0));
    OLOGFONT logical;
    logical.FaceName = "Arial";
    logical.Height = -14;
    GCPTR<RENDER_TEXT::WINDOWS_FONT> font(new RENDER_TEXT::WINDOWS_FONT(logical, "chat"));
    std::vector<std::u16string> chat;
    for (int i = 0; i < lines; ++i) chat.push_back(Wide(ChatLine(i)));
    RENDER_TEXT::TEXT_STYLE style;
    const RENDER_TEXT::TEXT_RECT clip{-1, 1, 1, -1, 0};
    const auto queue = [&](const std::u16string& text, int i) {
        const float top = 1.0f - static_cast<float>(i % 45) * 0.04f;
        font->DrawTextW(text.data(), static_cast<int>(text.size()), {-1.0f, top, 0, 0, 0}, style, clip);
    };
    const auto frame = [&](const std::u16string* extra) {
        for (int i = 0; i < lines; ++i) queue(chat[static_cast<std::size_t>(i)], i);
        if (extra)
            queue(*extra, lines);
        font->Flush(RENDER_TEXT::WINDOWS_FONT::kAllBuckets);
    };
    // Draws the base lines once before the counters are read, so their first rasterising stays out
    // of the measurements.
    frame(nullptr);

    FONT_TABLE table;
    const auto file = GlyphFile();
    table.LoadFontData(1, file.data(), file.size());
    std::vector<std::string> narrow;
    for (int i = 0; i < lines; ++i) narrow.push_back(ChatLine(i));

    double chatSeconds = 0, cachedSeconds = 0, tableSeconds = 0;
    // A copy taken after the warm-up frame; the upload counts reported at the end are differences
    // from it.
    const RENDER_TEXT::WINDOWS_FONT::STATS first = font->Stats();
    long long uploaded = 0;
    int next = lines;
    for (auto _ : state) {
        // The number keeps rising from the first unused one, so each iteration brings a text that
        // has not been drawn before.
        const std::u16string extra = Wide(ChatLine(next++));
        const long long before = font->Stats().uploaded;
        auto start = std::chrono::steady_clock::now();
        frame(&extra);
        chatSeconds += Seconds(start);
        uploaded += font->Stats().uploaded - before;
        // From here the benchmark's own clock stands still; the cached frame and the bitmap table
        // are timed by hand with steady_clock.
        state.PauseTiming();
        frame(nullptr);  // the strip again without the extra line
        // The clock starts after the frame that drops the extra line, so only the second,
        // unchanged frame counts as cached.
        start = std::chrono::steady_clock::now();
        frame(nullptr);
        cachedSeconds += Seconds(start);
        start = std::chrono::steady_clock::now();
        for (int i = 0; i < lines; ++i)
            table.QueueText(1, 0xFFFFFF, 0, (i % 45) * 16, 1.0f, narrow[static_cast<std::size_t>(i)].c_str());
        table.DrawQueuedText(kWidth, kHeight);
        tableSeconds += Seconds(start);
        state.ResumeTiming();
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["chat_ms"] = chatSeconds * 1000.0 / frames;
    state.counters["cached_ms"] = cachedSeconds * 1000.0 / frames;
    state.counters["bitmap_table_ms"] = tableSeconds * 1000.0 / frames;
    state.counters["bytes_uploaded/frame"] = static_cast<double>(uploaded) / frames;
    // These two differences span every frame of an iteration, including the untimed one without
    // the extra line, while the byte count above is summed around the chat frame alone.
    state.counters["whole_uploads/frame"] = (font->Stats().wholeUploads - first.wholeUploads) / frames;
    state.counters["rect_uploads/frame"] = (font->Stats().rectUploads - first.rectUploads) / frames;
    state.counters["ratio_to_cached"] = cachedSeconds > 0 ? chatSeconds / cachedSeconds : 0.0;
    state.counters["ratio_to_table"] = tableSeconds > 0 ? chatSeconds / tableSeconds : 0.0;
}

void BM_WindowsFontChatFrame(benchmark::State& state) {
    // Declared before the call, so the renderer outlives the font and the table that ChatFrames
    // makes.
    RENDERER renderer;
    ChatFrames(state);
}
BENCHMARK(BM_WindowsFontChatFrame)->Arg(50)->Arg(200)->Arg(800)->Unit(benchmark::kMillisecond);

void BM_WindowsFontChatFrameOnGl(benchmark::State& state) {
    // A larger mode will do here, since positions are normalised and nothing writes into a locked
    // buffer.
    if (!APP_BENCH::OpenGl(kWidth, kHeight)) {
        state.SkipWithError("no headless OpenGL");
        return;
    }
    // The locals of ChatFrames are gone when it returns, ahead of Shutdown.
    ChatFrames(state);
    RENDER::Shutdown();
}
BENCHMARK(BM_WindowsFontChatFrameOnGl)->Arg(50)->Arg(200)->Arg(800)->Unit(benchmark::kMillisecond);

}  // namespace
