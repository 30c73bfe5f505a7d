// Reading and writing console words: a long quoted word read with NextToken
// and a long value prepared with QuoteString, beside a plain std::string
// decoder and escaper of the same syntax on the same input. Each line reports
// the console's time, the std::string time ("peer_ns") and their ratio; the
// sizes sweep so that a cost growing faster than the text shows.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "console/language/command_language.h"
#include "core/bench/bench_compare.h"
#include "core/text/strings.h"

namespace {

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

void BM_ReadQuotedWord(benchmark::State& state) {
    const std::string content = Value(static_cast<int>(state.range(0)));
    const std::string line = "\"" + StdQuote(content) + "\"";
    const CORE::STRING consoleLine(line.c_str());
    BENCH::Compare(
        state,
        [&] {
            CONSOLE::TOKENIZER tokenizer(consoleLine);
            CORE::STRING word;
            CONSOLE::NextToken(tokenizer, word);
            benchmark::DoNotOptimize(word.Length());
        },
        [&] { benchmark::DoNotOptimize(StdReadQuoted(line).size()); });
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}

void BM_QuoteString(benchmark::State& state) {
    const std::string content = Value(static_cast<int>(state.range(0)));
    const CORE::STRING value(content.c_str());
    BENCH::Compare(
        state, [&] { benchmark::DoNotOptimize(CONSOLE::QuoteString(value).Length()); },
        [&] { benchmark::DoNotOptimize(StdQuote(content).size()); });
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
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
