// The scores page's message list built from a full log (1023 flight
// messages of 40 to 160 characters, each wrapped to the list's width on the
// toolkit's recording host), against a plain split of the same texts into
// lines of the characters that fit the width, kept in a vector of strings.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "core/bench/bench_compare.h"
#include "dialogs/controls/formatted_list_box.h"
#include "dialogs/testing/recording_toolkit_host.h"
#include "hq/scores/score_messages.h"
#include "planes/core/table_message.h"

namespace {

constexpr int kMessages = 1500;  // more than the log keeps

std::string Message(int i) {
    std::string text = "Message " + std::to_string(i) + ":";
    const int words = 6 + i % 22;
    for (int w = 0; w < words; ++w) text += " word" + std::to_string((i + w) % 97);
    return text;
}

void BM_ScoresPageFromAFullLog(benchmark::State& state) {
    UI_TESTING::RECORDING_HOST host;
    HQ::score_messages_accumulator log;
    for (int i = 0; i < kMessages; ++i) {
        PLANES::FLIGHT_SENTENCE sentence;
        sentence.text = Message(i).c_str();
        log.Receive(sentence);
    }
    // The recording host's glyphs are 8 units wide.
    const int columns = 480 / 8;
    std::size_t lines = 0, peerLines = 0;
    BENCH::Compare(
        state,
        [&] {
            UI::LIST_BOX_FORMATTED list(20, 22, 0);
            list.SetRect(UI::RECT{20, 60, 500, 500});
            HQ::FillScoreList(list, log);
            lines = static_cast<std::size_t>(list.Count());
            benchmark::DoNotOptimize(lines);
        },
        [&] {
            std::vector<std::string> split;
            for (std::int32_t i = 0; i < log.Count(); ++i) {
                const std::string text = log.GetScoreMessage(i).c_str();
                for (std::size_t at = 0; at < text.size(); at += static_cast<std::size_t>(columns))
                    split.push_back(text.substr(at, static_cast<std::size_t>(columns)));
            }
            peerLines = split.size();
            benchmark::DoNotOptimize(split.data());
        });
    state.counters["rows"] = static_cast<double>(lines);
    state.counters["peer_rows"] = static_cast<double>(peerLines);
}
BENCHMARK(BM_ScoresPageFromAFullLog)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
