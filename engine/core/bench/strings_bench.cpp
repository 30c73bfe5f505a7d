// STRING against std::string: copies (STRING shares its buffer, std::string
// copies long texts) and comparisons of equal texts in different buffers.

#include <benchmark/benchmark.h>

#include <string>

#include "core/text/strings.h"

namespace {

// Repeats the alphabet, so length 8 gives abcdefgh and length 256 ends in v.
std::string Text(int length) {
    std::string text;
    for (int i = 0; i < length; ++i) {
        text += static_cast<char>('a' + i % 26);
    }
    return text;
}

void BM_StringCopy(benchmark::State& state) {
    // Built outside the timed loop, so only the copy and its destruction are measured.
    const CORE::STRING source(Text(static_cast<int>(state.range(0))).c_str());
    for (auto _ : state) {
        CORE::STRING copy(source);
        // Keeps the compiler from removing a copy that nothing else uses.
        benchmark::DoNotOptimize(copy);
    }
}
BENCHMARK(BM_StringCopy)->Arg(8)->Arg(256);

void BM_StdStringCopy(benchmark::State& state) {
    const std::string source = Text(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        std::string copy(source);
        benchmark::DoNotOptimize(copy);
    }
}
BENCHMARK(BM_StdStringCopy)->Arg(8)->Arg(256);

void BM_StringCompareEqual(benchmark::State& state) {
    const std::string text = Text(static_cast<int>(state.range(0)));
    const CORE::STRING a(text.c_str());
    // Built from the text and not copied from a, because a copy would share a's buffer and the
    // comparison would no longer be between two buffers.
    const CORE::STRING b(text.c_str());
    for (auto _ : state) {
        benchmark::DoNotOptimize(a == b);
    }
}
BENCHMARK(BM_StringCompareEqual)->Arg(8)->Arg(256);

void BM_StdStringCompareEqual(benchmark::State& state) {
    const std::string a = Text(static_cast<int>(state.range(0)));
    const std::string b = a;
    for (auto _ : state) {
        benchmark::DoNotOptimize(a == b);
    }
}
BENCHMARK(BM_StdStringCompareEqual)->Arg(8)->Arg(256);

void BM_StringCompareOrder(benchmark::State& state) {
    std::string text = Text(static_cast<int>(state.range(0)));
    const CORE::STRING a(text.c_str());
    // Only the last character differs (h or v becomes z), so a comparison has to walk the whole
    // text before it finds that a is less. The text must not be empty here.
    text.back() = 'z';
    const CORE::STRING b(text.c_str());
    for (auto _ : state) {
        benchmark::DoNotOptimize(a < b);
    }
}
BENCHMARK(BM_StringCompareOrder)->Arg(8)->Arg(256);

void BM_StdStringCompareOrder(benchmark::State& state) {
    const std::string a = Text(static_cast<int>(state.range(0)));
    std::string b = a;
    // The same change as in the STRING benchmark, so both order the same pair of texts.
    b.back() = 'z';
    for (auto _ : state) {
        benchmark::DoNotOptimize(a < b);
    }
}
BENCHMARK(BM_StdStringCompareOrder)->Arg(8)->Arg(256);

// Appending one character at a time: STRING grows exactly (one allocation per
// append), std::string geometrically.
void BM_StringAppendChars(benchmark::State& state) {
    for (auto _ : state) {
        // Created anew in each iteration, so every round grows from empty; construction and
        // destruction are part of the time.
        CORE::STRING s;
        for (int i = 0; i < state.range(0); ++i) {
            s += 'x';
        }
        benchmark::DoNotOptimize(s);
    }
}
BENCHMARK(BM_StringAppendChars)->Arg(64);

void BM_StdStringAppendChars(benchmark::State& state) {
    for (auto _ : state) {
        std::string s;
        for (int i = 0; i < state.range(0); ++i) {
            // Most of the 64 appends find spare capacity here, whereas STRING allocates for each
            // one.
            s += 'x';
        }
        benchmark::DoNotOptimize(s);
    }
}
BENCHMARK(BM_StdStringAppendChars)->Arg(64);

}  // namespace
