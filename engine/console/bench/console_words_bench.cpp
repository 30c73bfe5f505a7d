// Reading and writing console words: a long quoted word read with NextToken
// and a long value prepared with QuoteString, beside a plain std::string
// decoder and escaper of the same syntax on the same input. Each line reports
// the console's time, the std::string time ("peer_ms") and their ratio; the
// sizes sweep so that a cost growing faster than the text shows.

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "console/command_language.h"
#include "core/text/strings.h"

namespace {

using CLOCK = std::chrono::steady_clock;

double Seconds(CLOCK::duration duration) {
    return std::chrono::duration<double>(duration).count();
}

// A text of `length` characters in which every fourth one needs an escape.
std::string Value(int length) {
    static const char kPattern[] = "ab\"c\\de\nfg\th";
    std::string text;
    text.reserve(static_cast<std::size_t>(length));
    for (int i = 0; i < length; ++i) text += kPattern[i % (sizeof kPattern - 1)];
    return text;
}

std::string StdQuote(const std::string& text) {
    std::string out;
    out.reserve(text.size() + text.size() / 4);
    for (const char ch : text) {
        switch (ch) {
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\\':
            case '"':
                out += '\\';
                out += ch;
                break;
            default:
                out += ch;
        }
    }
    return out;
}

// The content of the quoted word that opens the line, decoded.
std::string StdReadQuoted(const std::string& line) {
    std::string word;
    std::size_t i = 1;
    while (i < line.size() && line[i] != '"') {
        char ch = line[i++];
        if (ch == '\\' && i < line.size()) {
            ch = line[i++];
            ch = ch == 'n' ? '\n' : ch == 'r' ? '\r' : ch == 't' ? '\t' : ch;
        }
        word += ch;
    }
    return word;
}

// Times `ours` as the benchmark's figure and `peer` beside it; "ratio" is
// the console's time over the peer's.
template <class OURS, class PEER>
void Compare(benchmark::State& state, OURS ours, PEER peer) {
    double oursSeconds = 0;
    double peerSeconds = 0;
    for (auto _ : state) {
        const CLOCK::time_point start = CLOCK::now();
        ours();
        const CLOCK::time_point middle = CLOCK::now();
        peer();
        const CLOCK::time_point end = CLOCK::now();
        state.SetIterationTime(Seconds(middle - start));
        oursSeconds += Seconds(middle - start);
        peerSeconds += Seconds(end - middle);
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["peer_ms"] = 1e3 * peerSeconds / iterations;
    state.counters["ratio"] = peerSeconds > 0 ? oursSeconds / peerSeconds : 0;
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}

void BM_ReadQuotedWord(benchmark::State& state) {
    const std::string content = Value(static_cast<int>(state.range(0)));
    const std::string line = "\"" + StdQuote(content) + "\"";
    const CORE::STRING consoleLine(line.c_str());
    Compare(
        state,
        [&] {
            CONSOLE::TOKENIZER tokenizer(consoleLine);
            CORE::STRING word;
            CONSOLE::NextToken(tokenizer, word);
            benchmark::DoNotOptimize(word.Length());
        },
        [&] { benchmark::DoNotOptimize(StdReadQuoted(line).size()); });
}

void BM_QuoteString(benchmark::State& state) {
    const std::string content = Value(static_cast<int>(state.range(0)));
    const CORE::STRING value(content.c_str());
    Compare(
        state, [&] { benchmark::DoNotOptimize(CONSOLE::QuoteString(value).Length()); },
        [&] { benchmark::DoNotOptimize(StdQuote(content).size()); });
}

}  // namespace

BENCHMARK(BM_ReadQuotedWord)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QuoteString)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
