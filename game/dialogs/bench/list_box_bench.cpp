// The list box's exchange sort and the formatted list's word wrap over 1,000
// and 5,000 rows, against std::stable_sort of the same texts and a plain
// split of the same text at blanks. Counter: the ratio of times "vs_peer".

#include <benchmark/benchmark.h>

#include <strings.h>
#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "dialogs/controls/formatted_list_box.h"
#include "dialogs/dialog.h"
#include "dialogs/dialog_stack.h"
#include "dialogs/testing/recording_toolkit_host.h"

namespace {

// The multiplier shares no factor with 100003, so the names stay distinct for i from 0 to 100002,
// and 4999 * 7919 still fits an int. Name(12) is "name95028" and Name(13) wraps round to
// "name2944".
std::string Name(int i) {
    // A scrambled order of distinct names.
    return "name" + std::to_string((i * 7919) % 100003);
}

template <class RUN, class PEER>
void Measure(benchmark::State& state, RUN run, PEER peer) {
    // The library chooses the number of iterations, so they are counted here and the peer is then
    // repeated exactly as often.
    long runs = 0;
    const auto begin = std::chrono::steady_clock::now();
    for (auto _ : state) {
        run();
        ++runs;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    const auto peerBegin = std::chrono::steady_clock::now();
    for (long i = 0; i < runs; ++i) peer();
    const double peerSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - peerBegin).count();
    // A value above 1 means the toolkit took longer than the peer. A peer time of zero gives 0
    // instead of a division by zero.
    state.counters["vs_peer"] = peerSeconds > 0 ? seconds / peerSeconds : 0.0;
}

void BM_ListSort(benchmark::State& state) {
    UI_TESTING::RECORDING_HOST host;
    new UI::DIALOG(UI::RECT{0, 0, 799, 599});
    auto* list = new UI::LIST_BOX(10, 20, 1);
    list->owned = 1;
    const int rows = static_cast<int>(state.range(0));
    std::vector<std::string> texts;
    for (int i = 0; i < rows; ++i) texts.push_back(Name(i));
    Measure(
        state,
        [&] {
            // Each sort leaves the list in order, so the scrambled texts are put back before the
            // next one, with the library's own timer stopped meanwhile.
            state.PauseTiming();
            list->Clear();
            for (const std::string& t : texts) list->AddString(t.c_str());
            state.ResumeTiming();
            list->SortAlphabetically();
        },
        [&] {
            // Sorting a copy keeps texts scrambled for the next pass and for refilling the list.
            std::vector<std::string> copy = texts;
            std::stable_sort(copy.begin(), copy.end(), [](const std::string& a, const std::string& b) {
                return strcasecmp(a.c_str(), b.c_str()) < 0;
            });
            benchmark::DoNotOptimize(copy.data());
        });
    UI::CloseAllDialogs();
}
BENCHMARK(BM_ListSort)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

void BM_AddWrappedText(benchmark::State& state) {
    UI_TESTING::RECORDING_HOST host;
    new UI::DIALOG(UI::RECT{0, 0, 799, 599});
    auto* list = new UI::LIST_BOX_FORMATTED(10, 20, 1);
    list->owned = 1;
    list->MoveTo(0, 0);
    list->SetSize(400, 201);
    // About six words a row at 8 units a character.
    const int rows = static_cast<int>(state.range(0));
    std::string text;
    // Each word takes six characters with its blank, so 1000 rows give 6000 words and 36000
    // characters, ending in a blank.
    for (int i = 0; i < rows * 6; ++i) text += "word" + std::to_string(i % 10) + " ";
    Measure(
        state,
        [&] {
            list->Clear();
            list->AddText(text.c_str(), 0);
        },
        [&] {
            std::vector<std::string> words;
            std::size_t p = 0;
            while (p < text.size()) {
                const std::size_t q = text.find(' ', p);
                const std::size_t e = q == std::string::npos ? text.size() : q;
                // An empty piece between two blanks is not stored. After the last blank p equals
                // text.size() and the loop ends; had there been no closing blank, p would become
                // size + 1, which ends it too.
                if (e > p)
                    words.push_back(text.substr(p, e - p));
                p = e + 1;
            }
            benchmark::DoNotOptimize(words.data());
        });
    UI::CloseAllDialogs();
}
BENCHMARK(BM_AddWrappedText)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

}  // namespace
