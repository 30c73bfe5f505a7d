// The layout check's fill over three layouts of 512 bindings each (256
// commands a context, two chords each, every chord shared by four
// commands), against one pass a context counting the chords in a hash map.
// Counter: the ratio of times "vs_peer".

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <unordered_map>
#include <vector>

#include "controls/layouts/layout_records.h"
#include "controls/layouts/layout_store.h"
#include "dialogs/dialog_stack.h"
#include "dialogs/testing/recording_toolkit_host.h"
#include "preferences/scheme_popups.h"

namespace {

namespace KL = GAME::KEYBOARD_LAYOUT;
// Two chords for each of these commands make 512 bindings a context.
constexpr int kCommands = 256;

// The store is handed bare pointers into these vectors, without lengths, so the tables must stay
// alive and unmoved while it uses them.
struct CONTEXT_TABLES {
    std::vector<KL::KEY_RECORD> defaults;
    std::vector<GAME::KEY_DEF> defs = std::vector<GAME::KEY_DEF>(kCommands + 1);
    std::vector<GAME::KEY_COMMAND> commands;
};

void MakeTables(CONTEXT_TABLES& t) {
    for (int c = 0; c < kCommands; ++c) {
        t.defs[static_cast<std::size_t>(c)].id = c;
        t.defs[static_cast<std::size_t>(c)].text = 600 + c;
        t.defs[static_cast<std::size_t>(c)].group = 1;
        t.commands.push_back(GAME::KEY_COMMAND{c, 0x20, nullptr, nullptr});
        for (int k = 0; k < 2; ++k) {
            // Integer division gives four neighbouring commands the same pair: commands 0 to 3 get
            // chords 2 and 3, 4 to 7 get 4 and 5, and 252 to 255 get 128 and 129. That is 128
            // different chords.
            const std::uint32_t chord = 2 + static_cast<std::uint32_t>((c / 4) * 2 + k);
            t.defaults.push_back(KL::MakeRecord(chord, c));
        }
    }
    // Both lists close with an end entry, the commands' marked by id -1.
    t.defaults.push_back(KL::KEY_RECORD{});
    t.commands.push_back(GAME::KEY_COMMAND{-1, 0, nullptr, nullptr});
}

std::size_t CountShared() {
    std::size_t shared = 0;
    for (int c = 0; c < KL::kContexts; ++c) {
        std::unordered_map<std::uint32_t, int> counts;
        const KL::KEY_RECORD* layout = KL::LiveLayout(c);
        // The index is tested before the record is read, so a full layout without a negative
        // command still ends at kMaxBindings.
        for (int i = 0; i < KL::kMaxBindings && layout[i].command >= 0; ++i) ++counts[KL::ChordOf(layout[i])];
        // A chord counts once however many commands share it, so the tables above give 128 a
        // context.
        for (const auto& [chord, n] : counts) shared += n >= 2 ? 1 : 0;
    }
    return shared;
}

void BM_CheckPopupFill(benchmark::State& state) {
    UI_TESTING::RECORDING_HOST host;
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "check_popup_bench";
    std::filesystem::create_directories(folder);
    std::vector<CONTEXT_TABLES> tables(KL::kContexts);
    for (CONTEXT_TABLES& t : tables) MakeTables(t);
    KL::ResetStore();
    for (int c = 0; c < KL::kContexts; ++c) {
        CONTEXT_TABLES& t = tables[static_cast<std::size_t>(c)];
        KL::SetContextTables(c, t.defaults.data(), t.defs.data());
        KL::SetContextCommands(c, t.commands.data());
    }
    KL::Init(folder.string() + "/");
    // Counts the iterations so that the peer repeats its pass equally often and the two total
    // times compare directly.
    long runs = 0;
    int rows = 0;
    const auto begin = std::chrono::steady_clock::now();
    for (auto _ : state) {
        auto* check = new UI::CHECK_KEYBOARD_DIALOG();
        rows = check->MultipleTYPE.Count();
        benchmark::DoNotOptimize(rows);
        // Closing happens inside the timed loop, so the measured time covers building and closing
        // the dialog, not the fill alone.
        UI::CloseAllDialogs();
        ++runs;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    const auto peerBegin = std::chrono::steady_clock::now();
    for (long i = 0; i < runs; ++i) benchmark::DoNotOptimize(CountShared());
    const double peer = std::chrono::duration<double>(std::chrono::steady_clock::now() - peerBegin).count();
    // Above 1 the dialog takes longer than the counting pass; a peer time of zero reports 0
    // instead of dividing.
    state.counters["vs_peer"] = peer > 0 ? seconds / peer : 0.0;
    state.counters["shared_rows"] = rows;
    // The store is reset while the tables still exist, since they are destroyed when this function
    // returns.
    KL::ResetStore();
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_CheckPopupFill)->Unit(benchmark::kMillisecond);

}  // namespace
