// Wrapping a long chat text into screen message lines: the word-wise wrap
// (which measures each candidate line as a whole, as the screen manager's
// text width does) against a peer that adds character widths one by one
// and keeps the last space. Swept by the text length so a quadratic cost
// shows; the ratio is the counter "vs_peer".

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "hud/screen_messages.h"

namespace {

constexpr int kCharWidth = 7;
constexpr int kLineWidth = 640;

std::string ChatText(int length) {
    static const char* const words[] = {"bandits",  "at",      "two",    "o'clock", "high,",
                                        "climbing", "through", "angels", "twelve"};
    std::string text;
    for (int i = 0; static_cast<int>(text.size()) < length; ++i) text += std::string(words[i % 9]) + " ";
    text.resize(static_cast<std::size_t>(length));
    return text;
}

int Width(const std::string& s) {
    return kCharWidth * static_cast<int>(s.size());
}

std::vector<std::string> PeerWrap(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0, space = std::string::npos;
    int width = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == ' ')
            space = i;
        width += kCharWidth;
        if (width >= kLineWidth) {
            const std::size_t end = space != std::string::npos && space > start ? space : i;
            lines.push_back(text.substr(start, end - start));
            start = end == space ? end + 1 : end;
            width = kCharWidth * static_cast<int>(i + 1 - start);
            space = std::string::npos;
        }
    }
    if (start < text.size())
        lines.push_back(text.substr(start));
    return lines;
}

double PeerSeconds(const std::string& text) {
    const auto begin = std::chrono::steady_clock::now();
    constexpr int kRounds = 20;
    for (int i = 0; i < kRounds; ++i) benchmark::DoNotOptimize(PeerWrap(text));
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count() / kRounds;
}

void BM_WrapChatText(benchmark::State& state) {
    const std::string text = ChatText(static_cast<int>(state.range(0)));
    std::size_t lines = 0;
    const auto begin = std::chrono::steady_clock::now();
    for (auto _ : state) {
        const std::vector<std::string> wrapped = WrapWords(text, kLineWidth, Width);
        lines = wrapped.size();
        benchmark::DoNotOptimize(lines);
    }
    const double ours = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count() /
                        static_cast<double>(state.iterations());
    state.counters["lines"] = static_cast<double>(lines);
    state.counters["peer_us"] = PeerSeconds(text) * 1e6;
    state.counters["vs_peer"] = ours / PeerSeconds(text);
}
BENCHMARK(BM_WrapChatText)->RangeMultiplier(4)->Range(256, 65536);

}  // namespace
