// The line breaker and the fitting count over Japanese texts of 1, 4 and 16
// KB (each measures the growing line character by character through the
// host's font), against one pass summing the font's width of each glyph.
// The width is the whole text's, so both walk all of it. Counter: the ratio
// of times "vs_peer".

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "dialogs/drawing.h"
#include "dialogs/testing/recording_toolkit_host.h"
#include "dialogs/text/multibyte_text.h"
#include "dialogs/toolkit_host.h"

namespace {

// Kana with a blank every ten characters.
std::string JapaneseText(int bytes) {
    std::string text;
    while (static_cast<int>(text.size()) < bytes) text += (text.size() % 22 == 20) ? "  " : "\x82\xa0";
    return text;
}

// One pass: the sum of the glyph widths.
int SumOfGlyphs(const std::string& text) {
    int width = 0;
    for (std::size_t i = 0; i < text.size();) {
        const int n = UI::MbCharLength(text.c_str() + i);
        width += UI::Host().TextWidth(0, text.substr(i, static_cast<std::size_t>(n)).c_str());
        i += static_cast<std::size_t>(n);
    }
    return width;
}

template <class MEASURE>
void Run(benchmark::State& state, MEASURE measure) {
    UI_TESTING::RECORDING_HOST host;
    UI::SetJapaneseMode(true);
    const std::string text = JapaneseText(static_cast<int>(state.range(0)) * 1024);
    const int width = 8 * static_cast<int>(text.size());
    long runs = 0;
    const auto begin = std::chrono::steady_clock::now();
    for (auto _ : state) {
        benchmark::DoNotOptimize(measure(text.c_str(), width));
        ++runs;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    const auto peerBegin = std::chrono::steady_clock::now();
    for (long i = 0; i < runs; ++i) benchmark::DoNotOptimize(SumOfGlyphs(text));
    const double peerSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - peerBegin).count();
    state.counters["vs_peer"] = peerSeconds > 0 ? seconds / peerSeconds : 0.0;
    UI::SetJapaneseMode(false);
}

void BM_FindLineBreak(benchmark::State& state) {
    Run(state, [](const char* text, int width) { return UI::FindLineBreak("", text, width, 0); });
}
BENCHMARK(BM_FindLineBreak)->Arg(1)->Arg(4)->Arg(16);

void BM_CountFittingBytes(benchmark::State& state) {
    Run(state, [](const char* text, int width) { return UI::CountFittingBytes(text, width, 0); });
}
BENCHMARK(BM_CountFittingBytes)->Arg(1)->Arg(4)->Arg(16);

}  // namespace
